// The main entry with its main loop, and the procedure of the main window.
#pragma once

#include "compat/win32.h"

// Opens the window, sets up sound and input, runs the main loop and shuts down. Returns -1
// when the binding or a set-up step failed, -2 when another instance runs, else the wParam
// of the last message taken from the queue (the exit code of WM_QUIT).
int WinMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);

// The main window's procedure, handed to the engine when the window is made.
LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
