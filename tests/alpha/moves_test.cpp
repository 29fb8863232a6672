// ALPHA's move frames run through its behaviour and the animation step: the stick-chosen
// follow-ups of the forward-down-downforward specials, super B with its turns, the timed
// holds, its own windows and hit records.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "alpha_fixture.h"
#include "fighters/AlphaMoves.h"

namespace alpha_test {
namespace {

// Releases the pad after each test, so a button or stick still held from one test cannot reach the
// next test's Behave.
class FollowUpTest : public AlphaTest {
protected:
    void TearDown() override { ReleaseInput(); }
};

// One row runs a single Behave on a follow-up frame with a pushed punch and stick, then checks
// which frame was asked for and which way the fighter faces.
struct FollowUpCase {
    const char* name;
    int32_t frame;     // the frame shown when the punch is pushed
    int32_t facing;    // the facing then
    int32_t strength;  // m_nStrength of this stage frame
    int button;        // engine button pushed
    // Only stick values past 500 count. The rows with ±500 ask for nothing, while the rows with
    // ±501 do.
    int stickX;        // pad 0
    // -1 means Behave asked for no frame.
    int32_t requested;
    // A follow-up asked for with the stick back turns the fighter, so this is the facing that
    // comes out of Behave.
    int32_t facingAfter;
};

// "Back" means the stick points against the facing, so -501 is back when facing 1 and 501 is back
// when facing -1. The pushed button picks the strength: the strong special (1942) pushed with a
// weak punch still gives B weak (1911). On the specials' frames, back gives A and turns, while
// forward gives B. On A's frames, only back counts: it gives B and turns.
TEST_F(FollowUpTest, PunchAndStickChooseTheFollowUp) {
    const FollowUpCase cases[] = {
        // Test 1 (the specials' hit frame and the frame after it).
        {"weak, back: A weak, turned", 1902, 1, 1, kWeakPunchButton, -501, 1906, -1},
        {"weak, back facing left", 1903, -1, 1, kWeakPunchButton, 501, 1906, 1},
        {"middle, forward: B middle", 1923, 1, 2, kMiddlePunchButton, 501, 1931, 1},
        {"strong special, forward, weak punch: B weak", 1942, 1, 1, kWeakPunchButton, 501, 1911, 1},
        {"weak special, back, strong punch: A strong", 1903, 1, 3, kStrongPunchButton, -501, 1946, -1},
        {"stick at 500 back", 1903, -1, 1, kWeakPunchButton, 500, -1, -1},
        {"stick at -500 back", 1903, 1, 1, kWeakPunchButton, -500, -1, 1},
        {"stick at 500 forward", 1903, 1, 1, kWeakPunchButton, 500, -1, 1},
        {"stick centred", 1943, 1, 3, kStrongPunchButton, 0, -1, 1},
        {"a kick does not ask", 1903, 1, 1, 0, -501, -1, 1},
        // Test 2 (follow-up A's hit frame and the frame after it): only back counts.
        {"A weak, back, strong punch: B strong, turned back", 1907, -1, 3, kStrongPunchButton, 501, 1951, 1},
        {"A middle, back", 1928, 1, 2, kMiddlePunchButton, -501, 1931, -1},
        {"A strong, forward does nothing", 1948, -1, 3, kStrongPunchButton, -501, -1, -1},
        // Frames without a test.
        {"B has no test", 1912, 1, 1, kWeakPunchButton, -501, -1, 1},
        {"1904 has no test", 1904, 1, 1, kWeakPunchButton, -501, -1, 1},
    };
    for (const FollowUpCase& c : cases) {
        // Each case starts from a released pad, so the previous case's push cannot satisfy this
        // one.
        ReleaseInput();
        Anim().m_nDirection = c.facing;
        Enter(c.frame);
        // The strength is written after Enter, so Behave reads the row's value whatever Enter left
        // there.
        F().m_nStrength = c.strength;
        PushWithStick(c.button, c.stickX);
        F().Behave();
        EXPECT_EQ(Requested(), c.requested) << c.name;
        EXPECT_EQ(Anim().m_nDirection, c.facingAfter) << c.name;
    }
}

TEST_F(FollowUpTest, WeakSpecialThenBackTwiceTurnsAndTurnsBack) {
    F().m_nStrength = 1;
    F().m_bCanAct = 1;
    // Forward, down, downforward with the fighter facing right: the special's command, so
    // CommandPunch must start it.
    SetHistory({{5, kStickRight}, {3, kStickDown}, {1, kStickDownRight}});
    ASSERT_TRUE(F().CommandPunch());
    // Shows the frame CommandPunch asked for. Stage frames are then run until the hit frame 1902,
    // where the first test reads the stick.
    StepFighterAnimation(F());
    while (Anim().m_nFrame != 1902) {
        StageFrame();
    }
    // Weak punch with the stick back: follow-up A weak, facing left.
    PushWithStick(kWeakPunchButton, -600);
    F().Behave();
    EXPECT_EQ(Requested(), 1906);
    EXPECT_EQ(Anim().m_nDirection, -1);
    // Shows 1906 before the punch is let go, so the next stage frame's Behave does not see the
    // punch again.
    StepFighterAnimation(F());
    ReleaseInput();
    const float before = F().m_fX;
    StageFrame();
    EXPECT_FLOAT_EQ(F().m_fX, before - 15.0f);  // 1906 runs toward the new facing
    // 1907 is A's frame that runs the second test.
    while (Anim().m_nFrame != 1907) {
        StageFrame();
    }
    // Strong punch with the stick back again (now to the right): follow-up B strong.
    F().m_nStrength = 3;
    // Facing left now, +600 is back. The second back turns the fighter right again.
    PushWithStick(kStrongPunchButton, 600);
    F().Behave();
    EXPECT_EQ(Requested(), 1951);
    EXPECT_EQ(Anim().m_nDirection, 1);
}

// With m_nId 1 the stick is still taken from pad 0. -501 against the default facing is back, so
// the middle punch gives A middle (1926).
TEST_F(FollowUpTest, TheFollowUpReadsPadZeroWhoeverRunsIt) {
    F().m_nId = 1;
    Enter(1903);
    F().m_nStrength = 2;
    PushWithStick(kMiddlePunchButton, -501);
    F().Behave();
    EXPECT_EQ(Requested(), 1926);
}

// ---- Holds -------------------------------------------------------------------------------

class HoldTest : public AlphaTest {};

// Each B start frame runs to its hold frame and counts there for 10, 15 or 20 stage frames, then
// asks for frame 0. The case starting at 1951 must spend exactly 20 Behave calls on 1954.
TEST_F(HoldTest, FollowUpBReturnsToStandingWhenItsTimerRunsOut) {
    const struct {
        int32_t start;
        int32_t hold;
        int stageFrames;  // stage frames spent in the hold's counting frame
    } cases[] = {{1911, 1914, 10}, {1931, 1934, 15}, {1951, 1954, 20}};
    for (const auto& c : cases) {
        Enter(c.start);
        int counted = 0;
        // Caps the loop at 400 Behave calls, so a hold that never ends fails the count instead of
        // hanging the test.
        int guard = 0;
        while (Requested() != 0 && guard++ < 400) {
            // The frame is read before Behave, so the stage frame that asks to leave the hold is
            // still counted as one spent in it.
            const bool counting = Anim().m_nFrame == c.hold;
            F().Behave();
            counted += counting ? 1 : 0;
            // Stops before stepping, so the step after the loop is the one that shows the standing
            // frame 0.
            if (Requested() == 0) {
                break;
            }
            StepFighterAnimation(F());
        }
        EXPECT_EQ(counted, c.stageFrames) << c.start;
        StepFighterAnimation(F());
        EXPECT_EQ(Anim().m_nFrame, 0) << c.start;
    }
}

// ---- Super B -----------------------------------------------------------------------------

class SuperBTest : public AlphaTest {};

// Each turn frame of super B flips the facing once, on its first Behave. Every Behave, including
// later ones on the same frame, moves the fighter by `advance` toward the new facing. The voice
// plays once.
TEST_F(SuperBTest, TurnOnlyOnTheFirstStageFrameOfItsFrame) {
    const struct {
        int32_t frame;
        int32_t voice;
        float advance;
    } cases[] = {{1723, 124, 30.0f}, {1725, 123, 35.0f}, {1727, 107, 40.0f}, {1729, 123, 50.0f}};
    for (const auto& c : cases) {
        F().m_fX = 1000.0f;
        Anim().m_nDirection = 1;
        Enter(c.frame);
        // Clearing the log makes PlayCount see only the two Behave calls below.
        fake::ClearLog();
        F().Behave();
        EXPECT_EQ(Anim().m_nDirection, -1) << c.frame;
        // After turning to face left the fighter moves left: for 1723, 1000 - 30 = 970.
        EXPECT_FLOAT_EQ(F().m_fX, 1000.0f - c.advance) << c.frame;
        F().Behave();  // a later stage frame of the same frame
        EXPECT_EQ(Anim().m_nDirection, -1) << c.frame;
        EXPECT_FLOAT_EQ(F().m_fX, 1000.0f - 2.0f * c.advance) << c.frame;
        EXPECT_EQ(PlayCount(c.voice), 1) << c.frame;
    }
}

// The gauge of 100 lets SuperKick start. Each Behave is followed by a step until frame 0 comes
// back, with a guard of 1000 calls.
TEST_F(SuperBTest, RunsToItsEndFacingRightAfterFourTurnsFreezingOnlyAtTheStart) {
    F().m_Status.nGauge = 100;
    ASSERT_TRUE(F().SuperKick());
    StepFighterAnimation(F());
    std::set<int32_t> frozen;
    std::set<int32_t> dead;
    std::set<int32_t> hits;
    int turns = 0;
    int guard = 0;
    while (Anim().m_nFrame != 0 && guard++ < 1000) {
        const int32_t frame = Anim().m_nFrame;
        const int32_t facing = Anim().m_nDirection;
        F().Behave();
        // Comparing the facing before and after each Behave counts the turns. Four flips starting
        // from 1 end at 1 again, matching the check below.
        turns += (Anim().m_nDirection != facing) ? 1 : 0;
        // The flags are read after that frame's Behave and before the step, so each is filed under
        // the frame that set it.
        if (F().m_bFreezeAll) {
            frozen.insert(frame);
        }
        if (F().m_bDead) {
            dead.insert(frame);
        }
        if (F().m_Attack.bActive) {
            hits.insert(frame);
        }
        StepFighterAnimation(F());
    }
    EXPECT_EQ(Anim().m_nFrame, 0);
    EXPECT_EQ(Anim().m_nDirection, 1);
    EXPECT_EQ(turns, 4);
    EXPECT_EQ(frozen, (std::set<int32_t>{1720, 1721}));
    EXPECT_EQ(dead, (std::set<int32_t>{1720, 1721, 1722, 1723, 1724, 1725, 1726, 1727, 1728, 1729, 1730}));
    EXPECT_EQ(hits, (std::set<int32_t>{1722, 1724, 1726, 1728, 1730}));
    // Once frame 0 is shown, none of the super's flags may remain set.
    EXPECT_EQ(F().m_bDead, 0);
    EXPECT_EQ(F().m_bInvincible, 0);
    EXPECT_EQ(F().m_bFreezeAll, 0);
}

// ---- Windows and records -----------------------------------------------------------------

class MovesTest : public AlphaTest {};

// `flag` points to a BYTE member of CCharacter, so one table can check a different window flag in
// each row.
struct WindowCase {
    int32_t frame;
    bool contact;
    BYTE CCharacter::*flag;
    int expected;
};

TEST_F(MovesTest, AirMiddleAttacksOpenTheirWindowsOnContactOnly) {
    const WindowCase cases[] = {
        {1421, false, &CCharacter::m_bCanAct, 0},          {1421, false, &CCharacter::m_bSuperWindow, 0},
        {1421, true, &CCharacter::m_bCanAct, 0},           {1421, true, &CCharacter::m_bChainPunchStrong, 1},
        {1421, true, &CCharacter::m_bChainKickMiddle, 1},  {1421, true, &CCharacter::m_bChainKickWeak, 0},
        {1421, true, &CCharacter::m_bSuperWindow, 1},      {1481, false, &CCharacter::m_bCanAct, 0},
        {1481, true, &CCharacter::m_bChainKickStrong, 1},  {1481, true, &CCharacter::m_bSpecialWindow, 1},
        {1481, true, &CCharacter::m_bChainPunchMiddle, 0}, {1902, true, &CCharacter::m_bSuperWindow, 1},
        {1902, false, &CCharacter::m_bSuperWindow, 0},     {1952, true, &CCharacter::m_bSuperWindow, 1},
    };
    for (const WindowCase& c : cases) {
        // Cleared each time, so a window opened by the previous case cannot pass for this one's.
        ClearFlags();
        Enter(c.frame);
        // A guarded attack stands in for contact. It is reset after the check so it cannot leak
        // into the next case.
        F().m_bAttackGuarded = c.contact ? 1 : 0;
        F().Behave();
        EXPECT_EQ(F().*c.flag, c.expected) << c.frame << (c.contact ? " contact" : "");
        F().m_bAttackGuarded = 0;
    }
}

// The last frames of the three specials (1904, 1924, 1944) and of the three A follow-ups (1909,
// 1929, 1949) all close the super window and each move x from 1000 to 997. The hit frame 1902 also
// ends invincibility.
TEST_F(MovesTest, SpecialsAndFollowUpsCloseTheSuperWindowInTheirLastFrame) {
    for (const int32_t frame : {1904, 1924, 1944, 1909, 1929, 1949}) {
        F().m_fX = 1000.0f;
        F().m_bSuperWindow = 1;
        Enter(frame);
        F().Behave();
        EXPECT_EQ(F().m_bSuperWindow, 0) << frame;
        EXPECT_FLOAT_EQ(F().m_fX, 997.0f) << frame;
    }
    F().m_bInvincible = 1;
    Enter(1902);
    F().Behave();
    EXPECT_EQ(F().m_bInvincible, 0);
}

TEST_F(MovesTest, EveryHitFrameWritesItsRecord) {
    for (size_t i = 0; i < kAlphaHitFrameCount; ++i) {
        const HitFrameRecord& record = kAlphaHitFrames[i];
        F().m_fX = 1000.0f;
        // Starting from inactive with reaction -1 means a record that was not written cannot
        // match.
        F().m_Attack.bActive = 0;
        F().m_Attack.nReaction = -1;
        Enter(record.frame);
        F().Behave();
        EXPECT_EQ(F().m_Attack.bActive, 1) << record.frame;
        EXPECT_EQ(F().m_Attack.nReaction, record.reaction) << record.frame;
        EXPECT_EQ(F().m_Attack.nStun, record.stun) << record.frame;
    }
}

// Facing left, the knock-back and launch speed come out negative. A knock-back of 0 stays 0, as in
// 1922. 1927 moves 5 before writing its box, so its edges sit 5 below 1922's.
TEST_F(MovesTest, OwnRecordsMirrorWithTheFacing) {
    const struct {
        int32_t frame;
        int32_t reaction;
        float knockBack;  // facing left
        float launchX;
        float launchPower;
        int32_t damageBase;  // attack 100
        RECT box;            // facing left from (1000, 2000), after the frame's own movement
    } cases[] = {
        {1722, 2, -1.0f, -1.0f, 4.0f, 40, {950, 2080, 1200, 2130}},
        {1728, 3, -15.0f, -15.0f, 3.0f, 40, {950, 2080, 1100, 2130}},
        {1730, 3, -15.0f, -15.0f, 3.0f, 40, {950, 2080, 1200, 2130}},
        {1922, 3, 0.0f, -2.0f, 5.0f, 40, {930, 2080, 980, 2130}},
        {1927, 3, -5.0f, -3.0f, 10.0f, 30, {925, 2080, 975, 2130}},  // moved 5 first
        {1952, 3, -10.0f, -10.0f, 3.0f, 40, {930, 2080, 980, 2130}},
    };
    for (const auto& c : cases) {
        F().m_fX = 1000.0f;
        Anim().m_nDirection = -1;
        Enter(c.frame);
        F().Behave();
        const AttackInfo& a = F().m_Attack;
        EXPECT_EQ(a.nReaction, c.reaction) << c.frame;
        EXPECT_FLOAT_EQ(a.fKnockBack, c.knockBack) << c.frame;
        EXPECT_FLOAT_EQ(a.fLaunchSpeedX, c.launchX) << c.frame;
        EXPECT_FLOAT_EQ(a.fLaunchPower, c.launchPower) << c.frame;
        EXPECT_EQ(a.nDamageBase, c.damageBase) << c.frame;
        EXPECT_EQ(a.nDirection, -1) << c.frame;
        EXPECT_EQ(a.rcAttack.left, c.box.left) << c.frame;
        EXPECT_EQ(a.rcAttack.top, c.box.top) << c.frame;
        EXPECT_EQ(a.rcAttack.right, c.box.right) << c.frame;
        EXPECT_EQ(a.rcAttack.bottom, c.box.bottom) << c.frame;
    }
}

TEST_F(MovesTest, WeakPunchBoxAndDamageTruncate) {
    // x 1000.5 would round to 1001. The edges below show the box is built from 1000.
    F().m_fX = 1000.5f;
    F().m_Status.nAttack = 199;
    Anim().m_nDirection = -1;
    Enter(1001);
    F().Behave();
    const RECT& box = F().m_Attack.rcAttack;
    EXPECT_EQ(box.left, 945);
    EXPECT_EQ(box.top, 2075);
    EXPECT_EQ(box.right, 980);
    EXPECT_EQ(box.bottom, 2100);
    EXPECT_EQ(F().m_Attack.nDamageBase, 20);
    // The weak punch frame leaves the fighter able to act.
    EXPECT_EQ(F().m_bCanAct, 1);
}

}  // namespace
}  // namespace alpha_test
