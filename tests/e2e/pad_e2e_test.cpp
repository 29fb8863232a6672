// Pads in the real binary: SDL virtual pads plugged into the game under a virtual X display
// (virtual_pad_preload.cpp), read through SDL as a real pad is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"

namespace e2e {
namespace {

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
    Options options;
    options.extraConfig = "sprites=1\n";
    options.underXvfb = true;
    options.inputScript = false;
    options.environment = "SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS=1 TOLVAN_VIRTUAL_PAD='" + steps + "'";
    options.preload = TOLVAN_VIRTUAL_PAD;
    const GameRun run = RunGame(dir, "", 60, options);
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

}  // namespace
}  // namespace e2e
