// The keyboard of a real window under a virtual X display (run_under_xvfb.sh): keys pressed
// through the X server's XTEST extension reach SDL as a real keyboard's do, so that the
// engine reads them from SDL's key state as well as from its latch.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine.h"
#include "engine_test_support.h"
#include "input_probe.h"

using namespace engine_test;

namespace {

// The game's default map with the keypad's Enter in place of Q, so that both Enter keys are
// buttons.
constexpr int kKeys[10] = {0x2C, 0x2D, 0x2E, 0x1E, 0x1F, 0x20, 0x12, 0x39, 0x1C, 0x9C};
constexpr int kJoys[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
constexpr unsigned kReturnButton = 0x100;       // button 8
constexpr unsigned kKeypadEnterButton = 0x200;  // button 9
constexpr WORD kToggleFullscreen = 40010;

// X key symbols (X11/keysym.h).
constexpr unsigned long kXkReturn = 0xff0d;
constexpr unsigned long kXkKeypadEnter = 0xff8d;
constexpr unsigned long kXkAltLeft = 0xffe9;

// Xlib and XTEST, loaded at run time: the test needs neither to build.
class FakeKeyboard {
public:
    FakeKeyboard() {
        m_X11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        m_Xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!m_X11 || !m_Xtst) return;
        m_Open = reinterpret_cast<OpenDisplay>(dlsym(m_X11, "XOpenDisplay"));
        m_Close = reinterpret_cast<CloseDisplay>(dlsym(m_X11, "XCloseDisplay"));
        m_Keycode = reinterpret_cast<KeysymToKeycode>(dlsym(m_X11, "XKeysymToKeycode"));
        m_Sync = reinterpret_cast<Sync>(dlsym(m_X11, "XSync"));
        m_FakeKey = reinterpret_cast<FakeKeyEvent>(dlsym(m_Xtst, "XTestFakeKeyEvent"));
        m_RepeatOff = reinterpret_cast<AutoRepeat>(dlsym(m_X11, "XAutoRepeatOff"));
        m_RepeatOn = reinterpret_cast<AutoRepeat>(dlsym(m_X11, "XAutoRepeatOn"));
        if (!m_Open || !m_Close || !m_Keycode || !m_Sync || !m_FakeKey || !m_RepeatOff || !m_RepeatOn) return;
        m_Display = m_Open(nullptr);
        // A key held for long would otherwise repeat, and a repeat of Alt+Enter switches
        // again: the commands seen would depend on the machine's speed.
        if (m_Display) m_RepeatOff(m_Display);
    }
    ~FakeKeyboard() {
        if (m_Display) {
            m_RepeatOn(m_Display);
            m_Close(m_Display);
        }
        if (m_Xtst) dlclose(m_Xtst);
        if (m_X11) dlclose(m_X11);
    }
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    bool Ready() const { return m_Display != nullptr; }
    // Presses or lets go of the key, and waits for the server to have taken it.
    bool Key(unsigned long keysym, bool down) {
        const unsigned char code = m_Keycode(m_Display, keysym);
        if (code == 0 || !m_FakeKey(m_Display, code, down ? 1 : 0, 0)) return false;
        m_Sync(m_Display, 0);
        return true;
    }

private:
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using KeysymToKeycode = unsigned char (*)(void*, unsigned long);
    using Sync = int (*)(void*, int);
    using FakeKeyEvent = int (*)(void*, unsigned, int, unsigned long);
    using AutoRepeat = int (*)(void*);

    void* m_X11 = nullptr;
    void* m_Xtst = nullptr;
    void* m_Display = nullptr;
    OpenDisplay m_Open = nullptr;
    CloseDisplay m_Close = nullptr;
    KeysymToKeycode m_Keycode = nullptr;
    Sync m_Sync = nullptr;
    FakeKeyEvent m_FakeKey = nullptr;
    AutoRepeat m_RepeatOff = nullptr;
    AutoRepeat m_RepeatOn = nullptr;
};

class RealKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        if (!m_Keyboard.Ready()) GTEST_SKIP() << "no XTEST on this display (libXtst.so.6 needed)";
        WriteFile("Data/Config.dat", "[display]\nscale=1\nwindowed=1\n");
        ASSERT_NO_FATAL_FAILURE(OpenInputWindow(&m_Error, &m_Format, &m_Input, kKeys, kJoys));
        m_Window = static_cast<SDL_Window*>(CompatGetSdlWindow(VelmaronFormatGetHWND(m_Format)));
        // No window manager: the window takes the focus itself once the server has mapped it.
        ASSERT_TRUE(PumpUntil([&] {
            SDL_SetWindowInputFocus(m_Window);
            return SDL_GetKeyboardFocus() == m_Window;
        })) << "the window never got the keyboard focus";
        TakeCommands();
    }
    void TearDown() override {
        if (m_Input) VelmaronInputDestructor(&m_Input);
        if (m_Format) VelmaronFormatDestructor(&m_Format);
        if (m_Error) VelmaronErrorDestructor(&m_Error);
        CompatResetMessageQueue();
        WindowCommands::Seen().clear();
    }

    template <typename Done>
    static bool PumpUntil(Done done) {
        for (int i = 0; i < 400; ++i) {
            SDL_PumpEvents();
            if (done()) return true;
            SDL_Delay(5);
        }
        return false;
    }
    // The key pressed or let go of, once SDL's key state shows it.
    void Key(unsigned long keysym, SDL_Scancode scancode, bool down) {
        ASSERT_TRUE(m_Keyboard.Key(keysym, down));
        ASSERT_TRUE(PumpUntil([&] { return (SDL_GetKeyboardState(nullptr)[scancode] != 0) == down; }))
            << "SDL never saw key " << SDL_GetScancodeName(scancode) << (down ? " down" : " up");
    }

    Poll Detect() { return engine_test::Detect(m_Input); }

    std::vector<WORD> TakeCommands() { return WindowCommands::Take(m_Format); }

    ScratchDir m_Dir;
    FakeKeyboard m_Keyboard;
    VHANDLE m_Error = 0;
    VHANDLE m_Format = 0;
    VHANDLE m_Input = 0;
    SDL_Window* m_Window = nullptr;
};

TEST_F(RealKeyboard, ReturnHeldIsTheGamesAcrossPollsAndStaysSoWhenAltComes) {
    Key(kXkReturn, SDL_SCANCODE_RETURN, true);
    EXPECT_EQ(Detect(), (Poll{kReturnButton, kReturnButton}));
    EXPECT_EQ(Detect(), (Poll{kReturnButton, 0}));
    Key(kXkAltLeft, SDL_SCANCODE_LALT, true);
    EXPECT_EQ(Detect(), (Poll{kReturnButton, 0}));
    Key(kXkReturn, SDL_SCANCODE_RETURN, false);
    EXPECT_EQ(Detect(), (Poll{0, 0}));
    Key(kXkAltLeft, SDL_SCANCODE_LALT, false);
    EXPECT_EQ(TakeCommands(), std::vector<WORD>{});
}

// Held down over several polls, the Enter of Alt+Enter reads as up, also once Alt is let go
// of; the next press of it alone is the game's again.
TEST_F(RealKeyboard, AltEnterHeldSwitchesTheWindowAndNeverReachesTheGame) {
    const struct {
        unsigned long keysym;
        SDL_Scancode scancode;
        unsigned button;
    } kEnters[] = {{kXkReturn, SDL_SCANCODE_RETURN, kReturnButton},
                   {kXkKeypadEnter, SDL_SCANCODE_KP_ENTER, kKeypadEnterButton}};
    for (const auto& enter : kEnters) {
        SCOPED_TRACE(SDL_GetScancodeName(enter.scancode));
        Key(kXkAltLeft, SDL_SCANCODE_LALT, true);
        EXPECT_EQ(Detect(), (Poll{0, 0}));
        Key(enter.keysym, enter.scancode, true);
        EXPECT_EQ(Detect(), (Poll{0, 0}));
        EXPECT_EQ(Detect(), (Poll{0, 0}));
        Key(kXkAltLeft, SDL_SCANCODE_LALT, false);
        EXPECT_EQ(Detect(), (Poll{0, 0}));
        Key(enter.keysym, enter.scancode, false);
        EXPECT_EQ(Detect(), (Poll{0, 0}));
        EXPECT_EQ(TakeCommands(), std::vector<WORD>{kToggleFullscreen});

        Key(enter.keysym, enter.scancode, true);
        EXPECT_EQ(Detect(), (Poll{enter.button, enter.button}));
        EXPECT_EQ(Detect(), (Poll{enter.button, 0}));
        Key(enter.keysym, enter.scancode, false);
        EXPECT_EQ(Detect(), (Poll{0, 0}));
        EXPECT_EQ(TakeCommands(), std::vector<WORD>{});
    }
}

}  // namespace
