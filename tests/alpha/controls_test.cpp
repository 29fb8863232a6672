// ALPHA's set-up and controls: the command specials (the forward-down-downforward special
// needs the ground), the supers with the cheaper super B, the buttons' stick threshold, the
// level-up and the body boxes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "alpha_fixture.h"
#include "fighters/AlphaFrames.h"
#include "fighters/Character.h"
#include "framework/GenericFrameTables.h"
#include "stage/AttackEffect.h"

namespace alpha_test {
namespace {

// Stick directions for a fighter facing right, the facing that Init gives. Forward is right and
// back is left.
constexpr int32_t kF = kStickRight;
constexpr int32_t kDF = kStickDownRight;
constexpr int32_t kD = kStickDown;
constexpr int32_t kB = kStickLeft;
constexpr int32_t kDB = kStickDownLeft;

class SetUpTest : public AlphaTest {};

// Pins the values Init sets, so that a change to ALPHA's preset or its animation sheets fails here
// first.
TEST_F(SetUpTest, InitGivesTypeNineOnItsOwnSheetsWithItsPreset) {
    EXPECT_EQ(F().m_nType, 9);
    EXPECT_EQ(F().m_nId, 0);
    EXPECT_NE(dynamic_cast<CAnimationALPHA*>(F().m_pAnimation), nullptr);
    EXPECT_NE(dynamic_cast<CAnimationALPHA*>(F().m_pAnimation2), nullptr);
    EXPECT_EQ(F().m_pAnimation->m_nCellWidth, 200);
    EXPECT_EQ(F().m_pAnimation->m_nDirection, 1);
    ASSERT_NE(F().m_pNamePanel, nullptr);
    EXPECT_EQ(F().m_pNamePanel->m_nKind, 9);
    EXPECT_EQ(F().m_nLastHitId, -1);
    EXPECT_EQ(F().m_Status.nMaxHp, 256);
    EXPECT_EQ(F().m_Status.nDefence, 100);
    EXPECT_EQ(F().m_Status.nGauge, 100);
    EXPECT_EQ(F().m_nJumpSpeedX, 6);
    EXPECT_EQ(F().m_nAirJumpMax, 1);
    EXPECT_EQ(F().m_StunStar.m_nOffsetY, 20);
}

// Poses 1 and 4 are the crouching ones, with boxes whose tops are lower. Pose 3 has a wide, short
// box but does not count as crouching, and pose 5 shares pose 0's box.
TEST_F(SetUpTest, BodyBoxAndCrouchQueryByPose) {
    const struct {
        int32_t pose;
        RECT box;
        bool crouching;
    } cases[] = {{0, {70, 60, 130, 190}, false}, {1, {70, 110, 130, 190}, true},
                 {2, {70, 60, 130, 170}, false}, {3, {50, 160, 150, 190}, false},
                 {4, {70, 120, 130, 190}, true}, {5, {70, 60, 130, 190}, false}};
    for (const auto& c : cases) {
        // SetBodyRect reads the pose from the animation, so the pose has to be set before the
        // call.
        Anim().m_nPose = c.pose;
        F().SetBodyRect();
        EXPECT_EQ(F().m_rcBody.left, c.box.left) << c.pose;
        EXPECT_EQ(F().m_rcBody.top, c.box.top) << c.pose;
        EXPECT_EQ(F().m_rcBody.right, c.box.right) << c.pose;
        EXPECT_EQ(F().m_rcBody.bottom, c.box.bottom) << c.pose;
        EXPECT_EQ(F().IsCrouchPose(), c.crouching) << c.pose;
    }
}

// ---- Command specials ------------------------------------------------------------------

class CommandTest : public AlphaTest {};

TEST_F(CommandTest, ForwardDownDownForwardNeedsTheGround) {
    // The motion is forward, down, down-forward, oldest first. It stays in place for all three
    // strengths.
    SetHistory({{5, kF}, {3, kD}, {1, kDF}});
    for (int32_t strength = 1; strength <= 3; ++strength) {
        // On the ground: the special of the strength, with the attack-start block.
        ClearFlags();
        F().m_bCanAct = 1;
        F().m_bInAir = 0;
        F().m_nStrength = strength;
        EXPECT_TRUE(F().CommandPunch());
        // The frame steps by 20 with strength: 1900, 1920 and 1940.
        EXPECT_EQ(Requested(), 1880 + 20 * strength);
        EXPECT_EQ(F().m_bAttacking, 1);
        EXPECT_EQ(F().m_bCanAct, 0);
        // Puts the fighter back on frame 0 so the air half starts from the same state.
        Enter(0);

        // In the air: the push is used up, nothing starts, no flag changes.
        F().m_bInAir = 1;
        F().m_bCanAct = 1;
        const std::vector<int> before = Flags();
        // In the air the punch still reports true, but Requested stays -1 and the flags match the
        // snapshot. The kick that follows then finds nothing to use.
        EXPECT_TRUE(F().CommandPunch());
        EXPECT_EQ(Requested(), -1) << "strength " << strength;
        EXPECT_EQ(Flags(), before);
        EXPECT_FALSE(F().CommandKick());
    }
}

TEST_F(CommandTest, NoRushWhateverTheDashCommand) {
    // The dash command with a middle punch and a quarter circle forward: the recognisers decide.
    SetHistory({{6, kD}, {5, kDF}, {2, kF}, {1, 0}, {0, kF}});
    F().m_nStrength = 2;
    EXPECT_TRUE(F().CommandPunch());
    EXPECT_EQ(Requested(), 1820);
    Enter(0);
    // The dash command alone uses nothing.
    SetHistory({{2, kF}, {1, 0}, {0, kF}});
    // Makes sure the history really is a double tap, so the false result shows that the dash
    // command alone starts nothing.
    ASSERT_TRUE(HasDoubleTapForward(F().m_pInputState, 1));
    EXPECT_FALSE(F().CommandPunch());
    EXPECT_EQ(Requested(), -1);
}

TEST_F(CommandTest, QuarterCircleBackOverridesTheDoubleQuarterCircle) {
    // A double quarter circle followed by a later forward, down-back, back motion. The gauge of
    // 300 could pay for a super, so the refused punches show that the back motion takes
    // precedence.
    SetHistory({{40, kD}, {38, kDF}, {36, kF}, {34, kD}, {32, kDF}, {8, kF}, {6, kDB}, {4, kB}});
    ASSERT_TRUE(HasDoubleQuarterCircleForward(F().m_pInputState, 1));
    F().m_Status.nGauge = 300;
    for (const bool inAir : {false, true}) {
        F().m_bInAir = inAir ? 1 : 0;
        EXPECT_FALSE(F().CommandPunch());
        EXPECT_EQ(Requested(), -1);
    }
    F().m_bInAir = 0;
    EXPECT_FALSE(F().CommandKick());
    F().m_bInAir = 1;
    // Only in the air does the kick start the spinning kick 1360, and it costs no gauge.
    EXPECT_TRUE(F().CommandKick());
    EXPECT_EQ(Requested(), 1360);
    EXPECT_EQ(F().m_Status.nGauge, 300);
}

// A gauge of 200 pays for exactly two supers at 100 each. At 0 both commands report false.
TEST_F(CommandTest, DoubleQuarterCircleReachesBothSupersForOneStockEach) {
    SetHistory({{30, kD}, {28, kDF}, {26, kF}, {24, kD}, {22, kDF}, {2, kF}});
    F().m_Status.nGauge = 200;
    EXPECT_TRUE(F().CommandPunch());
    EXPECT_EQ(Requested(), 1700);
    EXPECT_EQ(F().m_Status.nGauge, 100);
    EXPECT_TRUE(F().CommandKick());
    EXPECT_EQ(Requested(), 1720);
    EXPECT_EQ(F().m_Status.nGauge, 0);
    EXPECT_FALSE(F().CommandPunch());
    EXPECT_FALSE(F().CommandKick());
}

// ---- Supers ------------------------------------------------------------------------------

class SuperTest : public AlphaTest {};

// Each super needs a gauge of at least 100 and takes 100 from it. SuperPunch also starts in the
// air, while SuperKick does not: for example, a gauge of 150 in the air leaves 50 after the punch
// but stays at 150 for the kick.
TEST_F(SuperTest, GaugeAndAirDecide) {
    using Super = bool (CCharacterALPHA::*)();
    const struct {
        const char* name;
        Super super;
        int32_t gauge;
        bool inAir;
        bool started;
        int32_t gaugeAfter;
        int32_t frame;
    } cases[] = {
        {"SuperPunch at 100", &CCharacterALPHA::SuperPunch, 100, false, true, 0, 1700},
        {"SuperPunch at 99", &CCharacterALPHA::SuperPunch, 99, false, false, 99, -1},
        {"SuperPunch in the air", &CCharacterALPHA::SuperPunch, 150, true, true, 50, 1700},
        {"SuperKick at 150", &CCharacterALPHA::SuperKick, 150, false, true, 50, 1720},
        {"SuperKick at 100", &CCharacterALPHA::SuperKick, 100, false, true, 0, 1720},
        {"SuperKick at 99", &CCharacterALPHA::SuperKick, 99, false, false, 99, -1},
        {"SuperKick in the air", &CCharacterALPHA::SuperKick, 150, true, false, 150, -1},
    };
    for (const auto& c : cases) {
        Enter(0);
        ClearFlags();
        F().m_bCanAct = 1;
        F().m_bInAir = c.inAir ? 1 : 0;
        F().m_Status.nGauge = c.gauge;
        // Empties the fake engine's log so that PlayCount(13) counts only the sound this super
        // plays.
        fake::ClearLog();
        const std::vector<int> before = Flags();
        EXPECT_EQ((F().*c.super)(), c.started) << c.name;
        EXPECT_EQ(F().m_Status.nGauge, c.gaugeAfter) << c.name;
        EXPECT_EQ(Requested(), c.frame) << c.name;
        if (c.started) {
            EXPECT_EQ(F().m_bInvincible, 1) << c.name;
            EXPECT_EQ(F().m_bAttacking, 1) << c.name;
            EXPECT_EQ(F().m_bCanAct, 0) << c.name;
            EXPECT_EQ(PlayCount(13), 1) << c.name;
        } else {
            // A refused super must leave every flag as it was and play no sound.
            EXPECT_EQ(Flags(), before) << c.name;
            EXPECT_EQ(PlayCount(13), 0) << c.name;
        }
    }
}

// With the fighter facing left, the effect gets the same direction and a horizontal scale of 3.
TEST_F(SuperTest, EffectStandsBehindTheFighterAndFacesItsWay) {
    F().m_Status.nGauge = 100;
    Anim().m_nDirection = -1;
    ASSERT_TRUE(F().SuperKick());
    ASSERT_EQ(F().m_Effects.m_List.size(), 1u);
    const CAttackEffect* effect = F().m_Effects.m_List.back();
    EXPECT_FLOAT_EQ(effect->m_fX, 1100.0f);
    EXPECT_FLOAT_EQ(effect->m_fY, 1850.0f);
    EXPECT_EQ(effect->m_pAnimation->m_nDirection, -1);
    EXPECT_FLOAT_EQ(effect->m_pAnimation->m_fScaleX, 3.0f);
}

// ---- Buttons and level-up ----------------------------------------------------------------

class ButtonTest : public AlphaTest {};

// Stick x counts only past 500 toward the facing, so 501 facing right turns the middle punch from
// 1020 into 1120, while -501 counts for nothing. Stick y 501 gives 1140 and 1160. With down-back
// the middle punch falls back to 1020, but the weak kick still takes its down version 1160.
TEST_F(ButtonTest, StickCountsOnlyBeyondFiveHundred) {
    const struct {
        int32_t facing;
        int x;
        int y;
        int32_t middlePunch;
        int32_t weakKick;
    } cases[] = {
        {1, 500, 0, 1020, 1060},   {1, 501, 0, 1120, 1060},    {-1, -500, 0, 1020, 1060},
        {-1, -501, 0, 1120, 1060}, {1, -501, 0, 1020, 1060},   {1, 501, 501, 1140, 1160},
        {1, 0, 500, 1020, 1060},   {1, -501, 501, 1020, 1160},
    };
    for (const auto& c : cases) {
        SetStick(c.x, c.y);
        Anim().m_nDirection = c.facing;
        F().m_bInAir = 0;
        F().m_bCanAct = 1;
        F().PunchMiddle();
        EXPECT_EQ(Requested(), c.middlePunch) << c.x << "," << c.y << " facing " << c.facing;
        // The punch cleared m_bCanAct, so it is set again before the kick.
        F().m_bCanAct = 1;
        F().KickWeak();
        EXPECT_EQ(Requested(), c.weakKick) << c.x << "," << c.y << " facing " << c.facing;
        Enter(0);
    }
}

TEST_F(ButtonTest, OnlyFreeOrInItsChainWindowAndTheAirVersionInTheAir) {
    F().m_bInAir = 1;
    ClearFlags();
    // In the air with every flag cleared, the strong punch requests nothing.
    F().PunchStrong();
    EXPECT_EQ(Requested(), -1);
    F().m_bChainPunchStrong = 1;
    // The chain flag alone lets the air strong punch start as 1440, and starting it clears the
    // flag.
    F().PunchStrong();
    EXPECT_EQ(Requested(), 1440);
    EXPECT_EQ(F().m_bChainPunchStrong, 0);
    F().m_bCanAct = 1;
    F().KickStrong();
    EXPECT_EQ(Requested(), 1500);
}

class LevelUpTest : public AlphaTest {};

// Level-up sound 23 plays once for each level gained, four times here. Attack and defence each end
// at 112.
TEST_F(LevelUpTest, OneGrantRaisesSeveralLevelsAndVitalityIsCapped) {
    // 2500 passes the thresholds of levels 1 to 4 (100, 300, 800, 2000).
    F().m_nExp = 2500;
    F().CheckLevelUp();
    EXPECT_EQ(F().m_nLevel, 5);
    EXPECT_EQ(PlayCount(23), 4);
    EXPECT_EQ(F().m_Status.nAttack, 112);
    EXPECT_EQ(F().m_Status.nDefence, 112);
    EXPECT_EQ(F().m_Status.nGaugeMax, 700);

    // Level 10 is the top: no amount of experience raises it further.
    F().m_nLevel = 10;
    F().m_nExp = 1000000;
    F().CheckLevelUp();
    EXPECT_EQ(F().m_nLevel, 10);

    // The maximum HP stays at 1024 after the level gained, and HP is filled from 1020 up to that
    // maximum.
    F().m_nLevel = 1;
    F().m_nExp = 100;
    F().m_Status.nMaxHp = 1024;
    F().m_Status.nHp = 1020;
    F().CheckLevelUp();
    EXPECT_EQ(F().m_nLevel, 2);
    EXPECT_EQ(F().m_Status.nMaxHp, 1024);
    EXPECT_EQ(F().m_Status.nHp, 1024);
}

}  // namespace
}  // namespace alpha_test
