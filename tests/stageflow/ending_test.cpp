// The ending: the figure, the walk, the camera pan, the balloon, the eleven pages and the
// return to the title.
#include <iconv.h>

#include "stageflow_fixture.h"

namespace stageflow_test {
namespace {

// The pages as the player reads them; the test turns them into code page 932 on its own.
// "@" stands for the hero's name.
const std::vector<std::vector<std::string>> kPagesUtf8 = {
    {"エクセレント！"},
    {"素晴らしいぞ", "@君！！"},
    {"まさかここまで辿り着くことができようとは…", "フフフ…君は私の予想をはるかに超える",
     "ワンダーボーイだったようだ"},
    {"ここまで辿り着いた褒美として", "この私、神の力を見せてやりたいのだが…"},
    {"残念ながら現在のバージョンでは", "そこまで開発されていないのだ"},
    {"このゲーム", "TOLVAN -THE IRON LANTERN ROAD-", "現在のバージョン 0.5", "開発度も50％といったところか…"},
    {"そこでだ！", "ワンダーボーイの君に頼みがあるッ！"},
    {"君にはこのゲームに投資していただきたい！！", "寄付…カンパ…募金…"},
    {"君の投資次第でこのゲームは", "更なる良作にも凡作にもなろうッ！"},
    {"さあッ！", "今すぐTOLVANホームページにアクセスし、", "開発者にカンパするんだッ！！"},
    {"なお、", "開発資金が集まらなかった場合", "当作品「TOLVAN -THE IRON LANTERN ROAD-」", "の開発は",
     "無期限停止となります。ご了承ください。"},
};

// Converts UTF-8 to code page 932 with iconv, so expected lines match the bytes the game queues. A
// failed open or conversion is only reported, and the function goes on with what it has.
std::string ToCp932(const std::string& utf8) {
    iconv_t cd = iconv_open("CP932", "UTF-8");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string in = utf8;
    // The buffer is twice the input plus 8 bytes. A conversion that runs out of room fails the
    // EXPECT below.
    std::string out(in.size() * 2 + 8, '\0');
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    EXPECT_NE(iconv(cd, &src, &srcLeft, &dst, &dstLeft), static_cast<size_t>(-1)) << utf8;
    iconv_close(cd);
    // iconv counts dstLeft down as it writes, so the bytes written are the size minus dstLeft.
    out.resize(out.size() - dstLeft);
    return out;
}

// The page's lines as queued: "230 y ffffffff text".
std::vector<std::string> ExpectedPage(size_t page, const std::string& hero) {
    // Line i is placed at y 120 + 20i, so the third line is at 160. A line that starts with '@'
    // has the hero's name put in place of that character.
    std::vector<std::string> lines;
    for (size_t i = 0; i < kPagesUtf8[page].size(); ++i) {
        std::string text = kPagesUtf8[page][i];
        if (text[0] == '@') {
            text = hero + text.substr(1);
        }
        lines.push_back("230 " + std::to_string(120 + 20 * i) + " ffffffff " + ToCp932(text));
    }
    return lines;
}

// Every ending test begins in area 11 at step 0, reached by really walking out of area 10. So area
// 10's music 205 is still playing, and the log has been cleared.
class EndingTest : public StageFlowTest {
protected:
    void SetUp() override {
        StageFlowTest::SetUp();
        StartRun(0);
        RemoveEnemies();
        GoTo(10, 0);
        // Entering area 10 starts music 205, which the ending's set-up has to stop.
        Flow();  // area 10's music 205
        RemoveEnemies();
        GoTo(10, 9);
        // Past 1100 on area 10's last step, this Flow walks out into area 11.
        Player()->m_fX = 1200.0f;
        Flow();
        ASSERT_EQ(S().m_nArea, 11);
        ASSERT_EQ(S().m_nStep, 0);
        // The camera is zeroed so the pan's count starts from 0.
        g_GrobalObject.CameraX = 0;
        fake::ClearLog();
    }

    CAnimationBase& PlayerAnimation() { return *Player()->m_pAnimation; }

    // Runs the set-up, the walk and the pan without the stage frame; leaves the first page
    // showing.
    void ReachFirstPage() {
        // The first Flow runs the set-up. Frame 1 then starts the walk, x 201 ends it, and the pan
        // runs until step 4, giving up after 200 calls.
        Flow();
        PlayerAnimation().m_nFrame = 1;
        Flow();
        Player()->m_fX = 201.0f;
        Flow();
        ASSERT_GT(FlowsUntil([&] { return S().m_nStep == 4; }, 200), 0);
    }

    // A press of engine button `button` in the next call.
    void Press(int button) {
        // The button is held for one Flow only and then released, so the next Hold counts as a new
        // press.
        Hold(button);
        Flow();
        ReleaseButtons();
    }
};

TEST_F(EndingTest, SetUpPlacesTheFigureAndStopsTheMusic) {
    // The set-up must take input away from the player even if it was switched on.
    Player()->m_bPlayerInput = 1;
    Flow();
    EXPECT_EQ(S().m_BackGround.m_nPicture, 7);
    EXPECT_EQ(Player()->m_bPlayerInput, 0);
    EXPECT_TRUE(PlayerAnimation().m_bChanged);
    EXPECT_EQ(PlayerAnimation().m_nNextFrame, 0);
    const std::vector<CCharacter*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->m_nType, kTypeGodburi);
    EXPECT_EQ(enemies[0]->m_fX, 500.0f);
    EXPECT_EQ(enemies[0]->m_fY, 1000.0f);
    // The figure is the only enemy, so FindFirstEnemy returns it. The balloon later uses its name
    // panel as its face.
    EXPECT_EQ(S().FindFirstEnemy(), enemies[0]);
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"stop 205"})) << "no other sound starts";
    // Stopping the music leaves m_nMusicId at 205.
    EXPECT_EQ(S().m_nMusicId, 205);
    EXPECT_EQ(S().m_nStep, 1);
    EXPECT_EQ(S().m_nStepTimer, 0);
}

TEST_F(EndingTest, WalkStartsOnFrameOneAndEndsPastTwoHundred) {
    Flow();
    // The walk waits for the player's animation to reach frame 1. Frame 0 keeps step 1 for any
    // number of calls.
    PlayerAnimation().m_nFrame = 0;
    PlayerAnimation().m_nDirection = -1;
    Flows(5);
    EXPECT_EQ(S().m_nStep, 1);
    PlayerAnimation().m_nFrame = 1;
    Flow();
    EXPECT_EQ(S().m_nStep, 2);
    EXPECT_EQ(PlayerAnimation().m_nDirection, 1);
    // Starting the walk turns the player to face right and sets the next frame to 140. Ending the
    // walk sets it back to 0.
    EXPECT_EQ(PlayerAnimation().m_nNextFrame, 140);
    // The walk ends only strictly past 200. At 200.0 the step stays 2; at 200.5 it moves on.
    Player()->m_fX = 200.0f;
    Flows(3);
    EXPECT_EQ(S().m_nStep, 2);
    Player()->m_fX = 200.5f;
    Flow();
    EXPECT_EQ(S().m_nStep, 3);
    EXPECT_EQ(PlayerAnimation().m_nNextFrame, 0);
}

TEST_F(EndingTest, PanOpensTheBalloonWithTheFiguresLabel) {
    Flow();
    PlayerAnimation().m_nFrame = 1;
    Flow();
    Player()->m_fX = 201.0f;
    Flow();
    ASSERT_EQ(S().m_nStep, 3);
    g_GrobalObject.CameraX = 0;
    g_GrobalObject.CameraY = 1234;
    // 3, 6, ..., 201: the 67th call passes 200 and adds 3 more.
    EXPECT_EQ(FlowsUntil([&] { return S().m_nStep == 4; }, 200), 67);
    // The pan never touches CameraY. The balloon opens at (-20, -200) and shows the figure's name
    // panel.
    EXPECT_EQ(g_GrobalObject.CameraX, 204);
    EXPECT_EQ(g_GrobalObject.CameraY, 1234);
    EXPECT_EQ(S().m_nBalloonX, -20);
    EXPECT_EQ(S().m_nBalloonY, -200);
    EXPECT_EQ(S().m_bBalloon, 1);
    EXPECT_EQ(S().m_pBalloonFace, S().FindFirstEnemy()->m_pNamePanel);
}

TEST_F(EndingTest, PressesBeforeThePagesDoNothing) {
    // Presses before step 4 move nothing along. Only the animation frame and the player's x drive
    // steps 1 to 3, and no press opens the pause menu or the balloon.
    Press(8);  // the set-up runs in this call
    PlayerAnimation().m_nFrame = 0;
    Press(3);
    Press(0);
    EXPECT_EQ(S().m_nStep, 1);
    PlayerAnimation().m_nFrame = 1;
    Press(4);
    EXPECT_EQ(S().m_nStep, 2);
    Press(5);
    EXPECT_EQ(S().m_nStep, 2);
    Player()->m_fX = 250.0f;
    Press(1);
    EXPECT_EQ(S().m_nStep, 3);
    Press(2);
    Press(8);
    EXPECT_EQ(S().m_nStep, 3);
    EXPECT_EQ(S().m_bPause, 0);
    EXPECT_EQ(S().m_bBalloon, 0);
}

// Buttons 8 and 0 alternate as page turns. A button held over two calls turns only one page. The
// balloon closes after the eleventh page, at step 15.
TEST_F(EndingTest, ElevenPagesOnePerPressThenTheTitle) {
    ReachFirstPage();
    const std::string hero = "TOLVANBOY";
    for (size_t page = 0; page < kPagesUtf8.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        ASSERT_EQ(S().m_nStep, static_cast<int32_t>(4 + page));
        const int32_t cameraX = g_GrobalObject.CameraX;
        Flows(3);
        EXPECT_EQ(QueuedTexts(), ExpectedPage(page, hero));
        EXPECT_EQ(g_GrobalObject.CameraX, cameraX + (page == 0 ? 3 : 0)) << "only page 1 drifts";
        Hold(page % 2 == 0 ? 8 : 0);
        Flow();
        EXPECT_EQ(QueuedTexts(), ExpectedPage(page, hero)) << "the page is queued in its last frame too";
        Flow();  // still held: counts once
        ReleaseButtons();
        EXPECT_EQ(S().m_nStep, static_cast<int32_t>(5 + page));
        EXPECT_EQ(S().m_bBalloon, page + 1 < kPagesUtf8.size() ? 1 : 0);
    }
    // After the last page nothing is queued. Only a leaving button opens the pause menu, with
    // choice 3, the same choice game over uses to leave.
    EXPECT_EQ(S().m_nStep, 15);
    Flows(5);
    EXPECT_EQ(S().m_bBalloon, 0);
    EXPECT_TRUE(QueuedTexts().empty());
    EXPECT_EQ(S().m_bPause, 0);
    Hold(9);  // the guard button turns no page
    Flow();
    EXPECT_EQ(S().m_bPause, 0);
    Hold(3);
    Flow();
    EXPECT_EQ(S().m_bPause, 1);
    EXPECT_EQ(S().m_nPauseChoice, 3);
}

TEST_F(EndingTest, HeroLineNamesTheFightersType) {
    // The run restarts with the KUROFUKU class and jumps straight to the ending. The hero line
    // then carries the fighter's type name in capitals.
    StartRun(kTypeKurofuku);
    GoTo(11, 0);
    ReachFirstPage();
    Press(8);
    Flow();
    EXPECT_EQ(QueuedTexts(), ExpectedPage(1, "KUROFUKU"));
    // Index 1 is the page's second line, at y 140. It holds the name followed by the rest of the
    // line in code page 932.
    EXPECT_EQ(QueuedTexts().at(1), "230 140 ffffffff KUROFUKU\x8c\x4e\x81\x49\x81\x49");
}

TEST_F(EndingTest, RunsWithTheStageFrameToTheLastPage) {
    // The whole ending with the stage frame around it: the stand, the walk, the pan and the
    // camera follow of the stage's drawing.
    Player()->m_fX = -1000.0f;
    // Counts whole game frames until step 4 and gives up after 3000. A result of 0 means the pan's
    // end was never reached.
    const int frames = [&] {
        for (int i = 1; i <= 3000; ++i) {
            GameFrame();
            if (S().m_nStep == 4) return i;
        }
        return 0;
    }();
    ASSERT_GT(frames, 0) << "step " << S().m_nStep;
    EXPECT_GT(Player()->m_fX, 200.0f);
    EXPECT_EQ(S().m_bBalloon, 1);
    // Each page gets a press frame and then a release frame, so every press is new. Buttons 3 and
    // 8 alternate.
    for (int page = 0; page < 11; ++page) {
        Hold(page % 2 == 0 ? 3 : 8);
        GameFrame();
        ReleaseButtons();
        GameFrame();
    }
    EXPECT_EQ(S().m_nStep, 15);
    EXPECT_EQ(S().m_bBalloon, 0);
    // Button 0 after the last page opens the pause menu with choice 3.
    Hold(0);
    GameFrame();
    EXPECT_EQ(S().m_bPause, 1);
    EXPECT_EQ(S().m_nPauseChoice, 3);
}

}  // namespace
}  // namespace stageflow_test
