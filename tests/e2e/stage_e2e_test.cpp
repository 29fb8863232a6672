// The hosted stage with the real binary: the pause menu and its four choices, the status
// panel, game over and the return to the title, device loss, the same trace for the same
// script, and screenshots on a virtual display.
#include <png.h>

#include <cstdio>
#include <set>

#include "e2e_support.h"

namespace e2e {
namespace {

const std::vector<std::string> kPauseTexts = {
    "text 200 100 ffffffff CONTINUE", "text 200 160 ffffffff RESTART GAME",
    "text 200 220 ffffffff BACK TITLE", "text 200 280 ffffffff GAME END"};
const std::string kPanelTitle = "text 160 160 ffffffff パラメータ (暫定版)";
const std::string kGameOver = "text 240 180 ffff0000 G A M E   O V E R";

bool IsStageFrame(const GameRun& run, int frame) {
    return run.At(frame, "clear ") == std::vector<std::string>{"clear ff000000"} &&
           run.Presented(frame) > 5 && run.At(frame, "text ").empty();
}

TEST(StageEndToEnd, PauseMenuContinueRestartAndBackTitle) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    const std::string script =
        kToStage +
        "100: F1\n101:\n103: b8\n104:\n"                                     // CONTINUE
        "110: F1\n111:\n113: down\n114:\n115: b8\n116:\n"                    // RESTART GAME
        "200: F1\n201:\n203: down\n204:\n205: down\n206:\n207: b8\n208:\n";  // BACK TITLE
    const GameRun run = RunGame(dir, script, 215);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_TRUE(IsStageFrame(run, 100));
    EXPECT_EQ(run.At(101, "text "), kPauseTexts);
    EXPECT_EQ(run.Presented(101), 2);  // the box and the cursor, nothing of the stage
    EXPECT_EQ(run.At(103, "text "), kPauseTexts);
    EXPECT_TRUE(IsStageFrame(run, 104));

    EXPECT_EQ(run.At(111, "text "), kPauseTexts);
    EXPECT_EQ(run.At(113, "play "), (std::vector<std::string>{"play 22"}));
    // The restart stops the area music; the new stage starts it again.
    EXPECT_EQ(run.At(115, "stop "), (std::vector<std::string>{"stop 204"}));
    EXPECT_TRUE(IsStageFrame(run, 116));
    EXPECT_GT(run.Find("play 204", 116), 0);

    EXPECT_EQ(run.At(201, "text "), kPauseTexts);
    EXPECT_EQ(run.At(207, "stop "), (std::vector<std::string>{"stop 204"}));
    // Back at the title: the opening music, then the story.
    EXPECT_EQ(run.At(208), (std::vector<std::string>{"play 206"}));
    const std::vector<std::string> story = run.At(209, "text ");
    ASSERT_EQ(story.size(), 10u);
    EXPECT_EQ(story[0].substr(0, 14), "text 40 479 ff");
}

TEST(StageEndToEnd, GameEndClosesTheGameWithExitCodeZero) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    const std::string script =
        kToStage + "100: F1\n101:\n103: down\n104:\n105: down\n106:\n107: down\n108:\n109: b8\n110:\n";
    const GameRun run = RunGame(dir, script, 2000);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.At(109, "text "), kPauseTexts);
    const int quit = run.FindPrefix("quit");
    EXPECT_GE(quit, 109);
    EXPECT_LT(quit, 200);
}

TEST(StageEndToEnd, TheStartActionOpensTheStatusPanelWhichSlidesInAndCloses) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    const GameRun run =
        RunGame(dir, kToStage + "100: b8\n101:\n130: b8\n131:\n", 135, {"sprites=1\n", {}, false});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.At(100, "play "), (std::vector<std::string>{"play 0"}));
    EXPECT_TRUE(IsStageFrame(run, 100));  // the opening frame still shows the stage
    // The panel from 101 on: its texts, sliding in by 40 a frame until it stands.
    EXPECT_EQ(run.At(101, "text ").at(0), kPanelTitle);
    auto slidingText = [&](int frame) { return run.At(frame, "text ").at(7); };  // "EXP."
    EXPECT_NE(slidingText(101), slidingText(102));
    EXPECT_NE(slidingText(110), slidingText(111));
    EXPECT_EQ(slidingText(120), slidingText(121));
    // Closed with the start action: sound 0, and the stage runs again.
    EXPECT_EQ(run.At(130, "play "), (std::vector<std::string>{"play 0"}));
    EXPECT_TRUE(IsStageFrame(run, 131));
}

TEST(StageEndToEnd, DeviceLossInTheStageThePanelAndThePauseMenuLeavesEverythingDrawn) {
    E2E_REQUIRE_BUILD();
    const std::string script = kToStage + "60: b8\n61:\n90: b8\n91:\n150: F1\n151:\n";
    Folder plain, faulty;
    const GameRun expected = RunGame(plain, script, 160);
    const GameRun run =
        RunGame(faulty, script, 160, {"fault=lost@40x5 lost@70x3 notreset@120 lost@155x4\n", {}, false});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The resets are invisible to the game's flow: the same frames, the same texts.
    EXPECT_EQ(run.trace, expected.trace);
    EXPECT_TRUE(IsStageFrame(run, 45));
    EXPECT_EQ(run.At(75, "text ").at(0), kPanelTitle);
    EXPECT_EQ(run.At(156, "text "), kPauseTexts);
}

// A reset at frame 100 that fails, and the back-buffer format change that follows it: the game
// says so and ends with an error status, never as a quit. The format change alone recovers, and
// the game plays on to its quit with 0.
TEST(StageEndToEnd, AResetThatCannotBeMadeEndsTheGameWithAnErrorStatus) {
    E2E_REQUIRE_BUILD();
    const std::string kMessage = "D3DERR_DEVICENOTRESET ChangeBackBufferFormat Error";
    const struct {
        const char* faults;
        int exitCode;
        bool stopped;
    } kCases[] = {
        {"notreset@100,resetfail@100,formatfail@100", 255, true},
        {"notreset@100,resetfail@100", 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.faults);
        Folder dir;
        const GameRun run = RunGame(dir, kToStage, 160, {std::string("fault=") + c.faults + "\n", {}, false});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_EQ(run.Find("error " + kMessage) > 0, c.stopped) << run.output;
        EXPECT_EQ(run.output.find(kMessage) != std::string::npos, c.stopped) << run.output;
        EXPECT_EQ(ReadAll(dir.Path() / "Error.log").find(kMessage) != std::string::npos, c.stopped);
        EXPECT_EQ(run.FindPrefix("quit"), c.stopped ? 0 : 160);
        EXPECT_EQ(run.Presented(150) > 0, !c.stopped);
    }
}

TEST(StageEndToEnd, AnIdlePlayerIsDefeatedAndAButtonReturnsToTheTitle) {
    E2E_REQUIRE_BUILD();
    Folder first, second;
    // Idle in area 1: the first KURIBOs defeat the player in time (within 3000 frames).
    constexpr int kFrames = 3000;
    const GameRun run = RunGame(first, kToStage, kFrames);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const int defeat = run.Find("play 126");
    ASSERT_GT(defeat, kStageFrame) << "the player was not defeated within " << kFrames << " frames";
    EXPECT_EQ(run.At(defeat, "stop ").size(), 1u);  // the area music stops with it
    const int shown = run.Find(kGameOver);
    ASSERT_GT(shown, defeat);
    EXPECT_EQ(run.Count(kGameOver, shown, kFrames), kFrames - shown + 1);

    // A punch after game over: the pause menu for one frame, then the title from its start.
    const int press = shown + 10;
    const std::string script =
        kToStage + std::to_string(press) + ": b3\n" + std::to_string(press + 1) + ":\n";
    const GameRun back = RunGame(second, script, press + 5);
    ASSERT_EQ(back.exitCode, 0) << back.output;
    EXPECT_EQ(back.At(press, "play "), (std::vector<std::string>{}));
    EXPECT_EQ(back.At(press + 1, "text "), kPauseTexts);
    EXPECT_EQ(back.At(press + 2), (std::vector<std::string>{"play 206"}));
    EXPECT_EQ(back.At(press + 3, "text ").size(), 10u);
}

TEST(StageEndToEnd, TheSameScriptTwiceGivesByteIdenticalTraces) {
    E2E_REQUIRE_BUILD();
    // Through the story, the menu and the select into a stage with fighting, the status
    // panel and the pause menu, every sprite traced.
    const std::string script =
        "40: b8\n41:\n44: b8\n45:\n50: right\n51:\n53: b8\n54:\n"
        "100: right\n160: right b3\n161: right\n170: left b0\n171:\n"
        "200: b8\n201:\n230: b8\n231:\n250: F1\n251:\n253: b8\n254:\n";
    Folder first, second;
    const GameRun one = RunGame(first, script, 400, {"sprites=1\n", {}, false});
    const GameRun two = RunGame(second, script, 400, {"sprites=1\n", {}, false});
    ASSERT_EQ(one.exitCode, 0) << one.output;
    ASSERT_EQ(two.exitCode, 0) << two.output;
    EXPECT_GT(one.events.size(), 4000u);
    EXPECT_TRUE(one.trace == two.trace) << "the traces differ";
}

// The number of distinct colours of a PNG file, or 0 when it cannot be read.
size_t DistinctColours(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return 0;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 0;
    std::set<uint32_t> colours;
    for (size_t i = 0; i + 3 < pixels.size() && colours.size() < 16; i += 4)
        colours.insert(pixels[i] << 24 | pixels[i + 1] << 16 | pixels[i + 2] << 8 | pixels[i + 3]);
    return colours.size();
}

TEST(StageEndToEnd, ScreenshotsAtTheTitleAndInAreaOneAreNotBlank) {
    E2E_REQUIRE_BUILD();
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    Folder dir;
    const GameRun run =
        RunGame(dir, kToStage, 105, {"screenshot=" + std::to_string(kMenuFrame) + ",100\n", {}, true});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<fs::path> shots;
    for (const Event& e : run.events)
        if (e.what.rfind("screenshot ", 0) == 0) shots.push_back(dir.Path() / e.what.substr(11));
    ASSERT_EQ(shots.size(), 2u) << run.trace.substr(0, 2000);
    for (const fs::path& shot : shots) {
        SCOPED_TRACE(shot.string());
        EXPECT_GT(DistinctColours(shot), 2u);
    }
}

}  // namespace
}  // namespace e2e
