// The keyboard of a real window under a virtual X display (run_under_xvfb.sh): keys pressed
// through the X server's XTEST extension reach SDL as a real keyboard's do, so that the
// engine reads them from SDL's key state as well as from its latch.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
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
        // Off unless a case turns it on: how many repeats come while a case holds a key
        // depends on the machine's speed, and the cases not about repeats read only the
        // presses they make.
        if (m_Display) SetAutoRepeat(false);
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
    // The server's auto-repeat of held keys (25 a second after 0.66 s, by default).
    void SetAutoRepeat(bool on) {
        (on ? m_RepeatOn : m_RepeatOff)(m_Display);
        m_Sync(m_Display, 0);
    }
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

// The events SDL takes in for one key, counted as SDL's event watch sees them.
struct KeyEvents {
    SDL_Scancode scancode;
    std::atomic<int> repeatsWithAlt{0};
    std::atomic<int> presses{0};  // going down, not marked as a repeat
    std::atomic<int> releases{0};

    static int Watch(void* self, SDL_Event* event) {
        auto* k = static_cast<KeyEvents*>(self);
        if ((event->type != SDL_KEYDOWN && event->type != SDL_KEYUP) ||
            event->key.keysym.scancode != k->scancode)
            return 0;
        if (event->type == SDL_KEYUP) {
            ++k->releases;
        } else if (!event->key.repeat) {
            ++k->presses;
        } else if (event->key.keysym.mod & KMOD_ALT) {
            ++k->repeatsWithAlt;
        }
        return 0;
    }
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

    // Up to 20 s: the X server and this process share a machine that may be busy.
    template <typename Done>
    static bool PumpUntil(Done done) {
        const Uint64 deadline = SDL_GetTicks64() + 20000;
        do {
            SDL_PumpEvents();
            if (done()) return true;
            SDL_Delay(5);
        } while (SDL_GetTicks64() < deadline);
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

    // With the server's auto-repeat on, holds on while the held key `scancode` repeats, until
    // SDL has brought `repeats` of its repeats with Alt held. Each round does what the game's
    // loop does: the queued messages through the window's accelerator table, the window
    // switched by each Alt+Enter command as the game's window procedure has it done, then a
    // poll, which must read `poll` every time. Every repeat must come marked as one, with the
    // key never let go of in between, switches or not. The commands of the whole hold.
    std::vector<WORD> HoldThroughRepeats(SDL_Scancode scancode, int repeats, const Poll& poll) {
        KeyEvents seen{scancode};
        SDL_AddEventWatch(&KeyEvents::Watch, &seen);
        std::vector<WORD> commands;
        int polls = 0;
        std::vector<Poll> wrong;
        const Uint64 deadline = SDL_GetTicks64() + 20000;
        auto take = [&] {
            for (WORD command : TakeCommands()) {
                commands.push_back(command);
                if (command == kToggleFullscreen) {
                    EXPECT_EQ(VelmaronFormatEventResolution(m_Format, VelmaronFormatGetHWND(m_Format),
                                                            WM_COMMAND, MAKEWPARAM(command, 1), 0),
                              0);
                }
            }
        };
        while (seen.repeatsWithAlt < repeats && SDL_GetTicks64() < deadline) {
            take();
            const Poll p = Detect();
            ++polls;
            if (!(p == poll)) wrong.push_back(p);
            SDL_Delay(5);
        }
        SDL_DelEventWatch(&KeyEvents::Watch, &seen);
        take();
        EXPECT_GE(seen.repeatsWithAlt.load(), repeats)
            << "SDL brought too few repeats of " << SDL_GetScancodeName(scancode);
        EXPECT_EQ(seen.presses.load(), 0) << "a repeat came as a new press";
        EXPECT_EQ(seen.releases.load(), 0) << "a repeat came after the key was let go of";
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " of " << polls << " polls differ, the first: "
                                   << ::testing::PrintToString(wrong.empty() ? poll : wrong[0]);
        return commands;
    }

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

// The server repeats a key held for long, and SDL marks those repeats: Alt+Enter held on
// switches the window once (to full screen with Return, back with the keypad's Enter), and
// its Enter stays the window's all along.
TEST_F(RealKeyboard, AltEnterHeldThroughAutoRepeatSwitchesOnce) {
    m_Keyboard.SetAutoRepeat(true);
    const struct {
        unsigned long keysym;
        SDL_Scancode scancode;
    } kEnters[] = {{kXkReturn, SDL_SCANCODE_RETURN}, {kXkKeypadEnter, SDL_SCANCODE_KP_ENTER}};
    for (const auto& enter : kEnters) {
        SCOPED_TRACE(SDL_GetScancodeName(enter.scancode));
        Key(kXkAltLeft, SDL_SCANCODE_LALT, true);
        Key(enter.keysym, enter.scancode, true);
        const BOOL windowed = VelmaronFormatIsWindowed(m_Format);
        EXPECT_EQ(HoldThroughRepeats(enter.scancode, 5, Poll{0, 0}), std::vector<WORD>{kToggleFullscreen});
        EXPECT_NE(VelmaronFormatIsWindowed(m_Format), windowed);
        Key(enter.keysym, enter.scancode, false);
        Key(kXkAltLeft, SDL_SCANCODE_LALT, false);
        EXPECT_EQ(Detect(), (Poll{0, 0}));
        EXPECT_EQ(TakeCommands(), std::vector<WORD>{});
    }
}

// Return held as the game's before Alt: its repeats with Alt switch nothing, and the game
// reads it held until it is let go of.
TEST_F(RealKeyboard, ReturnHeldBeforeAltStaysTheGamesThroughAutoRepeat) {
    m_Keyboard.SetAutoRepeat(true);
    Key(kXkReturn, SDL_SCANCODE_RETURN, true);
    EXPECT_EQ(Detect(), (Poll{kReturnButton, kReturnButton}));
    Key(kXkAltLeft, SDL_SCANCODE_LALT, true);
    EXPECT_EQ(HoldThroughRepeats(SDL_SCANCODE_RETURN, 5, Poll{kReturnButton, 0}), std::vector<WORD>{});
    Key(kXkReturn, SDL_SCANCODE_RETURN, false);
    EXPECT_EQ(Detect(), (Poll{0, 0}));
    Key(kXkAltLeft, SDL_SCANCODE_LALT, false);
    EXPECT_EQ(TakeCommands(), std::vector<WORD>{});
}

}  // namespace
