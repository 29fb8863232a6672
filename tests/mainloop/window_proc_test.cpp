// The main window's procedure, called directly with the binding to the fake engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WinMain.h"
#include "fake_engine.h"
#include "platform/Application.h"
#include "screens/ScreenInit.h"
#include "test_screen.h"

namespace {
// Messages in the order they reached the replacement DefWindowProcA; the fixture constructor
// empties it for each test.
std::vector<UINT> g_DefaultHandled;
// A distinctive value, so tests can tell the default procedure's answer apart from WndProc's own
// 0.
constexpr LRESULT kDefaultResult = 0x5A5A;
}  // namespace

// Stands in for the system's default procedure in this test program, so that what reaches
// it can be seen.
extern "C" LRESULT DefWindowProcA(HWND, UINT message, WPARAM, LPARAM) {
    g_DefaultHandled.push_back(message);
    return kDefaultResult;
}

namespace {

using Lines = std::vector<std::string>;

class WindowProcTest : public ::testing::Test {
protected:
    WindowProcTest() {
        // Makes the new window the global main window; QuitCommandAsksTheCurrentScreen expects its
        // WM_CLOSE to be addressed to g_hWnd.
        m_hwnd = CompatCreateMainWindow(&WndProc, nullptr);
        g_hWnd = m_hwnd;
        g_DefaultHandled.clear();
        // Clears the log once set-up is done, so every trace begins with the test body's own
        // messages.
        fake::ClearLog();
    }
    ~WindowProcTest() override {
        // The screen may come from InstallScreen; deleting it here notes screen-deleted into
        // m_script, which is still alive because members outlive the destructor body.
        delete g_pScreen;
        g_pScreen = nullptr;
        g_hWnd = nullptr;
        CompatDestroyMainWindow(m_hwnd);
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        // Calls WndProc directly rather than through the queue, so the test can check its return
        // value.
        return WndProc(m_hwnd, message, wParam, lParam);
    }
    void InstallScreen() {
        // The test screen comes from the boot screen's factory; make one directly.
        mainloop::ScreenScriptScope scope(m_script);
        g_pScreen = GetGameScreenFactory()();
    }
    Lines Trace() { return mainloop::Merged(m_script); }
    // Everything queued for the window procedure's sake.
    std::vector<MSG> Queued() {
        std::vector<MSG> messages;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) messages.push_back(msg);
        return messages;
    }

    fake::GameFixture m_fixture;
    mainloop::ScreenScript m_script;
    HWND m_hwnd = nullptr;
};

// One activation message, its wParam, and whether the procedure is expected to treat it as
// activating.
struct ActivityCase {
    UINT message;
    WPARAM wParam;
    bool activates;
};

class ActivityTest : public WindowProcTest, public ::testing::WithParamInterface<ActivityCase> {};

// The whole wParam decides: WM_ACTIVATE with 1 or 2 activates, but 0x00010001, whose low word
// alone would read as active, does not; WM_ACTIVATEAPP with 3 does not activate either.
TEST_P(ActivityTest, WholeWParamDecides) {
    const ActivityCase& c = GetParam();
    InstallScreen();

    EXPECT_EQ(Send(c.message, c.wParam), 0);

    // Activation gives the four active notifications followed by render init and a screen restore;
    // deactivation stops after the four notifications with 0.
    const Lines expected = c.activates
                               ? Lines{"event-active 1", "input-active 1", "music-active 1",
                                       "ogg-active 1",   "init-render",    "screen-restore"}
                               : Lines{"event-active 0", "input-active 0", "music-active 0", "ogg-active 0"};
    EXPECT_EQ(Trace(), expected);
    // None of these messages fall through to the default procedure.
    EXPECT_TRUE(g_DefaultHandled.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ActivityTest,
    ::testing::Values(ActivityCase{WM_ACTIVATE, 1, true}, ActivityCase{WM_ACTIVATE, 2, true},
                      ActivityCase{WM_ACTIVATE, 0, false},
                      // Minimised: the low word says active, the high word is set.
                      ActivityCase{WM_ACTIVATE, 0x00010001, false},
                      ActivityCase{WM_ACTIVATE, 0x00020002, false}, ActivityCase{WM_ACTIVATEAPP, 1, true},
                      ActivityCase{WM_ACTIVATEAPP, 0, false}, ActivityCase{WM_ACTIVATEAPP, 3, false}));

// With no g_pScreen, activation stops after the four notifications, with no render init or screen
// restore.
TEST_F(WindowProcTest, ActivationWithoutAScreenLeavesRenderingAlone) {
    Send(WM_ACTIVATEAPP, 1);
    EXPECT_EQ(fake::Lines(), (Lines{"event-active 1", "input-active 1", "music-active 1", "ogg-active 1"}));
}

TEST_F(WindowProcTest, ActivationRefusedByTheEngineTouchesNothingElse) {
    InstallScreen();
    // With this FALSE, only the event notification is logged, for both activation and
    // deactivation.
    fake::Config().eventIsActiveResult = FALSE;
    Send(WM_ACTIVATEAPP, 1);
    Send(WM_ACTIVATEAPP, 0);
    EXPECT_EQ(Trace(), (Lines{"event-active 1", "event-active 0"}));
}

TEST_F(WindowProcTest, SoundIsLeftAloneWhenTheEngineHasNoSound) {
    InstallScreen();
    // With activeSound FALSE the music and ogg notifications are skipped, while render init and
    // the screen restore still happen.
    fake::Config().activeSound = FALSE;
    Send(WM_ACTIVATE, 1);
    Send(WM_ACTIVATE, 0);
    EXPECT_EQ(Trace(), (Lines{"event-active 1", "input-active 1", "init-render", "screen-restore",
                              "event-active 0", "input-active 0"}));
}

struct PassedCase {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    Lines trace;
};

class PassedToEngineTest : public WindowProcTest, public ::testing::WithParamInterface<PassedCase> {};

TEST_P(PassedToEngineTest, HandledAndAnswered) {
    const PassedCase& c = GetParam();
    // Each case is answered with 0 and leaves exactly c.trace in the log; an empty trace, as for
    // command 40004, means the command is taken without any engine call.
    EXPECT_EQ(Send(c.message, c.wParam, c.lParam), 0);
    EXPECT_EQ(fake::Lines(), c.trace);
    EXPECT_TRUE(g_DefaultHandled.empty());
}

// 0x00019C43 is 40003 with the high word set, and 0x00019C44 is 40004 likewise; other command
// numbers are logged as event-resolution with the full number.
INSTANTIATE_TEST_SUITE_P(
    Messages, PassedToEngineTest,
    ::testing::Values(
        PassedCase{WM_CLOSE, 0, 0, {"close"}}, PassedCase{WM_DISPLAYCHANGE, 32, 0, {"set-desktop-rect"}},
        PassedCase{WM_CHAR, 0x41, 7, {"char 65 7"}}, PassedCase{WM_IME_ENDCOMPOSITION, 0, 0, {"ime-end"}},
        PassedCase{WM_IME_NOTIFY, 5, 6, {"ime-notify"}}, PassedCase{MM_MCINOTIFY, 1, 9, {"mci 1"}},
        // Commands go by their low 16 bits (accelerators set the high word).
        PassedCase{WM_COMMAND, 40003, 0, {"capture"}}, PassedCase{WM_COMMAND, 0x00019C43, 0, {"capture"}},
        PassedCase{WM_COMMAND, 40004, 0, {}}, PassedCase{WM_COMMAND, 0x00019C44, 0, {}},
        PassedCase{WM_COMMAND, 12345, 0, {"event-resolution 12345"}},
        PassedCase{WM_COMMAND, 40005, 0, {"event-resolution 40005"}}));

TEST_F(WindowProcTest, OtherMessagesGoToTheDefaultProcedure) {
    for (UINT message : {WM_PAINT, WM_DESTROY, WM_KEYDOWN, WM_NULL})
        EXPECT_EQ(Send(message, 1, 2), kDefaultResult);
    EXPECT_EQ(g_DefaultHandled, (std::vector<UINT>{WM_PAINT, WM_DESTROY, WM_KEYDOWN, WM_NULL}));
    EXPECT_TRUE(fake::Lines().empty());
}

TEST_F(WindowProcTest, QuitCommandAsksTheCurrentScreen) {
    // Command 40001 depends on g_pScreen: without one nothing is queued; with one, exactly one
    // WM_CLOSE with zero parameters goes to g_hWnd, and nothing is logged.
    Send(WM_COMMAND, 40001);  // no screen yet: nothing
    EXPECT_TRUE(Queued().empty());

    InstallScreen();
    Send(WM_COMMAND, 40001);
    const std::vector<MSG> queued = Queued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].hwnd, g_hWnd);
    EXPECT_EQ(queued[0].message, WM_CLOSE);
    EXPECT_EQ(queued[0].wParam, 0u);
    EXPECT_EQ(queued[0].lParam, 0);
    EXPECT_TRUE(fake::Lines().empty());
}

TEST_F(WindowProcTest, CloseCommandPostsCloseToTheReceivingWindow) {
    HWND other = CompatCreateMainWindow(&WndProc, nullptr);
    // A second window shows that command 40002 posts WM_CLOSE to the hwnd WndProc was called with,
    // not to g_hWnd.
    EXPECT_EQ(WndProc(other, WM_COMMAND, 40002, 0), 0);
    const std::vector<MSG> queued = Queued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].hwnd, other);
    EXPECT_EQ(queued[0].message, WM_CLOSE);
    EXPECT_EQ(queued[0].wParam, 0u);
    EXPECT_EQ(queued[0].lParam, 0);
    CompatDestroyMainWindow(other);
}

}  // namespace
