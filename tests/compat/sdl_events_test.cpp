// SDL events becoming messages, with SDL's headless "dummy" video driver.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "compat/win32.h"
#include "test_window.h"

namespace {

// Each test gets a hidden SDL window wrapped in a main window whose procedure is RecordingProc, so
// converted events can be read either from the queue or from Received().
class SdlEventsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The dummy driver must be chosen before SDL_Init, and the overwrite flag replaces any
        // value already in the environment, so no display is needed.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        sdlWindow_ = SDL_CreateWindow("compat test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
        ASSERT_NE(sdlWindow_, nullptr) << SDL_GetError();
        // The main window is tied to this SDL window, which is how converted events find hwnd_ and
        // how CompatGetSdlWindow answers.
        hwnd_ = CompatCreateMainWindow(RecordingProc, sdlWindow_);
        CompatResetMessageQueue();  // whatever creating the window produced
        Received().clear();
        // Key state is shared across tests: each key is set up and then queried once, which
        // consumes any press bit left behind, so a stale 0x0001 cannot show in the key tests.
        for (int vk = 0; vk < 256; ++vk) {
            CompatSetKeyDown(vk, FALSE);
            GetAsyncKeyState(vk);
        }
    }
    void TearDown() override {
        // The hook's user pointer can point at a test's local vector, so it is cleared before that
        // vector goes away; the main window is destroyed before the SDL window it holds.
        CompatSetSdlEventHook(nullptr, nullptr);
        CompatDestroyMainWindow(hwnd_);
        SDL_DestroyWindow(sdlWindow_);
        CompatResetMessageQueue();
    }

    // The window ID is the test window's own, so the event is routed to hwnd_; data1 matters only
    // to events that carry a value, such as a move.
    void PushWindowEvent(Uint8 event, Sint32 data1 = 0) {
        SDL_Event ev{};
        ev.type = SDL_WINDOWEVENT;
        ev.window.windowID = SDL_GetWindowID(sdlWindow_);
        ev.window.event = event;
        ev.window.data1 = data1;
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    void PushKey(Uint32 type, SDL_Keycode key, Uint16 mod, Uint8 repeat = 0) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.windowID = SDL_GetWindowID(sdlWindow_);
        // State follows the type, so a key-up event also reports SDL_RELEASED.
        ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.key.repeat = repeat;
        ev.key.keysym.sym = key;
        ev.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    // Each PeekMessageA call with PM_REMOVE takes pending SDL events, converts them and returns
    // one message, so looping until it fails empties both SDL and the queue.
    std::vector<MSG> Drain() {
        std::vector<MSG> out;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) out.push_back(msg);
        return out;
    }

    SDL_Window* sdlWindow_ = nullptr;
    HWND hwnd_ = nullptr;
};

// The name becomes the parameterised test's suffix; event is what is pushed, and message and
// wParam are what the one resulting message must carry.
struct WindowEventCase {
    const char* name;
    Uint8 event;
    UINT message;
    WPARAM wParam;
};

class WindowEventTest : public SdlEventsTest, public ::testing::WithParamInterface<WindowEventCase> {};

TEST_P(WindowEventTest, BecomesItsMessageForTheWindow) {
    const WindowEventCase& c = GetParam();
    PushWindowEvent(c.event);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, hwnd_);
    EXPECT_EQ(got[0].message, c.message);
    EXPECT_EQ(got[0].wParam, c.wParam);
}

// Focus gain and loss give WM_ACTIVATEAPP with 1 and 0; minimising gives WM_ACTIVATE with LOWORD 0
// and HIWORD 1; restoring gives WA_ACTIVE.
INSTANTIATE_TEST_SUITE_P(
    Events, WindowEventTest,
    ::testing::Values(WindowEventCase{"Close", SDL_WINDOWEVENT_CLOSE, WM_CLOSE, 0},
                      WindowEventCase{"FocusGained", SDL_WINDOWEVENT_FOCUS_GAINED, WM_ACTIVATEAPP, 1},
                      WindowEventCase{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST, WM_ACTIVATEAPP, 0},
                      WindowEventCase{"Minimized", SDL_WINDOWEVENT_MINIMIZED, WM_ACTIVATE, 0x00010000u},
                      WindowEventCase{"Restored", SDL_WINDOWEVENT_RESTORED, WM_ACTIVATE, WA_ACTIVE},
                      WindowEventCase{"Exposed", SDL_WINDOWEVENT_EXPOSED, WM_PAINT, 0}),
    [](const ::testing::TestParamInfo<WindowEventCase>& info) { return std::string(info.param.name); });

// Window events with no mapping produce no message at all, rather than an empty or default one.
TEST_F(SdlEventsTest, UnknownWindowEventsAreDropped) {
    PushWindowEvent(SDL_WINDOWEVENT_MOVED, 10);
    PushWindowEvent(SDL_WINDOWEVENT_ENTER);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SdlEventsTest, MinimisedWindowFallsUnderDeactivation) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    // A nonzero HIWORD is WM_ACTIVATE's minimised flag, and the whole value is neither WA_ACTIVE
    // (1) nor WA_CLICKACTIVE (2), so it reads as a deactivation.
    EXPECT_NE(HIWORD(got[0].wParam), 0);
    EXPECT_NE(got[0].wParam, 1u);
    EXPECT_NE(got[0].wParam, 2u);
}

// A lone SDL_QUIT becomes WM_CLOSE for the main window; an SDL_QUIT that follows a window close is
// swallowed, so the application sees one WM_CLOSE, not two.
TEST_F(SdlEventsTest, QuitBecomesCloseButNotTwiceAfterAWindowClose) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_CLOSE);
    EXPECT_EQ(got[0].hwnd, hwnd_);

    // SDL sends SDL_QUIT right after its last window's close.
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_CLOSE);
}

// A display event and a window's display-changed event each give WM_DISPLAYCHANGE, with the
// desktop width in LOWORD(lParam) and the height in HIWORD(lParam).
TEST_F(SdlEventsTest, DisplayEventsBecomeDisplayChange) {
    SDL_Event ev{};
    ev.type = SDL_DISPLAYEVENT;
    ev.display.display = 0;
    ev.display.event = SDL_DISPLAYEVENT_ORIENTATION;
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
    PushWindowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED, 0);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 2u);
    SDL_DisplayMode mode;
    // The expected size comes from the dummy driver's desktop mode for display 0, so the test does
    // not depend on particular numbers.
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    for (const MSG& m : got) {
        EXPECT_EQ(m.message, WM_DISPLAYCHANGE);
        EXPECT_EQ(m.hwnd, hwnd_);
        EXPECT_EQ(LOWORD(static_cast<WPARAM>(m.lParam)), mode.w);
        EXPECT_EQ(HIWORD(static_cast<WPARAM>(m.lParam)), mode.h);
    }
}

TEST_F(SdlEventsTest, TextInputBecomesOneCharPerCodePage932Byte) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    ev.text.windowID = SDL_GetWindowID(sdlWindow_);
    std::strcpy(ev.text.text,
                "a\xE3\x82\xA8"
                "b");  // "a", katakana E, "b"
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
    std::vector<MSG> got = Drain();
    // The three-byte UTF-8 character becomes two code page 932 bytes, each sent as its own
    // WM_CHAR, so four characters of input text give four messages.
    const WPARAM expected[] = {'a', 0x83, 0x47, 'b'};
    ASSERT_EQ(got.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(got[i].message, WM_CHAR);
        EXPECT_EQ(got[i].hwnd, hwnd_);
        EXPECT_EQ(got[i].wParam, expected[i]) << i;
    }
}

// Left or right Alt maps to CompatModAlt and either side of Ctrl or Shift maps to one bit each; an
// auto-repeat also sets CompatKeyRepeated; the key code goes in wParam unchanged.
TEST_F(SdlEventsTest, KeysBecomeKeyMessagesWithModifierBits) {
    PushKey(SDL_KEYDOWN, SDLK_F4, KMOD_LALT);
    PushKey(SDL_KEYDOWN, SDLK_F4, KMOD_LALT, 1);
    PushKey(SDL_KEYDOWN, SDLK_a, KMOD_RCTRL | KMOD_LSHIFT);
    PushKey(SDL_KEYUP, SDLK_F4, KMOD_NONE);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].message, WM_KEYDOWN);
    EXPECT_EQ(got[0].wParam, WPARAM(SDLK_F4));
    EXPECT_EQ(got[0].lParam, LPARAM(CompatModAlt));
    EXPECT_EQ(got[1].lParam, LPARAM(CompatModAlt) | CompatKeyRepeated);
    EXPECT_EQ(got[2].wParam, WPARAM(SDLK_a));
    EXPECT_EQ(got[2].lParam, LPARAM(CompatModCtrl | CompatModShift));
    EXPECT_EQ(got[3].message, WM_KEYUP);
    EXPECT_EQ(got[3].wParam, WPARAM(SDLK_F4));
}

// The second table entry matches F4 with CompatModAlt; pressing the right Alt shows that either
// side satisfies it.
TEST_F(SdlEventsTest, ConvertedAltF4ReachesTheProcedureThroughTheAccelerator) {
    const CompatAccel table[] = {{SDLK_ESCAPE, 0, 40001}, {SDLK_F4, CompatModAlt, 40002}};
    HACCEL accel = CompatCreateAcceleratorTable(table, 2);
    PushKey(SDL_KEYDOWN, SDLK_F4, KMOD_RALT);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // A return of 1 means the message was handled: the procedure is called directly, and nothing
    // further is queued.
    EXPECT_EQ(TranslateAcceleratorA(hwnd_, accel, &msg), 1);
    ASSERT_EQ(Received().size(), 1u);
    // Only one call reached the procedure, and its LOWORD(wParam) is the matched entry's id, 40002
    // rather than the Escape entry's 40001.
    EXPECT_EQ(LOWORD(Received()[0].wParam), 40002);
    CompatDestroyAcceleratorTable(accel);
}

// Converting key events also updates GetAsyncKeyState, so a Drain is needed before each query.
TEST_F(SdlEventsTest, KeyEventsFeedGetAsyncKeyState) {
    PushKey(SDL_KEYDOWN, SDLK_F1, KMOD_NONE);
    Drain();
    // 0x8001 means the key is down (high bit) and was pressed since the last query (low bit); the
    // second query finds the press already consumed.
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_F1)), 0x8001u);
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_F1)), 0x8000u);
    PushKey(SDL_KEYDOWN, SDLK_F1, KMOD_NONE, 1);  // auto-repeat is no new press
    Drain();
    EXPECT_EQ(static_cast<unsigned short>(GetAsyncKeyState(VK_F1)), 0x8000u);
    PushKey(SDL_KEYUP, SDLK_F1, KMOD_NONE);
    Drain();
    EXPECT_EQ(GetAsyncKeyState(VK_F1), 0);
}

// Left Shift down, right Shift down, then left Shift up: the plain VK_SHIFT stays down while
// either side is held.
TEST_F(SdlEventsTest, EitherSideOfAModifierHoldsItsPlainKey) {
    PushKey(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT);
    PushKey(SDL_KEYDOWN, SDLK_RSHIFT, KMOD_SHIFT);
    PushKey(SDL_KEYUP, SDLK_LSHIFT, KMOD_RSHIFT);
    Drain();
    EXPECT_NE(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
    // The sided key follows its own key events only, so VK_LSHIFT reads as up once the left key is
    // released.
    EXPECT_EQ(GetAsyncKeyState(VK_LSHIFT) & 0x8000, 0);
    PushKey(SDL_KEYUP, SDLK_RSHIFT, KMOD_NONE);
    Drain();
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
}

// The posted 0x8000 is already queued when the SDL event arrives; the Peek converts that event
// into a WM_PAINT behind 0x8000, and messages posted later queue behind the WM_PAINT.
TEST_F(SdlEventsTest, PostedAndConvertedMessagesKeepTheirArrivalOrder) {
    PostMessageA(hwnd_, 0x8000, 0, 0);
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // takes the event from SDL
    EXPECT_EQ(msg.message, 0x8000u);
    PostMessageA(hwnd_, 0x8001, 0, 0);
    PostMessageA(hwnd_, 0x8002, 0, 0);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].message, WM_PAINT);
    EXPECT_EQ(got[1].message, 0x8001u);
    EXPECT_EQ(got[2].message, 0x8002u);
}

// GetMessageA returns TRUE for a converted SDL event; after PostQuitMessage it returns FALSE, and
// wParam carries the code passed, here 2.
TEST_F(SdlEventsTest, GetMessageWaitsForSdlEventsAndEndsOnQuit) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    MSG msg;
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_ACTIVATEAPP);
    PostQuitMessage(2);
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.wParam, 2u);
}

// The hook gets each SDL_Event as a const void* together with the user pointer, including events
// that produce no message, in the order they are taken from SDL.
TEST_F(SdlEventsTest, HookSeesEveryEventTakenFromSdl) {
    std::vector<Uint32> seen;
    CompatSetSdlEventHook(
        [](const void* ev, void* user) {
            static_cast<std::vector<Uint32>*>(user)->push_back(static_cast<const SDL_Event*>(ev)->type);
        },
        &seen);
    SDL_Event ev{};
    ev.type = SDL_RENDER_TARGETS_RESET;
    ASSERT_EQ(SDL_PushEvent(&ev), 1);
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    std::vector<MSG> got = Drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].message, WM_PAINT);
    // Two events are seen but only one message results: the render-targets event is passed to the
    // hook and then dropped.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Uint32(SDL_RENDER_TARGETS_RESET));
    EXPECT_EQ(seen[1], Uint32(SDL_WINDOWEVENT));
}

TEST_F(SdlEventsTest, MainWindowKeepsItsSdlWindow) {
    EXPECT_EQ(CompatGetSdlWindow(hwnd_), sdlWindow_);
}

// Under the dummy driver no dialog appears: MessageBoxA returns IDOK and writes "caption: text" to
// stderr, with the code page 932 caption converted to UTF-8.
TEST_F(SdlEventsTest, MessageBoxUnderTheDummyDriverOnlyWritesStderr) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(hwnd_, "LoadLibrary FAILED", "\x83\x47\x83\x89\x81\x5B", MB_ICONERROR), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC: LoadLibrary FAILED\n");
}

}  // namespace
