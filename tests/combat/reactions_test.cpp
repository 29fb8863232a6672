// The reaction types of a hit: the frame each type shows on the floor, in the air, lying and
// crouching, what each does to the defender's motion, and the hit-reaction flags.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "stage/Combat.h"

namespace combat_test {
namespace {

// The attacker is armed at x 1020, so its box (1015, 1595)-(1025, 1605) lies inside the defender's
// body box (990, 1560)-(1050, 1690), and ApplyHit always finds the defender.
class ReactionTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        attacker = Add(0, 0, 1000.0f);
        defender = Add(1, 1, 1020.0f);
        Arm(*attacker, 1020.0f);
        fake::ClearLog();
    }

    // A hit of reaction `type` on a defender in the given state; returns the frame requested.
    int32_t HitWith(int32_t type, BYTE inAir, BYTE lying, bool crouching) {
        attacker->m_Attack.nReaction = type;
        // All flags are cleared first, so only the state given to HitWith shapes the reaction.
        SetAllFlags(*defender, 0);
        defender->m_bInAir = inAir;
        defender->m_bLying = lying;
        defender->crouchPose = crouching;
        // The query counter is reset so each hit counts its own IsCrouchPose calls. HP is reset to
        // 500 so the many hits in one test never drain the defender.
        defender->crouchQueries = 0;
        defender->m_Status.nHp = 500;
        ApplyHit(attacker, defender);
        return Requested(*defender);
    }

    CCombatFighter* attacker = nullptr;
    CCombatFighter* defender = nullptr;
};

// Lying gives 620 for every type except 10, which keeps 540. Types 3, 8 and 9 ignore crouching,
// and 14 gives 640 everywhere. Unlisted types such as 15 and 99 act like 2.
TEST_F(ReactionTest, TheFrameOfEveryTypeByWhatTheDefenderDoes) {
    struct Case {
        int32_t type;
        int32_t floor;   // standing on the floor
        int32_t crouch;  // crouching on the floor
        int32_t air;
        int32_t airCrouch;  // in the air in a crouching pose
        int32_t lying;      // lying, on the floor and in the air
    };
    // clang-format off
    const Case cases[] = {
    //   type floor crouch air  airCr lying
        {0,   500,  800,   500, 800,  620},
        {1,   520,  820,   520, 820,  620},
        {2,   540,  840,   540, 840,  620},
        {3,   560,  560,   560, 560,  620},
        {4,   540,  840,   540, 840,  620},
        {5,   540,  840,   540, 840,  620},
        {6,   540,  840,   540, 840,  620},
        {7,   540,  840,   540, 840,  620},
        {8,   560,  560,   560, 560,  620},
        {9,   560,  560,   560, 560,  620},
        {10,  540,  540,   540, 540,  540},
        {11,  500,  800,   540, 540,  620},
        {12,  540,  840,   540, 540,  620},
        {13,  540,  840,   560, 560,  620},
        {14,  640,  640,   640, 640,  620},
        {15,  540,  840,   540, 840,  620},
        {99,  540,  840,   540, 840,  620},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        EXPECT_EQ(HitWith(c.type, 0, 0, false), c.floor);
        EXPECT_EQ(HitWith(c.type, 0, 0, true), c.crouch);
        EXPECT_EQ(HitWith(c.type, 1, 0, false), c.air);
        EXPECT_EQ(HitWith(c.type, 1, 0, true), c.airCrouch);
        // Lying is checked both crouching on the floor and not crouching in the air, and both must
        // give the same frame.
        EXPECT_EQ(HitWith(c.type, 0, 1, true), c.lying);
        EXPECT_EQ(HitWith(c.type, 1, 1, false), c.lying);
    }
}

// No query is made when lying, since that is answered first, nor for types 3, 10 and 14, nor for
// type 11 in the air.
TEST_F(ReactionTest, TheCrouchQueryIsMadeOnlyWhereACrouchingVariantExists) {
    struct Case {
        int32_t type;
        BYTE inAir;
        BYTE lying;
        int queries;
    };
    const Case cases[] = {
        {0, 0, 0, 1}, {1, 1, 0, 1},  {2, 0, 0, 1},  {0, 0, 1, 0},  // lying answers first
        {3, 0, 0, 0}, {10, 0, 0, 0}, {14, 0, 0, 0}, {11, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " air " << int{c.inAir});
        HitWith(c.type, c.inAir, c.lying, false);
        EXPECT_EQ(defender->crouchQueries, c.queries);
    }
}

TEST_F(ReactionTest, TheMotionOfEveryType) {
    struct Case {
        int32_t type;
        BYTE inAir;
        float y;                      // from 1500
        float velX, velY, jumpPower;  // from 1.0, 2.0, 0.5
    };
    // The attack launches with 4.7 across and 6.9 up; the attacker moves at (3.6, -2.5)
    // with an impulse of 1.8. No knock-back.
    const Case cases[] = {
        {0, 0, 1500.0f, 1.0f, 2.0f, 0.5f},  {0, 1, 1500.0f, 1.0f, 2.0f, 0.5f},
        {2, 1, 1500.0f, 1.0f, 2.0f, 0.5f},  {14, 1, 1500.0f, 1.0f, 2.0f, 0.5f},
        {3, 0, 1490.0f, 5.0f, 2.0f, 6.5f},  {3, 1, 1490.0f, 5.0f, 2.0f, 6.5f},
        {8, 0, 1490.0f, 4.0f, 0.0f, 6.0f},  {9, 1, 1490.0f, 4.0f, 0.0f, 6.0f},
        {10, 0, 1500.0f, 4.0f, 0.0f, 6.0f}, {10, 1, 1490.0f, 4.0f, 0.0f, 6.0f},
        {11, 0, 1500.0f, 1.0f, 2.0f, 0.5f}, {11, 1, 1500.0f, 3.0f, -2.0f, 1.0f},
        {12, 0, 1500.0f, 1.0f, 2.0f, 0.5f}, {12, 1, 1500.0f, 3.0f, -2.0f, 7.0f},  // trunc(6 + 1.8)
        {13, 0, 1500.0f, 1.0f, 2.0f, 0.5f}, {13, 1, 1490.0f, 5.0f, 2.0f, 6.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " air " << int{c.inAir});
        AttackInfo& a = attacker->m_Attack;
        a.fLaunchSpeedX = 4.7f;
        a.fLaunchPower = 6.9f;
        a.fKnockBack = 0.0f;
        attacker->m_fVelX = 3.6f;
        attacker->m_fVelY = -2.5f;
        attacker->m_fJumpPower = 1.8f;
        defender->m_fY = 1500.0f;
        defender->m_fVelX = 1.0f;
        defender->m_fVelY = 2.0f;
        defender->m_fJumpPower = 0.5f;
        HitWith(c.type, c.inAir, 0, false);
        EXPECT_FLOAT_EQ(defender->m_fY, c.y);
        EXPECT_FLOAT_EQ(defender->m_fVelX, c.velX);
        EXPECT_FLOAT_EQ(defender->m_fVelY, c.velY);
        EXPECT_FLOAT_EQ(defender->m_fJumpPower, c.jumpPower);
    }
}

// Each hit adds trunc(-2.5) = -2 to velX and 4 to the jump power, and lifts y by 10, so three hits
// give -6, 12 and 1470.
TEST_F(ReactionTest, RepeatedLaunchesInTheAirAddUp) {
    AttackInfo& a = attacker->m_Attack;
    a.nReaction = 3;
    a.fLaunchSpeedX = -2.5f;
    a.fLaunchPower = 4.0f;
    defender->m_bInAir = 1;
    defender->m_fVelX = 0.0f;
    defender->m_fJumpPower = 0.0f;
    for (int i = 0; i < 3; ++i) {
        ApplyHit(attacker, defender);
    }
    EXPECT_FLOAT_EQ(defender->m_fVelX, -6.0f);  // trunc(-2.5) three times
    EXPECT_FLOAT_EQ(defender->m_fJumpPower, 12.0f);
    EXPECT_FLOAT_EQ(defender->m_fY, 1470.0f);
}

// Every flag starts at 1. After the hit, only the knocked-down byte is 1, and the byte at index 23
// ends equal to the invincibility the defender had.
TEST_F(ReactionTest, EveryHitWritesTheHitReactionFlags) {
    for (BYTE invincible : {BYTE{0}, BYTE{1}}) {
        SCOPED_TRACE(int{invincible});
        SetAllFlags(*defender, 1);
        defender->m_bInvincible = invincible;
        ApplyHit(attacker, defender);
        std::vector<int> expected(kFlagByteCount, 0);
        expected[19] = 1;  // m_bKnockedDown
        expected[23] = invincible;
        EXPECT_EQ(Flags(*defender), expected);
    }
}

}  // namespace
}  // namespace combat_test
