// The main entry's set-up, its failures and its shut-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "WinMain.h"
#include "fake_engine.h"
#include "framework/InputManager.h"
#include "platform/Application.h"
#include "test_screen.h"

namespace {

using mainloop::MainEntryTest;
using mainloop::ScreenScript;
using Lines = std::vector<std::string>;

using mainloop::kStart;
using mainloop::kWinMainPath;
// "すでに同じプログラムが実行されています。" and "エラー" in code page 932.
const std::string kAlreadyRunning =
    "\x82\xb7\x82\xc5\x82\xc9\x93\xaf\x82\xb6\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xaa\x8e\xc0\x8d\x73"
    "\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42";
const std::string kErrorCaption = "\x83\x47\x83\x89\x81\x5b";

size_t IndexOf(const Lines& lines, const std::string& line) {
    // Returns lines.size() when the line is absent, which the caller's ASSERT_LT turns into a
    // failure naming the missing line.
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(MainEntry, SetsUpWindowSoundAndInputBeforeTheFirstFrame) {
    ScreenScript script;
    script.quitAfterFrames = 1;
    {
        // The entry lives in its own block, so its teardown has finished and logged before the log
        // is read.
        MainEntryTest entry(script, kStart);
        EXPECT_EQ(entry.Run(), 0);
        EXPECT_EQ(g_pD3DDevice, fake::Device());
        EXPECT_EQ(g_pSprite, fake::Sprite());
        EXPECT_EQ(script.windowSeen, fake::Window());
        EXPECT_NE(script.windowSeen, nullptr);
    }

    const Lines lines = fake::Lines();
    const Lines setUp = {"format-init 1 TOLVAN -THE IRON LANTERN ROAD- 0 0 Data/Config.dat 1 0 640 480 1 1",
                         "set-fps 60", "music-init 0 255", "input-init 6 1 1",
                         "input-config 10 44,45,46,30,31,32,18,57,28,16 0,1,2,3,4,5,6,7,8,9"};
    // Each set-up line must be found at or after the previous one, which fixes their order; the
    // last must also come before the caption of the first screen.
    size_t previous = 0;
    for (const std::string& line : setUp) {
        const size_t at = IndexOf(lines, line);
        ASSERT_LT(at, lines.size()) << line;
        EXPECT_GE(at, previous) << line;
        previous = at;
    }
    EXPECT_LT(previous, IndexOf(lines, "caption " + std::to_string(kStart)));
}

struct ButtonMapCase {
    std::optional<std::string> file;  // Data/conf.dat, or none
    std::vector<int32_t> map;
};

class ButtonMapTest : public ::testing::TestWithParam<ButtonMapCase> {};

TEST_P(ButtonMapTest, TheButtonMapComesFromTheConfigurationFile) {
    ScreenScript script;
    script.quitAfterFrames = 1;
    MainEntryTest entry(script, kStart);
    // Without a file the fixture directory has no Data/conf.dat, which is the first case.
    if (GetParam().file) entry.Dir().WriteFile("Data/conf.dat", *GetParam().file);

    entry.Run();

    // Only the first ten map entries are compared. In the letter case, position 3 holds '2' so
    // button 3 maps to 2, and position 4 holds 'c' so button 4 keeps 4.
    EXPECT_EQ(std::vector<int32_t>(g_pInputManager->m_pMap, g_pInputManager->m_pMap + 10), GetParam().map);
}

INSTANTIATE_TEST_SUITE_P(Files, ButtonMapTest,
                         ::testing::Values(
                             // No file: every button keeps its own number (6 replaces the start-up 7).
                             ButtonMapCase{std::nullopt, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                             ButtonMapCase{std::string("9876543210"), {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
                             // A letter keeps the button's own number.
                             ButtonMapCase{std::string("a1b2c3d4e5"), {0, 1, 2, 2, 4, 3, 6, 4, 8, 5}}));

TEST(MainEntry, ShutDownDeletesTheScreenAndShowsThePendingMessageOnce) {
    ScreenScript script;
    // Two frames then quit with 12, showing Run returns the script's exit code unchanged.
    script.quitAfterFrames = 2;
    script.exitCode = 12;
    MainEntryTest entry(script, kStart);

    EXPECT_EQ(entry.Run(), 12);

    EXPECT_EQ(script.destroyed, 1);
    EXPECT_EQ(g_pScreen, nullptr);
    EXPECT_EQ(fake::Lines("messagebox"), Lines{"messagebox"});
    EXPECT_TRUE(fake::MessageBoxes().empty());
}

// The three init results are fed to the fake; result and line are the expected return and reported
// line, and a line of 0 expects no error report at all.
struct SetUpFailure {
    const char* name;
    long formatInit;
    long musicInit;
    long inputInit;
    int result;
    int line;  // 0: no report
    const char* message;
    bool box;  // the "already running" box
};

class SetUpFailureTest : public ::testing::TestWithParam<SetUpFailure> {};

TEST_P(SetUpFailureTest, ReturnsAtOnceAndTheFinalizerStillUnbinds) {
    const SetUpFailure& c = GetParam();
    ScreenScript script;
    int result = 0;
    {
        MainEntryTest entry(script, kStart);
        fake::Config().formatInitResult = c.formatInit;
        fake::Config().musicInitResult = c.musicInit;
        fake::Config().inputInitResult = c.inputInit;
        // g_pScreen is checked while the entry still exists, before its finalizer runs at the
        // block end.
        result = entry.Run();
        EXPECT_EQ(g_pScreen, nullptr);
    }
    EXPECT_EQ(result, c.result);

    if (c.line) {
        EXPECT_EQ(fake::Lines("error-fileline"),
                  Lines{"error-fileline " + kWinMainPath + " " + std::to_string(c.line)});
        EXPECT_EQ(fake::Lines("error-msg"), Lines{std::string("error-msg ") + c.message});
    } else {
        EXPECT_TRUE(fake::Lines("error-fileline").empty());
        EXPECT_FALSE(fake::HasError());
    }
    if (c.box) {
        ASSERT_EQ(fake::MessageBoxes().size(), 1u);
        EXPECT_EQ(fake::MessageBoxes()[0].text, kAlreadyRunning);
        EXPECT_EQ(fake::MessageBoxes()[0].caption, kErrorCaption);
        EXPECT_EQ(fake::MessageBoxes()[0].type, MB_ICONERROR);
    } else {
        EXPECT_TRUE(fake::MessageBoxes().empty());
    }

    // No screen, no loop, and the message stays in the error object unshown.
    EXPECT_TRUE(fake::Lines("caption").empty());
    EXPECT_TRUE(fake::Lines("text2d-new").empty());
    EXPECT_TRUE(fake::Lines("messagebox").empty());
    // The finalizer unbound the library.
    EXPECT_EQ(g_pFormat, nullptr);
    const Lines lines = fake::Lines();
    // The error object is the last thing deleted, even when start-up failed early.
    EXPECT_EQ(lines.back().rfind("error-delete", 0), 0u) << lines.back();
    EXPECT_EQ(fake::Lines("format-delete").size(), 1u);
}

// Only format init returning -2 returns -2 with the box and no report; each other failing init
// returns -1 and reports its own message and line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetUpFailureTest,
    ::testing::Values(SetUpFailure{"AnotherInstance", -2, 0, 0, -2, 0, "", true},
                      SetUpFailure{"WindowFails", -1, 0, 0, -1, 91, "g_pFormat->Init FAILED", false},
                      SetUpFailure{"SoundFails", 0, -3, 0, -1, 106, "g_pMusic->Init FAILED", false},
                      SetUpFailure{"InputFails", 0, 0, -1, -1, 113, "g_pInput->Init FAILED", false}),
    [](const ::testing::TestParamInfo<SetUpFailure>& info) { return std::string(info.param.name); });

// Format init results that are neither -1 nor -2, here 1 and -3, are not treated as failures, so
// the loop runs its frame.
class OtherInitResultTest : public ::testing::TestWithParam<long> {};

TEST_P(OtherInitResultTest, GoesOn) {
    ScreenScript script;
    script.quitAfterFrames = 1;
    script.exitCode = 5;
    MainEntryTest entry(script, kStart);
    fake::Config().formatInitResult = GetParam();

    EXPECT_EQ(entry.Run(), 5);
    EXPECT_EQ(script.frames, 1);
    EXPECT_FALSE(fake::HasError());
}

INSTANTIATE_TEST_SUITE_P(Results, OtherInitResultTest, ::testing::Values(1L, -3L));

TEST(MainEntry, WithoutABindingReturnsMinusOneAndShowsNothing) {
    ScreenScript script;
    MainEntryTest entry(script, kStart);
    // Cleared after the entry is built, so only lines from Run count.
    fake::ClearLog();
    // What a failed binding leaves: no format object.
    VelmaronDll::CFormat* format = g_pFormat;
    g_pFormat = nullptr;
    const int result = entry.Run();
    // Restored before the entry goes out of scope, so its finalizer sees the real format object.
    g_pFormat = format;

    EXPECT_EQ(result, -1);
    EXPECT_TRUE(fake::Lines().empty());
    EXPECT_TRUE(fake::MessageBoxes().empty());
}

}  // namespace
