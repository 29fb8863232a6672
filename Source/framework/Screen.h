// The screen interface that the main loop drives. Exactly one screen is current (g_pScreen).
#pragma once

class CScreen {
public:
    CScreen() = default;
    CScreen(const CScreen&) = delete;
    CScreen& operator=(const CScreen&) = delete;

    virtual ~CScreen();
    virtual void Restore();  // device objects back after a reset or on activation
    virtual void Release();  // device objects away before a reset
    virtual void Frame();    // one frame: update and draw
    virtual void Spare1();   // never called
    virtual void Spare2();   // never called
    virtual void Quit();     // posts WM_CLOSE to the main window
};
