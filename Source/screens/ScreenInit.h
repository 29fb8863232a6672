// The boot screen: the first current screen. Its one frame shows the logo, loads every
// sound and texture and installs the game screen in its own place.
#pragma once

#include "framework/Screen.h"

class CScreenInit : public CScreen {
public:
    CScreenInit() = default;
    ~CScreenInit() override = default;

    void Frame() override;

private:
    // Set once the boot work is done. It only matters while no game screen can be
    // installed: the boot screen then stays current and its later frames do nothing.
    bool m_bLoaded = false;
};

// Makes the game screen that the boot frame installs as the current screen. Null means
// there is no game screen: the boot screen stays current after loading.
using GameScreenFactory = CScreen* (*)();

// The factory in use (the game's own by default) and a way to replace it (tests).
GameScreenFactory GetGameScreenFactory();
void SetGameScreenFactory(GameScreenFactory factory);
