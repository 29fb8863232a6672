// The stage flow: the start of the run, the step timer, the waits, the way-open delay, the
// walk-out and game over.
#include "stageflow_fixture.h"

namespace stageflow_test {
namespace {

// The first Flow after StartStage only resets the run. It sets area 1 step 0, shuts the exit,
// moves the player to x -2000, and removes enemies and items. It takes no draws and starts no
// music.
TEST_F(StageFlowTest, FirstCallAfterAStageStartOnlyStartsTheRun) {
    StartStage(0);
    S().SpawnCharacter(kTypeKuribo, 0, 500, 1);  // left over from before
    S().m_ItemManager.AddItem(10, 0.0f, 0.0f);
    g_GrobalObject.StageExitOpen = 1;
    RandomSeed();
    fake::ClearLog();
    Flow();
    EXPECT_EQ(S().m_nArea, 1);
    EXPECT_EQ(S().m_nStep, 0);
    EXPECT_EQ(S().m_nStepTimer, 0);
    EXPECT_EQ(g_GrobalObject.StageExitOpen, 0);
    // -2000 lies beyond the left bound of -1000. The stage frame's clamp moves the player onto the
    // bound, as the last test shows.
    EXPECT_EQ(Player()->m_fX, -2000.0f);
    ASSERT_EQ(S().m_CharacterManager.m_Characters.size(), 1u);
    EXPECT_EQ(S().m_CharacterManager.m_Characters.front(), Player());
    EXPECT_TRUE(S().m_ItemManager.m_Items.empty());
    EXPECT_EQ(RandomDrawCount(), 0u);
    EXPECT_TRUE(fake::Lines("play").empty()) << "area 1 enters one call later";
}

TEST_F(StageFlowTest, AreaOneEntersWithItsItemsFirstKuriboAndMusic) {
    StartStage(0);
    Flow();
    RandomSeed();  // the first draws: 130, 10982, 1090, 11656, 7117, 17595, ...
    fake::ClearLog();
    Flow();
    EXPECT_EQ(S().m_nStep, 1);
    EXPECT_EQ(S().m_nStepTimer, 0);
    EXPECT_EQ(S().m_BackGround.m_nPicture, 2);
    EXPECT_EQ(g_GrobalObject.GroundY, 1770);

    std::vector<std::vector<int32_t>> items;
    for (const CItem* item : S().m_ItemManager.m_Items) {
        items.push_back({item->m_nKind, static_cast<int32_t>(item->m_fX), static_cast<int32_t>(item->m_fY)});
    }
    EXPECT_EQ(items,
              (std::vector<std::vector<int32_t>>{{30, -500, 1000}, {70, -600, 1100}, {70, -700, 1200}}));

    // KURIBO base 5: 4 - rand(7) of 130 (0) + rand(3) of 10982 (1) = 5. The chance draw
    // rand(101) of 1090 is 3, below 10: a CONTAC, base 1: 0 - rand(7) of 11656 (2) +
    // rand(3) of 7117 (0) = -2, raised to 1. The second chance, rand(101) of 17595, is 54:
    // no second CONTAC. Six draws in all.
    const std::vector<CCharacter*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0]->m_nType, kTypeKuribo);
    EXPECT_EQ(enemies[0]->m_fX, 0.0f);
    EXPECT_EQ(enemies[0]->m_fY, 1000.0f);
    EXPECT_EQ(enemies[0]->m_pAnimation->m_nDirection, -1) << "the player stands to the left";
    EXPECT_EQ(enemies[0]->m_nLevel, 5);
    EXPECT_EQ(enemies[1]->m_nType, kTypeContac);
    EXPECT_EQ(enemies[1]->m_fX, 100.0f);
    EXPECT_EQ(enemies[1]->m_fY, 510.0f);
    EXPECT_EQ(enemies[1]->m_nLevel, 1);
    EXPECT_EQ(RandomDrawCount(), 6u);

    // Only the play lines are compared. No music was playing before area 1, so there is nothing to
    // stop.
    EXPECT_EQ(fake::Lines("play"), (std::vector<std::string>{"play 204"}));
    EXPECT_EQ(S().m_nMusicId, 204);
    EXPECT_TRUE(fake::IsPlaying(204));
}

// The timed waits: the calls of the step until it moves on, with the enemies removed before
// call `clearedAt` (0: never).
struct WaitCase {
    int32_t step;  // 1: (1000, 950); 3 and 5: (2000, 1950)
    int clearedAt;
    int endsAt;
};

// Each WaitCase runs one wait step of area 1 with a single KURIBO on the field. It records the
// call in which the step changes.
class TimedWaitTest : public StageFlowTest, public ::testing::WithParamInterface<WaitCase> {};

// The pair in the step comment is (full wait, shortcut mark). Once the field is clear, the wait
// ends 51 calls later, unless the full wait ends first. Cleared in call 1, it ends in call 52;
// cleared in 300, it ends in 351; cleared in 949, it ends in 1000. Cleared in 950 or later, it
// ends with the full wait in call 1001.
TEST_P(TimedWaitTest, EndsByTimeOrFiftyOneFramesAfterTheFieldIsClear) {
    const WaitCase& c = GetParam();
    StartRun();
    GoTo(1, c.step);
    RemoveEnemies();
    S().SpawnCharacter(kTypeKuribo, 0, 500, 1);
    int endedAt = 0;
    for (int call = 1; call <= 2100 && endedAt == 0; ++call) {
        if (call == c.clearedAt) {
            RemoveEnemies();
        }
        Flow();
        if (S().m_nStep != c.step) {
            endedAt = call;
        }
    }
    EXPECT_EQ(endedAt, c.endsAt);
    EXPECT_EQ(S().m_nStepTimer, 0);
    EXPECT_EQ(EnemyTypes().size(), c.clearedAt == 0 ? 1u : 0u) << "enemies still alive stay";
    // The wait hands over to the next wave step, which spawns in the following call. That call
    // moves the step on again, two past the wait.
    Flow();  // the wave step that follows
    EXPECT_EQ(S().m_nStep, c.step + 2);
}

INSTANTIATE_TEST_SUITE_P(Waits, TimedWaitTest,
                         ::testing::Values(WaitCase{1, 0, 1001}, WaitCase{1, 1, 52}, WaitCase{1, 300, 351},
                                           WaitCase{1, 949, 1000}, WaitCase{1, 950, 1001},
                                           WaitCase{1, 970, 1001}, WaitCase{3, 0, 2001},
                                           WaitCase{3, 300, 351}, WaitCase{3, 1949, 2000},
                                           WaitCase{5, 1950, 2001}, WaitCase{5, 0, 2001}));

// The 1000-call wait ends in call 1001 by moving step 1 to 2. Wave 2 spawns only in the call after
// that.
TEST_F(StageFlowTest, NextWaveComesInTheFrameAfterTheWait) {
    StartRun();
    ASSERT_EQ(S().m_nStep, 1);
    const size_t firstWave = Enemies().size();
    Flows(1001);
    EXPECT_EQ(S().m_nStep, 2);
    EXPECT_EQ(Enemies().size(), firstWave);
    Flow();
    EXPECT_EQ(S().m_nStep, 3);
    EXPECT_EQ(Enemies().size(), firstWave + 2) << "wave 2 joins the enemies still alive";
}

// Step 7 waits for an empty list. Step 8 then counts 21 calls before it opens the exit and moves
// to step 9.
TEST_F(StageFlowTest, WayOpensInTheTwentyFirstFrameAfterTheLastEnemyIsGone) {
    StartRun();
    GoTo(1, 7);
    Flows(5);
    EXPECT_EQ(S().m_nStep, 7) << "enemies are left";
    RemoveEnemies();
    Flow();
    ASSERT_EQ(S().m_nStep, 8);
    ASSERT_EQ(S().m_nStepTimer, 0);
    Flows(20);
    EXPECT_EQ(g_GrobalObject.StageExitOpen, 0);
    EXPECT_EQ(S().m_nStep, 8);
    Flow();
    EXPECT_EQ(g_GrobalObject.StageExitOpen, 1);
    EXPECT_EQ(S().m_nStep, 9);
    EXPECT_EQ(S().m_nStepTimer, 21) << "the way-open delay keeps its timer";
}

// Enemies at 0 hit points still count while they stay in the list. Only removal from the list
// opens the way.
TEST_F(StageFlowTest, DefeatedEnemyStillInTheListKeepsTheWayShut) {
    StartRun();
    GoTo(1, 7);
    for (CCharacter* enemy : Enemies()) {
        enemy->m_Status.nHp = 0;
    }
    Flows(100);
    EXPECT_EQ(S().m_nStep, 7);
    EXPECT_GT(S().CountEnemies(), 0);
}

// Area 4 has one wave. Step 1 waits for a clear field, step 2 is the 21-call way-open delay, and
// step 3 is the walk-out.
TEST_F(StageFlowTest, OneWaveAreaWaitsForTheFieldThenOpens) {
    StartRun();
    GoTo(4, 0);
    Flow();
    ASSERT_EQ(S().m_nStep, 1);
    RemoveEnemies();
    Flow();
    EXPECT_EQ(S().m_nStep, 2);
    Flows(21);
    EXPECT_EQ(S().m_nStep, 3);
    EXPECT_EQ(g_GrobalObject.StageExitOpen, 1);
}

struct WalkOutCase {
    float x;
    bool changes;
};

class WalkOutTest : public StageFlowTest, public ::testing::WithParamInterface<WalkOutCase> {};

// The walk-out needs x strictly above 1100, which is the right bound of 1000 plus 100. Moving on
// keeps the player's level, experience, hit points and gauge. It puts the player back at -2000 and
// clears enemies, items, the step timer and the exit flag.
TEST_P(WalkOutTest, AreaChangesOnlyMoreThanAHundredPastTheBound) {
    const WalkOutCase& c = GetParam();
    StartRun();
    GoTo(1, 9);
    g_GrobalObject.StageExitOpen = 1;
    CCharacter* player = Player();
    player->m_fX = c.x;
    player->m_nLevel = 4;
    player->m_nExp = 321;
    player->m_Status.nHp = 77;
    player->m_Status.nGauge = 250;
    Flow();
    if (!c.changes) {
        EXPECT_EQ(S().m_nArea, 1);
        EXPECT_EQ(S().m_nStep, 9);
        EXPECT_EQ(player->m_fX, c.x);
        return;
    }
    EXPECT_EQ(S().m_nArea, 2);
    EXPECT_EQ(S().m_nStep, 0);
    EXPECT_EQ(S().m_nStepTimer, 0);
    EXPECT_EQ(g_GrobalObject.StageExitOpen, 0);
    EXPECT_EQ(player->m_fX, -2000.0f);
    EXPECT_EQ(player->m_nLevel, 4);
    EXPECT_EQ(player->m_nExp, 321);
    EXPECT_EQ(player->m_Status.nHp, 77);
    EXPECT_EQ(player->m_Status.nGauge, 250);
    ASSERT_EQ(S().m_CharacterManager.m_Characters.size(), 1u);
    EXPECT_EQ(S().m_CharacterManager.m_Characters.front(), player);
    EXPECT_TRUE(S().m_ItemManager.m_Items.empty()) << "the items left lying are gone";
    Flow();
    EXPECT_EQ(S().m_BackGround.m_nPicture, 5) << "area 2 enters in the next call";
}

INSTANTIATE_TEST_SUITE_P(Bound, WalkOutTest,
                         ::testing::Values(WalkOutCase{1099.0f, false}, WalkOutCase{1100.0f, false},
                                           WalkOutCase{1100.5f, true}, WalkOutCase{1500.0f, true}));

// Area 10's walk-out leads to area 11, the ending, at step 0.
TEST_F(StageFlowTest, TenthAreaWalksOutIntoTheEnding) {
    StartRun();
    GoTo(10, 9);
    Player()->m_fX = 1101.0f;
    Flow();
    EXPECT_EQ(S().m_nArea, 11);
    EXPECT_EQ(S().m_nStep, 0);
}

// An area with no script still advances the step timer, but it draws nothing and logs no sound.
TEST_F(StageFlowTest, UnknownAreaRunsNothing) {
    StartRun();
    GoTo(12, 0);
    fake::ClearLog();
    const uint64_t draws = RandomDrawCount();
    Flows(3);
    EXPECT_EQ(S().m_nStep, 0);
    EXPECT_EQ(S().m_nStepTimer, 3);
    EXPECT_EQ(RandomDrawCount(), draws);
    EXPECT_TRUE(fake::Log().empty());
}

// While hit points are 0 or below, the step timer stops. The clear-field shortcut still lifts it
// to 950, so the 1000-call wait is never reached.
TEST_F(StageFlowTest, StepTimerStandsStillWhileThePlayerIsDown) {
    StartRun();
    Flows(10);
    ASSERT_EQ(S().m_nStepTimer, 10);
    Player()->m_Status.nHp = 0;
    RemoveEnemies();
    Flows(1500);
    EXPECT_EQ(S().m_nStepTimer, 950) << "the shortcut still applies, but the wait never ends";
    EXPECT_EQ(S().m_nStep, 1);
    Player()->m_Status.nHp = -5;
    Flows(10);
    EXPECT_EQ(S().m_nStepTimer, 950);
}

// At 0 hit points, wave steps and the clear-field wait still run. Only steps that need the timer,
// such as the way-open delay, stand still.
TEST_F(StageFlowTest, WaveStepsAndClearWaitsRunDuringGameOver) {
    StartRun();
    GoTo(1, 2);
    Player()->m_Status.nHp = 0;
    const size_t before = Enemies().size();
    Flow();
    EXPECT_EQ(S().m_nStep, 3);
    EXPECT_EQ(Enemies().size(), before + 2);
    GoTo(1, 7);
    RemoveEnemies();
    Flow();
    EXPECT_EQ(S().m_nStep, 8);
    Flows(50);
    EXPECT_EQ(S().m_nStep, 8) << "the way-open delay needs the timer";
}

// ---- Game over -----------------------------------------------------------------------------

class GameOverTest : public StageFlowTest {
protected:
    // Each game-over test starts a fresh run in area 1 with music 204 playing, the player at 0 hit
    // points, and an empty log.
    void SetUp() override {
        StageFlowTest::SetUp();
        StartRun();  // area 1, music 204 playing
        Player()->m_Status.nHp = 0;
        fake::ClearLog();
    }

    // The queued form of the text: x 240, y 180, color ffff0000, then the words.
    static std::string GameOverLine() { return "240 180 ffff0000 G A M E   O V E R"; }
};

// The voice 126 comes in the 80th call after hit points reach 0, right after the area's music
// stops. It plays only once.
TEST_F(GameOverTest, VoiceInFrameEightyAfterTheMusicStops) {
    Flows(79);
    EXPECT_TRUE(fake::Lines("play").empty());
    EXPECT_TRUE(fake::Lines("stop").empty());
    Flow();
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"stop 204", "play 126"}));
    fake::ClearLog();
    Flows(200);
    EXPECT_TRUE(fake::Lines("play").empty()) << "the voice plays once";
}

// With the music already stopped, the voice still plays in call 80, but no stop line is logged.
TEST_F(GameOverTest, VoiceWithoutMusicSkipsOnlyTheStop) {
    VELMARON(MusicStopWav)(g_pMusic->m_Handle, 204);
    fake::ClearLog();
    Flows(80);
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"play 126"}));
}

TEST_F(GameOverTest, TextAndBandFromFrameOneHundredAndTwo) {
    // The counter runs 1 to 101 in frames 1 to 101; from frame 102 it stays at 101 and every
    // frame shows the text.
    Flows(101);
    EXPECT_EQ(g_nGameOverCount, 101);
    EXPECT_EQ(S().m_bGameOver, 0);
    EXPECT_TRUE(QueuedTexts().empty());
    Flow();
    EXPECT_EQ(S().m_bGameOver, 1);
    EXPECT_EQ(QueuedTexts(), (std::vector<std::string>{GameOverLine()}));
    Flows(30);
    EXPECT_EQ(QueuedTexts(), (std::vector<std::string>{GameOverLine()})) << "queued anew each frame";
    EXPECT_EQ(g_nGameOverCount, 101);
}

// Buttons held during frames 1 to 101 are released before frame 102. The frame that first shows
// the text therefore sees no new press, and nothing leaves.
TEST_F(GameOverTest, PressBeforeTheTextIsIgnored) {
    for (int frame = 1; frame <= 101; ++frame) {
        if (frame % 2 == 0) {
            Hold(8);
        } else {
            Hold(3);
        }
        Flow();
    }
    ReleaseButtons();
    Flow();  // frame 102: the text, no new press
    EXPECT_EQ(S().m_bPause, 0);
    EXPECT_EQ(S().m_nPauseChoice, 0);
    EXPECT_EQ(g_nGameOverCount, 101);
}

struct LeaveCase {
    int button;  // engine button; the default map gives action = button, but 6 and 7 give 7
    bool leaves;
};

// Each LeaveCase holds one engine button in call 103, the call after the text has first appeared.
class GameOverButtonTest : public GameOverTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(GameOverButtonTest, PunchKickOrStartLeavesForTheTitle) {
    const LeaveCase& c = GetParam();
    Flows(102);
    Hold(c.button);
    Flow();
    if (!c.leaves) {
        EXPECT_EQ(S().m_bPause, 0);
        EXPECT_EQ(g_nGameOverCount, 101);
        return;
    }
    // Leaving opens the pause menu with choice 3 and sets g_nGameOverCount back to 0.
    EXPECT_EQ(S().m_bPause, 1);
    EXPECT_EQ(S().m_nPauseChoice, 3);
    EXPECT_EQ(g_nGameOverCount, 0);
}

// Buttons 0 to 5 and 8 leave. Buttons 6 and 7, both mapped to action 7, do not leave, and neither
// does 9.
INSTANTIATE_TEST_SUITE_P(Buttons, GameOverButtonTest,
                         ::testing::Values(LeaveCase{0, true}, LeaveCase{1, true}, LeaveCase{2, true},
                                           LeaveCase{3, true}, LeaveCase{4, true}, LeaveCase{5, true},
                                           LeaveCase{8, true}, LeaveCase{6, false}, LeaveCase{7, false},
                                           LeaveCase{9, false}));

// After leaving, the count starts again from 0, so the next game over's voice again comes in its
// 80th call.
TEST_F(GameOverTest, NextGameOverAfterLeavingCountsFromTheStartAgain) {
    Flows(102);
    Hold(0);
    Flow();
    ASSERT_EQ(g_nGameOverCount, 0);
    StartRun();  // what the game screen does with choice 3
    EXPECT_EQ(S().m_bGameOver, 0);
    Player()->m_Status.nHp = 0;
    fake::ClearLog();
    Flows(79);
    EXPECT_TRUE(fake::Lines("play").empty());
    Flow();
    EXPECT_EQ(fake::Lines("play"), (std::vector<std::string>{"play 126"}));
}

TEST_F(GameOverTest, StageStartLeavesTheCounterWhereItStood) {
    // Left through the pause menu while counting: the next game over goes on from the count.
    Flows(50);
    // StartRun leaves g_nGameOverCount at 50. The voice therefore comes in the 30th call of the
    // next game over, when the count reaches 80.
    StartRun();
    EXPECT_EQ(g_nGameOverCount, 50);
    Player()->m_Status.nHp = 0;
    fake::ClearLog();
    Flows(29);
    EXPECT_TRUE(fake::Lines("play").empty());
    Flow();
    EXPECT_EQ(fake::Lines("play"), (std::vector<std::string>{"play 126"}));
}

TEST_F(GameOverTest, ScriptKeepsRunningDuringGameOver) {
    // The area script keeps running during game over. The walk-out to area 2 happens in the same
    // call in which the count goes from 0 to 1.
    GoTo(1, 9);
    Player()->m_fX = 1200.0f;
    Flow();
    EXPECT_EQ(S().m_nArea, 2);
    EXPECT_EQ(g_nGameOverCount, 1);
}

// ---- With the stage frame --------------------------------------------------------------

TEST_F(StageFlowTest, GameFramesBringThePlayerInAtTheLeftBoundAndTheKuriboDown) {
    // With the stage frame, the player is clamped from -2000 to the bound before area 1 enters.
    // The KURIBO spawned at y 1000 falls to the floor at 1770 within 200 frames. The area stays 1
    // because the player never walks out.
    StartStage(0);
    GameFrame();  // the start of the run
    EXPECT_EQ(Player()->m_fX, -2000.0f);
    GameFrame();  // the bound clamp, then area 1's entry
    EXPECT_EQ(Player()->m_fX, -1000.0f);
    ASSERT_FALSE(Enemies().empty());
    CCharacter* kuribo = Enemies().front();
    EXPECT_EQ(kuribo->m_fY, 1000.0f);
    for (int i = 0; i < 200; ++i) {
        GameFrame();
    }
    EXPECT_EQ(kuribo->m_fY, 1770.0f) << "it has fallen onto the floor";
    EXPECT_EQ(S().m_nArea, 1);
}

}  // namespace
}  // namespace stageflow_test
