// The main loop's message handling while the window is active and inactive.
//
// While inactive the loop blocks in GetMessageA for a message that arrives later. This
// program stands in for the system's GetMessageA so that such messages come one per call
// from a script: a message already queued first, then the next scripted one, and WM_QUIT
// once the script is used up.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "platform/Application.h"
#include "test_screen.h"

namespace {
std::deque<MSG> g_Arriving;
int g_GetMessageCalls = 0;

MSG Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    MSG msg{};
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return msg;
}
}  // namespace

extern "C" BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    ++g_GetMessageCalls;
    if (!PeekMessageA(msg, hwnd, filterMin, filterMax, PM_REMOVE)) {
        if (g_Arriving.empty()) {
            *msg = Message(WM_QUIT, 99);
        } else {
            *msg = g_Arriving.front();
            g_Arriving.pop_front();
        }
    }
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

namespace {

using mainloop::Filter;
using mainloop::MainEntryTest;
using mainloop::Merged;
using mainloop::ScreenScript;
using Lines = std::vector<std::string>;

using mainloop::kStart;
constexpr int kAcceleratorKey = 0x40000045;

// The engine's accelerator table, with one key giving command 40003 (screenshot).
class AcceleratorScope {
public:
    AcceleratorScope() {
        const CompatAccel entry{kAcceleratorKey, 0, 40003};
        m_accel = CompatCreateAcceleratorTable(&entry, 1);
        fake::Config().accel = m_accel;
    }
    ~AcceleratorScope() { CompatDestroyAcceleratorTable(m_accel); }
    AcceleratorScope(const AcceleratorScope&) = delete;
    AcceleratorScope& operator=(const AcceleratorScope&) = delete;

private:
    HACCEL m_accel;
};

// Either queued before the loop starts (the active loop takes them with PeekMessageA) or
// arriving one by one while the loop waits (the inactive loop).
class MessageTest : public ::testing::TestWithParam<BOOL> {
protected:
    MessageTest() : m_entry(m_script, kStart) {
        g_Arriving.clear();
        g_GetMessageCalls = 0;
        fake::Config().active = GetParam();
        fake::Config().framePeriod = 0;  // every frame step runs a frame
    }
    ~MessageTest() override { g_Arriving.clear(); }

    bool Active() const { return GetParam() != FALSE; }
    void Send(const MSG& msg) {
        if (Active()) {
            if (msg.message == WM_QUIT)
                PostQuitMessage(static_cast<int>(msg.wParam));
            else
                PostMessageA(nullptr, msg.message, msg.wParam, msg.lParam);
        } else {
            g_Arriving.push_back(msg);
        }
    }
    Lines Trace(const Lines& kinds) { return Filter(Merged(m_script), kinds); }

    ScreenScript m_script;
    MainEntryTest m_entry;
};

TEST_P(MessageTest, QuitEndsTheLoopWithItsExitCode) {
    Send(Message(WM_PAINT));
    Send(Message(WM_PAINT));
    Send(Message(WM_QUIT, 3));
    Send(Message(WM_PAINT));  // never reached

    EXPECT_EQ(m_entry.Run(), 3);

    // Active: messages never lead to a frame. Inactive: each paint runs one.
    EXPECT_EQ(fake::Lines("caption").size(), Active() ? 0u : 2u);
    EXPECT_EQ(g_GetMessageCalls, Active() ? 0 : 3);
}

TEST_P(MessageTest, OnlyAPaintRunsAFrameStepWhileInactive) {
    Send(Message(WM_PAINT));  // the boot frame, when inactive
    Send(Message(WM_CHAR, 'a'));
    Send(Message(WM_PAINT));
    Send(Message(WM_NULL));
    Send(Message(WM_PAINT));
    Send(Message(WM_QUIT, 0));

    m_entry.Run();

    const Lines expected =
        Active() ? Lines{"char"} : Lines{"caption", "char", "caption", "frame", "caption", "frame"};
    EXPECT_EQ(Trace({"caption", "char", "frame"}), expected);
}

TEST_P(MessageTest, AnAcceleratorRunsAFrameStepOnlyWhileInactive) {
    AcceleratorScope accel;
    Send(Message(WM_KEYDOWN, kAcceleratorKey));
    Send(Message(WM_KEYDOWN, kAcceleratorKey));
    Send(Message(WM_QUIT, 4));

    EXPECT_EQ(m_entry.Run(), 4);

    // The command reaches the window procedure either way; no key message is dispatched.
    const Lines expected =
        Active() ? Lines{"capture", "capture"} : Lines{"capture", "caption", "capture", "caption", "frame"};
    EXPECT_EQ(Trace({"capture", "caption", "frame"}), expected);
}

TEST_P(MessageTest, QueuedMessagesComeBeforeTheWait) {
    // Posted during a frame: taken by the next pass before anything else happens.
    m_script.onFrame = [](int n) {
        PostMessageA(nullptr, WM_CHAR, 'x', 1);
        PostMessageA(nullptr, WM_CHAR, 'y', 2);
        if (n == 2) PostQuitMessage(6);
    };
    for (int i = 0; i < 3; ++i) Send(Message(WM_PAINT));

    EXPECT_EQ(m_entry.Run(), 6);

    EXPECT_EQ(Filter(Merged(m_script), {"caption", "char", "frame"}, {"char"}),
              (Lines{"caption", "caption", "frame", "char 120 1", "char 121 2", "caption", "frame",
                     "char 120 1", "char 121 2"}));
}

INSTANTIATE_TEST_SUITE_P(ActiveAndInactive, MessageTest, ::testing::Values(TRUE, FALSE),
                         [](const ::testing::TestParamInfo<BOOL>& info) {
                             return std::string(info.param ? "Active" : "Inactive");
                         });

}  // namespace
