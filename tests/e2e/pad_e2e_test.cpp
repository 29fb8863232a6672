// Pads in the real binary: SDL virtual pads plugged into the game under a virtual X display
// (virtual_pad_preload.cpp), read through SDL as a real pad is.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace e2e {
namespace {

// Runs the game with the virtual pad's steps and no input script, under a virtual display.
GameRun RunWithPad(const Folder& dir, const std::string& steps, int quitAfter) {
    Options options;
    options.extraConfig = "sprites=1\n";
    options.underXvfb = true;
    options.inputScript = false;
    options.environment = "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1 TOLVAN_VIRTUAL_PAD='" + steps + "'";
    options.preload = TOLVAN_VIRTUAL_PAD;
    return RunGame(dir, "", quitAfter, options);
}

// Where the fighter stands at `frame`, as far as the picture shows it: the place of the
// backdrop's first draw and of the fighter's (the translations of their sprite lines).
std::string FighterPlace(const GameRun& run, int frame) {
    std::string backdrop, fighter;
    for (const std::string& what : run.At(frame, "sprite ")) {
        std::istringstream fields(what);
        std::string word, entry, source, matrix;
        fields >> word >> entry >> source >> matrix;
        size_t at = 0;  // after the fourth comma: m41,m42 of m11,m12,m21,m22,m41,m42
        for (int comma = 0; comma < 4 && at != std::string::npos; ++comma)
            at = matrix.find(',', at + (comma > 0));
        const std::string translation = at == std::string::npos ? "" : matrix.substr(at + 1);
        if (backdrop.empty() && entry.rfind("DataForWork/Grafics/BackGround_", 0) == 0)
            backdrop = translation;
        if (fighter.empty() && entry.rfind("DataForWork/Grafics/ALPHA", 0) == 0) fighter = translation;
    }
    return "backdrop " + backdrop + ", fighter " + fighter;
}

// The steps with `rest` (the stick's axes where it rests) added to every line.
std::string Resting(const std::string& steps, const std::string& rest) {
    std::string out;
    std::istringstream lines(steps);
    for (std::string line; std::getline(lines, line);) out += line + " " + rest + "\n";
    return out;
}

// Raw buttons and axes of SDL's virtual layout (SDL_GameControllerButton, SDL_GameControllerAxis).
// Start 6, the right stick's click 8, RB 10, the D-pad up 11, down 12, left 13, right 14; RT
// axis 5.
TEST(PadEndToEnd, AGameControllerPlaysByItsLayoutAndAJoystickInItsPlaceByItsNumbers) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    const std::string steps =
        "2: controller\n"
        "3: b8\n4:\n"                   // the right stick's click: nothing
        "5: b6\n6:\n"                   // Start skips the story
        "8: b12\n9:\n10: b11\n11:\n"    // the D-pad down and up again over the title menu
        "12: b6\n13:\n"                 // Start: NEW GAME
        "16: b14\n17:\n18: b14\n19:\n"  // the select: TOLVANBOY, then a locked entry
        "20: a5=32767\n21:\n"           // RT (strong kick) on it: refused
        "22: b13\n23:\n24: b10\n25:\n"  // back to TOLVANBOY, RB (strong punch) picks it
        // In the stage a joystick takes the pulled controller's place: its button 8 (start)
        // opens the status panel.
        "40: pull\n41: joystick\n50: b8\n51:\n";
    const GameRun run = RunWithPad(dir, steps, 60);
    if (run.exitCode == 77) GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(run.Find("play 207"), kTitleMusicFrame);
    EXPECT_EQ(run.At(kTitleMusicFrame), (std::vector<std::string>{"stop 206", "play 207"}));
    EXPECT_EQ(run.At(8, "play "), (std::vector<std::string>{"play 22"}));
    EXPECT_EQ(run.At(10, "play "), (std::vector<std::string>{"play 22"}));
    EXPECT_EQ(run.At(13), (std::vector<std::string>{"stop 207", "play 120"}));  // NEW GAME, not the config
    for (int frame : {16, 18, 22})
        EXPECT_EQ(run.At(frame, "play "), (std::vector<std::string>{"play 0"})) << frame;
    EXPECT_EQ(run.At(20, "play "), (std::vector<std::string>{"play 24"}));
    EXPECT_EQ(run.At(25, "play "), (std::vector<std::string>{"play 0"}));
    EXPECT_GT(run.Find("play 204", 26), 0);
    EXPECT_GT(run.FindPrefix("sprite DataForWork/Grafics/TOLVANBOY", 26), 0);
    const int panel = run.Find("text 160 160 ffffffff パラメータ (暫定版)");
    EXPECT_GE(panel, 50);
    EXPECT_LE(panel, 55);

    const std::string log = ReadAll(dir.Path() / "Trace.log");
    EXPECT_NE(log.find("joystick connected: Virtual Controller (read by its layout)"), std::string::npos)
        << log;
    EXPECT_NE(log.find("joystick removed: Virtual Controller"), std::string::npos) << log;
    EXPECT_NE(log.find("(read by its button numbers)"), std::string::npos) << log;
}

// A stick worn off centre (2500 and -2500 of 32767, under 8 %) reads as centred, and one that
// rests past its dead zone (9000 on both axes, a badly worn stick or a thumb resting on it)
// reads too little to move the cursor: either way the title menu's cursor moves with the D-pad
// of a game controller and with the hat of a joystick.
TEST(PadEndToEnd, TheDPadAndTheHatMoveTheTitleCursorWhileTheStickRestsOffCentre) {
    E2E_REQUIRE_BUILD();
    const struct {
        const char* kind;
        const char* start;  // the raw button of start
        const char* down;   // D-pad down, hat down
        const char* up;
    } pads[] = {{"controller", "b6", "b12", "b11"}, {"joystick", "b8", "h4", "h1"}};
    for (const char* rest : {"a0=2500 a1=-2500", "a0=9000 a1=9000"}) {
        for (const auto& pad : pads) {
            SCOPED_TRACE(std::string(pad.kind) + ", the stick at " + rest);
            Folder dir;
            const std::string steps = std::string("2: ") + pad.kind + "\n3:\n5: " + pad.start +
                                      "\n6:\n8: " + pad.down + "\n9:\n10: " + pad.up +
                                      "\n11:\n12: " + pad.down + "\n13:\n14: " + pad.start + "\n15:\n";
            const GameRun run = RunWithPad(dir, Resting(steps, rest), 20);
            if (run.exitCode == 77) GTEST_SKIP() << run.output;
            ASSERT_EQ(run.exitCode, 0) << run.output;
            ASSERT_EQ(run.Find("play 207"), kTitleMusicFrame) << run.trace;
            // Down, up and down again: one cursor sound each, and Start confirms the second entry.
            for (int frame : {8, 10, 12})
                EXPECT_EQ(run.At(frame, "play "), (std::vector<std::string>{"play 22"})) << frame;
            EXPECT_EQ(run.Find("play 120"), 0) << "NEW GAME chosen: the cursor did not move";
        }
    }
}

// The fighter walks while the stick is pushed right and stops once it is let go of to a worn
// rest of 2500: the stage scrolls no more.
TEST(PadEndToEnd, AStickLetGoOfToAWornRestStopsTheWalk) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    const std::string steps =
        "2: controller\n3:\n5: b6\n6:\n8: b6\n9:\n13: b6\n14:\n"  // to the stage with ALPHA
        "30: a0=32767\n"                                          // right for a second
        "90: a0=2500\n";                                          // let go of
    const GameRun run = RunWithPad(dir, steps, 180);
    if (run.exitCode == 77) GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto place = [&run](int frame) { return FighterPlace(run, frame); };
    EXPECT_NE(place(30), place(90)) << "the stick pushed right did not walk";
    EXPECT_EQ(place(120), place(179)) << "the walk went on after the stick was let go of";
}

}  // namespace
}  // namespace e2e
