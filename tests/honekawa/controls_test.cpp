// HONEKAWA's set-up and controls: body box and crouch query, the six buttons with their stick
// variants, the command specials, the supers and the level-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fighters/Character.h"
#include "framework/GenericFrameTables.h"
#include "honekawa_fixture.h"
#include "stage/AttackEffect.h"

namespace honekawa_test {
namespace {

// Constants Init leaves on a fresh fighter; m_pAnimation2 must be a CAnimationHONEKAWA, not only
// non-null.
TEST_F(HonekawaTest, InitOverridesEveryOperationAndSetsTheClassConstants) {
    EXPECT_EQ(F().m_nType, 3);
    EXPECT_EQ(F().m_nFootOffset, 0);
    EXPECT_EQ(F().m_nJumpSpeedX, 5);
    EXPECT_EQ(F().m_nAirJumpMax, 2);
    EXPECT_EQ(F().m_StunStar.m_nOffsetY, 20);
    EXPECT_EQ(F().m_Status.nMaxHp, 256);
    EXPECT_EQ(F().m_Status.nStunMax, 100);
    EXPECT_EQ(F().m_Status.nDefence, 100);
    EXPECT_EQ(F().m_pAnimation->m_nCellWidth, 200);
    ASSERT_NE(F().m_pAnimation2, nullptr);
    EXPECT_NE(dynamic_cast<CAnimationHONEKAWA*>(F().m_pAnimation2), nullptr);
}

// A pose, the body box SetBodyRect must give for it, and whether IsCrouchPose reports a crouch.
struct PoseCase {
    int32_t pose;
    RECT body;
    bool crouch;
};

TEST_F(HonekawaTest, BodyBoxAndCrouchQueryFollowThePose) {
    // Poses 0 and 5 share the standing box 70, 60, 130, 190; crouch poses 1 and 4 lower the top to
    // 110 and 120, pose 2 raises the bottom to 170, and pose 3 is wider and low at 50, 160, 150,
    // 190.
    const PoseCase cases[] = {
        {0, {70, 60, 130, 190}, false},  {1, {70, 110, 130, 190}, true}, {2, {70, 60, 130, 170}, false},
        {3, {50, 160, 150, 190}, false}, {4, {70, 120, 130, 190}, true}, {5, {70, 60, 130, 190}, false},
    };
    for (const PoseCase& c : cases) {
        Anim().m_nPose = c.pose;
        F().SetBodyRect();
        EXPECT_EQ(F().m_rcBody.left, c.body.left) << c.pose;
        EXPECT_EQ(F().m_rcBody.top, c.body.top) << c.pose;
        EXPECT_EQ(F().m_rcBody.right, c.body.right) << c.pose;
        EXPECT_EQ(F().m_rcBody.bottom, c.body.bottom) << c.pose;
        EXPECT_EQ(F().IsCrouchPose(), c.crouch) << c.pose;
    }
}

// ---- Buttons -------------------------------------------------------------------------------

using Operation = void (CCharacterHONEKAWA::*)();

// One button case: the operation, the chain flag that also lets it fire, where it is made, the
// stick axes and the frame expected.
struct StickCase {
    const char* name;
    Operation operation;
    BYTE CCharacter::*chain;
    bool air;
    int stickX;  // the fighter faces +1
    int stickY;
    int32_t frame;
};

// Axis values above 500 count as pressed: PunchMiddle at x 500 stays at 1020 while 501 gives 1120,
// and KickWeak at y 500 gives 1060 but 501 down gives 1160. The air dives 1640, 1650 and 1660 come
// with toward and down together; KickWeak air with down only gives 1460 and KickMiddle air with
// toward only 1480.
const StickCase kStickCases[] = {
    {"PunchWeak", &CCharacterHONEKAWA::PunchWeak, &CCharacter::m_bChainPunchWeak, false, 900, 900, 1000},
    {"PunchWeak air", &CCharacterHONEKAWA::PunchWeak, &CCharacter::m_bChainPunchWeak, true, 900, 900, 1400},
    {"PunchMiddle", &CCharacterHONEKAWA::PunchMiddle, &CCharacter::m_bChainPunchMiddle, false, 0, 0, 1020},
    {"PunchMiddle at 500", &CCharacterHONEKAWA::PunchMiddle, &CCharacter::m_bChainPunchMiddle, false, 500, 0,
     1020},
    {"PunchMiddle toward", &CCharacterHONEKAWA::PunchMiddle, &CCharacter::m_bChainPunchMiddle, false, 501,
     900, 1120},
    {"PunchMiddle away", &CCharacterHONEKAWA::PunchMiddle, &CCharacter::m_bChainPunchMiddle, false, -900, 0,
     1020},
    {"PunchMiddle air", &CCharacterHONEKAWA::PunchMiddle, &CCharacter::m_bChainPunchMiddle, true, 900, 0,
     1420},
    {"PunchStrong", &CCharacterHONEKAWA::PunchStrong, &CCharacter::m_bChainPunchStrong, false, 900, 900,
     1040},
    {"PunchStrong air", &CCharacterHONEKAWA::PunchStrong, &CCharacter::m_bChainPunchStrong, true, 0, 0, 1440},
    {"KickWeak", &CCharacterHONEKAWA::KickWeak, &CCharacter::m_bChainKickWeak, false, 900, 500, 1060},
    {"KickWeak down", &CCharacterHONEKAWA::KickWeak, &CCharacter::m_bChainKickWeak, false, 0, 501, 1160},
    {"KickWeak air", &CCharacterHONEKAWA::KickWeak, &CCharacter::m_bChainKickWeak, true, 0, 900, 1460},
    {"KickWeak air dive", &CCharacterHONEKAWA::KickWeak, &CCharacter::m_bChainKickWeak, true, 900, 900, 1640},
    {"KickMiddle", &CCharacterHONEKAWA::KickMiddle, &CCharacter::m_bChainKickMiddle, false, 900, 0, 1080},
    {"KickMiddle down away", &CCharacterHONEKAWA::KickMiddle, &CCharacter::m_bChainKickMiddle, false, -900,
     900, 1180},
    {"KickMiddle down toward", &CCharacterHONEKAWA::KickMiddle, &CCharacter::m_bChainKickMiddle, false, 900,
     900, 1140},
    {"KickMiddle air toward", &CCharacterHONEKAWA::KickMiddle, &CCharacter::m_bChainKickMiddle, true, 900, 0,
     1480},
    {"KickMiddle air dive", &CCharacterHONEKAWA::KickMiddle, &CCharacter::m_bChainKickMiddle, true, 900, 900,
     1650},
    {"KickStrong", &CCharacterHONEKAWA::KickStrong, &CCharacter::m_bChainKickStrong, false, 900, 0, 1100},
    {"KickStrong down", &CCharacterHONEKAWA::KickStrong, &CCharacter::m_bChainKickStrong, false, 0, 900,
     1200},
    {"KickStrong air down away", &CCharacterHONEKAWA::KickStrong, &CCharacter::m_bChainKickStrong, true, -900,
     900, 1500},
    {"KickStrong air dive", &CCharacterHONEKAWA::KickStrong, &CCharacter::m_bChainKickStrong, true, 900, 900,
     1660},
};

// Each case runs once through m_bCanAct and once through its own chain flag, and both must give
// the same frame; afterwards the chain flag and the super window are cleared, m_bAttacking is set
// and m_bInvincible is left as it was.
TEST_F(HonekawaTest, ButtonsStartTheFrameOfWhereAndTheStick) {
    for (const StickCase& c : kStickCases) {
        for (const bool byChain : {false, true}) {
            ClearFlags();
            Enter(0);
            F().m_bInAir = c.air ? 1 : 0;
            if (byChain) {
                F().*c.chain = 1;
            } else {
                F().m_bCanAct = 1;
            }
            F().m_bSuperWindow = 1;
            F().m_bInvincible = 1;
            SetStick(c.stickX, c.stickY);
            (F().*c.operation)();
            EXPECT_EQ(Requested(), c.frame) << c.name << (byChain ? " chain" : " free");
            EXPECT_EQ(F().*c.chain, 0) << c.name;
            EXPECT_EQ(F().m_bSuperWindow, 0) << c.name;
            EXPECT_EQ(F().m_bAttacking, 1) << c.name;
            EXPECT_EQ(F().m_bInvincible, 1) << c.name;
        }
    }
}

TEST_F(HonekawaTest, ButtonsFacingLeftTakeLeftAsToward) {
    // Facing -1 flips the x axis: -501 is toward, giving 1120, and +501 with down is down-away,
    // giving 1180 as KickMiddle down away does facing +1.
    Anim().m_nDirection = -1;
    F().m_bCanAct = 1;
    SetStick(-501, 0);
    F().PunchMiddle();
    EXPECT_EQ(Requested(), 1120);
    F().m_bCanAct = 1;
    SetStick(501, 900);
    F().KickMiddle();
    EXPECT_EQ(Requested(), 1180);
}

TEST_F(HonekawaTest, ButtonsWithoutFreeOrTheirOwnChainDoNothing) {
    for (const StickCase& c : kStickCases) {
        ClearFlags();
        Enter(0);
        // Every chain flag but the button's own is set, plus the special window, and none of them
        // lets the button fire; Flags() before and after must match.
        for (BYTE CCharacter::*chain : {&CCharacter::m_bChainPunchWeak, &CCharacter::m_bChainPunchMiddle,
                                        &CCharacter::m_bChainPunchStrong, &CCharacter::m_bChainKickWeak,
                                        &CCharacter::m_bChainKickMiddle, &CCharacter::m_bChainKickStrong}) {
            F().*chain = chain == c.chain ? 0 : 1;
        }
        F().m_bSpecialWindow = 1;
        const std::vector<int> before = Flags();
        (F().*c.operation)();
        EXPECT_EQ(Requested(), -1) << c.name;
        EXPECT_EQ(Flags(), before) << c.name;
    }
}

TEST_F(HonekawaTest, AnEnemyReadsItsOwnPadForTheStick) {
    auto enemy = Make(1);
    enemy->m_bCanAct = 1;
    // The enemy does not read pad 0, so both buttons give their neutral standing frames 1020 and
    // 1080.
    SetStick(900, 900);  // pad 0 only
    enemy->PunchMiddle();
    EXPECT_EQ(enemy->m_pAnimation->m_nNextFrame, 1020);
    enemy->m_bCanAct = 1;
    enemy->KickMiddle();
    EXPECT_EQ(enemy->m_pAnimation->m_nNextFrame, 1080);
}

// ---- Commands ------------------------------------------------------------------------------

// Stick histories, newest entry first, for a fighter facing +1.
constexpr int32_t D = kStickDown;
constexpr int32_t DF = kStickDownRight;
constexpr int32_t FW = kStickRight;
constexpr int32_t DB = kStickDownLeft;
constexpr int32_t BK = kStickLeft;

// A command case: the stick history, air flag, punch or kick, the strength set beforehand, and
// what the command returns and requests.
struct CommandCase {
    const char* name;
    std::vector<int32_t> history;  // entry 0 first
    bool air;
    bool punch;
    int32_t strength;
    bool result;
    int32_t frame;  // -1: nothing requested
};

// In time order, oldest first: kQcf is down, down-forward, forward; kFdd is forward, down,
// down-forward; kDqcf is two forward quarter circles; kQcfThenQcb is a forward quarter circle
// followed by a backward one.
const std::vector<int32_t> kQcf{FW, DF, D};
const std::vector<int32_t> kFdd{DF, D, FW};
const std::vector<int32_t> kDqcf{FW, DF, D, FW, DF, D};
const std::vector<int32_t> kQcfThenQcb{BK, DB, D, FW, DF, D};

// The quarter circle gives 1800, 1820, 1840 on punch and 2200, 2220, 2240 on kick for strength 1
// to 3; forward, down, down-forward works on kick only, 1900 to 1940; every command in the table
// fails in the air, and a backward quarter circle as the newest motion spoils both buttons.
const CommandCase kCommandCases[] = {
    {"punch quarter circle weak", kQcf, false, true, 1, true, 1800},
    {"punch quarter circle middle", kQcf, false, true, 2, true, 1820},
    {"punch quarter circle strong", kQcf, false, true, 3, true, 1840},
    {"punch quarter circle in the air", kQcf, true, true, 1, false, -1},
    {"punch forward down down-forward", kFdd, false, true, 1, false, -1},
    {"punch both quarter circles", kQcfThenQcb, false, true, 1, false, -1},
    {"punch nothing", {}, false, true, 1, false, -1},
    {"kick quarter circle weak", kQcf, false, false, 1, true, 2200},
    {"kick quarter circle middle", kQcf, false, false, 2, true, 2220},
    {"kick quarter circle strong", kQcf, false, false, 3, true, 2240},
    {"kick quarter circle in the air", kQcf, true, false, 3, false, -1},
    {"kick forward down down-forward weak", kFdd, false, false, 1, true, 1900},
    {"kick forward down down-forward middle", kFdd, false, false, 2, true, 1920},
    {"kick forward down down-forward strong", kFdd, false, false, 3, true, 1940},
    {"kick forward down down-forward in the air", kFdd, true, false, 1, false, -1},
    {"kick both quarter circles", kQcfThenQcb, false, false, 1, false, -1},
    {"kick double quarter circle in the air", kDqcf, true, false, 1, false, -1},
};

TEST_F(HonekawaTest, CommandsByTheLastRecogniserThatHolds) {
    for (const CommandCase& c : kCommandCases) {
        Enter(0);
        ClearFlags();
        F().m_Status.nGauge = 100;
        F().m_bInAir = c.air ? 1 : 0;
        F().m_nStrength = c.strength;
        // Entries past the case's history are zeroed up to kStickHistoryLength, so nothing from an
        // earlier case remains.
        for (int n = 0; n < kStickHistoryLength; ++n) {
            F().m_pInputState->m_pHistory[n] = n < static_cast<int>(c.history.size()) ? c.history[n] : 0;
        }
        const bool result = c.punch ? F().CommandPunch() : F().CommandKick();
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(Requested(), c.frame) << c.name;
        // The gauge stays at 100, so these specials cost no gauge.
        EXPECT_EQ(F().m_Status.nGauge, 100) << c.name;
        if (c.frame != -1) {
            EXPECT_EQ(F().m_bAttacking, 1) << c.name;
        }
    }
}

// With a double quarter circle as the newest motion CommandPunch and CommandKick call the supers,
// 1700 and 1720; the gauge is refilled between them since the punch super pays 100, and at 99 the
// kick command fails.
TEST_F(HonekawaTest, DoubleQuarterCircleCallsTheSupers) {
    SetHistory({{0, FW}, {1, DF}, {2, D}, {3, FW}, {4, DF}, {5, D}});
    F().m_Status.nGauge = 100;
    EXPECT_TRUE(F().CommandPunch());
    EXPECT_EQ(Requested(), 1700);
    F().m_Status.nGauge = 100;
    EXPECT_TRUE(F().CommandKick());
    EXPECT_EQ(Requested(), 1720);
    F().m_Status.nGauge = 99;
    EXPECT_FALSE(F().CommandKick());
}

// ---- Supers --------------------------------------------------------------------------------

struct SuperCase {
    // Gauge before and after, the result and the frame for one super call.
    const char* name;
    bool kick;
    bool air;
    int32_t gauge;
    bool result;
    int32_t gaugeAfter;
    int32_t frame;
};

// A super needs at least 100 gauge and takes exactly 100, so 150 leaves 50; the punch super also
// works in the air, the kick super does not. On success sound 13 plays once, one effect is added,
// m_bInvincible is set and m_bCanAct cleared; on failure all stay as they were.
TEST_F(HonekawaTest, SupersPayOneHundredAndStart) {
    const SuperCase cases[] = {
        {"punch at 100", false, false, 100, true, 0, 1700},
        {"punch at 150", false, false, 150, true, 50, 1700},
        {"punch in the air", false, true, 100, true, 0, 1700},
        {"punch at 99", false, false, 99, false, 99, -1},
        {"kick at 100", true, false, 100, true, 0, 1720},
        {"kick at 150", true, false, 150, true, 50, 1720},
        {"kick in the air", true, true, 100, false, 100, -1},
        {"kick at 99", true, false, 99, false, 99, -1},
    };
    for (const SuperCase& c : cases) {
        auto fighter = Make(0);
        fake::ClearLog();
        fighter->m_Status.nGauge = c.gauge;
        fighter->m_bInAir = c.air ? 1 : 0;
        fighter->m_bCanAct = 1;
        // Calling through a CCharacter reference checks what a base-class caller reaches.
        CCharacter& base = *fighter;
        const bool result = c.kick ? base.SuperKick() : base.SuperPunch();
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(fighter->m_Status.nGauge, c.gaugeAfter) << c.name;
        const CAnimationBase& anim = *fighter->m_pAnimation;
        EXPECT_EQ(anim.m_bChanged ? anim.m_nNextFrame : -1, c.frame) << c.name;
        EXPECT_EQ(PlayCount(13), c.result ? 1 : 0) << c.name;
        EXPECT_EQ(fighter->m_Effects.m_List.size(), c.result ? 1u : 0u) << c.name;
        EXPECT_EQ(fighter->m_bInvincible, c.result ? 1 : 0) << c.name;
        EXPECT_EQ(fighter->m_bCanAct, c.result ? 0 : 1) << c.name;
    }
}

// The effect is placed 100 behind the fighter: facing 1 puts it at x 900, facing -1 at 1100, at y
// 1850 with kind 40, frame 40 and scale 3.
TEST_F(HonekawaTest, SuperEffectStandsBehindTheFighterAtScaleThree) {
    for (const int32_t facing : {1, -1}) {
        auto fighter = Make(0);
        fighter->m_pAnimation->m_nDirection = facing;
        ASSERT_TRUE(fighter->SuperPunch());
        ASSERT_EQ(fighter->m_Effects.m_List.size(), 1u);
        const CAttackEffect* effect = fighter->m_Effects.m_List.back();
        EXPECT_EQ(effect->m_nKind, 40);
        EXPECT_EQ(effect->m_pAnimation->m_nFrame, 40);
        EXPECT_EQ(effect->m_pAnimation->m_nDirection, facing);
        EXPECT_FLOAT_EQ(effect->m_fX, 1000.0f - 100.0f * static_cast<float>(facing));
        EXPECT_FLOAT_EQ(effect->m_fY, 1850.0f);
        EXPECT_FLOAT_EQ(effect->m_pAnimation->m_fScaleX, 3.0f);
        EXPECT_FLOAT_EQ(effect->m_pAnimation->m_fScaleY, 3.0f);
    }
}

// ---- Level-up ------------------------------------------------------------------------------

TEST_F(HonekawaTest, TwelveThousandExperienceClimbsFromOneToTenInOneCall) {
    // Nine levels in one call, one sound 23 each; the stats show fixed gains per level: defence
    // and stun 100 to 127 is 3 a level and maximum vitality 256 to 526 is 30, with vitality
    // refilled to the new maximum.
    F().m_nLevel = 1;
    F().m_nExp = 12000;
    CCharacter& base = F();
    base.CheckLevelUp();
    EXPECT_EQ(F().m_nLevel, 10);
    EXPECT_EQ(PlayCount(23), 9);
    EXPECT_EQ(F().m_Status.nAttack, 127);
    EXPECT_EQ(F().m_Status.nDefence, 127);
    EXPECT_EQ(F().m_Status.nStunMax, 127);
    EXPECT_EQ(F().m_Status.nMaxHp, 526);
    EXPECT_EQ(F().m_Status.nHp, 526);
    EXPECT_EQ(F().m_Status.nGaugeMax, 1200);
}

// Starting level and experience, and the level CheckLevelUp must reach.
struct LevelCase {
    int32_t level;
    int32_t exp;
    int32_t levelAfter;
};

TEST_F(HonekawaTest, LevelUpNeedsTheThresholdOfTheLevel) {
    // Level 1 needs 100 and level 2 needs 300, so 300 climbs two levels; level 5 rises on 4000 and
    // level 9 needs 12000. Level 10 is the top, levels 0 and 11 never rise, and experience is
    // never spent.
    const LevelCase cases[] = {
        {1, 99, 1},    {1, 100, 2},    {1, 300, 3},      {2, 299, 2},    {5, 4000, 6},
        {9, 11999, 9}, {9, 12000, 10}, {10, 999999, 10}, {0, 999999, 0}, {11, 999999, 11},
    };
    for (const LevelCase& c : cases) {
        auto fighter = Make(0);
        fake::ClearLog();
        fighter->m_nLevel = c.level;
        fighter->m_nExp = c.exp;
        fighter->CheckLevelUp();
        EXPECT_EQ(fighter->m_nLevel, c.levelAfter) << c.level << " " << c.exp;
        EXPECT_EQ(PlayCount(23), c.levelAfter - c.level) << c.level << " " << c.exp;
        EXPECT_EQ(fighter->m_nExp, c.exp);
    }
}

// A gain of 30 would take 1010 to 1040, but both maximum vitality and vitality stop at 1024.
TEST_F(HonekawaTest, LevelUpCapsMaximumVitalityAndVitality) {
    F().m_nLevel = 1;
    F().m_nExp = 100;
    F().m_Status.nMaxHp = 1010;
    F().m_Status.nHp = 1005;
    F().CheckLevelUp();
    EXPECT_EQ(F().m_Status.nMaxHp, 1024);
    EXPECT_EQ(F().m_Status.nHp, 1024);
}

}  // namespace
}  // namespace honekawa_test
