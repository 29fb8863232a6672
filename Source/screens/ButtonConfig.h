// The button configuration: the ten engine buttons with the action each one performs. The
// player edits a copy of the map; "BACK　TITLE" saves it to "Data/conf.dat" and makes it the
// live map.
#pragma once

#include <cstdint>
#include <string>

#include "compat/win32.h"
#include "framework/DrawText.h"

class CObject;

constexpr int kButtonCount = 10;
// The row of "BACK　TITLE", below the ten button rows.
constexpr int32_t kBackTitleRow = 10;

class CButtonConfig {
public:
    // The font of height 14, the row bar and the two arrows; the edited map is a fresh
    // block that entering replaces before it is read.
    CButtonConfig();
    ~CButtonConfig();
    CButtonConfig(const CButtonConfig&) = delete;
    CButtonConfig& operator=(const CButtonConfig&) = delete;

    // Entering from the title menu: row 0 and the map as the file has it now.
    void Enter();
    // One frame: draw, move, edit and, on "BACK　TITLE", save. Clears m_bActive on saving.
    void Frame();
    // The action names of the edited map, one per row.
    void Draw();

    // The display name of an action; "　－　" for 6, 7 and anything outside 0 to 9.
    static const char* ActionName(int32_t action);
    // The ten bytes the file gets for `map`: the action digit of each engine button from
    // button 0 on; an entry outside 0 to 9 is written as the button's own number.
    static std::string SaveText(const int32_t* map);
    // Writes "Data/conf.dat"; false (with a note on stderr and in Trace.log) when it cannot be
    // written.
    static bool Save(const int32_t* map);

    CDrawText m_Text;
    BYTE m_bActive;
    int32_t m_nRow;  // 0-9 the engine buttons, 10 "BACK　TITLE"
    CObject* m_pBar;
    CObject* m_pArrowLeft;
    CObject* m_pArrowRight;
    int32_t* m_pMap;  // ten entries, new[]; entry b is the action of engine button b
};
