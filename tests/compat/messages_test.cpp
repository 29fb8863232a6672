// The message queue without SDL: posting, filtering, waiting, dispatching, accelerators.
#include <SDL.h>
#include <gtest/gtest.h>

#include "compat/win32.h"
#include "test_window.h"

namespace {

// Tests the Win32-style message queue with SDL not initialised: PostMessageA and PostQuitMessage
// enqueue, PeekMessageA and GetMessageA take from it in posting order under window and
// message-range filters, and DispatchMessageA hands a message to the procedure of a window made by
// CompatCreateMainWindow. Each test starts from a reset queue and an empty record of what
// RecordingProc received, and the fixture destroys its window and resets again at the end.
// Accelerator tables turn a matching key-down into a WM_COMMAND delivered straight to the
// procedure, never through the queue.
constexpr UINT WM_APP_TEST = 0x8000;

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These tests cover only the path without SDL, where an empty queue makes GetMessageA
        // return at once instead of waiting for events.
        ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0u);
        // The queue and the record kept for RecordingProc outlive a single test, so both are
        // emptied before each one.
        CompatResetMessageQueue();
        Received().clear();
    }
    void TearDown() override {
        // Only the window made by MakeWindow is destroyed here; a window a test creates with its
        // own CompatCreateMainWindow call is not tracked by the fixture.
        if (window_) CompatDestroyMainWindow(window_);
        CompatResetMessageQueue();
    }
    HWND MakeWindow() {
        window_ = CompatCreateMainWindow(RecordingProc, nullptr);
        return window_;
    }
    HWND window_ = nullptr;
};

TEST_F(MessageQueueTest, PostedMessagesComeOutInPostingOrder) {
    HWND hwnd = MakeWindow();
    for (UINT i = 0; i < 5; ++i)
        ASSERT_TRUE(PostMessageA(i % 2 ? hwnd : nullptr, WM_APP_TEST + i, i, -LPARAM(i)));
    MSG msg;
    for (UINT i = 0; i < 5; ++i) {
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, WM_APP_TEST + i);
        EXPECT_EQ(msg.hwnd, i % 2 ? hwnd : nullptr);
        EXPECT_EQ(msg.wParam, i);
        EXPECT_EQ(msg.lParam, -LPARAM(i));
    }
    // Five posts and five removals leave the queue empty, so the sixth peek fails.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, NoRemoveLeavesTheMessageAtTheHead) {
    PostMessageA(nullptr, WM_APP_TEST, 1, 0);
    PostMessageA(nullptr, WM_APP_TEST + 1, 2, 0);
    MSG msg;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(msg.message, WM_APP_TEST);
    }
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_APP_TEST);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_APP_TEST + 1);
}

TEST_F(MessageQueueTest, FiltersTakeMatchingMessagesAndWmQuitAlwaysPasses) {
    HWND hwnd = MakeWindow();
    PostMessageA(nullptr, WM_CHAR, 'a', 0);
    PostMessageA(hwnd, WM_PAINT, 0, 0);
    PostQuitMessage(3);
    MSG msg;
    // A range that only WM_PAINT falls in skips the older WM_CHAR.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_PAINT);
    // A window filter skips the thread message but not WM_QUIT.
    ASSERT_TRUE(PeekMessageA(&msg, hwnd, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    // Once WM_QUIT is taken only the thread WM_CHAR remains, and a filter on hwnd does not take it
    // even over the full range 0..0.
    EXPECT_FALSE(PeekMessageA(&msg, hwnd, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CHAR);
}

TEST_F(MessageQueueTest, GetMessageReturnsZeroOnQuitWithTheExitCode) {
    PostMessageA(nullptr, WM_APP_TEST, 0, 0);
    PostQuitMessage(7);
    MSG msg;
    // TRUE for an ordinary message, then FALSE for WM_QUIT, whose wParam carries the code given to
    // PostQuitMessage, 7 here.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_APP_TEST);
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(MessageQueueTest, GetMessageWithoutSdlAndEmptyQueueGivesWmNullAtOnce) {
    MSG msg;
    // Preset to a test message so the check below proves GetMessageA overwrote it with WM_NULL.
    msg.message = WM_APP_TEST;
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, WM_NULL);
    EXPECT_EQ(msg.hwnd, nullptr);
}

TEST_F(MessageQueueTest, ResetDropsQueuedMessages) {
    PostMessageA(nullptr, WM_APP_TEST, 0, 0);
    // The pending quit is dropped by the reset along with the posted message.
    PostQuitMessage(0);
    CompatResetMessageQueue();
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, DispatchCallsTheProcedureOfTheMessageWindowOrTheMainWindow) {
    HWND first = CompatCreateMainWindow(RecordingProc, nullptr);
    HWND main = MakeWindow();
    MSG msg{};
    msg.hwnd = first;
    msg.message = WM_PAINT;
    msg.wParam = 5;
    msg.lParam = 6;
    // The test expects the message value plus 1000 back, which shows the procedure's result is
    // returned by DispatchMessageA.
    EXPECT_EQ(DispatchMessageA(&msg), LRESULT(WM_PAINT) + 1000);
    // With no window on the message it goes to the main window, which the record below shows is
    // the one created last, not first.
    msg.hwnd = nullptr;
    msg.message = WM_CLOSE;
    EXPECT_EQ(DispatchMessageA(&msg), LRESULT(WM_CLOSE) + 1000);
    ASSERT_EQ(Received().size(), 2u);
    EXPECT_EQ(Received()[0].hwnd, first);
    EXPECT_EQ(Received()[0].wParam, 5u);
    EXPECT_EQ(Received()[0].lParam, 6);
    EXPECT_EQ(Received()[1].hwnd, main);
    EXPECT_EQ(Received()[1].message, WM_CLOSE);

    // A destroyed window's procedure is not called any more.
    CompatDestroyMainWindow(first);
    msg.hwnd = first;
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_EQ(Received().size(), 2u);
}

TEST_F(MessageQueueTest, DispatchWithoutAnyWindowDoesNothing) {
    MSG msg{};
    msg.message = WM_PAINT;
    EXPECT_EQ(DispatchMessageA(&msg), 0);
    EXPECT_TRUE(Received().empty());
}

TEST_F(MessageQueueTest, DestroyingAWindowDropsItsQueuedMessages) {
    HWND other = CompatCreateMainWindow(RecordingProc, nullptr);
    HWND main = MakeWindow();
    PostMessageA(other, WM_PAINT, 0, 0);
    PostMessageA(main, WM_CLOSE, 0, 0);
    // Destroying other before the peek removes its queued WM_PAINT, so only main's WM_CLOSE is
    // left.
    CompatDestroyMainWindow(other);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, main);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, DefWindowProcAndTranslateMessage) {
    HWND hwnd = MakeWindow();
    MSG msg{};
    msg.message = WM_CLOSE;
    // DefWindowProcA answers WM_CLOSE with 0 without calling the procedure or posting anything,
    // and the window has no SDL window behind it.
    EXPECT_EQ(DefWindowProcA(hwnd, WM_CLOSE, 0, 0), 0);
    EXPECT_TRUE(TranslateMessage(&msg));
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(CompatGetSdlWindow(hwnd), nullptr);
    MSG out;
    EXPECT_FALSE(PeekMessageA(&out, nullptr, 0, 0, PM_REMOVE));  // DefWindowProcA posted nothing
}

// One accelerator case: message and key go into the MSG as message and wParam, the modifier bits
// as lParam.
struct AccelCase {
    const char* name;
    UINT message;
    int sdlKey;
    unsigned mods;
    WORD command;  // 0: no translation
};

class AcceleratorTest : public MessageQueueTest, public ::testing::WithParamInterface<AccelCase> {};

TEST_P(AcceleratorTest, MatchingKeyDownBecomesWmCommandOnTheProcedure) {
    // Entries are key, required modifiers and command id; no case presses F12.
    const CompatAccel table[] = {
        {SDLK_ESCAPE, 0, 40001},
        {SDLK_F4, CompatModAlt, 40002},
        {SDLK_F12, 0, 40003},
        {SDLK_RETURN, CompatModAlt, 40010, true},  // not on auto-repeats
    };
    // The count must match the array, four entries here.
    HACCEL accel = CompatCreateAcceleratorTable(table, 4);
    ASSERT_NE(accel, nullptr);
    HWND hwnd = MakeWindow();
    const AccelCase& c = GetParam();
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = c.message;
    msg.wParam = static_cast<WPARAM>(c.sdlKey);
    msg.lParam = static_cast<LPARAM>(c.mods);
    // The cases show Shift added to Escape still matches its entry with no modifiers, while Ctrl
    // in place of Alt on F4 does not.
    int translated = TranslateAcceleratorA(hwnd, accel, &msg);
    if (c.command) {
        EXPECT_EQ(translated, 1);
        ASSERT_EQ(Received().size(), 1u);
        EXPECT_EQ(Received()[0].hwnd, hwnd);
        EXPECT_EQ(Received()[0].message, WM_COMMAND);
        EXPECT_EQ(LOWORD(Received()[0].wParam), c.command);
        // A high word of 1 marks the WM_COMMAND as coming from an accelerator, as in Win32.
        EXPECT_EQ(HIWORD(Received()[0].wParam), 1);
        EXPECT_EQ(Received()[0].lParam, 0);
    } else {
        EXPECT_EQ(translated, 0);
        EXPECT_TRUE(Received().empty());
    }
    // Translation calls the procedure directly; nothing is queued.
    MSG out;
    EXPECT_FALSE(PeekMessageA(&out, nullptr, 0, 0, PM_REMOVE));
    CompatDestroyAcceleratorTable(accel);
}

// The lambda names each instance by its name field, so those names must be unique and contain only
// letters, digits and underscores; the repeat flag blocks only the Alt+Enter entry, so a repeated
// Alt+F4 still translates.
INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorTest,
    ::testing::Values(AccelCase{"Escape", WM_KEYDOWN, SDLK_ESCAPE, 0, 40001},
                      AccelCase{"EscapeWithShift", WM_KEYDOWN, SDLK_ESCAPE, CompatModShift, 40001},
                      AccelCase{"AltF4", WM_KEYDOWN, SDLK_F4, CompatModAlt, 40002},
                      AccelCase{"AltF4AsSysKey", WM_SYSKEYDOWN, SDLK_F4, CompatModAlt, 40002},
                      AccelCase{"AltF4Repeated", WM_KEYDOWN, SDLK_F4,
                                CompatModAlt | static_cast<unsigned>(CompatKeyRepeated), 40002},
                      AccelCase{"F4WithoutAlt", WM_KEYDOWN, SDLK_F4, 0, 0},
                      AccelCase{"F4WithCtrl", WM_KEYDOWN, SDLK_F4, CompatModCtrl, 0},
                      AccelCase{"AltEnter", WM_KEYDOWN, SDLK_RETURN, CompatModAlt, 40010},
                      AccelCase{"AltEnterRepeatedOnAnEntryForPressesOnly", WM_KEYDOWN, SDLK_RETURN,
                                CompatModAlt | static_cast<unsigned>(CompatKeyRepeated), 0},
                      AccelCase{"EnterAlone", WM_KEYDOWN, SDLK_RETURN, 0, 0},
                      AccelCase{"F1IsFree", WM_KEYDOWN, SDLK_F1, 0, 0},
                      AccelCase{"EscapeKeyUp", WM_KEYUP, SDLK_ESCAPE, 0, 0},
                      AccelCase{"CharOfEscape", WM_CHAR, SDLK_ESCAPE, 0, 0}),
    [](const ::testing::TestParamInfo<AccelCase>& info) { return std::string(info.param.name); });

TEST_F(MessageQueueTest, AcceleratorNeedsATableAndAWindow) {
    const CompatAccel table[] = {{SDLK_ESCAPE, 0, 40001}};
    HACCEL accel = CompatCreateAcceleratorTable(table, 1);
    HWND hwnd = MakeWindow();
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = SDLK_ESCAPE;
    // A null table or a null window each give 0 and call nothing.
    EXPECT_EQ(TranslateAcceleratorA(hwnd, nullptr, &msg), 0);
    EXPECT_EQ(TranslateAcceleratorA(nullptr, accel, &msg), 0);
    CompatDestroyAcceleratorTable(accel);
    // The handle of a destroyed table no longer translates.
    EXPECT_EQ(TranslateAcceleratorA(hwnd, accel, &msg), 0);  // destroyed table
    EXPECT_TRUE(Received().empty());
}

TEST_F(MessageQueueTest, AcceleratorTableCopiesItsEntries) {
    CompatAccel table[] = {{SDLK_ESCAPE, 0, 40001}};
    HACCEL accel = CompatCreateAcceleratorTable(table, 1);
    // Changing the caller's array after creation leaves command 40001 in the table, so the entries
    // were copied.
    table[0].command = 1;
    HWND hwnd = MakeWindow();
    MSG msg{};
    // msg.hwnd stays null; the WM_COMMAND still reaches the window passed to
    // TranslateAcceleratorA.
    msg.message = WM_KEYDOWN;
    msg.wParam = SDLK_ESCAPE;
    EXPECT_EQ(TranslateAcceleratorA(hwnd, accel, &msg), 1);
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(LOWORD(Received()[0].wParam), 40001);
    CompatDestroyAcceleratorTable(accel);
}

}  // namespace
