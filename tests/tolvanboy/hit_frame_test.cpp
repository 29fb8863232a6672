// The hit-frame routine: boxes from the fighter's position and facing, the terms written once
// per frame entered, and TOLVANBOY's own records.
#include <gtest/gtest.h>

#include <cstdint>

#include "fighters/HitFrame.h"
#include "fighters/TolvanboyMoves.h"
#include "tolvanboy_fixture.h"

namespace tolvanboy_test {
namespace {

// One HitBoxAt input: the fighter's position, its facing as 1 or -1, the record's box terms and
// the box the call must return.
struct BoxCase {
    float x;
    float y;
    int32_t facing;
    HitBoxTerms terms;
    RECT expected;
};

// Facing 1, the left edge is x plus the first term; facing -1, the right edge is x minus it. The
// second term is the width, the third is added to y for the top and the fourth is the height. Sums
// truncate toward zero, so -30.5 facing 1 gives left -10 rather than the -11 that flooring would
// give.
TEST(HitBoxAt, FollowsFacingAndTruncatesTowardZero) {
    const HitBoxTerms punch{20, 35, 75, 25};
    const BoxCase cases[] = {
        {1000.0f, 2000.0f, 1, punch, {1020, 2075, 1055, 2100}},
        {1000.0f, 2000.0f, -1, punch, {945, 2075, 980, 2100}},
        {1000.5f, 2000.5f, 1, punch, {1020, 2075, 1055, 2100}},
        {1000.5f, 2000.5f, -1, punch, {945, 2075, 980, 2100}},
        // Negative sums truncate toward zero, not downward.
        {-10.5f, 2000.0f, -1, {0, 80, 0, 30}, {-90, 2000, -10, 2030}},
        {-30.5f, -80.5f, 1, punch, {-10, -5, 25, 20}},
        // A negative front puts the box behind the centre line.
        {1000.0f, 2000.0f, 1, {-80, 80, 100, 30}, {920, 2100, 1000, 2130}},
        {1000.0f, 2000.0f, -1, {-80, 80, 100, 30}, {1000, 2100, 1080, 2130}},
    };
    for (const BoxCase& c : cases) {
        const RECT box = HitBoxAt(c.x, c.y, c.facing, c.terms);
        EXPECT_EQ(box.left, c.expected.left) << "x " << c.x << " facing " << c.facing;
        EXPECT_EQ(box.top, c.expected.top) << "x " << c.x << " facing " << c.facing;
        EXPECT_EQ(box.right, c.expected.right) << "x " << c.x << " facing " << c.facing;
        EXPECT_EQ(box.bottom, c.expected.bottom) << "x " << c.x << " facing " << c.facing;
    }
}

// Test record for frame 1001. It has the weak punch's box terms and spark terms 30,100,30,100,
// which put the spark box at left 1030, right 1130 and top 2030. The spark is not refreshed each
// frame, and the remaining values are the ones the next test reads back.
constexpr HitFrameRecord kRecord{
    1001, {20, 35, 75, 25}, {30, 100, 30, 100}, false, 1, 2, 7, 10, 20, 10, 1, 1, 4, 3, 4, 5, 2};

class ApplyHitFrameTest : public TolvanboyTest {};

// The first call writes every field and sets m_bAttackSet. While that flag stays set, later calls
// only recompute rcAttack from the current position and facing.
TEST_F(ApplyHitFrameTest, BoxEveryStageFrameRestOncePerFrameEntered) {
    ApplyHitFrame(F(), kRecord);
    const AttackInfo& a = F().m_Attack;
    EXPECT_EQ(a.bActive, 1);
    EXPECT_EQ(F().m_bAttackSet, 1);
    EXPECT_EQ(a.rcAttack.left, 1020);
    EXPECT_EQ(a.rcSpark.left, 1030);
    EXPECT_EQ(a.rcSpark.right, 1130);
    EXPECT_EQ(a.rcSpark.top, 2030);
    EXPECT_EQ(a.nReaction, 1);
    EXPECT_EQ(a.nGuardRule, 2);
    EXPECT_EQ(a.nSound, 7);
    EXPECT_EQ(a.nSpark, 10);
    EXPECT_EQ(a.nDirection, 1);
    EXPECT_EQ(a.nDamageBase, 20);
    EXPECT_EQ(a.nDamageScaled, 10);
    EXPECT_EQ(a.nDamageBonus, 1);
    EXPECT_EQ(a.bChip, 1);
    EXPECT_EQ(a.nStun, 4);
    EXPECT_EQ(a.nGauge, 3);
    EXPECT_FLOAT_EQ(a.fKnockBack, 4.0f);
    EXPECT_FLOAT_EQ(a.fLaunchSpeedX, 5.0f);
    EXPECT_FLOAT_EQ(a.fLaunchPower, 2.0f);

    // Later stage frames of the same visit: the box moves with the fighter; the stage's
    // clearing of bActive after contact and everything else stay as they are.
    F().m_Attack.bActive = 0;
    // Sentinel: a later call that rewrote the whole record would replace it, and the check below
    // would fail.
    F().m_Attack.nReaction = 99;
    F().m_fX = 1010.0f;
    F().m_pAnimation->m_nDirection = -1;
    ApplyHitFrame(F(), kRecord);
    // Facing -1 from x 1010: the right edge is 1010 - 20 = 990 and the left edge is 990 - 35 =
    // 955.
    EXPECT_EQ(a.rcAttack.left, 955);
    EXPECT_EQ(a.rcAttack.right, 990);
    EXPECT_EQ(a.bActive, 0);
    EXPECT_EQ(a.nReaction, 99);
    EXPECT_EQ(a.rcSpark.left, 1030);
    EXPECT_EQ(a.nDirection, 1);
    EXPECT_FLOAT_EQ(a.fKnockBack, 4.0f);

    // A new visit (the animation step cleared m_bAttackSet) writes the record again.
    F().m_bAttackSet = 0;
    // The rewrite takes the new facing. The spark box mirrors to 1010 - 30 - 100 = 880, and
    // knockback and launch speed turn negative.
    ApplyHitFrame(F(), kRecord);
    EXPECT_EQ(a.bActive, 1);
    EXPECT_EQ(a.nReaction, 1);
    EXPECT_EQ(a.nDirection, -1);
    EXPECT_EQ(a.rcSpark.left, 880);
    EXPECT_FLOAT_EQ(a.fKnockBack, -4.0f);
    EXPECT_FLOAT_EQ(a.fLaunchSpeedX, -5.0f);
}

// With sparkEveryFrame set, later calls also recompute the spark box and nDirection. The spark id,
// reaction and knockback keep their first values, so knockback stays 4 although the facing is now
// -1.
TEST_F(ApplyHitFrameTest, RefreshedSparkTermsFollowEveryStageFrame) {
    HitFrameRecord record = kRecord;
    record.sparkEveryFrame = true;
    ApplyHitFrame(F(), record);
    F().m_Attack.nReaction = 99;
    F().m_fX = 1010.0f;
    F().m_pAnimation->m_nDirection = -1;
    ApplyHitFrame(F(), record);
    const AttackInfo& a = F().m_Attack;
    EXPECT_EQ(a.rcSpark.left, 880);
    EXPECT_EQ(a.rcSpark.right, 980);
    EXPECT_EQ(a.nDirection, -1);
    EXPECT_EQ(a.nSpark, 10);
    EXPECT_EQ(a.nReaction, 99);
    EXPECT_FLOAT_EQ(a.fKnockBack, 4.0f);
}

// Base damage is the record's 20 times the whole hundreds of nAttack. 190 gives 1 * 20 = 20, where
// multiplying first would give 38, and anything below 100 gives 0.
TEST_F(ApplyHitFrameTest, DamageBaseTruncatesAttackBeforeMultiplying) {
    const struct {
        int32_t attack;
        int32_t base;
    } cases[] = {{99, 0}, {100, 20}, {190, 20}, {199, 20}, {200, 40}, {299, 40}, {300, 60}};
    for (const auto& c : cases) {
        // Each case must start a new visit, or the call would keep the first case's base.
        F().m_bAttackSet = 0;
        F().m_Status.nAttack = c.attack;
        ApplyHitFrame(F(), kRecord);
        EXPECT_EQ(F().m_Attack.nDamageBase, c.base) << "attack " << c.attack;
    }
}

// In the default family, launch power 2 is written as it is and bSuper is left alone even with
// record.super set. AdditionalFighter raises 2 to 3, keeps 7 and copies super into bSuper.
TEST_F(ApplyHitFrameTest, AdditionalFightersFloorLaunchPowerAndWriteSuperFlag) {
    HitFrameRecord record = kRecord;
    record.super = true;
    F().m_Attack.bSuper = 0;
    ApplyHitFrame(F(), record);
    EXPECT_FLOAT_EQ(F().m_Attack.fLaunchPower, 2.0f);
    EXPECT_EQ(F().m_Attack.bSuper, 0);

    F().m_bAttackSet = 0;
    ApplyHitFrame(F(), record, HitFrameFamily::AdditionalFighter);
    EXPECT_FLOAT_EQ(F().m_Attack.fLaunchPower, 3.0f);
    EXPECT_EQ(F().m_Attack.bSuper, 1);

    F().m_bAttackSet = 0;
    record.launchPower = 7;
    record.super = false;
    ApplyHitFrame(F(), record, HitFrameFamily::AdditionalFighter);
    EXPECT_FLOAT_EQ(F().m_Attack.fLaunchPower, 7.0f);
    EXPECT_EQ(F().m_Attack.bSuper, 0);
}

// TOLVANBOY's records through its behaviour, at x 1000, y 2000.
struct RecordBoxCase {
    int32_t frame;
    int32_t facing;
    RECT expected;
};

// Goes through Enter and Behave, so it checks the table's records and that Behave writes them.
// 1363 uses the negative-front terms from the HitBoxAt cases.
TEST_F(ApplyHitFrameTest, TolvanboyHitFramesMirrorWithTheFacing) {
    const RecordBoxCase cases[] = {
        {1001, 1, {1020, 2075, 1055, 2100}},
        {1001, -1, {945, 2075, 980, 2100}},
        {1363, 1, {920, 2100, 1000, 2130}},
        // 1141 moves first: the box is taken from x 1001 (right) or 999 (left).
        {1141, 1, {1011, 2070, 1041, 2150}},
        {1141, -1, {959, 2070, 989, 2150}},
    };
    for (const RecordBoxCase& c : cases) {
        // Reset on every pass because 1141 moves the fighter before its box is taken.
        F().m_fX = 1000.0f;
        F().m_pAnimation->m_nDirection = c.facing;
        Enter(c.frame);
        F().Behave();
        const RECT& box = F().m_Attack.rcAttack;
        EXPECT_EQ(box.left, c.expected.left) << c.frame << " facing " << c.facing;
        EXPECT_EQ(box.top, c.expected.top) << c.frame << " facing " << c.facing;
        EXPECT_EQ(box.right, c.expected.right) << c.frame << " facing " << c.facing;
        EXPECT_EQ(box.bottom, c.expected.bottom) << c.frame << " facing " << c.facing;
        EXPECT_EQ(F().m_Attack.bActive, 1);
    }
}

TEST_F(ApplyHitFrameTest, WeakPunchRecordValues) {
    Enter(1001);
    F().Behave();
    const AttackInfo& a = F().m_Attack;
    EXPECT_EQ(a.nReaction, 0);
    EXPECT_EQ(a.nGuardRule, 0);
    EXPECT_EQ(a.nSound, 6);
    EXPECT_EQ(a.nSpark, 10);
    EXPECT_EQ(a.nDamageBase, 20);
    EXPECT_EQ(a.nDamageScaled, 10);
    EXPECT_EQ(a.nStun, 1);
    EXPECT_EQ(a.nGauge, 1);
    EXPECT_FLOAT_EQ(a.fKnockBack, 2.0f);
    EXPECT_FLOAT_EQ(a.fLaunchPower, 3.0f);
    EXPECT_EQ(a.rcSpark.left, 1030);
    EXPECT_EQ(a.rcSpark.top, 2030);
    EXPECT_EQ(a.rcSpark.right, 1130);
    EXPECT_EQ(a.rcSpark.bottom, 2130);
}

// For every table record, Behave on its frame must set bActive and copy the reaction and hit
// sound. The box width must also equal the record's width, whichever way the box is mirrored.
TEST_F(ApplyHitFrameTest, EveryRecordIsWrittenByItsFrame) {
    for (size_t i = 0; i < kTolvanboyHitFrameCount; ++i) {
        const HitFrameRecord& record = kTolvanboyHitFrames[i];
        F().m_fX = 1000.0f;
        // Values that a skipped write would leave visible.
        F().m_Attack.bActive = 0;
        F().m_Attack.nReaction = -1;
        Enter(record.frame);
        F().Behave();
        EXPECT_EQ(F().m_Attack.bActive, 1) << record.frame;
        EXPECT_EQ(F().m_Attack.nReaction, record.reaction) << record.frame;
        EXPECT_EQ(F().m_Attack.nSound, record.hitSound) << record.frame;
        EXPECT_EQ(F().m_Attack.rcAttack.right - F().m_Attack.rcAttack.left, record.attack.width)
            << record.frame;
    }
}

// Pairwise check that no two records share a frame number; the count pins the table at 37 records.
TEST(TolvanboyHitFrames, OneRecordPerFrame) {
    for (size_t i = 0; i < kTolvanboyHitFrameCount; ++i) {
        for (size_t j = i + 1; j < kTolvanboyHitFrameCount; ++j) {
            EXPECT_NE(kTolvanboyHitFrames[i].frame, kTolvanboyHitFrames[j].frame);
        }
    }
    EXPECT_EQ(kTolvanboyHitFrameCount, 37u);
}

}  // namespace
}  // namespace tolvanboy_test
