// The title part: the opening music, the scrolling story, the title music and the title
// menu with "NEW GAME" and "BUTTON CONFIG".
#pragma once

#include <cstdint>

#include "compat/win32.h"
#include "framework/DrawText.h"
#include "screens/ButtonConfig.h"

class CObject;

// The title states.
enum TitleState : int32_t {
    kTitleOpening = 0,      // start the opening music
    kTitleStory = 1,        // the story scrolls
    kTitleMusic = 2,        // switch to the title music
    kTitleMenu = 3,         // the menu
    kTitleNewGame = 4,      // leave for the character select
    kTitleEnterConfig = 7,  // enter the button configuration
    kTitleConfig = 8,       // the button configuration runs
};

constexpr float kStoryScrollStart = 480.0f;

class CTitleManager {
public:
    // The button configuration first, then the font of height 14, the story picture and
    // the cursor; state 0, the music id 206.
    CTitleManager();
    ~CTitleManager();
    CTitleManager(const CTitleManager&) = delete;
    CTitleManager& operator=(const CTitleManager&) = delete;

    // One frame of the state machine.
    void Frame();

    void Story();
    void Menu();
    void NewGame();
    // Stops m_nMusic if it plays and starts `id` in its place.
    void SwitchMusic(int32_t id);

    int32_t m_nState;
    CDrawText m_Text;
    int32_t m_nMusic;  // the title music last started
    CObject* m_pStoryPicture;
    CObject* m_pCursor;
    int32_t m_nCursor;  // 0 "NEW GAME", 1 "BUTTON CONFIG"
    BYTE m_bActive;
    CButtonConfig m_ButtonConfig;
    float m_fScroll;  // the story lines stand relative to it
};
