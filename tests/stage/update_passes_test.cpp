// The motion pass (player control, the AI trigger, gravity, landing, friction, bounds), the
// behaviour pass with stun decay, the guard timers and the freeze test.
#include <cmath>

#include "stage_fixture.h"

namespace stage_test {
namespace {

// The player without input, so that the motion pass only moves it.
class MotionTest : public StageTest {
protected:
    CProbeFighter& Player(float x, float y) {
        CProbeFighter& player = Add(0, 0, x, y);
        // Input is off so the stick cannot add speed and only gravity, friction and the bounds
        // move the player.
        player.m_bPlayerInput = 0;
        return player;
    }
};

// The expected frame and sound for landing in the given knocked-down and vitality state.
struct LandingCase {
    BYTE knockedDown;
    int32_t hp;
    int32_t frame;
    bool hardSound;
};

class LandingTest : public MotionTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, ADropOf500LandsInTheFrameTheFloatsGive) {
    const LandingCase& c = GetParam();
    CProbeFighter& f = Player(0.0f, Floor() - 500.0f);
    f.m_bKnockedDown = c.knockedDown;
    f.m_Status.nHp = c.hp;
    SetFlags(f, 1);
    // SetFlags writes 1 into every flag, which may include the knocked-down one, so the case's
    // value is assigned again after it.
    f.m_bKnockedDown = c.knockedDown;
    // 0.32 more speed each frame: after n frames the drop is 0.16 n (n + 1), first 500 or
    // more at n = 56.
    for (int frame = 1; frame <= 55; ++frame) {
        Stage().UpdateMotion();
        // At 55 frames the drop is 0.16 × 55 × 56 = 492.8, still above the floor; at 56 it is
        // 510.72, which reaches it.
        ASSERT_EQ(1, f.m_bInAir) << frame;
        ASSERT_LT(f.m_fY, Floor()) << frame;
    }
    // While the fighter is falling no landing frame has been requested.
    EXPECT_EQ(-1, Requested(f));
    // The log is emptied so that only the landing frame's sounds are read.
    fake::ClearLog();
    Stage().UpdateMotion();
    EXPECT_EQ(0, f.m_bInAir);
    // The overshoot of 10.72 is dropped and the height is set to the floor itself.
    EXPECT_EQ(Floor(), f.m_fY);
    EXPECT_EQ(0.0f, f.m_fVelY);
    EXPECT_EQ(0.0f, f.m_fJumpPower);
    // A plain landing asks for frame 20; a knocked-down fighter, or one with vitality 0 or below,
    // asks for 600 and plays sound 11.
    EXPECT_EQ(c.frame, Requested(f));
    EXPECT_EQ(c.hardSound ? std::vector<std::string>{"play 11"} : std::vector<std::string>{},
              fake::Lines("play"));
    // Every flag was set to 1 before the drop, and a soft landing leaves only spc, dsh, inv and
    // dea at 1.
    if (!c.hardSound) {
        //                                 cpw cpm cps ckw ckm cks spc sup act grd wlk dsh jmp air rol
        EXPECT_EQ((std::vector<int>{0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,
                                    // wkg crh gst gcr kdn atk neu lie inv dea
                                    0, 0, 0, 0, 0, 0, 0, 0, 1, 1}),
                  Flags(f));
    }
}

INSTANTIATE_TEST_SUITE_P(Landings, LandingTest,
                         ::testing::Values(LandingCase{0, 100, 20, false}, LandingCase{1, 100, 600, true},
                                           LandingCase{0, 0, 600, true}, LandingCase{0, -5, 600, true}));

TEST_F(MotionTest, TheAirJumpCountIsClearedOnLanding) {
    // Starting 0.2 above the floor, the first gravity step of 0.32 lands the fighter in one frame.
    CProbeFighter& f = Player(0.0f, Floor() - 0.2f);
    f.m_nAirJumpCount = 1;
    f.m_fVelX = 2.5f;
    Stage().UpdateMotion();
    EXPECT_EQ(0, f.m_nAirJumpCount);
    EXPECT_FLOAT_EQ(2.5f, f.m_fX);  // the speed moved it in the air, undamped
    EXPECT_FLOAT_EQ(2.5f, f.m_fVelX);
}

struct FrictionCase {
    float speed;
    int moves;
};

class FrictionTest : public MotionTest, public ::testing::WithParamInterface<FrictionCase> {};

TEST_P(FrictionTest, TheSpeedFallsBy10Over11UntilItTruncatesTo0) {
    const FrictionCase& c = GetParam();
    CProbeFighter& f = Player(0.0f, Floor());
    f.m_fVelX = c.speed;
    Stage().UpdateMotion();
    EXPECT_EQ(c.speed, f.m_fX);  // the first move is the whole speed
    int moves = 1;
    float last = f.m_fX;
    for (int frame = 0; frame < 20; ++frame) {
        Stage().UpdateMotion();
        if (f.m_fX != last) ++moves;
        last = f.m_fX;
        EXPECT_EQ(Floor(), f.m_fY);
        EXPECT_EQ(0, f.m_bInAir);
    }
    EXPECT_EQ(c.moves, moves);
    EXPECT_EQ(0.0f, f.m_fVelX);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FrictionTest,
                         ::testing::Values(FrictionCase{0.95f, 1}, FrictionCase{2.0f, 8},
                                           FrictionCase{-2.0f, 8}, FrictionCase{1.0f, 1},
                                           FrictionCase{1.2f, 2}));

TEST_F(MotionTest, TheSecondFrictionStepIsTheSinglePrecisionProduct) {
    CProbeFighter& f = Player(0.0f, Floor());
    f.m_fVelX = 2.0f;
    Stage().UpdateMotion();
    // After one frame the speed must equal 20/11 rounded to float.
    EXPECT_EQ(static_cast<float>(2.0 * 10.0 / 11.0), f.m_fVelX);
}

// Being lower than the floor is not corrected: the fighter is neither lifted nor given a landing
// frame.
TEST_F(MotionTest, AFighterBelowTheFloorKeepsItsHeight) {
    CProbeFighter& f = Player(0.0f, Floor() + 30.0f);
    Stage().UpdateMotion();
    EXPECT_EQ(Floor() + 30.0f, f.m_fY);
    EXPECT_EQ(0, f.m_bInAir);
    EXPECT_EQ(-1, Requested(f));
}

struct ClampCase {
    int32_t id;
    uint8_t wayOpen;
    float x;
    float expected;
};

class ClampTest : public MotionTest, public ::testing::WithParamInterface<ClampCase> {};

// The stage runs from -1000 to 1000. The right bound is lifted only for the player (id 0) while
// StageExitOpen is set; the left bound and an enemy's bounds always hold, and a value exactly on a
// bound is kept.
TEST_P(ClampTest, HoldsFightersWithinTheBounds) {
    const ClampCase& c = GetParam();
    CProbeFighter& f = Add(c.id, c.id == 0 ? 0 : 1, c.x, Floor());
    g_GrobalObject.StageExitOpen = c.wayOpen;
    ClampToStage(&f);
    EXPECT_EQ(c.expected, f.m_fX);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, ClampTest,
    ::testing::Values(ClampCase{0, 0, 1000.5f, 1000.0f}, ClampCase{0, 1, 1000.5f, 1000.5f},
                      ClampCase{1, 1, 1000.5f, 1000.0f}, ClampCase{0, 1, -1000.5f, -1000.0f},
                      ClampCase{1, 0, -1200.0f, -1000.0f}, ClampCase{1, 0, 1000.0f, 1000.0f}));

TEST_F(MotionTest, ThePlayerIsHeldAtTheRightBoundUntilTheWayOpens) {
    CProbeFighter& f = Player(998.0f, Floor());
    for (int frame = 0; frame < 3; ++frame) {
        // The speed is reset every frame so that friction cannot shrink the push; 998 + 4 is
        // clamped to 1000 each time, and once the way opens it moves on to 1004.
        f.m_fVelX = 4.0f;
        Stage().UpdateMotion();
        EXPECT_EQ(1000.0f, f.m_fX);
    }
    g_GrobalObject.StageExitOpen = 1;
    f.m_fVelX = 4.0f;
    Stage().UpdateMotion();
    EXPECT_EQ(1004.0f, f.m_fX);
}

// The AI trigger's draws for one enemy: the action draw, Think's own draws, then the
// walk-stop draw only after Think ran, or only the walk-stop draw while the player has no
// vitality left.
struct AiCase {
    const char* name;
    int32_t level;
    int32_t playerHp;
    int32_t enemyHp;
    bool thinks;
    uint64_t draws;  // Think takes 2
};

class AiTriggerTest : public MotionTest, public ::testing::WithParamInterface<AiCase> {};

TEST_P(AiTriggerTest, DrawsInItsOrder) {
    const AiCase& c = GetParam();
    CProbeFighter& player = Player(0.0f, Floor());
    player.m_Status.nHp = c.playerHp;
    CProbeFighter& enemy = Add(1, 1, 400.0f, Floor());
    enemy.m_nLevel = c.level;
    enemy.m_Status.nHp = c.enemyHp;
    enemy.thinkDraws = 2;
    // Reseeding starts a fresh draw sequence, and the count is read after it as the baseline.
    RandomSeed();
    const uint64_t start = RandomDrawCount();
    Stage().UpdateMotion();
    EXPECT_EQ(c.draws, RandomDrawCount() - start);
    EXPECT_EQ(c.thinks ? std::vector<std::string>{"Think 1"} : std::vector<std::string>{}, Calls());
    if (c.thinks) {
        // Think ran after exactly one draw, the action draw.
        EXPECT_EQ(start + 1, enemy.drawsAtThink);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Enemies, AiTriggerTest,
    ::testing::Values(AiCase{"Acts", 11, 100, 100, true, 4}, AiCase{"Idles", 0, 100, 100, false, 1},
                      AiCase{"PlayerDown", 11, 0, 100, false, 1}, AiCase{"EnemyDown", 11, 100, 0, false, 0}),
    [](const ::testing::TestParamInfo<AiCase>& info) { return std::string(info.param.name); });

// Seeds the generator so that the next draw, read below 101, is `below` or more when `wantLow`
// is false and below it otherwise.
void SeedForDraw(bool wantLow, int32_t below) {
    // Each skip count is tried after a fresh seed, and on a match the same seed and skips are
    // replayed, so the caller's next draw is the value just tested.
    for (int skip = 0; skip < 1000; ++skip) {
        RandomSeed();
        for (int i = 0; i < skip; ++i) RandomDraw();
        const int32_t value = Rand(101);
        if ((value < below) == wantLow) {
            RandomSeed();
            for (int i = 0; i < skip; ++i) RandomDraw();
            return;
        }
    }
    // The test fails if none of the 1000 starting points gives the wanted side of the threshold.
    FAIL() << "no starting point";
}

TEST_F(MotionTest, AWalkingEnemyStopsOnALowWalkStopDraw) {
    for (bool low : {true, false}) {
        // The list is emptied each round, so both rounds start with just the player and the enemy.
        Stage().m_CharacterManager.m_Characters.DeleteAll();
        CProbeFighter& player = Player(0.0f, Floor());
        player.m_Status.nHp = 0;  // only the walk-stop draw is made
        CProbeFighter& enemy = Add(1, 1, 400.0f, Floor());
        enemy.m_bWalking = 1;
        enemy.m_pAnimation->m_nDirection = 1;
        SeedForDraw(low, 10);
        Stage().UpdateMotion();
        // A draw below 10 asks the walking enemy for frame 0; a higher draw leaves no request.
        EXPECT_EQ(low ? 0 : -1, Requested(enemy)) << low;
    }
}

TEST_F(MotionTest, ANeutralEnemyOnTheFloorTurnsToThePlayer) {
    struct Case {
        float enemyX;
        BYTE neutral;
        float enemyY;
        int32_t facing;
    };
    // Right of the player means -1, left means 1, and the same x also gives -1. A non-neutral
    // enemy, or one in the air 300 above the floor, keeps the marker 5.
    for (const Case& c : {Case{400.0f, 1, 0.0f, -1}, Case{-400.0f, 1, 0.0f, 1}, Case{0.0f, 1, 0.0f, -1},
                          Case{-400.0f, 0, 0.0f, 5}, Case{-400.0f, 1, -300.0f, 5}}) {
        Stage().m_CharacterManager.m_Characters.DeleteAll();
        Player(0.0f, Floor());
        CProbeFighter& enemy = Add(1, 1, c.enemyX, Floor() + c.enemyY);
        // Level 0 keeps Think out, so only the turn can change the direction.
        enemy.m_nLevel = 0;
        enemy.m_bNeutral = c.neutral;
        enemy.m_bInAir = c.enemyY < 0.0f;
        enemy.m_pAnimation->m_nDirection = 5;  // untouched marker
        Stage().UpdateMotion();
        EXPECT_EQ(c.facing, enemy.m_pAnimation->m_nDirection) << c.enemyX << " " << int(c.neutral);
    }
}

TEST_F(StageTest, BehavioursRunWithTheStunDecay) {
    CProbeFighter& a = Add(0, 0, 0.0f, Floor());
    CProbeFighter& b = Add(1, 1, 0.0f, Floor());
    a.m_Status.fStun = 1.0f;
    a.m_Status.nIdleFrames = 30;
    b.m_Status.fStun = 1.0f;
    b.m_Status.bStunned = 1;
    b.m_Status.nIdleFrames = 30;
    Stage().UpdateBehaviours();
    EXPECT_EQ((std::vector<std::string>{"Behave 0", "Behave 1"}), Calls());
    // An unstunned fighter gains one idle frame and loses 0.01 stun in the behaviour pass, while a
    // stunned one keeps both values.
    EXPECT_EQ(31, a.m_Status.nIdleFrames);
    EXPECT_EQ(1.0f - 0.01f, a.m_Status.fStun);
    EXPECT_EQ(30, b.m_Status.nIdleFrames);
    EXPECT_EQ(1.0f, b.m_Status.fStun);
}

TEST_F(StageTest, TheAnimationStepTurnsAStandRequestInTheAirIntoTheFall) {
    CProbeFighter& f = Add(0, 0, 0.0f, Floor() - 100.0f);
    f.m_bInAir = 1;
    f.m_pAnimation->GotoFrame(0);
    f.m_Attack.bActive = 1;
    f.m_bSoundPlayed = 1;
    Stage().StepAnimations();
    // A stand request (frame 0) made in the air becomes the fall frame 80 and is shown at once,
    // clearing the changed mark, the active attack and the played sound, with one body-box update.
    EXPECT_EQ(80, f.m_pAnimation->m_nFrame);
    EXPECT_EQ(0, f.m_pAnimation->m_bChanged);
    EXPECT_EQ(0, f.m_Attack.bActive);
    EXPECT_EQ(0, f.m_bSoundPlayed);
    EXPECT_EQ((std::vector<std::string>{"SetBodyRect 0"}), Calls());
}

TEST_F(StageTest, GuardTimersCountDownToZero) {
    CProbeFighter& a = Add(0, 0, 0.0f, Floor());
    CProbeFighter& b = Add(1, 1, 0.0f, Floor());
    a.m_nGuardTimer = 2;
    b.m_nGuardTimer = 0;
    Stage().TickHitTimers();
    EXPECT_EQ(1, a.m_nGuardTimer);
    // A timer that is already 0 stays there, and a positive timer drops by one per tick until it
    // reaches 0.
    EXPECT_EQ(0, b.m_nGuardTimer);
    Stage().TickHitTimers();
    Stage().TickHitTimers();
    EXPECT_EQ(0, a.m_nGuardTimer);
}

TEST_F(StageTest, TheFreezeUpdateRunsOnlyTheFreezingFighters) {
    CProbeFighter& a = Add(0, 0, 0.0f, Floor());
    CProbeFighter& b = Add(1, 1, 0.0f, Floor() - 200.0f);
    EXPECT_FALSE(Stage().IsFreezeActive());
    b.m_bFreezeAll = 1;
    // Any fighter with m_bFreezeAll set is enough to make the freeze active.
    EXPECT_TRUE(Stage().IsFreezeActive());
    Stage().UpdateFreeze();
    EXPECT_EQ((std::vector<std::string>{"Behave 1", "SetBodyRect 1"}), Calls());
    // The freeze update runs only the freezing fighter's behaviour and animation step, and gravity
    // is not applied.
    EXPECT_EQ(Floor() - 200.0f, b.m_fY);  // no gravity
    (void)a;
}

}  // namespace
}  // namespace stage_test
