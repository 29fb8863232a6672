// What the input tests read of the engine: the game's ten buttons and the stick as one poll of
// the engine's input sees them, and the window commands the game's message loop takes through
// the window's accelerator table.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine.h"
#include "engine_test_support.h"

namespace engine_test {

struct Poll {
    unsigned held = 0;    // bit b: button b held
    unsigned pushed = 0;  // bit b: button b pressed since the poll before
    int x = 0;
    int y = 0;
    bool operator==(const Poll&) const = default;
    friend void PrintTo(const Poll& p, std::ostream* os) {
        *os << std::hex << "held 0x" << p.held << " pushed 0x" << p.pushed << std::dec << " x " << p.x
            << " y " << p.y;
    }
};

// One poll of `input`, as the game's frame makes it.
inline Poll Detect(VHANDLE input) {
    VelmaronInputDetect(input);
    Poll p;
    for (int b = 0; b < 10; ++b) {
        if (VelmaronInputIsKeyDirect(input, b, 0)) p.held |= 1u << b;
        if (VelmaronInputIsKeyPush(input, b, 0)) p.pushed |= 1u << b;
    }
    p.x = VelmaronInputGetXPosDirect(input, 0);
    p.y = VelmaronInputGetYPosDirect(input, 0);
    return p;
}

// The window commands: `Proc` is the window procedure to give the Format.
struct WindowCommands {
    static std::vector<WORD>& Seen() {
        static std::vector<WORD> commands;
        return commands;
    }
    static LRESULT Proc(HWND, UINT message, WPARAM wParam, LPARAM) {
        if (message == WM_COMMAND) Seen().push_back(LOWORD(wParam));
        return 0;
    }
    // Every queued message through the window's accelerator table, as the game's loop takes
    // them; the commands they made.
    static std::vector<WORD> Take(VHANDLE format) {
        HWND hwnd = VelmaronFormatGetHWND(format);
        HACCEL accel = VelmaronFormatGetHACCEL(format);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) TranslateAcceleratorA(hwnd, accel, &msg);
        std::vector<WORD> taken;
        taken.swap(Seen());
        return taken;
    }
};

// The engine's error log, window and input, opened as the game opens them on the settings in
// Data/Config.dat: the window's commands noted (WindowCommands), the game's ten buttons mapped
// to `keys` and `joys`. Fails the test when there is no window.
inline void OpenInputWindow(VHANDLE* error, VHANDLE* format, VHANDLE* input, const int keys[10],
                            const int joys[10]) {
    CompatResetMessageQueue();
    VelmaronErrorConstructor(error, 1, "Error.log", 0, "Trace.log", 1);
    VelmaronFormatConstructor(format);
    ID3DXSprite* sprite = nullptr;
    ASSERT_EQ(VelmaronFormatInit(*format, &WindowCommands::Proc, nullptr, 1, "TEST", 0, 0, "Data/Config.dat",
                                 1, 0, 640, 480, 1, 1, &sprite),
              0)
        << ReadText("Trace.log");
    ASSERT_NE(CompatGetSdlWindow(VelmaronFormatGetHWND(*format)), nullptr) << "not a window";
    VelmaronInputConstructor(input);
    ASSERT_EQ(VelmaronInputInit(*input, nullptr, VelmaronFormatGetHWND(*format), 6, 1,
                                VelmaronFormatGet_pWindowed(*format)),
              0);
    VelmaronInputSetConfig(*input, 10, keys, joys);
}

}  // namespace engine_test
