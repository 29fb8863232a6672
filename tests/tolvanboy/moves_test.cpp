// TOLVANBOY's move frames run through its behaviour and the animation step.
#include <gtest/gtest.h>

#include <cstdint>

#include "tolvanboy_fixture.h"

namespace tolvanboy_test {
namespace {

class MovesTest : public TolvanboyTest {};

// Runs one Behave and one animation step per stage frame until the animation returns to frame 0,
// with a cap of 40 so a move that never ends cannot loop forever. The move takes sixteen stage
// frames, bActive counts 1 over all of 1001's stage frames, and PlayCount(1) is started only once.
TEST_F(MovesTest, WeakPunchPlaysOnceAndItsHitFrameIsLiveOncePerVisit) {
    Enter(1000);
    int stageFrames = 0;
    int activeFrames = 0;
    while (Anim().m_nFrame != 0 && stageFrames < 40) {
        const int32_t frame = Anim().m_nFrame;
        F().Behave();
        if (frame == 1001) {
            activeFrames += F().m_Attack.bActive;
            // The stage sees contact and clears the record after the first stage frame.
            F().m_bAttackGuarded = 1;
        }
        StepFighterAnimation(F());
        ++stageFrames;
    }
    EXPECT_EQ(stageFrames, 5 + 6 + 5);
    EXPECT_EQ(activeFrames, 1);
    EXPECT_EQ(PlayCount(1), 1);
}

// GotoFrame leaves a change pending, and Behave does nothing until the step applies it. After the
// step, one Behave advances 2 and plays 1 and 100.
TEST_F(MovesTest, NothingRunsWhileAFrameChangeIsPending) {
    Enter(1020);
    Anim().GotoFrame(1020);
    F().Behave();
    EXPECT_FLOAT_EQ(F().m_fX, 1000.0f);
    EXPECT_EQ(PlayCount(1), 0);
    StepFighterAnimation(F());
    F().Behave();
    EXPECT_FLOAT_EQ(F().m_fX, 1002.0f);
    EXPECT_EQ(PlayCount(1), 1);
    EXPECT_EQ(PlayCount(100), 1);
}

// Two Behave calls per case show that the advance applies on every stage frame: x = 1000 + 2 *
// advance * facing. For example, 1023 facing -1 gives 1000 + 2 * -2 * -1 = 1004, and hit frame
// 1001 does not move.
TEST_F(MovesTest, MovementOnEveryStageFrameMirrorsWithTheFacing) {
    const struct {
        int32_t frame;
        float advance;
    } cases[] = {{1020, 2.0f},  {1023, -2.0f}, {1040, 5.0f},  {1062, -3.0f}, {1101, 1.0f},  {1123, -3.0f},
                 {1141, 1.0f},  {1440, 5.0f},  {1703, 10.0f}, {1720, 13.0f}, {1725, 13.0f}, {1821, 3.0f},
                 {1842, 10.0f}, {2101, 8.0f},  {2110, 4.0f},  {2111, 2.0f},  {1001, 0.0f}};
    for (const auto& c : cases) {
        for (const int32_t facing : {1, -1}) {
            F().m_fX = 1000.0f;
            Anim().m_nDirection = facing;
            Enter(c.frame);
            F().Behave();
            F().Behave();
            EXPECT_FLOAT_EQ(F().m_fX, 1000.0f + 2.0f * c.advance * static_cast<float>(facing))
                << c.frame << " facing " << facing;
        }
    }
}

// flag points at a CCharacter byte member, so a single table can check a different window flag in
// each case.
struct WindowCase {
    int32_t frame;
    bool hit;
    bool guarded;
    BYTE CCharacter::*flag;
    int expected;
};

// Some windows open even on a whiff, others only on a hit. 1121 always opens the strong punch
// chain but opens the weak kick chain only on a hit, and 1141's jump stays shut when guarded.
TEST_F(MovesTest, WindowsOpenAlwaysOnContactOrOnlyOnAHit) {
    const WindowCase cases[] = {
        // A whiffed weak kick, middle kick and forward middle punch open one chain each.
        {1061, false, false, &CCharacter::m_bChainKickMiddle, 1},
        {1061, false, false, &CCharacter::m_bChainPunchMiddle, 0},
        {1061, false, false, &CCharacter::m_bSuperWindow, 0},
        {1061, false, true, &CCharacter::m_bChainPunchMiddle, 1},
        {1081, false, false, &CCharacter::m_bChainKickStrong, 1},
        {1081, false, false, &CCharacter::m_bChainPunchStrong, 0},
        {1121, false, false, &CCharacter::m_bChainPunchStrong, 1},
        {1121, false, false, &CCharacter::m_bChainKickWeak, 0},
        {1121, true, false, &CCharacter::m_bChainKickWeak, 1},
        // The down-forward middle punch opens the jump on a hit only.
        {1141, false, true, &CCharacter::m_bCanJump, 0},
        {1141, true, false, &CCharacter::m_bCanJump, 1},
        {1041, false, true, &CCharacter::m_bSuperWindow, 1},
        {1041, false, false, &CCharacter::m_bSuperWindow, 0},
        {1201, true, false, &CCharacter::m_bChainPunchStrong, 1},
        {2101, false, true, &CCharacter::m_bSuperWindow, 1},
    };
    for (const WindowCase& c : cases) {
        // Otherwise flags left from the previous case would hide a missing write.
        ClearFlags();
        Enter(c.frame);
        F().m_bAttackHit = c.hit ? 1 : 0;
        F().m_bAttackGuarded = c.guarded ? 1 : 0;
        F().Behave();
        EXPECT_EQ(F().*c.flag, c.expected)
            << c.frame << (c.hit ? " hit" : "") << (c.guarded ? " guarded" : "");
        F().m_bAttackHit = 0;
        F().m_bAttackGuarded = 0;
    }
}

// 1723 clears the freeze and makes its hit live on the first Behave. Only a Behave that sees
// m_bAttackHit requests 1724; a guard lets the frame table run on to 1740, which sets
// invincibility and plays 105.
TEST_F(MovesTest, SuperBBranchesToTheComboOnAHitOnly) {
    // Hit: 1723 requests 1724 in the stage frame that sees the hit.
    F().m_bFreezeAll = 1;
    Enter(1723);
    F().Behave();
    EXPECT_EQ(F().m_bFreezeAll, 0);
    EXPECT_EQ(F().m_Attack.bActive, 1);
    EXPECT_EQ(Requested(), -1);
    F().m_bAttackHit = 1;
    F().Behave();
    EXPECT_EQ(Requested(), 1724);

    // Guarded: no branch; the table leads on to 1740.
    Enter(1723);
    F().Behave();
    F().m_bAttackGuarded = 1;
    F().Behave();
    EXPECT_EQ(Requested(), -1);
    StepFighterAnimation(F());
    // Capped at 10 stage frames, so a frame that never ends fails the check instead of hanging.
    for (int i = 0; i < 10 && Anim().m_nFrame == 1723; ++i) {
        StageFrame();
    }
    EXPECT_EQ(Anim().m_nFrame, 1740);
    F().Behave();
    EXPECT_EQ(F().m_bInvincible, 1);
    EXPECT_EQ(PlayCount(105), 1);
}

// The freeze from 1700 lasts through 1703, which moves 10 once, sets invincibility and plays 109.
// 1704 writes the hit with reaction 14 and clears the freeze, and 1705 ends the invincibility.
TEST_F(MovesTest, SuperAFreezesUntilItsHitIsWritten) {
    Enter(1700);
    F().Behave();
    EXPECT_EQ(F().m_bFreezeAll, 1);
    Enter(1703);
    F().m_bInvincible = 0;
    F().Behave();
    EXPECT_FLOAT_EQ(F().m_fX, 1010.0f);
    EXPECT_EQ(F().m_bInvincible, 1);
    EXPECT_EQ(PlayCount(109), 1);
    Enter(1704);
    F().Behave();
    EXPECT_EQ(F().m_bFreezeAll, 0);
    EXPECT_EQ(F().m_Attack.bActive, 1);
    EXPECT_EQ(F().m_Attack.nReaction, 14);
    Enter(1705);
    F().Behave();
    EXPECT_EQ(F().m_bInvincible, 0);
}

// 1921 replaces the preset vertical speed with 0, sets horizontal speed 2 and jump power 10, and
// closes the super window. 1922 requests 1905 only once m_fVelY exceeds m_fJumpPower.
TEST_F(MovesTest, RisingSpecialTakesOffHoldsAndEndsOnceFalling) {
    Enter(1920);
    F().Behave();
    EXPECT_EQ(F().m_bInvincible, 1);
    Enter(1921);
    F().m_bSuperWindow = 1;
    F().m_fVelY = 3.0f;
    F().Behave();
    F().Behave();
    EXPECT_FLOAT_EQ(F().m_fY, 1998.0f);
    EXPECT_FLOAT_EQ(F().m_fVelX, 2.0f);
    EXPECT_FLOAT_EQ(F().m_fJumpPower, 10.0f);
    EXPECT_FLOAT_EQ(F().m_fVelY, 0.0f);
    EXPECT_EQ(F().m_bSuperWindow, 0);

    Enter(1922);
    F().m_fVelY = 10.0f;
    F().Behave();
    EXPECT_EQ(Requested(), -1);  // equal speeds: still rising
    EXPECT_EQ(F().m_Attack.bActive, 1);
    F().m_fVelY = 10.5f;
    F().Behave();
    EXPECT_EQ(Requested(), 1905);
    StepFighterAnimation(F());
    F().Behave();
    EXPECT_EQ(F().m_bInvincible, 0);
}

TEST_F(MovesTest, RushFollowUpsNeedAFreshPush) {
    Enter(2102);
    F().Behave();
    EXPECT_EQ(Requested(), -1);
    Push(4);  // middle punch
    F().Behave();
    EXPECT_EQ(Requested(), 2110);

    // ReleaseAll and Poll between pushes make the next Push a fresh press.
    fake::ReleaseAll();
    fake::Poll();
    Enter(2112);
    Push(4);
    F().Behave();
    EXPECT_EQ(Requested(), -1);  // the middle punch does not lead on from the second part
    fake::ReleaseAll();
    fake::Poll();
    Push(5);  // strong punch
    F().Behave();
    EXPECT_EQ(Requested(), 1040);
}

}  // namespace
}  // namespace tolvanboy_test
