/*
 * These are empty default hooks, so a screen overrides only what it needs. Quit asks the main
 * window to close.
 */
#include "framework/Screen.h"

#include "platform/Application.h"

CScreen::~CScreen() {}

void CScreen::Restore() {}

void CScreen::Release() {}

void CScreen::Frame() {}

void CScreen::Spare1() {}

void CScreen::Spare2() {}

void CScreen::Quit() {
    PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
}
