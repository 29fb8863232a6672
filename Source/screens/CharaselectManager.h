// The character select: one fighter's name panel between two arrows; seven of the ten
// entries can be chosen.
#pragma once

#include <cstdint>

#include "compat/win32.h"

class CObject;
class CCharacterNamePanel;

constexpr int kSelectEntryCount = 10;

// One entry of the select: its fighter type and whether it can be chosen.
struct SelectEntry {
    int32_t nType;
    bool bOpen;
};
extern const SelectEntry g_SelectEntries[kSelectEntryCount];

class CCharaselectManager {
public:
    // The ten name panels (the ALPHA panel first) and the two arrows; state 0, cursor 0.
    CCharaselectManager();
    ~CCharaselectManager();
    CCharaselectManager(const CCharaselectManager&) = delete;
    CCharaselectManager& operator=(const CCharaselectManager&) = delete;

    // State 1: one white frame of the select, then the cursor and the confirmation.
    void Update();
    // State 2: the decision; clears m_bActive.
    void Decide();
    // The panel of `entry` and the two arrows.
    void Draw(int32_t entry);

    // The panel shown for an entry: the one of the entry's type.
    CCharacterNamePanel* PanelOf(int32_t entry) const;

    int32_t m_nState;   // 0 entering, 1 choosing, 2 deciding
    int32_t m_nCursor;  // 0 to 9
    BYTE m_bActive;
    CObject* m_pArrowLeft;
    CObject* m_pArrowRight;
    // In type order 0, 1, 2, 3, 4, 5, 8, 9, 10, 11.
    CCharacterNamePanel* m_pNamePanel[kSelectEntryCount];
    int32_t m_nType;  // the type of the last decision
};
