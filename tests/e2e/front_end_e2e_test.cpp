// The front end with the real binary: the boot, the story and its scroll, the skip to the
// title menu, "NEW GAME" into the character select, and the button configuration with the
// file it writes and the map it puts in place.
#include "e2e_support.h"

namespace e2e {
namespace {

const std::string kStoryLine0 = "英国情報局の科学者が、伝説の格闘家の力を持つ男を造り出した。";
const std::string kStoryLine9 = "「遺伝子に眠る力を解き放て。」";

std::string Line0At(int y) {
    return "text 40 " + std::to_string(y) + " ffffffff " + kStoryLine0;
}

TEST(FrontEndEndToEnd, BootThenTheStoryScrollsOutIn1088FramesUntouched) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    const GameRun run = RunGame(dir, "", 1095);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The boot frame: the logo, every sound and texture, sound 0.
    EXPECT_EQ(run.At(1, "text "),
              (std::vector<std::string>{"text 20 20 ffffffff BRANTHEX PRESENTS",
                                        "text 20 40 ffffffff TOLVAN -THE IRON LANTERN ROAD-",
                                        "text 400 400 ffffffff NOW LOADING・・・"}));
    const std::vector<std::string> sounds = run.At(1, "load-sound ");
    const std::vector<std::string> textures = run.At(1, "load-texture ");
    EXPECT_EQ(sounds.size(), 70u);
    EXPECT_EQ(textures.size(), 24u);
    for (const std::string& load : sounds) EXPECT_EQ(load.substr(load.size() - 3), " ok") << load;
    for (const std::string& load : textures) EXPECT_EQ(load.substr(load.size() - 3), " ok") << load;
    EXPECT_EQ(run.At(1, "play "), (std::vector<std::string>{"play 0"}));
    EXPECT_EQ(run.FindPrefix("error"), 0);

    // The opening music, then the story from 480.
    EXPECT_EQ(run.At(2), (std::vector<std::string>{"play 206"}));
    const std::vector<std::string> first = run.At(3, "text ");
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(first[0], Line0At(479));
    EXPECT_EQ(first[9], "text 80 834 ff99ffff " + kStoryLine9);

    // 1088 scrolling frames (3 to 1090) without the picture, then the picture.
    EXPECT_EQ(run.Find(Line0At(44)), 3 + 1087);
    for (int frame = 3; frame <= 1090; frame += 97) EXPECT_EQ(run.Presented(frame), 0) << frame;
    EXPECT_EQ(run.Presented(1090), 0);
    EXPECT_EQ(run.Presented(1091), 1);
    EXPECT_EQ(run.At(1091, "text ")[9], "text 80 399 ff99ffff " + kStoryLine9);
    EXPECT_EQ(run.FindPrefix("play ", 3), 0);
}

TEST(FrontEndEndToEnd, TheStoryScrollsOutIn272FramesWithAButtonHeld) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    const GameRun run = RunGame(dir, "2: b2\n", 280);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.At(3, "text ")[0], Line0At(478));
    EXPECT_EQ(run.Find(Line0At(44)), 3 + 271);
    EXPECT_EQ(run.Presented(274), 0);
    EXPECT_EQ(run.Presented(275), 1);
}

TEST(FrontEndEndToEnd, SkipToTheMenuThenNewGameIntoTheSelectAndTheChosenFightersStage) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    // Select: left from ALPHA wraps to NOKONOKO, right back to ALPHA, right to TOLVANBOY,
    // right to a locked entry (refused), left to TOLVANBOY, confirm.
    const std::string script =
        "5: b8\n6:\n8: b8\n9:\n"
        "12: left\n13:\n14: right\n15:\n16: right\n17:\n18: right\n19:\n"
        "20: b3\n21:\n22: left\n23:\n24: b8\n25:\n";
    const GameRun run = RunGame(dir, script, 90, {"sprites=1\n", {}, false});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(run.At(kTitleMusicFrame), (std::vector<std::string>{"stop 206", "play 207"}));
    EXPECT_EQ(
        run.At(kMenuFrame, "text "),
        (std::vector<std::string>{"text 200 100 ffff0000 TOLVAN -THE IRON LANTERN ROAD-",
                                  "text 265 260 ffffffff NEW GAME", "text 265 290 ffffffff BUTTON CONFIG"}));
    // "NEW GAME": the music stops, 120 plays, then one frame without drawing.
    EXPECT_EQ(run.At(9), (std::vector<std::string>{"stop 207", "play 120"}));
    EXPECT_TRUE(run.At(10).empty());
    EXPECT_EQ(run.At(kSelectFrame, "clear "), (std::vector<std::string>{"clear ffffffff"}));
    // The ALPHA panel between the arrows.
    const std::vector<std::string> sprites = run.At(kSelectFrame, "sprite ");
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_NE(sprites[0].find("CharacterNamePanel"), std::string::npos) << sprites[0];

    for (int frame : {12, 14, 16, 18, 22})
        EXPECT_EQ(run.At(frame, "play "), (std::vector<std::string>{"play 0"})) << frame;
    EXPECT_EQ(run.At(20, "play "), (std::vector<std::string>{"play 24"}));
    EXPECT_EQ(run.At(21, "clear "), (std::vector<std::string>{"clear ffffffff"}));  // still choosing

    // The decision, then the stage with TOLVANBOY, its music and the first KURIBO.
    EXPECT_EQ(run.At(25, "play "), (std::vector<std::string>{"play 0"}));
    EXPECT_EQ(run.Presented(25), -1);
    EXPECT_EQ(run.At(26, "clear "), (std::vector<std::string>{"clear ff000000"}));
    const int music = run.Find("play 204");
    EXPECT_GE(music, 26);
    EXPECT_LE(music, 30);
    const int kuribo = run.FindPrefix("sprite DataForWork/Grafics/KURIBO.dds");
    EXPECT_GT(kuribo, 25);
    EXPECT_GT(run.FindPrefix("sprite DataForWork/Grafics/TOLVANBOY", 26), 0);
    EXPECT_EQ(run.FindPrefix("sprite DataForWork/Grafics/ALPHA", 26), 0);
}

TEST(FrontEndEndToEnd, ButtonConfigurationWritesTheFileAndTheNewMapTakesEffect) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    // Menu down to "BUTTON CONFIG" and in; engine button 0 left twice (weak kick -> start);
    // ten rows down to "BACK　TITLE" and save; up to "NEW GAME"; the select confirmed with
    // engine button 0; in the stage engine button 0 now opens the status panel.
    std::string script = "5: b8\n6:\n8: down\n9:\n10: b8\n11:\n13: left\n14:\n15: left\n16:\n";
    for (int frame = 17; frame <= 35; frame += 2)
        script += std::to_string(frame) + ": down\n" + std::to_string(frame + 1) + ":\n";
    script += "37: b8\n38:\n39: up\n40:\n41: b8\n42:\n46: b0\n47:\n120: b0\n121:\n";
    const GameRun run = RunGame(dir, script, 130);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(run.At(8, "play "), (std::vector<std::string>{"play 22"}));
    EXPECT_TRUE(run.At(11).empty());  // entering draws nothing
    const std::vector<std::string> texts = run.At(12, "text ");
    ASSERT_EQ(texts.size(), 22u);
    EXPECT_EQ(texts[0], "text 60 40 ff99ffff BUTTON CONFIG");
    EXPECT_EQ(texts[1], "text 100 100 ffffffff ジョイパッド　ボタン１");
    EXPECT_EQ(texts[10], "text 100 370 ffffffff ジョイパッド　ボタン１０");
    EXPECT_EQ(texts[11], "text 380 400 ffffffff BACK　TITLE");
    EXPECT_EQ(texts[12], "text 380 100 ffffffff 弱キック");
    EXPECT_EQ(texts[18], "text 380 280 ffffffff 　－　");
    EXPECT_EQ(texts[20], "text 380 340 ffffffff スタートボタン");
    EXPECT_EQ(run.At(16, "text ")[12], "text 380 100 ffffffff スタートボタン");
    for (int frame = 17; frame <= 35; frame += 2)
        EXPECT_EQ(run.At(frame, "play "), (std::vector<std::string>{"play 22"}));

    // Saved: exactly ten digits, and the title menu is back.
    EXPECT_EQ(ReadAll(dir.Path() / "Data" / "conf.dat"), "8123456789");
    EXPECT_EQ(run.At(38, "text ").size(), 3u);
    EXPECT_EQ(run.At(42), (std::vector<std::string>{"stop 207", "play 120"}));
    // Engine button 0 confirms the select (start) and, in the stage, opens the panel.
    EXPECT_EQ(run.At(46, "play "), (std::vector<std::string>{}));
    EXPECT_EQ(run.At(47, "play "), (std::vector<std::string>{"play 0"}));
    EXPECT_GT(run.Find("play 204", 48), 0);
    EXPECT_EQ(run.At(120, "play "), (std::vector<std::string>{"play 0"}));
    EXPECT_NE(run.Find("text 160 160 ffffffff パラメータ (暫定版)", 121), 0);
}

}  // namespace
}  // namespace e2e
