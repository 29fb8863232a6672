// The shared frames below 1000 with each simple class's values: timing of requests, jumps,
// walk and dash, dizziness, shiver, falls and the two deaths.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fighters/roster/SharedFrames.h"
#include "roster_fixture.h"

namespace roster_test {
namespace {

// One row of per-class expectations that most tests below loop over. `make` builds a fresh fighter
// for each case, so no case sees state left by another.
struct ClassCase {
    const char* name;
    std::function<std::unique_ptr<CCharacter>()> make;
    // The m_fJumpPower expected after the small jump's take-off (frame 41); highLift is the same
    // for the high jump (frame 61).
    float smallLift;
    float highLift;
    // Added to m_fX on each stage frame in frame 140. For example, KUROFUKU goes from 1000 to
    // 1001.7 after one moving stage frame.
    float walk;
    // The magnitude of m_fVelX in frame 160; the test multiplies it by the facing, so a fighter
    // facing -1 dashes at -dash.
    float dash;
    int dizzyFrames;  // from the request of 740 to frame 0
    // The sound id that the second death plays once for this class, in addition to the shared ids
    // 15 and 16.
    int deathVoice;
    // True: frame 640 shakes in place for 15 cycles. False: it plays the heavy hit 540 to 542 with
    // no shift.
    bool shiver;
};

// CONTAC is the only row with shiver false. KURIBO and CONTAC otherwise share every value in the
// row.
const ClassCase kClasses[] = {
    {"KUROFUKU", &Enemy<CCharacterKUROFUKU>, 7.0f, 13.0f, 1.7f, 5.0f, 162, 118, true},
    {"NOKONOKO", &Enemy<CCharacterNOKONOKO>, 6.0f, 12.0f, 1.6f, 5.0f, 162, 116, true},
    {"KURIBO", &Enemy<CCharacterKURIBO>, 5.0f, 12.0f, 1.7f, 4.0f, 151, 115, true},
    {"CONTAC", &Enemy<CCharacterCONTAC>, 5.0f, 12.0f, 1.7f, 4.0f, 151, 115, false},
};

TEST_F(RosterTest, ARequestedFrameActsFromTheNextStageFrame) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        auto f = c.make();
        // A walk requested in stage frame S moves nothing in S.
        f->m_pAnimation->GotoFrame(140);
        // The first stage frame only loads the requested frame, so x must still be exactly the
        // 1000 the test starts from.
        StageFrame(*f);
        EXPECT_EQ(f->m_fX, 1000.0f);
        StageFrame(*f);
        // FLOAT_EQ rather than EQ because 1000 + 1.7 is not exact in float.
        EXPECT_FLOAT_EQ(f->m_fX, 1000.0f + c.walk);
        // Neutral is not applied in the stage frame in which 0 is requested.
        SetAllFlags(*f, 0);
        f->m_pAnimation->GotoFrame(0);
        StageFrame(*f);
        // The stage frame that loads frame 0 leaves the fighter unable to act.
        EXPECT_EQ(f->m_bCanAct, 0);
        StageFrame(*f);
        EXPECT_EQ(f->m_bCanAct, 1);
        EXPECT_EQ(f->m_bNeutral, 1);
    }
}

TEST_F(RosterTest, JumpsWalkDashAndBackHopUseTheClassValues) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        for (int32_t facing : {1, -1}) {
            for (bool high : {false, true}) {
                auto f = c.make();
                f->m_pAnimation->m_nDirection = facing;
                // Both jumps are entered at their take-off frame. The two stage frames below must
                // leave the fighter in the next frame, 42 or 62.
                Enter(*f, high ? 61 : 41);
                // The take-off frame lasts two stage frames: lifted twice.
                StageFrame(*f);
                StageFrame(*f);
                EXPECT_EQ(Frame(*f), high ? 62 : 42);
                // Both lifts leave the same y for every class, facing and jump. The lift itself is
                // kept in m_fJumpPower while m_fVelY is still 0.
                EXPECT_FLOAT_EQ(f->m_fY, 1998.0f);
                EXPECT_EQ(f->m_fJumpPower, high ? c.highLift : c.smallLift);
                EXPECT_EQ(f->m_fVelY, 0.0f);
                // 42 / 62 free the fighter for the air; falling (vy above the lift) goes to 80.
                f->m_fVelY = f->m_fJumpPower + 0.5f;
                StageFrame(*f);
                EXPECT_EQ(f->m_bCanAct, 1);
                EXPECT_EQ(f->m_bCanDash, 1);
                EXPECT_EQ(f->m_bAirControl, 1);
                EXPECT_EQ(Frame(*f), 80);
            }
            // The same fighter runs frame 160 and then frame 180, so the y checked after the back
            // hop reflects both stage frames.
            auto f = c.make();
            f->m_pAnimation->m_nDirection = facing;
            Enter(*f, 160);
            StageFrame(*f);
            // Exact equality holds because multiplying by ±1 is exact. KUROFUKU facing -1 expects
            // -5.
            EXPECT_EQ(f->m_fVelX, c.dash * static_cast<float>(facing));
            Enter(*f, 180);
            StageFrame(*f);
            // The back hop speed is 4 against the facing for every class and does not come from
            // the table.
            EXPECT_EQ(f->m_fVelX, -4.0f * static_cast<float>(facing));
            EXPECT_FLOAT_EQ(f->m_fY, 1994.0f);
        }
    }
}

TEST_F(RosterTest, DizzinessLastsItsFramesAndClearsInTwoSteps) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        auto f = c.make();
        // One stage frame first so that the fighter is already in frame 0 when the stun is set.
        // ClearLog then makes PlayCount below count only sounds from the stun entry.
        StageFrame(*f);
        fake::ClearLog();
        // The stun is written straight into the status, without a hit. Frame 0's case must notice
        // it on the next stage frame.
        f->m_Status.bStunned = 1;
        f->m_Status.fStun = 40.0f;
        StageFrame(*f);  // S: frame 0 enters the dizziness
        EXPECT_EQ(Frame(*f), 740);
        EXPECT_EQ(f->m_Status.bStarShown, 1);
        EXPECT_EQ(f->m_bCanAct, 0);
        EXPECT_EQ(f->m_bSpecialWindow, 1);
        // Sound 14 is played exactly once when the dizziness starts.
        EXPECT_EQ(PlayCount(14), 1);
        // RunUntil stops at frame 0 and gives up after 500 stage frames. For example, KURIBO
        // reaches 0 after 151 stage frames and KUROFUKU after 162.
        EXPECT_EQ(RunUntil(*f, 0, 500), c.dizzyFrames);
        // Back in frame 0: the first stage frame clears the stun only ...
        StageFrame(*f);
        EXPECT_EQ(f->m_Status.bStunned, 0);
        EXPECT_EQ(f->m_Status.bStarShown, 0);
        EXPECT_EQ(f->m_Status.fStun, 0.0f);
        EXPECT_EQ(f->m_bCanAct, 0);
        EXPECT_EQ(f->m_bNeutral, 0);
        // ... and neutral comes the next.
        StageFrame(*f);
        EXPECT_EQ(f->m_bCanAct, 1);
        EXPECT_EQ(f->m_bNeutral, 1);
        EXPECT_EQ(Frame(*f), 0);
    }
}

TEST_F(RosterTest, ShiverShakesInPlaceOrGoesStraightToTheHeavyHit) {
    for (const ClassCase& c : kClasses) {
        for (bool defeated : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (defeated ? " defeated" : ""));
            auto f = c.make();
            if (defeated) {
                // With no vitality the shiver is expected to end in frame 760 instead of frame 0.
                f->m_Status.nHp = 0;
            }
            f->m_pAnimation->GotoFrame(640);
            StageFrame(*f);
            float maxShift = 0.0f;
            int n = 0;
            int cycles = 0;
            // Stops on either end frame. The cap of 500 keeps a broken sequence from looping
            // forever.
            while (Frame(*f) != 0 && Frame(*f) != 760 && n < 500) {
                // Counts each pass through frame 643 once, on the stage frame where its wait is
                // down to 1.
                if (Frame(*f) == 643 && f->m_pAnimation->m_nWait == 1) {
                    ++cycles;
                }
                StageFrame(*f);
                // Records the largest horizontal offset from the starting x seen at any point of
                // the shiver.
                maxShift = std::max(maxShift, std::abs(f->m_fX - 1000.0f));
                ++n;
            }
            // Whatever the path, the fighter must end back at its starting x.
            EXPECT_EQ(f->m_fX, 1000.0f);
            if (c.shiver) {
                EXPECT_EQ(cycles, 15);
                EXPECT_EQ(maxShift, 4.0f);
                EXPECT_EQ(Frame(*f), defeated ? 760 : 0);
                // 7 + 43 + 15 cycles of 4, then 644: six stage frames, or one that asks for 760
                EXPECT_EQ(n, 7 + 43 + 60 + (defeated ? 1 : 6));
            } else {
                EXPECT_EQ(cycles, 0);
                EXPECT_EQ(maxShift, 0.0f);
                EXPECT_EQ(Frame(*f), 0);  // 640, then the heavy hit 540 to 542
                // 7 stage frames in 640, then 7 + 23 + 6 through the heavy hit, 43 in all.
                EXPECT_EQ(n, 7 + 7 + 23 + 6);
            }
        }
    }
}

TEST_F(RosterTest, ContacShowsTheHeavyHitAfterItsShiverFrame) {
    auto f = MakeFighter<CCharacterCONTAC>();
    f->m_pAnimation->GotoFrame(640);
    // An arbitrary timer value. Checking it afterwards shows that neither the shiver frame nor the
    // heavy hit writes m_nTimer.
    f->m_nTimer = 77;
    StageFrame(*f);
    // The stage frame above loaded 640. The fighter must then stay in 640 for 7 more stage frames
    // before 540 appears.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(Frame(*f), 640);
        StageFrame(*f);
    }
    EXPECT_EQ(Frame(*f), 540);
    EXPECT_EQ(f->m_nTimer, 77);
}

TEST_F(RosterTest, FirstDeathFadesOnceAndRemoves) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        auto f = c.make();
        fake::ClearLog();
        f->m_Status.nHp = 0;
        StageFrame(*f);  // frame 0 with no vitality: 700
        EXPECT_EQ(Frame(*f), 700);
        // The stage frame that loads 700 marks the fighter dead and invincible.
        StageFrame(*f);
        EXPECT_EQ(f->m_bDead, 1);
        EXPECT_EQ(f->m_bInvincible, 1);
        // After reaching 723 the sound 11 must have played once and the alpha must have its final
        // value. Removal must still be pending.
        RunUntil(*f, 723);
        EXPECT_EQ(PlayCount(11), 1);
        EXPECT_EQ(f->m_pAnimation->m_dwAlpha, 0xff000000u);
        EXPECT_EQ(f->m_bRemove, 0);
        // Removal comes exactly one stage frame after 723 is reached.
        StageFrame(*f);
        EXPECT_EQ(f->m_bRemove, 1);
    }
}

TEST_F(RosterTest, SecondDeathBlinksTenCountsAndRemovesAt766) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        auto f = c.make();
        fake::ClearLog();
        f->m_pAnimation->GotoFrame(760);
        StageFrame(*f);
        // A blink is counted each time the alpha differs from the value seen on the previous stage
        // frame.
        int blinks = 0;
        int frames765 = 0;
        DWORD lastAlpha = f->m_pAnimation->m_dwAlpha;
        while (Frame(*f) != 766) {
            if (Frame(*f) == 765) {
                ++frames765;
            }
            StageFrame(*f);
            if (f->m_pAnimation->m_dwAlpha != lastAlpha) {
                lastAlpha = f->m_pAnimation->m_dwAlpha;
                ++blinks;
            }
            // ASSERT ends the case once blinks reach 20, so too many alpha changes stop it there.
            ASSERT_LT(blinks, 20);
        }
        // KURIBO and the other classes must also not be removed yet on arriving at 766; removal
        // needs one more stage frame.
        EXPECT_EQ(frames765, 10);  // the count of 10 runs out in 765
        EXPECT_EQ(f->m_bDead, 1);
        EXPECT_EQ(f->m_bRemove, 0);
        EXPECT_EQ(PlayCount(15), 1);
        EXPECT_EQ(PlayCount(16), 1);
        EXPECT_EQ(PlayCount(c.deathVoice), 1);
        StageFrame(*f);
        EXPECT_EQ(f->m_bRemove, 1);
    }
}

TEST_F(RosterTest, FallingWithoutVitalityIsLaunched) {
    auto f = MakeFighter<CCharacterKURIBO>();
    f->m_nComboHits = 4;
    f->m_Status.nHp = 0;
    Enter(*f, 80);
    // Behave is called directly, with no stage frame, so the frame change to 560 comes from the
    // behaviour case alone. The combo count of 4 is cleared with it.
    f->Behave();
    EXPECT_EQ(f->m_bAirControl, 1);
    EXPECT_EQ(f->m_nComboHits, 0);
    EXPECT_EQ(Frame(*f), 560);
}

TEST_F(RosterTest, DownAndLyingFrames) {
    auto f = MakeFighter<CCharacterKUROFUKU>();
    Enter(*f, 600);
    f->Behave();
    // 600 sets lying, 601 allows rolling and 622 makes the fighter invincible. Each step enters
    // its frame and calls Behave once.
    EXPECT_EQ(f->m_bLying, 1);
    Enter(*f, 601);
    f->Behave();
    EXPECT_EQ(f->m_bCanRoll, 1);
    Enter(*f, 622);
    f->Behave();
    EXPECT_EQ(f->m_bInvincible, 1);
    f->m_Status.bStunned = 1;
    f->m_nComboHits = 3;
    Enter(*f, 624);
    f->Behave();
    // 624 clears invincibility in any case, but returns to neutral and clears the combo only when
    // not stunned.
    EXPECT_EQ(f->m_bInvincible, 0);
    EXPECT_EQ(f->m_nComboHits, 3);  // still stunned: no neutral
    f->m_Status.bStunned = 0;
    // Still in 624, now unstunned: the same frame's case gives neutral and resets the combo.
    f->Behave();
    EXPECT_EQ(f->m_bNeutral, 1);
    EXPECT_EQ(f->m_nComboHits, 0);
    f->m_Status.nHp = 0;
    // In 620 without vitality the fighter is sent to 720 instead.
    Enter(*f, 620);
    f->Behave();
    EXPECT_EQ(Frame(*f), 720);
}

TEST_F(RosterTest, TheStarIsDrawnOverTheDizzyFighter) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CCharacter>()> make;
        int32_t starY;
        // KUROFUKU shows the star in 741 to 743 but not 740. KURIBO and CONTAC show it only in
        // 740.
        std::vector<int32_t> frames;  // frames in which the star shows (star classes lack 741-743)
    };
    const Case cases[] = {
        {"KUROFUKU", &Enemy<CCharacterKUROFUKU>, 30, {741, 742, 743}},
        {"KURIBO", &Enemy<CCharacterKURIBO>, 30, {740}},
        {"CONTAC", &Enemy<CCharacterCONTAC>, 50, {740}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = c.make();
        // Fractional coordinates test truncation: 100.7 must give 100, and -20.5 must give -20,
        // toward zero rather than down to -21.
        f->m_fX = 100.7f;
        f->m_fY = -20.5f;
        for (int32_t frame : {740, 741, 742, 743}) {
            Enter(*f, frame);
            fake::ClearLog();
            f->Behave();
            const bool shows = std::find(c.frames.begin(), c.frames.end(), frame) != c.frames.end();
            EXPECT_EQ(fake::Sprites().size(), shows ? 1u : 0u) << "frame " << frame;
            if (shows) {
                EXPECT_EQ(f->m_StunStar.m_pStar->m_fX, 100.0f);
                // The star's y is the truncated fighter y plus the class's star offset, for
                // example -20 + 50 = 30 for CONTAC.
                EXPECT_EQ(f->m_StunStar.m_pStar->m_fY, static_cast<float>(-20 + c.starY));
            }
        }
    }
}

// The values kept here for the two full classes' behaviours.
TEST_F(RosterTest, NangiefActsInTheStageFrameOfARequest) {
    auto f = MakeFighter<CCharacterNANGIEF>();
    fake::ClearLog();
    f->m_pAnimation->GotoFrame(140);
    // The shared values act in the same call that requests the frame: x moves by 1.5 at once,
    // unlike the simple classes, which wait one stage frame.
    EXPECT_TRUE(BehaveSharedFrames(*f, kNangiefSharedValues));
    EXPECT_FLOAT_EQ(f->m_fX, 1001.5f);  // moved already
    EXPECT_EQ(PlayCount(18), 0);        // the sound waits for the frame to load
    StepFighterAnimation(*f);
    BehaveSharedFrames(*f, kNangiefSharedValues);
    // The second call adds another 1.5, giving 1003, and only now, with the frame loaded, is sound
    // 18 played.
    EXPECT_FLOAT_EQ(f->m_fX, 1003.0f);
    EXPECT_EQ(PlayCount(18), 1);

    // Back hop: -4f and 4 up on every stage frame; second death ends at 765 with the voice in 760.
    Enter(*f, 180);
    BehaveSharedFrames(*f, kNangiefSharedValues);
    EXPECT_EQ(f->m_fVelX, -4.0f);
    EXPECT_EQ(f->m_fY, 1996.0f);
    Enter(*f, 760);
    fake::ClearLog();
    BehaveSharedFrames(*f, kNangiefSharedValues);
    EXPECT_EQ(PlayCount(15), 1);
    // 112 plays the role for NANGIEF that deathVoice plays in kClasses.
    EXPECT_EQ(PlayCount(112), 1);
    Enter(*f, 765);
    // NANGIEF is removed in the very call made in 765. The simple classes are removed one stage
    // frame after reaching 766.
    BehaveSharedFrames(*f, kNangiefSharedValues);
    EXPECT_EQ(f->m_bRemove, 1);
}

TEST_F(RosterTest, HonekawaBackDashAndSecondDeath) {
    auto f = MakeFighter<CCharacterHONEKAWA>();
    f->m_pAnimation->m_nDirection = -1;
    for (int32_t frame : {180, 181, 182, 183}) {
        Enter(*f, frame);
        BehaveSharedFrames(*f, kHonekawaSharedValues);
        // The speed falls by 1 per frame, 8 in 180 down to 5 in 183. It stays positive for a
        // fighter facing -1, so the back dash moves along +x, and y is never lifted.
        EXPECT_EQ(f->m_fVelX, static_cast<float>(8 - (frame - 180))) << "frame " << frame;
        EXPECT_EQ(f->m_fY, 2000.0f);
    }
    Enter(*f, 762);
    BehaveSharedFrames(*f, kHonekawaSharedValues);
    // Frame 762 starts a count of 10 in m_nTimer.
    EXPECT_EQ(f->m_nTimer, 10);
    Enter(*f, 763);
    BehaveSharedFrames(*f, kHonekawaSharedValues);
    EXPECT_EQ(f->m_pAnimation->m_dwAlpha, 0x7f000000u);
    // With the timer forced to 1, one call in 764 runs the count out: it sets the alpha and
    // requests 765. StepFighterAnimation then loads 765, and the next call removes the fighter.
    f->m_nTimer = 1;
    Enter(*f, 764);
    BehaveSharedFrames(*f, kHonekawaSharedValues);
    EXPECT_EQ(f->m_pAnimation->m_dwAlpha, 0xff000000u);
    EXPECT_EQ(Frame(*f), 765);
    StepFighterAnimation(*f);
    BehaveSharedFrames(*f, kHonekawaSharedValues);
    EXPECT_EQ(f->m_bRemove, 1);
}

// Everything a behaviour case could write.
struct Snapshot {
    // Captures every field a behaviour case could write, so one comparison can show that a call
    // left the fighter untouched.
    std::vector<int> flags;
    float x, y, vx, vy, lift;
    int32_t timer, frame, combo;
    DWORD alpha;
    BYTE changed, remove;
    CharacterStatus status;
    AttackInfo attack;

    explicit Snapshot(const CCharacter& f)
        : flags(Flags(f)),
          x(f.m_fX),
          y(f.m_fY),
          vx(f.m_fVelX),
          vy(f.m_fVelY),
          lift(f.m_fJumpPower),
          timer(f.m_nTimer),
          frame(f.m_pAnimation->m_nFrame),
          combo(f.m_nComboHits),
          alpha(f.m_pAnimation->m_dwAlpha),
          changed(f.m_pAnimation->m_bChanged),
          remove(f.m_bRemove),
          status(f.m_Status),
          attack(f.m_Attack) {}

    // Of the status and attack structs only the listed members are compared: vitality, the stun
    // and star bytes, the attack's active byte and its box's left edge.
    void ExpectSame(const Snapshot& o) const {
        EXPECT_EQ(flags, o.flags);
        EXPECT_EQ(x, o.x);
        EXPECT_EQ(y, o.y);
        EXPECT_EQ(vx, o.vx);
        EXPECT_EQ(vy, o.vy);
        EXPECT_EQ(lift, o.lift);
        EXPECT_EQ(timer, o.timer);
        EXPECT_EQ(frame, o.frame);
        EXPECT_EQ(combo, o.combo);
        EXPECT_EQ(alpha, o.alpha);
        EXPECT_EQ(changed, o.changed);
        EXPECT_EQ(remove, o.remove);
        EXPECT_EQ(status.nHp, o.status.nHp);
        EXPECT_EQ(status.bStunned, o.status.bStunned);
        EXPECT_EQ(status.bStarShown, o.status.bStarShown);
        EXPECT_EQ(attack.bActive, o.attack.bActive);
        EXPECT_EQ(attack.rcAttack.left, o.attack.rcAttack.left);
    }
};

TEST_F(RosterTest, FramesWithoutACaseChangeNothing) {
    // Frames whose behaviour cases must not act for any simple class.
    const std::vector<int32_t> common = {1,   2,   20,  21,  40,  60,  100, 120, 181, 200, 220, 240, 260, 261,
                                         262, 500, 520, 521, 522, 540, 541, 542, 560, 561, 580, 581, 582, 602,
                                         603, 621, 623, 641, 763, 800, 820, 821, 822, 840, 841, 842};
    for (const ClassCase& c : kClasses) {
        std::vector<int32_t> ids = common;
        if (!c.shiver) {
            // For CONTAC, the class without shiver, the shiver frames 640 to 644 must also do
            // nothing in Behave; its heavy hit comes from the animation instead.
            ids.insert(ids.end(), {640, 642, 643, 644});
        }
        for (int32_t id : ids) {
            SCOPED_TRACE(testing::Message() << c.name << " frame " << id);
            auto f = c.make();
            // One stage frame first, to reach neutral. The fields below are then set so that any
            // case testing vitality, stun, falling, the timer or the combo would write something
            // visible.
            StageFrame(*f);
            f->m_Status.nHp = 0;  // the cases that test vitality would act
            f->m_Status.bStunned = 1;
            f->m_fVelY = 50.0f;  // and those that test falling
            f->m_nTimer = 1;
            f->m_nComboHits = 3;
            Enter(*f, id);
            const Snapshot before(*f);
            f->Behave();
            // Any write at all, even one that restores the same value, is invisible here; only
            // changed values fail the case.
            before.ExpectSame(Snapshot(*f));
        }
    }
}

TEST_F(RosterTest, ThePortraitLoopsTheStandFrames) {
    auto f = MakeFighter<CCharacterNOKONOKO>();
    std::vector<int32_t> frames;
    // Two full loops of 23 + 16 + 13 = 52 steps, 104 in all, drive only the portrait animation.
    for (int i = 0; i < 2 * (23 + 16 + 13); ++i) {
        f->m_pAnimation2->Update();
        frames.push_back(f->m_pAnimation2->m_nFrame);
    }
    std::vector<int32_t> want;
    for (int loop = 0; loop < 2; ++loop) {
        want.insert(want.end(), 23, 0);  // the first step loads frame 0, for 23 steps
        want.insert(want.end(), 16, 1);
        want.insert(want.end(), 13, 2);
    }
    EXPECT_EQ(frames, want);
}

}  // namespace
}  // namespace roster_test
