// The main loop: pacing on the virtual clock, device loss and recovery, and the end of the
// loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compat/d3d9.h"
#include "fake_engine.h"
#include "platform/Application.h"
#include "test_screen.h"

namespace {

using mainloop::CaptionTimes;
using mainloop::Filter;
using mainloop::MainEntryTest;
using mainloop::Merged;
using mainloop::ScreenScript;
using mainloop::Spacing;
using Lines = std::vector<std::string>;

using mainloop::kStart;
using mainloop::kWinMainPath;

// ---- Pacing ------------------------------------------------------------------------

class PacingTest : public ::testing::TestWithParam<DWORD> {};

TEST_P(PacingTest, FirstFrameAtOnceThenOneFramePerPeriod) {
    const DWORD period = GetParam();
    ScreenScript script;
    script.quitAfterFrames = 5;
    script.exitCode = 7;
    MainEntryTest entry(script, kStart);
    fake::Config().framePeriod = period;

    EXPECT_EQ(entry.Run(), 7);

    // The boot frame runs at the very start, then the game screen's frames follow.
    const std::vector<DWORD> times = CaptionTimes();
    ASSERT_EQ(times.size(), 6u);
    EXPECT_EQ(times[0], kStart);
    EXPECT_EQ(Spacing(times), std::vector<DWORD>(5, period));
    EXPECT_EQ(script.frames, 5);
    EXPECT_EQ(script.frameTimes.front(), kStart + period);
}

INSTANTIATE_TEST_SUITE_P(Periods, PacingTest, ::testing::Values(16u, 17u, 33u));

TEST(MainLoop, LateFrameIsFollowedByOneFrameAtOnceAndNoCatchUp) {
    ScreenScript script;
    script.quitAfterFrames = 6;
    // Frame 2 blocks for a second in the engine's sleep.
    script.onFrame = [](int n) {
        if (n == 2) VELMARON(FormatSleep)(g_pFormat->m_Handle, 1000);
    };
    MainEntryTest entry(script, kStart);

    entry.Run();

    EXPECT_EQ(Spacing(CaptionTimes()), (std::vector<DWORD>{16, 16, 1000, 16, 16, 16}));
}

TEST(MainLoop, SpacingHoldsAcrossTheWrapOfTheMillisecondCount) {
    ScreenScript script;
    script.quitAfterFrames = 5;
    MainEntryTest entry(script, 0xFFFFFFFFu - 40);

    entry.Run();

    const std::vector<DWORD> times = CaptionTimes();
    ASSERT_EQ(times.size(), 6u);
    EXPECT_LT(times.back(), times.front());  // the count has wrapped on the way
    EXPECT_EQ(Spacing(times), std::vector<DWORD>(5, 16));
}

TEST(MainLoop, WrapFoundBeforeTheFrameIsDueResetsTheLastFrameTimeWithoutSleeping) {
    ScreenScript script;
    script.quitAfterFrames = 3;
    // Frame 2 starts at 0xFFFFFFF8 and takes 10 ms, so the next check finds the last
    // frame's time greater than now (2) with only 10 ms elapsed.
    script.onFrame = [](int n) {
        if (n == 2) Sleep(10);
    };
    MainEntryTest entry(script, 0xFFFFFFD8u);

    entry.Run();

    // The last frame's time drops to 0 at time 2 without a sleep; the next frame is then
    // due a full period after 0, not 16 ms after 0xFFFFFFF8 (which would be 8).
    EXPECT_EQ(CaptionTimes(), (std::vector<DWORD>{0xFFFFFFD8u, 0xFFFFFFE8u, 0xFFFFFFF8u, 16}));
}

// ---- Device loss -------------------------------------------------------------------

class DeviceLostTest : public ::testing::TestWithParam<BOOL> {};

TEST_P(DeviceLostTest, NothingButTheCaptionRunsWhileTheDeviceIsLost) {
    const BOOL windowed = GetParam();
    ScreenScript script;
    script.quitAfterFrames = 2;
    MainEntryTest entry(script, kStart);
    fake::Config().windowed = windowed;
    fake::Config().cooperativeLevel = {D3D_OK, D3DERR_DEVICELOST, D3DERR_DEVICELOST};

    entry.Run();

    const Lines frame = {"tcl 00000000", "detect", "ogg-move"};
    const Lines lost = {"tcl 88760868"};
    Lines expected;
    auto add = [&](const Lines& lines, bool screen) {
        if (windowed) expected.push_back("caption");
        expected.insert(expected.end(), lines.begin(), lines.end());
        if (screen) expected.push_back("frame");
    };
    add(frame, false);  // the boot frame
    add(lost, false);
    add(lost, false);
    add(frame, true);
    add(frame, true);
    EXPECT_EQ(Filter(Merged(script), {"caption", "tcl", "detect", "ogg-move", "frame"}, {"tcl"}), expected);
}

INSTANTIATE_TEST_SUITE_P(WindowedAndFullScreen, DeviceLostTest, ::testing::Values(TRUE, FALSE));

struct RecoveryCase {
    const char* name;
    HRESULT reset;
    long changeBackBuffer;
    Lines recovery;  // what follows the not-reset answer
};

class RecoveryTest : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(RecoveryTest, DeviceNotReset) {
    const RecoveryCase& c = GetParam();
    ScreenScript script;
    script.quitAfterFrames = 1;
    MainEntryTest entry(script, kStart);
    fake::Config().cooperativeLevel = {D3D_OK, D3DERR_DEVICENOTRESET};
    fake::Config().resetResult = c.reset;
    fake::Config().changeBackBufferResult = c.changeBackBuffer;

    EXPECT_EQ(entry.Run(), 0);

    Lines expected = {"caption", "tcl 00000000", "detect", "ogg-move",  // the boot frame
                      "caption", "tcl 88760869"};
    expected.insert(expected.end(), c.recovery.begin(), c.recovery.end());
    expected.push_back("screen-deleted");
    expected.push_back(fake::HasError() ? "messagebox " + fake::ErrorText() : "messagebox");
    const Lines kinds = {"caption",        "tcl",
                         "detect",         "ogg-move",
                         "frame",          "screen-release",
                         "screen-restore", "format-release",
                         "reset",          "change-backbuffer",
                         "init-render",    "error-fileline",
                         "error-msg",      "screen-deleted",
                         "messagebox"};
    EXPECT_EQ(Filter(Merged(script), kinds, {"tcl", "error-fileline", "error-msg", "messagebox"}), expected);
    EXPECT_EQ(script.destroyed, 1);
    EXPECT_EQ(g_pScreen, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryTest,
    ::testing::Values(
        RecoveryCase{"ResetSucceeds",
                     D3D_OK,
                     -1,
                     {"screen-release", "format-release", "reset", "init-render", "screen-restore", "caption",
                      "tcl 00000000", "detect", "ogg-move", "frame"}},
        RecoveryCase{"ResetFailsBackBufferChangeSucceeds",
                     D3DERR_INVALIDCALL,
                     0,
                     {"screen-release", "format-release", "reset", "change-backbuffer", "init-render",
                      "screen-restore", "caption", "tcl 00000000", "detect", "ogg-move", "frame"}},
        // Both fail: the report ends the loop at the next end test; the shut-down shows it.
        RecoveryCase{"BothFail",
                     D3DERR_INVALIDCALL,
                     -1,
                     {"screen-release", "format-release", "reset", "change-backbuffer",
                      "error-fileline " + kWinMainPath + " 218",
                      "error-msg D3DERR_DEVICENOTRESET ChangeBackBufferFormat Error"}}),
    [](const ::testing::TestParamInfo<RecoveryCase>& info) { return std::string(info.param.name); });

TEST(MainLoop, AnyPendingErrorEndsTheLoopAtTheNextEndTest) {
    ScreenScript script;
    script.onFrame = [](int n) {
        if (n == 2) g_pError->SetErrMsg("%s", "from elsewhere");
    };
    MainEntryTest entry(script, kStart);

    EXPECT_EQ(entry.Run(), 0);

    EXPECT_EQ(script.frames, 2);
    EXPECT_EQ(fake::Lines("messagebox"), Lines{"messagebox from elsewhere"});
}

}  // namespace
