// HONEKAWA's behaviour from frame 1000 up: the hit-frame order, the records, the follow-ups,
// the supers and the looping specials, driven one stage frame at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fighters/Character.h"
#include "framework/InputManager.h"
#include "honekawa_fixture.h"

namespace honekawa_test {
namespace {

class MovesTest : public HonekawaTest {
protected:
    // Steps whole stage frames until 1722 shows, so 1720's freeze and 1721 are played through.
    void RunUntil1722() {
        while (Frame() != 1722) {
            StageFrame();
        }
    }
    // Enters `frame` and runs one behaviour call.
    void Run(int32_t frame) {
        // Enter followed by one behaviour call with no animation step in between, so the entered
        // frame is still the one showing.
        Enter(frame);
        F().Behave();
    }
};

TEST_F(MovesTest, NothingHappensWhileARequestIsPending) {
    // Requesting 1041 again makes the frame pending. The behaviour call then does nothing, so x
    // stays at the unmoved 1000 and sound 4 is never played.
    Enter(1041);
    Anim().GotoFrame(1041);  // pending again
    F().Behave();
    EXPECT_FLOAT_EQ(F().m_fX, 1000.0f);
    EXPECT_EQ(PlayCount(4), 0);
}

TEST_F(MovesTest, HitBoxFollowsTheFacingAndTruncates) {
    // The box spans 20 to 60 ahead of x and is mirrored for the facing. At x 300, facing -1 gives
    // 240–280 and facing 1 gives 320–360.
    F().m_fX = 300.0f;
    Anim().m_nDirection = -1;
    Run(1001);
    EXPECT_EQ(F().m_Attack.rcAttack.left, 240);
    EXPECT_EQ(F().m_Attack.rcAttack.right, 280);
    EXPECT_EQ(F().m_Attack.rcAttack.top, 2080);
    EXPECT_EQ(F().m_Attack.rcAttack.bottom, 2100);
    Anim().m_nDirection = 1;
    // Clearing m_bAttackSet lets the record be written again, this time with the new facing.
    F().m_bAttackSet = 0;
    F().Behave();
    EXPECT_EQ(F().m_Attack.rcAttack.left, 320);
    EXPECT_EQ(F().m_Attack.rcAttack.right, 360);
}

TEST_F(MovesTest, RecordIsWrittenOncePerFrameEnteredAndTheBoxEveryCall) {
    // With 199 attack the record's damage base is 20; after re-entering with 200 it is 40, so the
    // record reads m_Status.nAttack when it is written.
    F().m_Status.nAttack = 199;
    Run(1001);
    EXPECT_EQ(F().m_Attack.nDamageBase, 20);
    EXPECT_EQ(F().m_Attack.bActive, 1);
    const RECT spark = F().m_Attack.rcSpark;
    F().m_Status.nAttack = 200;
    F().m_fX += 50.0f;
    // A second call in the same frame leaves the record and the spark as they were, but rebuilds
    // the box from the moved x: 1050 + 20.
    F().Behave();
    EXPECT_EQ(F().m_Attack.nDamageBase, 20);           // not written again
    EXPECT_EQ(F().m_Attack.rcAttack.left, 1050 + 20);  // moved
    EXPECT_EQ(F().m_Attack.rcSpark.left, spark.left);  // once
    Run(1001);
    EXPECT_EQ(F().m_Attack.nDamageBase, 40);

    // An air hit frame moves its spark box with the fighter.
    Run(1401);
    const int32_t sparkLeft = F().m_Attack.rcSpark.left;
    F().m_fX += 10.0f;
    F().Behave();
    EXPECT_EQ(F().m_Attack.rcSpark.left, sparkLeft + 10);
}

// Expected record of one hit frame. launchX and knockBack are given for facing 1; the test negates
// them because its fighters face -1.
struct RecordCase {
    int32_t frame;
    int32_t reaction;
    int32_t sound;
    float launchX;
    float launch;
    float knockBack;
    int32_t stun;
    int32_t gauge;
    BYTE chip;
    BYTE super;
};

TEST_F(MovesTest, RecordsOfNormalsSpecialsAndSupers) {
    const RecordCase cases[] = {
        {1042, 2, 10, 15.0f, 3.0f, 3.0f, 10, 10, 0, 0}, {1141, 9, 8, 3.0f, 20.0f, 0.0f, 5, 5, 0, 0},
        {1501, 13, 8, 8.0f, 6.0f, 10.0f, 10, 8, 0, 0},  {1602, 3, 19, 5.0f, 5.0f, 0.0f, 10, 10, 0, 0},
        {1703, 14, 27, 0.0f, 5.0f, 0.0f, 5, 0, 1, 1},   {1739, 13, 9, 0.0f, -5.0f, 0.0f, 2, 0, 1, 1},
        {1743, 3, 19, 2.0f, 25.0f, 0.0f, 2, 0, 1, 1},   {1856, 3, 25, 15.0f, 3.0f, 2.0f, 10, 10, 1, 0},
        {2252, 3, 9, 4.0f, 7.0f, 0.0f, 10, 10, 1, 0},
    };
    for (const RecordCase& c : cases) {
        // A fresh fighter for each case keeps one frame's record from leaking into the next.
        auto fighter = Make(0);
        fighter->m_pAnimation->m_nDirection = -1;
        EnterOn(*fighter, c.frame);
        fighter->Behave();
        const AttackInfo& a = fighter->m_Attack;
        EXPECT_EQ(a.nReaction, c.reaction) << c.frame;
        EXPECT_EQ(a.nSound, c.sound) << c.frame;
        EXPECT_FLOAT_EQ(a.fLaunchSpeedX, -c.launchX) << c.frame;
        EXPECT_FLOAT_EQ(a.fLaunchPower, c.launch) << c.frame;
        EXPECT_FLOAT_EQ(a.fKnockBack, -c.knockBack) << c.frame;
        EXPECT_EQ(a.nStun, c.stun) << c.frame;
        EXPECT_EQ(a.nGauge, c.gauge) << c.frame;
        EXPECT_EQ(a.bChip, c.chip) << c.frame;
        EXPECT_EQ(a.bSuper, c.super) << c.frame;
        EXPECT_EQ(a.nDirection, -1) << c.frame;
    }
}

TEST_F(MovesTest, WindowsOpenOnContactAndSomeAlways) {
    // On entering 1061 the middle kick chain opens without any contact. The other windows need
    // contact, and a guarded hit counts as contact.
    Run(1061);
    EXPECT_EQ(F().m_bChainKickMiddle, 1);
    EXPECT_EQ(F().m_bChainPunchMiddle, 0);
    EXPECT_EQ(F().m_bSuperWindow, 0);
    F().m_bAttackGuarded = 1;
    F().Behave();
    EXPECT_EQ(F().m_bChainPunchMiddle, 1);
    EXPECT_EQ(F().m_bSpecialWindow, 1);
    EXPECT_EQ(F().m_bSuperWindow, 1);
}

TEST_F(MovesTest, TheLaunchersJumpWindowNeedsAHitNotAGuard) {
    ClearFlags();
    // 1141 moves the fighter by 1 before its box is built, so the box starts at 1001 + 10.
    Run(1141);
    EXPECT_FLOAT_EQ(F().m_fX, 1001.0f);
    EXPECT_EQ(F().m_Attack.rcAttack.left, 1011);  // after the move
    F().m_bAttackGuarded = 1;
    F().Behave();
    EXPECT_EQ(F().m_bCanJump, 0);
    F().m_bAttackGuarded = 0;
    F().m_bAttackHit = 1;
    F().Behave();
    EXPECT_EQ(F().m_bCanJump, 1);
}

TEST_F(MovesTest, TheRushsLastStepClosesTheSuperWindowOnContact) {
    // In each strength's frame the super window survives a call without contact and closes on a
    // hit. The hit flag is cleared afterwards for the next case.
    for (const int32_t frame : {1816, 1836, 1856}) {
        ClearFlags();
        Enter(frame);
        F().m_bSuperWindow = 1;
        F().Behave();
        EXPECT_EQ(F().m_bSuperWindow, 1) << frame;  // no contact
        F().m_bAttackHit = 1;
        F().Behave();
        EXPECT_EQ(F().m_bSuperWindow, 0) << frame;
        F().m_bAttackHit = 0;
    }
}

TEST_F(MovesTest, DiveKicksDropAtOnceWithTheirSpeed) {
    // On entry y drops by 1, vertical speed is zeroed and jump power is set to -5. The horizontal
    // speed replaces the earlier 3, and its sign follows the facing, so -1 gives -speed.
    const std::pair<int32_t, float> cases[] = {{1640, 1.0f}, {1650, 5.0f}, {1660, 8.0f}};
    for (const auto& [frame, speed] : cases) {
        F().m_fY = 2000.0f;
        F().m_fVelX = 3.0f;
        F().m_fVelY = 4.0f;
        Anim().m_nDirection = -1;
        Run(frame);
        EXPECT_FLOAT_EQ(F().m_fY, 1999.0f) << frame;
        EXPECT_FLOAT_EQ(F().m_fVelY, 0.0f) << frame;
        EXPECT_FLOAT_EQ(F().m_fJumpPower, -5.0f) << frame;
        EXPECT_FLOAT_EQ(F().m_fVelX, -speed) << frame;
    }
}

// ---- Frames below 1000 with HONEKAWA's values -------------------------------------------------

TEST_F(MovesTest, MovementFramesUseHonekawasValues) {
    // Facing -1 makes walking move x by -2.5 and dashing give -9. Back dash frames 180 to 183 push
    // away from the facing at 8, 7, 6, 5 without changing y.
    Anim().m_nDirection = -1;
    Run(41);
    EXPECT_FLOAT_EQ(F().m_fJumpPower, 9.0f);
    EXPECT_FLOAT_EQ(F().m_fY, 1999.0f);
    Run(61);
    EXPECT_FLOAT_EQ(F().m_fJumpPower, 21.0f);
    const float x = F().m_fX;
    Run(141);
    EXPECT_FLOAT_EQ(F().m_fX, x - 2.5f);
    Run(162);
    EXPECT_FLOAT_EQ(F().m_fVelX, -9.0f);
    const float speeds[] = {8.0f, 7.0f, 6.0f, 5.0f};
    for (int32_t i = 0; i < 4; ++i) {
        const float y = F().m_fY;
        Run(180 + i);
        EXPECT_FLOAT_EQ(F().m_fVelX, speeds[i]) << 180 + i;  // away from the facing
        EXPECT_FLOAT_EQ(F().m_fY, y) << 180 + i;
    }
}

TEST_F(MovesTest, SecondDeathBlinksUntilItsCountAndEndsIn765) {
    Enter(760);
    int frames = 0;
    // The 1000-frame cap stops the loop even if 765 never shows. Each of sounds 15, 16 and 111
    // plays once on the way.
    while (Frame() != 765 && frames < 1000) {
        StageFrame();
        ++frames;
    }
    ASSERT_EQ(Frame(), 765);
    EXPECT_EQ(PlayCount(15), 1);
    EXPECT_EQ(PlayCount(16), 1);
    EXPECT_EQ(PlayCount(111), 1);
    EXPECT_EQ(F().m_bRemove, 0);
    // Reaching 765 does not yet remove the fighter; the next behaviour call in 765 does.
    F().Behave();
    EXPECT_EQ(F().m_bRemove, 1);
}

// ---- Follow-ups ----------------------------------------------------------------------------

TEST_F(MovesTest, BackFollowUpNeedsThePunchAndTheStickBeyond500Away) {
    struct Case {
        int facing;
        int stickX;
        bool push;
        int32_t requested;
    };
    // The stick must go more than 500 away from the facing while the punch is pushed. Exactly 500,
    // a stick toward the facing, or no push each leave no request.
    const Case cases[] = {
        {-1, 500, true, -1},   {-1, 501, true, 1600}, {1, -500, true, -1},
        {1, -501, true, 1600}, {1, 501, true, -1},    {-1, 501, false, -1},
    };
    for (const Case& c : cases) {
        ReleaseAll();
        Enter(1043);
        Anim().m_nDirection = c.facing;
        SetStick(c.stickX, 0);
        if (c.push) {
            Push(kWeakPunchButton);
        }
        // The flag snapshot shows that the follow-up is only a frame request and leaves every flag
        // as it was.
        const std::vector<int> flags = Flags();
        F().Behave();
        EXPECT_EQ(Requested(), c.requested) << c.facing << " " << c.stickX;
        EXPECT_EQ(Flags(), flags);  // a bare request: no flag block
    }
}

TEST_F(MovesTest, ForwardFollowUpsChooseByStrength) {
    struct Case {
        int32_t frame;
        int32_t strength;
        int32_t requested;
    };
    // The rush frames pick the first follow-up by strength: 1 gives 1807, 2 gives 1827, 3 gives
    // 1847, and 4 gives none. First follow-ups lead to the second follow-ups. Stick and push are
    // set once, before all cases.
    const Case cases[] = {
        {1803, 1, 1807}, {1804, 2, 1827}, {1804, 3, 1847}, {1824, 1, 1807},
        {1844, 4, -1},   {1810, 1, 1814}, {1831, 2, 1834}, {1851, 3, 1854},
    };
    SetStick(900, 0);
    Push(kStrongPunchButton);
    for (const Case& c : cases) {
        Enter(c.frame);
        F().m_nStrength = c.strength;
        F().m_bSuperWindow = 1;
        F().Behave();
        EXPECT_EQ(Requested(), c.requested) << c.frame << " " << c.strength;
        EXPECT_EQ(F().m_bSuperWindow, 1);
    }
}

TEST_F(MovesTest, AnEnemyInTheStrongPunchFollowsThePlayersPush) {
    // Fighter 1 is the enemy. It reacts to the player's stick and button, and "away" is judged
    // against the enemy's own facing.
    auto enemy = Make(1);
    enemy->m_pAnimation->m_nDirection = -1;  // facing the player on its left
    EnterOn(*enemy, 1043);
    SetStick(900, 0);  // the player's stick, right: away from the enemy's facing
    enemy->Behave();
    EXPECT_EQ(enemy->m_pAnimation->m_bChanged, 0);  // no punch yet
    Push(kMiddlePunchButton);
    enemy->Behave();
    EXPECT_EQ(enemy->m_pAnimation->m_bChanged, 1);
    EXPECT_EQ(enemy->m_pAnimation->m_nNextFrame, 1600);
}

// ---- Super A -------------------------------------------------------------------------------

TEST_F(MovesTest, SuperAFreezesUntilItsHitAndGoesOnOnContact) {
    // A gauge of 100 lets SuperPunch start. Invincibility is cleared so the test can show that
    // frame 1700 sets it itself.
    F().m_Status.nGauge = 100;
    ASSERT_TRUE(F().SuperPunch());
    F().m_bInvincible = 0;  // the frames set it themselves
    StepFighterAnimation(F());
    ASSERT_EQ(Frame(), 1700);
    EXPECT_EQ(F().m_bFreezeAll, 0);
    F().Behave();
    EXPECT_EQ(F().m_bFreezeAll, 1);  // the first 1700 call
    EXPECT_EQ(F().m_bInvincible, 1);
    StepFighterAnimation(F());
    // Between the first 1700 call and 1703 the freeze holds on every stage frame.
    while (Frame() != 1703) {
        EXPECT_EQ(F().m_bFreezeAll, 1) << Frame();
        StageFrame();
    }
    F().Behave();
    EXPECT_EQ(F().m_bFreezeAll, 0);  // the first 1703 call
    EXPECT_EQ(F().m_Attack.bSuper, 1);
    EXPECT_EQ(Requested(), -1);
    F().m_bAttackHit = 1;
    F().Behave();
    EXPECT_EQ(Requested(), 1707);
    StepFighterAnimation(F());
    int frames = 0;
    // From 1707 until 1715 each call keeps the fighter invincible, and m_bDead is 1 from 1710 on;
    // 1715 clears both. The loop is capped at 500 calls.
    while (Frame() != 1715 && frames < 500) {
        F().Behave();
        EXPECT_EQ(F().m_bInvincible, 1) << Frame();
        EXPECT_EQ(F().m_bDead, Frame() >= 1710 ? 1 : 0) << Frame();
        StepFighterAnimation(F());
        ++frames;
    }
    ASSERT_EQ(Frame(), 1715);
    F().Behave();
    EXPECT_EQ(F().m_bInvincible, 0);
    EXPECT_EQ(F().m_bDead, 0);
}

TEST_F(MovesTest, SuperAWithoutContactEndsInvincibilityIn1705) {
    Enter(1700);
    while (Frame() != 1705) {
        F().Behave();
        EXPECT_EQ(F().m_bInvincible, 1) << Frame();
        StepFighterAnimation(F());
    }
    F().Behave();
    EXPECT_EQ(F().m_bInvincible, 0);
    EXPECT_EQ(F().m_bFreezeAll, 0);
}

TEST_F(MovesTest, SuperARushBoxesKeepTheirFrontEdge80Ahead) {
    // Each call in 1710 to 1714 moves x by 15, and the box's right edge is then rebuilt at the
    // truncated new x plus 80.
    for (const int32_t frame : {1710, 1711, 1712, 1713, 1714}) {
        Enter(frame);
        const float x = F().m_fX;
        F().Behave();
        EXPECT_FLOAT_EQ(F().m_fX, x + 15.0f);
        EXPECT_EQ(F().m_Attack.rcAttack.right, static_cast<int32_t>(F().m_fX) + 80) << frame;
    }
}

// ---- Loops: counted in stage frames, one timer step per call -------------------------------

// Runs super B from 1722 without contact; the passes through 1722 until frame 20 shows.
TEST_F(MovesTest, SuperBWithoutContactRunsEightPassesThenLands) {
    // The first call in 1720 freezes everything; by 1722 the freeze and invincibility are off and
    // the timer stands at 15.
    Enter(1720);
    F().Behave();
    EXPECT_EQ(F().m_bFreezeAll, 1);
    RunUntil1722();
    EXPECT_EQ(F().m_nTimer, 15);
    EXPECT_EQ(F().m_bFreezeAll, 0);
    EXPECT_EQ(F().m_bInvincible, 0);
    int passes = 0;
    int records = 0;
    int frames = 0;
    while (Frame() != 20 && frames < 1000) {
        // A pass is counted when 1722 shows with a countdown of 1, which is b-1 with the default
        // base wait. A record is counted when a call in a freshly entered 1722 sets m_bAttackSet.
        const bool entered1722 = Frame() == 1722 && F().m_bAttackSet == 0;
        if (Frame() == 1722 && F().m_pAnimation->m_nWait == 1) {
            ++passes;
        }
        // Zeroing the speed before every call means the final 8 comes from the last call, the one
        // that leads to 20.
        F().m_fVelX = 0.0f;
        F().Behave();
        if (entered1722 && F().m_bAttackSet == 1) {
            ++records;
        }
        StepFighterAnimation(F());
        ++frames;
    }
    ASSERT_EQ(Frame(), 20);
    // The timer of 15 is stepped once per stage frame of 1725, which lasts two: the sixteenth
    // step, in the eighth pass, makes it negative.
    EXPECT_EQ(passes, 8);
    EXPECT_EQ(records, 8);
    EXPECT_EQ(F().m_nTimer, -1);
    EXPECT_FLOAT_EQ(F().m_fVelX, 8.0f);
    EXPECT_EQ(frames, 8 * 8);
}

TEST_F(MovesTest, SuperBOnContactGoesTo1727) {
    Enter(1722);
    // Contact in 1722 sends super B straight to its continuation at 1727.
    F().m_bAttackHit = 1;
    F().Behave();
    EXPECT_EQ(Requested(), 1727);
}

// One strength of the rising special: first frame, frame whose entry marks a pass, rise frame,
// expected passes, x step per call, rise speed, and lift.
struct RisingCase {
    int32_t first;
    int32_t loopStart;
    int32_t rise;
    int passes;
    float step;
    float speed;
    float lift;
};

TEST_F(MovesTest, RisingSpecialsLoopByTheirTimerThenJump) {
    // 2224 and 2244 last four stage frames: a timer of 5 runs out in the second pass, one of
    // 10 in the third.
    const RisingCase cases[] = {
        {2220, 2221, 2230, 2, 5.0f, 2.0f, 7.0f},
        {2240, 2241, 2250, 3, 8.0f, 3.0f, 9.0f},
    };
    for (const RisingCase& c : cases) {
        // Each strength runs on a fresh fighter so its timer and position start over.
        auto fighter = Make(0);
        EnterOn(*fighter, c.first);
        int passes = 0;
        int frames = 0;
        while (fighter->m_pAnimation->m_nFrame != c.rise && frames < 1000) {
            const CAnimationBase& anim = *fighter->m_pAnimation;
            // A pass is counted on the first stage frame of loopStart, whose countdown is still
            // the full b+1.
            if (anim.m_nFrame == c.loopStart && anim.m_nWait == anim.m_nBaseWait + 1) {
                ++passes;
            }
            const float x = fighter->m_fX;
            fighter->Behave();
            EXPECT_FLOAT_EQ(fighter->m_fX, x + c.step);
            StepFighterAnimation(*fighter);
            ++frames;
        }
        EXPECT_EQ(passes, c.passes) << c.first;
        // A speed of 11 set beforehand shows that the rise replaces the speed instead of adding to
        // it.
        fighter->m_fVelX = 11.0f;
        fighter->Behave();
        EXPECT_FLOAT_EQ(fighter->m_fVelX, c.speed) << c.first;  // assigned, not added
        EXPECT_FLOAT_EQ(fighter->m_fJumpPower, c.lift) << c.first;
        EXPECT_EQ(PlayCount(108), 1) << c.first;
        // Clearing the sound log makes the next case's count of sound 108 start from zero.
        fake::ClearLog();
    }
}

TEST_F(MovesTest, MiddleRisingSpecialJumpsAtOnceOnContact) {
    Enter(2221);
    // Contact in the take-off requests the rise at once. There the speed of -4 is replaced by 2,
    // the middle strength's rise speed.
    F().m_bAttackHit = 1;
    F().Behave();
    EXPECT_EQ(Requested(), 2230);
    StepFighterAnimation(F());
    F().m_fVelX = -4.0f;
    F().Behave();
    EXPECT_FLOAT_EQ(F().m_fVelX, 2.0f);
}

TEST_F(MovesTest, DashSpecialsPassThroughFromTheirSecondFrameToTheirLast) {
    for (const int32_t first : {1900, 1920, 1940}) {
        auto fighter = Make(0);
        EnterOn(*fighter, first);
        while (fighter->m_pAnimation->m_nFrame != 0) {
            const int32_t frame = fighter->m_pAnimation->m_nFrame;
            fighter->Behave();
            // 1940 has six frames, so its last is 1945; the other two end at first+3. m_bDead is 1
            // only on the frames strictly between the first and the last.
            const bool last = frame == first + (first == 1940 ? 5 : 3);
            EXPECT_EQ(fighter->m_bDead, (frame > first && !last) ? 1 : 0) << frame;
            StepFighterAnimation(*fighter);
        }
    }
}

}  // namespace
}  // namespace honekawa_test
