// The shared behaviour of the frames below 1000, driven stage frame by stage frame: the
// behaviour, the stun decay, then the animation step, on TOLVANBOY's frame table.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "test_fighter.h"

namespace fighterbase_test {
namespace {

using Lines = std::vector<std::string>;
using Flag = BYTE CCharacter::*;
using Runs = std::vector<std::pair<int32_t, int>>;  // frame id, stage frames in a row

// What each stage frame's behaviour saw.
struct Seen {
    // Frame id current before Behave, then the alpha, timer and x as Behave left them, taken
    // before the stun decay and animation step.
    int32_t frame;
    DWORD alpha;
    int32_t timer;
    float x;
};

class CommonBehaviourTest : public FighterTest {
protected:
    // Runs stage frames until `done` holds after one (at most `limit` of them).
    std::vector<Seen> RunUntil(const std::function<bool()>& done, int limit = 1000) {
        // Each pass repeats one stage frame in the order Behave, DecayStun, StepFighterAnimation.
        // `done` is tested after the whole stage frame, so the list includes the stage frame in
        // which it first holds. If it never holds, the list has exactly `limit` entries.
        std::vector<Seen> seen;
        for (int i = 0; i < limit; ++i) {
            const int32_t frame = Frame();
            fighter.Behave();
            seen.push_back(Seen{frame, fighter.m_pAnimation->m_dwAlpha, fighter.m_nTimer, fighter.m_fX});
            DecayStun(fighter);
            StepFighterAnimation(fighter);
            if (done()) {
                break;
            }
        }
        return seen;
    }

    // Collapses the records into runs of consecutive equal frame ids with their lengths. For
    // example, 180, 180, 181 gives {180, 2}, {181, 1}. A frame re-entered later starts a new run.
    static Runs RunsOf(const std::vector<Seen>& seen) {
        Runs runs;
        for (const Seen& s : seen) {
            if (runs.empty() || runs.back().first != s.frame) {
                runs.emplace_back(s.frame, 0);
            }
            ++runs.back().second;
        }
        return runs;
    }

    // Counts runs, not stage frames, so the result is how many separate times the frame was
    // entered.
    static int Visits(const Runs& runs, int32_t frame) {
        int visits = 0;
        for (const auto& run : runs) {
            visits += run.first == frame ? 1 : 0;
        }
        return visits;
    }

    // Puts the same value in every kFlagBytes entry, so a later check can tell which flags a block
    // wrote.
    void SetAllFlags(BYTE value) {
        for (Flag flag : CCharacter::kFlagBytes) {
            fighter.*flag = value;
        }
    }
};

// ---- Flag blocks ---------------------------------------------------------------------------

struct BlockCase {
    // The on flags must end at 1 and the off flags at 0. Any flag in neither list must keep its
    // earlier value.
    const char* name;
    void (*apply)(CCharacter&);
    std::vector<Flag> on;
    std::vector<Flag> off;
};

// Each block runs over all zeros and over all ones. The expected value starts as the earlier
// value, then on flags force 1 and off flags force 0, so an untouched flag must match `before`
// both times. The jump-rise block has no off list, so it clears nothing.
TEST_F(CommonBehaviourTest, EachFlagBlockWritesExactlyItsFlags) {
    const std::vector<Flag> neutralOff = {&CCharacter::m_bAirControl, &CCharacter::m_bCanRoll,
                                          &CCharacter::m_bWalking,    &CCharacter::m_bCrouching,
                                          &CCharacter::m_bGuardStand, &CCharacter::m_bGuardCrouch,
                                          &CCharacter::m_bAttacking,  &CCharacter::m_bKnockedDown,
                                          &CCharacter::m_bLying,      &CCharacter::m_bInvincible};
    const std::vector<Flag> neutralOn = {&CCharacter::m_bCanAct,       &CCharacter::m_bCanGuard,
                                         &CCharacter::m_bCanWalk,      &CCharacter::m_bCanDash,
                                         &CCharacter::m_bCanJump,      &CCharacter::m_bNeutral,
                                         &CCharacter::m_bSpecialWindow};
    // The stun-entry block clears everything the neutral block clears, plus every flag the neutral
    // block sets except m_bSpecialWindow, which it sets.
    std::vector<Flag> stunOff = neutralOff;
    for (Flag flag : neutralOn) {
        if (flag != &CCharacter::m_bSpecialWindow) {
            stunOff.push_back(flag);
        }
    }
    const BlockCase cases[] = {
        {"neutral", ApplyNeutralBlock, neutralOn, neutralOff},
        {"stun entry", ApplyStunEntryBlock, {&CCharacter::m_bSpecialWindow}, stunOff},
        {"fall",
         ApplyFallBlock,
         {&CCharacter::m_bCanAct, &CCharacter::m_bCanDash, &CCharacter::m_bCanJump,
          &CCharacter::m_bAirControl, &CCharacter::m_bNeutral, &CCharacter::m_bSpecialWindow},
         {&CCharacter::m_bCanGuard, &CCharacter::m_bCanWalk, &CCharacter::m_bCanRoll, &CCharacter::m_bWalking,
          &CCharacter::m_bCrouching, &CCharacter::m_bGuardStand, &CCharacter::m_bGuardCrouch,
          &CCharacter::m_bAttacking, &CCharacter::m_bKnockedDown, &CCharacter::m_bLying,
          &CCharacter::m_bInvincible}},
        {"jump rise",
         ApplyJumpRiseBlock,
         {&CCharacter::m_bCanAct, &CCharacter::m_bCanDash, &CCharacter::m_bAirControl},
         {}},
    };
    for (const BlockCase& k : cases) {
        for (BYTE before : {BYTE{0}, BYTE{1}}) {
            SCOPED_TRACE(std::string(k.name) + (before ? " over ones" : " over zeros"));
            SetAllFlags(before);
            k.apply(fighter);
            for (Flag flag : CCharacter::kFlagBytes) {
                BYTE expected = before;
                for (Flag on : k.on) {
                    expected = on == flag ? 1 : expected;
                }
                for (Flag off : k.off) {
                    expected = off == flag ? 0 : expected;
                }
                EXPECT_EQ(fighter.*flag, expected);
            }
        }
    }
}

// The neutral block clears hits, last damage and combo damage whatever the stun state. The fall
// block clears them only when not stunned. Neither block touches the maximum combo hits.
TEST_F(CommonBehaviourTest, TheNeutralBlockAlwaysAndTheFallBlockOnlyUnstunnedClearTheComboCounters) {
    struct Case {
        void (*apply)(CCharacter&);
        BYTE stunned;
        bool clears;
    };
    const Case cases[] = {{ApplyNeutralBlock, 0, true},
                          {ApplyNeutralBlock, 1, true},
                          {ApplyFallBlock, 0, true},
                          {ApplyFallBlock, 1, false}};
    for (const Case& k : cases) {
        fighter.m_Status.bStunned = k.stunned;
        fighter.m_nComboHits = 3;
        fighter.m_nLastDamage = 20;
        fighter.m_nComboDamage = 50;
        fighter.m_nMaxComboHits = 7;
        k.apply(fighter);
        EXPECT_EQ(fighter.m_nComboHits, k.clears ? 0 : 3);
        EXPECT_EQ(fighter.m_nLastDamage, k.clears ? 0 : 20);
        EXPECT_EQ(fighter.m_nComboDamage, k.clears ? 0 : 50);
        EXPECT_EQ(fighter.m_nMaxComboHits, 7);
    }
}

TEST_F(CommonBehaviourTest, TheNeutralBlockLeavesTheChainAndSuperWindowsOpen) {
    fighter.m_bChainKickStrong = 1;
    fighter.m_bSuperWindow = 1;
    // Frame 0 runs the neutral block. Neither window flag is in its lists, so both must keep their
    // 1.
    StageFrame();  // frame 0
    EXPECT_EQ(fighter.m_bNeutral, 1);
    EXPECT_EQ(fighter.m_bChainKickStrong, 1);
    EXPECT_EQ(fighter.m_bSuperWindow, 1);
}

// ---- Preamble ------------------------------------------------------------------------------

TEST_F(CommonBehaviourTest, NothingRunsInTheStageFrameOfARequest) {
    // GotoFrame leaves a change pending, so this Behave must do nothing: no movement and no flags.
    fighter.m_fX = 100.0f;
    fighter.m_pAnimation->GotoFrame(140);
    fighter.Behave();
    EXPECT_EQ(fighter.m_fX, 100.0f);
    EXPECT_EQ(fighter.m_bCanAct, 0);

    // Once the animation step applies the change, walk frame 140 moves x by 2.5 per stage frame,
    // from 100 to 102.5.
    StepFighterAnimation(fighter);
    fighter.Behave();
    EXPECT_EQ(fighter.m_fX, 102.5f);

    // The fighter's own frames: handed on only without a pending change.
    fighter.m_pAnimation->GotoFrame(1000);
    fighter.Behave();
    EXPECT_TRUE(fighter.ownFrames.empty());
    StepFighterAnimation(fighter);
    fighter.Behave();
    EXPECT_EQ(fighter.ownFrames, std::vector<int32_t>{1000});
}

// Each id below 1000 is handled by the shared behaviour alone, so ownFrames stays empty whatever
// frame is entered.
TEST_F(CommonBehaviourTest, FramesBelow1000NeverReachTheFightersOwnCases) {
    for (int32_t frame : {0, 3, 20, 100, 120, 200, 220, 240, 500, 540, 800, 842, 999}) {
        Enter(frame);
        fighter.Behave();
    }
    EXPECT_TRUE(fighter.ownFrames.empty());
}

// ---- Single frames -------------------------------------------------------------------------

struct FrameCase {
    const char* what;
    int32_t frame;
    int32_t hp;
    BYTE stunned;
    // The frame current after Behave; equal to `frame` when the behaviour did not move on.
    int32_t requested;  // the frame current after the behaviour; the same id when none
    Flag flag;          // a flag the case sets to `value`, or null
    BYTE value;
};

// Flags are preset to the opposite of `value`, so a case proves its flag was written. A moved
// frame must leave m_bChanged at 1, and an unmoved one at 0. With HP at 0 the frames branch: 0 to
// 700, 80 to 560, 600 and 620 to 720, and 644 to 760.
TEST_F(CommonBehaviourTest, FramesThatBranchOrSetOneFlag) {
    const FrameCase cases[] = {
        {"standing without vitality", 0, 0, 0, 700, nullptr, 0},
        {"fall", 80, 10, 0, 80, &CCharacter::m_bAirControl, 1},
        {"fall without vitality", 80, 0, 0, 560, &CCharacter::m_bAirControl, 1},
        {"roll end", 263, 10, 0, 263, &CCharacter::m_bCanGuard, 1},
        {"down", 600, 10, 0, 600, &CCharacter::m_bLying, 1},
        {"down without vitality", 600, 0, 0, 720, &CCharacter::m_bLying, 1},
        {"down, roll allowed", 601, 10, 0, 601, &CCharacter::m_bCanRoll, 1},
        {"hit while lying", 620, 10, 0, 620, nullptr, 0},
        {"hit while lying without vitality", 620, 0, 0, 720, nullptr, 0},
        {"invincible while lying", 622, 10, 0, 622, &CCharacter::m_bInvincible, 1},
        {"up again", 624, 10, 0, 624, &CCharacter::m_bCanAct, 1},
        {"up again while stunned", 624, 10, 1, 624, &CCharacter::m_bInvincible, 0},
        {"shiver end", 644, 10, 0, 644, nullptr, 0},
        {"shiver end without vitality", 644, 0, 0, 760, nullptr, 0},
        {"dying", 700, 0, 0, 700, &CCharacter::m_bDead, 1},
        {"death", 720, 0, 0, 720, &CCharacter::m_bInvincible, 1},
        {"second death", 760, 0, 0, 760, &CCharacter::m_bDead, 1},
        {"death, last frame", 723, 0, 0, 723, &CCharacter::m_bRemove, 1},
        {"second death, last frame", 765, 0, 0, 765, &CCharacter::m_bRemove, 1},
    };
    for (const FrameCase& k : cases) {
        SCOPED_TRACE(k.what);
        // The last-frame death cases set m_bRemove, so it is cleared before each case.
        fighter.m_bRemove = 0;
        SetAllFlags(k.value ? 0 : 1);
        Enter(k.frame);
        fighter.m_Status.nHp = k.hp;
        fighter.m_Status.bStunned = k.stunned;
        fighter.Behave();
        EXPECT_EQ(Frame(), k.requested);
        EXPECT_EQ(fighter.m_pAnimation->m_bChanged, k.requested != k.frame ? 1 : 0);
        if (k.flag != nullptr) {
            EXPECT_EQ(fighter.*k.flag, k.value);
        }
    }
}

// At 624 while stunned, only m_bInvincible is cleared; attacking stays 1 and can-act stays 0. When
// the table returns to 0, the stun entry moves on to 740, its block clears attacking, and sound 14
// plays.
TEST_F(CommonBehaviourTest, UpAgainWhileStunnedClearsOnlyInvincibleAndThenEntersTheStun) {
    SetAllFlags(0);
    fighter.m_bInvincible = 1;
    fighter.m_bAttacking = 1;
    Enter(624);
    fighter.m_Status.bStunned = 1;
    // Runs every stage frame of 624, however many the frame table gives it.
    while (Frame() == 624) {
        StageFrame();
    }
    EXPECT_EQ(fighter.m_bInvincible, 0);
    EXPECT_EQ(fighter.m_bAttacking, 1);
    EXPECT_EQ(fighter.m_bCanAct, 0);
    ASSERT_EQ(Frame(), 0);
    StageFrame();
    EXPECT_EQ(Frame(), 740);
    EXPECT_EQ(fighter.m_bAttacking, 0);
    EXPECT_EQ(Played(), Lines{"play 14"});
}

struct RiseCase {
    int32_t frame;
    float velY;
    float power;
    int32_t next;
};

TEST_F(CommonBehaviourTest, RisingFramesCompareStrictly) {
    // Frame 42, 43 and 63 move to the fall at 80 only when vertical speed is strictly above the
    // jump power; 562 moves to 580 on the same test. Equal values stay, 8.99 against 9 stays, and
    // 9.01 leaves 43. At 562 a speed of -1 stays.
    const RiseCase cases[] = {
        {42, 9.0f, 9.0f, 42},   {42, 9.32f, 9.0f, 80},   {43, 9.0f, 9.0f, 43},    {43, 8.99f, 9.0f, 43},
        {43, 9.01f, 9.0f, 80},  {62, 21.0f, 21.0f, 62},  {63, 21.0f, 21.0f, 63},  {63, 21.32f, 21.0f, 80},
        {562, 6.0f, 6.0f, 562}, {562, 6.32f, 6.0f, 580}, {562, -1.0f, 6.0f, 562},
    };
    for (const RiseCase& k : cases) {
        SCOPED_TRACE(k.frame);
        Enter(k.frame);
        fighter.m_fVelY = k.velY;
        fighter.m_fJumpPower = k.power;
        fighter.Behave();
        EXPECT_EQ(Frame(), k.next);
    }
}

// Each start frame (40 or 60) runs out first. Its take-off frame then lasts two stage frames,
// holding the jump power at 9 or 21 and the vertical speed at 0, and y ends at 1598 from 1600. The
// following stage frame runs the jump-rise block; can-jump stays 0 because that block never writes
// it.
TEST_F(CommonBehaviourTest, AJumpTakesOffAndRises) {
    struct Case {
        int32_t start;
        float power;
    };
    for (const Case& k : {Case{40, 9.0f}, Case{60, 21.0f}}) {
        SCOPED_TRACE(k.start);
        SetAllFlags(0);
        fighter.m_fY = 1600.0f;
        fighter.m_fVelY = 5.0f;
        Enter(k.start);
        while (Frame() == k.start) {
            StageFrame();
        }
        // Take-off, once per stage frame of the frame (two for TOLVANBOY).
        int takeOffFrames = 0;
        while (Frame() == k.start + 1) {
            StageFrame();
            ++takeOffFrames;
            EXPECT_EQ(fighter.m_fJumpPower, k.power);
            EXPECT_EQ(fighter.m_fVelY, 0.0f);
        }
        EXPECT_EQ(takeOffFrames, 2);
        EXPECT_EQ(fighter.m_fY, 1598.0f);
        EXPECT_EQ(fighter.m_bCanAct, 0);
        StageFrame();  // the rise
        EXPECT_EQ(fighter.m_bCanAct, 1);
        EXPECT_EQ(fighter.m_bCanDash, 1);
        EXPECT_EQ(fighter.m_bAirControl, 1);
        EXPECT_EQ(fighter.m_bCanJump, 0);
    }
}

// Forty stage frames of walking move x by 100 in the facing direction (2.5 each), and m_fVelX
// stays 3. Frame 160 only sets the speed to 7 times the facing. The back dash sets -(8 - step)
// times the facing, so 8, 7, 6 then 5 backwards. It spends four stage frames per frame and leaves
// x where it was.
TEST_F(CommonBehaviourTest, WalkingMovesTheFighterAndDashesOnlySetTheSpeed) {
    for (int32_t facing : {1, -1}) {
        SCOPED_TRACE(facing);
        fighter.m_fX = 300.0f;
        fighter.m_fVelX = 3.0f;
        Enter(140);
        fighter.m_pAnimation->m_nDirection = facing;
        for (int i = 0; i < 40; ++i) {  // two whole walk cycles, 140 to 143
            StageFrame();
        }
        EXPECT_EQ(fighter.m_fX, 300.0f + static_cast<float>(facing) * 100.0f);
        EXPECT_EQ(fighter.m_fVelX, 3.0f);

        Enter(160);
        fighter.Behave();
        EXPECT_EQ(fighter.m_fVelX, static_cast<float>(facing * 7));

        // The back dash slows down frame by frame and ends in the landing.
        Enter(180);
        const std::vector<Seen> seen = RunUntil([&] { return Frame() == 20; });
        EXPECT_EQ(RunsOf(seen), (Runs{{180, 4}, {181, 4}, {182, 4}, {183, 4}}));
        EXPECT_EQ(fighter.m_fVelX, static_cast<float>(-facing * 5));
        for (int32_t frame : {180, 181, 182, 183}) {
            Enter(frame);
            fighter.Behave();
            EXPECT_EQ(fighter.m_fVelX, static_cast<float>(-facing * (8 - (frame - 180))));
        }
        EXPECT_EQ(fighter.m_fX, 300.0f + static_cast<float>(facing) * 100.0f);
    }
}

// ---- Sequences -----------------------------------------------------------------------------

TEST_F(CommonBehaviourTest, TheStunTimeline) {
    // All flags start at 1, so the flags the stun-entry block leaves alone (dead, super window)
    // stay visibly at 1.
    SetAllFlags(1);
    fighter.m_Status.bStunned = 1;
    fighter.m_Status.fStun = 100.0f;
    fighter.m_Status.nIdleFrames = 5;
    fighter.m_fX = 100.7f;
    fighter.m_fY = 1500.9f;

    // Entering the stun takes one stage frame in frame 0.
    StageFrame();
    EXPECT_EQ(Frame(), 740);
    EXPECT_EQ(fighter.m_Status.bStarShown, 1);
    EXPECT_EQ(Played(), Lines{"play 14"});
    EXPECT_EQ(fighter.m_bSpecialWindow, 1);
    for (Flag flag : {&CCharacter::m_bCanAct, &CCharacter::m_bCanGuard, &CCharacter::m_bCanWalk,
                      &CCharacter::m_bCanDash, &CCharacter::m_bCanJump, &CCharacter::m_bNeutral,
                      &CCharacter::m_bAttacking, &CCharacter::m_bInvincible, &CCharacter::m_bLying}) {
        EXPECT_EQ(fighter.*flag, 0);
    }
    EXPECT_EQ(fighter.m_bDead, 1);
    EXPECT_EQ(fighter.m_bSuperWindow, 1);

    // 740 with the star drawn at the truncated position plus its offsets, every stage frame.
    int stunFrames = 0;
    while (Frame() == 740) {
        fake::ClearLog();
        StageFrame();
        ++stunFrames;
        ASSERT_EQ(fake::Sprites().size(), 1u);
        const CObject* star = fighter.m_StunStar.m_pStar;
        EXPECT_EQ(star->m_fX, 100.0f);
        EXPECT_EQ(star->m_fY, 1520.0f);
        if (stunFrames == 1) {
            EXPECT_EQ(star->m_pAnimation->m_nFrame, 24);
        } else if (stunFrames == 12) {
            EXPECT_EQ(star->m_pAnimation->m_nFrame, 25);  // the star animates
        }
    }
    EXPECT_EQ(stunFrames, 151);
    EXPECT_EQ(fighter.m_Status.fStun, 100.0f);  // no decay while stunned
    EXPECT_EQ(fighter.m_Status.nIdleFrames, 5);

    // Back in 0: one stage frame clears the stun, the next applies the neutral block.
    ASSERT_EQ(Frame(), 0);
    fake::ClearLog();
    StageFrame();
    EXPECT_EQ(fighter.m_Status.bStunned, 0);
    EXPECT_EQ(fighter.m_Status.bStarShown, 0);
    EXPECT_EQ(fighter.m_Status.fStun, 0.0f);
    EXPECT_EQ(fighter.m_bCanAct, 0);
    EXPECT_EQ(fighter.m_bNeutral, 0);
    EXPECT_TRUE(fake::Sprites().empty());
    StageFrame();
    EXPECT_EQ(fighter.m_bCanAct, 1);
    EXPECT_EQ(fighter.m_bNeutral, 1);
    EXPECT_EQ(Frame(), 0);
}

TEST_F(CommonBehaviourTest, VitalityIsTestedBeforeTheStun) {
    // With HP 0 and stunned both set, frame 0 goes to 700 (the second record), never to 740. The
    // star is not shown, the special window stays closed, and only sound 11 plays.
    fighter.m_Status.nHp = 0;
    fighter.m_Status.bStunned = 1;
    const std::vector<Seen> seen = RunUntil([&] { return fighter.m_bRemove != 0; });
    EXPECT_EQ(Visits(RunsOf(seen), 740), 0);
    EXPECT_EQ(seen.at(1).frame, 700);
    EXPECT_EQ(fighter.m_Status.bStarShown, 0);
    EXPECT_EQ(fighter.m_bSpecialWindow, 0);
    EXPECT_EQ(Played(), Lines{"play 11"});
}

TEST_F(CommonBehaviourTest, TheFirstDeathIsHalfTransparentOnlyIn721) {
    // The sequence runs 0 for one stage frame, 700 for four, 720, 721 and 722 for six each, then
    // 723. Alpha drops to 0x7f000000 only during 721.
    fighter.m_Status.nHp = 0;
    const std::vector<Seen> seen = RunUntil([&] { return fighter.m_bRemove != 0; });
    EXPECT_EQ(RunsOf(seen), (Runs{{0, 1}, {700, 4}, {720, 6}, {721, 6}, {722, 6}, {723, 1}}));
    for (const Seen& s : seen) {
        EXPECT_EQ(s.alpha, s.frame == 721 ? 0x7f000000u : 0xff000000u) << s.frame;
    }
    EXPECT_EQ(seen.back().timer, 24);  // the table reaches 723 before the timer runs out
    EXPECT_EQ(fighter.m_bDead, 1);
    EXPECT_EQ(fighter.m_bInvincible, 1);
    EXPECT_EQ(Played(), Lines{"play 11"});

    // 723 holds and keeps the fighter marked for removal.
    for (int i = 0; i < 10; ++i) {
        StageFrame();
    }
    EXPECT_EQ(Frame(), 723);
}

TEST_F(CommonBehaviourTest, TheShiverShakesFifteenTimesAndEndsWhereItStarted) {
    // 640 lasts 7 stage frames and 641 lasts 43. Then 642 and 643 alternate fifteen times at 2
    // stage frames each, and 644 lasts 6 before 0. During the whole shiver, x stays between 0 and
    // 4 ahead of 500 in the facing direction. It ends back at 500 with the timer at 0.
    for (int32_t facing : {1, -1}) {
        SCOPED_TRACE(facing);
        fighter.m_fX = 500.0f;
        Enter(640);
        fighter.m_pAnimation->m_nDirection = facing;
        const std::vector<Seen> seen = RunUntil([&] { return Frame() == 0; });

        Runs expected{{640, 7}, {641, 43}};
        for (int i = 0; i < 15; ++i) {
            expected.emplace_back(642, 2);
            expected.emplace_back(643, 2);
        }
        expected.emplace_back(644, 6);
        EXPECT_EQ(RunsOf(seen), expected);
        for (const Seen& s : seen) {
            const float ahead = (s.x - 500.0f) * static_cast<float>(facing);
            EXPECT_GE(ahead, 0.0f);
            EXPECT_LE(ahead, 4.0f);
        }
        EXPECT_EQ(fighter.m_fX, 500.0f);
        EXPECT_EQ(fighter.m_nTimer, 0);
    }
}

TEST_F(CommonBehaviourTest, TheSecondDeathBlinksThreeTimes) {
    // From 644 with HP 0, the run goes 760 for 31 stage frames and 761 for 41, then 762. After
    // that 763 and 764 alternate, so 763 is entered three times, and the last 764 is cut to two
    // stage frames before 765. Alpha is halved only in 763, and sounds 15, 16 and 111 play in that
    // order.
    Enter(644);
    fighter.m_Status.nHp = 0;
    const std::vector<Seen> seen = RunUntil([&] { return fighter.m_bRemove != 0; });
    EXPECT_EQ(RunsOf(seen), (Runs{{644, 1},
                                  {760, 31},
                                  {761, 41},
                                  {762, 4},
                                  {763, 4},
                                  {764, 4},
                                  {763, 4},
                                  {764, 4},
                                  {763, 4},
                                  {764, 2},
                                  {765, 1}}));
    EXPECT_EQ(Visits(RunsOf(seen), 763), 3);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.alpha, s.frame == 763 ? 0x7f000000u : 0xff000000u) << s.frame;
    }
    EXPECT_EQ(Played(), (Lines{"play 15", "play 16", "play 111"}));
    EXPECT_EQ(fighter.m_bDead, 1);
    EXPECT_EQ(fighter.m_bInvincible, 1);
}

TEST_F(CommonBehaviourTest, ALaunchedFighterWithoutVitalityDiesThroughTheDown) {
    // Frame 80 with HP 0 runs the fall block and then moves to 560. The test enters 600 directly
    // rather than playing out the landing.
    fighter.m_Status.nHp = 0;
    Enter(80);
    fighter.Behave();
    EXPECT_EQ(Frame(), 560);
    EXPECT_EQ(fighter.m_bNeutral, 1);  // the fall block ran first
    // The landing (motion pass) sends it to 600, which goes straight to 720.
    Enter(600);
    fighter.Behave();
    EXPECT_EQ(Frame(), 720);
}

}  // namespace
}  // namespace fighterbase_test
