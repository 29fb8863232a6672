// TOLVANBOY's controls: the six buttons with their chain windows, the command specials with
// the rush, the supers and the level-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fighters/Character.h"
#include "fighters/CharacterStatus.h"
#include "fighters/TolvanboyFrames.h"
#include "framework/GenericFrameTables.h"
#include "stage/AttackEffect.h"
#include "tolvanboy_fixture.h"

namespace tolvanboy_test {
namespace {

using Operation = void (CCharacterTOLVANBOY::*)();

// One attack button: the member that presses it, its own chain window among CCharacter's flags,
// and the frames it requests on the ground and in the air.
struct ButtonCase {
    const char* name;
    Operation operation;
    BYTE CCharacter::*chain;
    int32_t ground;
    int32_t air;
};

// Ground frames step by 20 from 1000 to 1100 in button order, and each air frame is its ground
// frame plus 400; the AI tests expect these same numbers.
const ButtonCase kButtons[] = {
    {"PunchWeak", &CCharacterTOLVANBOY::PunchWeak, &CCharacter::m_bChainPunchWeak, 1000, 1400},
    {"PunchMiddle", &CCharacterTOLVANBOY::PunchMiddle, &CCharacter::m_bChainPunchMiddle, 1020, 1420},
    {"PunchStrong", &CCharacterTOLVANBOY::PunchStrong, &CCharacter::m_bChainPunchStrong, 1040, 1440},
    {"KickWeak", &CCharacterTOLVANBOY::KickWeak, &CCharacter::m_bChainKickWeak, 1060, 1460},
    {"KickMiddle", &CCharacterTOLVANBOY::KickMiddle, &CCharacter::m_bChainKickMiddle, 1080, 1480},
    {"KickStrong", &CCharacterTOLVANBOY::KickStrong, &CCharacter::m_bChainKickStrong, 1100, 1500},
};

// The six chain windows in kButtons' order, so a test can open or check every window at once.
BYTE CCharacter::*const kChains[] = {&CCharacter::m_bChainPunchWeak,   &CCharacter::m_bChainPunchMiddle,
                                     &CCharacter::m_bChainPunchStrong, &CCharacter::m_bChainKickWeak,
                                     &CCharacter::m_bChainKickMiddle,  &CCharacter::m_bChainKickStrong};

class ButtonTest : public TolvanboyTest {};

// A button pressed while not free to act, with its own window shut, must change nothing. This
// holds even when the other five chain windows, the special window and the super window are open,
// since another button's window does not let this one through.
TEST_F(ButtonTest, NeitherFreeNorInItsChainWindowDoesNothing) {
    for (const ButtonCase& button : kButtons) {
        ClearFlags();
        // Every other window open, and the specials' windows too: none of them counts.
        for (BYTE CCharacter::*chain : kChains) {
            F().*chain = (chain == button.chain) ? 0 : 1;
        }
        F().m_bSpecialWindow = 1;
        F().m_bSuperWindow = 1;
        // The snapshot catches any flag the press might change, not only a requested frame.
        const std::vector<int> before = Flags();
        (F().*button.operation)();
        EXPECT_EQ(Requested(), -1) << button.name;
        EXPECT_EQ(Flags(), before) << button.name;
    }
}

// Each button is pressed four ways: on the ground or in the air, through its window or free to
// act. Every way requests that place's frame, closes its own window, m_bCanAct and the super
// window, and sets m_bAttacking, while m_bInvincible set beforehand stays 1.
TEST_F(ButtonTest, OwnChainWindowOrFreeToActStartsTheMoveAndClosesEveryWindow) {
    for (const ButtonCase& button : kButtons) {
        for (const bool inAir : {false, true}) {
            for (const bool byChain : {false, true}) {
                ClearFlags();
                F().m_bInAir = inAir ? 1 : 0;
                if (byChain) {
                    F().*button.chain = 1;
                } else {
                    F().m_bCanAct = 1;
                }
                F().m_bSuperWindow = 1;
                F().m_bInvincible = 1;
                (F().*button.operation)();
                EXPECT_EQ(Requested(), inAir ? button.air : button.ground)
                    << button.name << (inAir ? " air" : " ground") << (byChain ? " chain" : " free");
                EXPECT_EQ(F().*button.chain, 0) << button.name;
                EXPECT_EQ(F().m_bCanAct, 0) << button.name;
                EXPECT_EQ(F().m_bSuperWindow, 0) << button.name;
                EXPECT_EQ(F().m_bAttacking, 1) << button.name;
                EXPECT_EQ(F().m_bInvincible, 1) << button.name;
            }
        }
    }
}

struct StickCase {
    Operation operation;
    int x;
    int y;
    int32_t facing;
    int32_t frame;
};

// Stick values above 500 count and 500 does not. Forward is x toward the facing: PunchMiddle with
// x 501 gives 1120 facing 1, while x -501 gives it only facing -1. PunchMiddle reaches 1140 only
// with forward and y above 500 together. KickWeak and KickStrong take y above 500 alone (1160,
// 1200). A negative y changes nothing.
TEST_F(ButtonTest, GroundVariantsByTheStick) {
    const StickCase cases[] = {
        {&CCharacterTOLVANBOY::PunchMiddle, 501, 0, 1, 1120},
        {&CCharacterTOLVANBOY::PunchMiddle, 500, 0, 1, 1020},
        {&CCharacterTOLVANBOY::PunchMiddle, 501, 501, 1, 1140},
        {&CCharacterTOLVANBOY::PunchMiddle, 501, 500, 1, 1120},
        {&CCharacterTOLVANBOY::PunchMiddle, 0, 501, 1, 1020},
        {&CCharacterTOLVANBOY::PunchMiddle, -501, 0, 1, 1020},
        {&CCharacterTOLVANBOY::PunchMiddle, -501, 0, -1, 1120},
        {&CCharacterTOLVANBOY::PunchMiddle, -501, 501, -1, 1140},
        {&CCharacterTOLVANBOY::PunchMiddle, 501, 501, -1, 1020},
        {&CCharacterTOLVANBOY::KickWeak, 0, 501, 1, 1160},
        {&CCharacterTOLVANBOY::KickWeak, 0, 500, 1, 1060},
        {&CCharacterTOLVANBOY::KickWeak, 501, 0, 1, 1060},
        {&CCharacterTOLVANBOY::KickMiddle, -501, 501, 1, 1180},
        {&CCharacterTOLVANBOY::KickMiddle, 0, -501, 1, 1080},
        {&CCharacterTOLVANBOY::KickStrong, 0, 501, -1, 1200},
        {&CCharacterTOLVANBOY::KickStrong, 0, 0, -1, 1100},
    };
    for (const StickCase& c : cases) {
        ClearFlags();
        F().m_bCanAct = 1;
        F().m_pAnimation->m_nDirection = c.facing;
        SetStick(c.x, c.y);
        (F().*c.operation)();
        EXPECT_EQ(Requested(), c.frame) << "stick " << c.x << "," << c.y << " facing " << c.facing;
    }
}

// Frame 1021 is one past PunchMiddle's start. A hit there opens the windows of PunchStrong, the
// three kicks, the special and the super, but not PunchWeak or PunchMiddle. After one animation
// step and a return to frame 0, the windows stay open while the fighter is neutral and free.
TEST_F(ButtonTest, WindowsOpenedByAHitStayOpenInNeutralUntilTheNextAttack) {
    Enter(1021);
    F().m_bAttackHit = 1;
    F().Behave();
    EXPECT_EQ(F().m_bChainPunchStrong, 1);
    EXPECT_EQ(F().m_bChainKickWeak, 1);
    EXPECT_EQ(F().m_bChainKickMiddle, 1);
    EXPECT_EQ(F().m_bChainKickStrong, 1);
    EXPECT_EQ(F().m_bSpecialWindow, 1);
    EXPECT_EQ(F().m_bSuperWindow, 1);
    EXPECT_EQ(F().m_bChainPunchWeak, 0);
    EXPECT_EQ(F().m_bChainPunchMiddle, 0);
    StepFighterAnimation(F());

    // Back in neutral the windows are still open.
    Enter(0);
    F().Behave();
    EXPECT_EQ(F().m_bNeutral, 1);
    EXPECT_EQ(F().m_bCanAct, 1);
    EXPECT_EQ(F().m_bChainKickStrong, 1);
    EXPECT_EQ(F().m_bSuperWindow, 1);

    // The next move closes them.
    F().PunchWeak();
    EXPECT_EQ(Requested(), 1000);
    for (BYTE CCharacter::*chain : kChains) {
        EXPECT_EQ(F().*chain, 0);
    }
    EXPECT_EQ(F().m_bSuperWindow, 0);
    EXPECT_EQ(F().m_bSpecialWindow, 0);
}

// ---- Command specials ------------------------------------------------------------------

class CommandTest : public TolvanboyTest {};

// Short names for the stick directions in the histories; forward and back are right and left here,
// as for a fighter facing direction 1.
constexpr int32_t kF = kStickRight;
constexpr int32_t kDF = kStickDownRight;
constexpr int32_t kD = kStickDown;
constexpr int32_t kB = kStickLeft;
constexpr int32_t kDB = kStickDownLeft;

// The history holds both D, DF, F (a quarter circle forward) and F, neutral, F (the dash). On the
// ground at strength 2 the rush, 2100, wins and starts like any attack, setting m_bAttacking and
// closing m_bCanAct.
TEST_F(CommandTest, RushWinsOnTheGroundWithAMiddlePunch) {
    // The dash command (forward, neutral, forward) and a quarter circle forward at once.
    SetHistory({{6, kD}, {5, kDF}, {2, kF}, {1, 0}, {0, kF}});
    F().m_bCanAct = 1;
    F().m_nStrength = 2;
    EXPECT_TRUE(F().CommandPunch());
    EXPECT_EQ(Requested(), 2100);
    EXPECT_EQ(F().m_bAttacking, 1);
    EXPECT_EQ(F().m_bCanAct, 0);
}

// In the air or at another strength the rush is out of reach, and the quarter circle decides: 1780
// + 20 × strength, so 1800, 1820 and 1840. In the air, strength 2 gives 1820.
TEST_F(CommandTest, RecognisersDecideInTheAirOrWithoutAMiddlePunch) {
    SetHistory({{6, kD}, {5, kDF}, {2, kF}, {1, 0}, {0, kF}});
    const struct {
        bool inAir;
        int32_t strength;
        int32_t frame;
    } cases[] = {{true, 2, 1820}, {true, 1, 1800}, {false, 1, 1800}, {false, 3, 1840}, {true, 3, 1840}};
    for (const auto& c : cases) {
        ClearFlags();
        F().m_bInAir = c.inAir ? 1 : 0;
        F().m_nStrength = c.strength;
        EXPECT_TRUE(F().CommandPunch());
        EXPECT_EQ(Requested(), c.frame) << (c.inAir ? "air" : "ground") << " strength " << c.strength;
    }
}

TEST_F(CommandTest, ForwardDownDownForwardStartsTheRisingSpecialAnywhere) {
    // F, D, DF gives 1880 + 20 × strength, from 1900 to 1940, on the ground and in the air alike;
    // CommandKick finds nothing in this history.
    SetHistory({{5, kF}, {3, kD}, {1, kDF}});
    for (const bool inAir : {false, true}) {
        for (int32_t strength = 1; strength <= 3; ++strength) {
            F().m_bInAir = inAir ? 1 : 0;
            F().m_nStrength = strength;
            EXPECT_TRUE(F().CommandPunch());
            EXPECT_EQ(Requested(), 1880 + 20 * strength);
            EXPECT_FALSE(F().CommandKick());
        }
    }
}

TEST_F(CommandTest, QuarterCircleBackOverridesTheDoubleQuarterCircle) {
    // Two quarter circles forward end with F, and then F, DB, B makes a quarter circle back; the
    // asserts confirm both are seen. The punch then does nothing in either place and keeps the 300
    // of gauge. The kick is refused on the ground but starts 1360 in the air, again without
    // spending gauge.
    SetHistory({{40, kD}, {38, kDF}, {36, kF}, {34, kD}, {32, kDF}, {8, kF}, {6, kDB}, {4, kB}});
    ASSERT_TRUE(HasDoubleQuarterCircleForward(F().m_pInputState, 1));
    ASSERT_TRUE(HasQuarterCircleBack(F().m_pInputState, 1));
    F().m_Status.nGauge = 300;
    F().m_nStrength = 2;
    for (const bool inAir : {false, true}) {
        F().m_bInAir = inAir ? 1 : 0;
        F().m_bCanAct = 1;
        const std::vector<int> before = Flags();
        EXPECT_FALSE(F().CommandPunch());
        EXPECT_EQ(Requested(), -1);
        EXPECT_EQ(Flags(), before);
        EXPECT_EQ(F().m_Status.nGauge, 300);
    }
    F().m_bInAir = 0;
    EXPECT_FALSE(F().CommandKick());
    EXPECT_EQ(Requested(), -1);
    F().m_bInAir = 1;
    EXPECT_TRUE(F().CommandKick());
    EXPECT_EQ(Requested(), 1360);
    EXPECT_EQ(F().m_bAttacking, 1);
    EXPECT_EQ(F().m_Status.nGauge, 300);
}

// The punch super spends 100 (300 to 200, frame 1700) and the kick super 200 (200 to 0, frame
// 1720).
TEST_F(CommandTest, DoubleQuarterCircleReachesTheSupers) {
    SetHistory({{30, kD}, {28, kDF}, {26, kF}, {24, kD}, {22, kDF}, {2, kF}});
    F().m_Status.nGauge = 300;
    EXPECT_TRUE(F().CommandPunch());
    EXPECT_EQ(Requested(), 1700);
    EXPECT_EQ(F().m_Status.nGauge, 200);
    EXPECT_TRUE(F().CommandKick());
    EXPECT_EQ(Requested(), 1720);
    EXPECT_EQ(F().m_Status.nGauge, 0);
    // Without gauge the command answers the super's refusal.
    EXPECT_FALSE(F().CommandPunch());
    EXPECT_FALSE(F().CommandKick());
}

TEST_F(CommandTest, NothingInTheHistoryMatchesNothing) {
    SetHistory({});
    F().m_nStrength = 2;
    EXPECT_FALSE(F().CommandPunch());
    EXPECT_FALSE(F().CommandKick());
    EXPECT_EQ(Requested(), -1);
}

// ---- Supers ------------------------------------------------------------------------------

class SuperTest : public TolvanboyTest {};

// For both facings one stock of 100 is spent, 1700 is requested with invincibility, and sound 13
// plays once. The single effect, kind 40, sits at y 1850 and x 900 facing 1 or 1100 facing -1. It
// faces as the fighter does, is scaled by 3 and is set to frame 40.
TEST_F(SuperTest, SuperPunchSpendsOneStockAndPutsTheEffectBehind) {
    for (const int32_t facing : {1, -1}) {
        ClearFlags();
        // Emptying the effect list and the log for each facing makes the size of 1 and the single
        // play count only this press.
        ClearEffects();
        fake::ClearLog();
        F().m_pAnimation->m_nDirection = facing;
        F().m_bCanAct = 1;
        F().m_Status.nGauge = 100;
        EXPECT_TRUE(F().SuperPunch());
        EXPECT_EQ(F().m_Status.nGauge, 0);
        EXPECT_EQ(Requested(), 1700);
        EXPECT_EQ(F().m_bInvincible, 1);
        EXPECT_EQ(F().m_bAttacking, 1);
        EXPECT_EQ(F().m_bCanAct, 0);
        EXPECT_EQ(PlayCount(13), 1);
        ASSERT_EQ(F().m_Effects.m_List.size(), 1u);
        const CAttackEffect* effect = F().m_Effects.m_List.front();
        EXPECT_EQ(effect->m_nKind, 40);
        EXPECT_FLOAT_EQ(effect->m_fX, facing == 1 ? 900.0f : 1100.0f);
        EXPECT_FLOAT_EQ(effect->m_fY, 1850.0f);
        EXPECT_EQ(effect->m_pAnimation->m_nDirection, facing);
        EXPECT_FLOAT_EQ(effect->m_pAnimation->m_fScaleX, 3.0f);
        EXPECT_FLOAT_EQ(effect->m_pAnimation->m_fScaleY, 3.0f);
        EXPECT_EQ(effect->m_pAnimation->m_nNextFrame, 40);
    }
}

// SuperPunch needs 100 and SuperKick 200, and only that much is spent, so 150 and 250 both leave
// 50. The punch also starts in the air, but the kick is refused there even with 300. A refusal
// leaves flags, effects and sound as they were.
TEST_F(SuperTest, GaugeAndAirDecide) {
    const struct {
        bool kick;
        int32_t gauge;
        bool inAir;
        bool started;
        int32_t gaugeAfter;
    } cases[] = {
        {false, 99, false, false, 99},  {false, 100, false, true, 0}, {false, 150, true, true, 50},
        {true, 199, false, false, 199}, {true, 200, false, true, 0},  {true, 250, false, true, 50},
        {true, 300, true, false, 300},
    };
    for (const auto& c : cases) {
        ClearFlags();
        Enter(0);
        fake::ClearLog();
        F().m_bCanAct = 1;
        F().m_bInAir = c.inAir ? 1 : 0;
        F().m_Status.nGauge = c.gauge;
        // This loop does not empty the effect list, so the count is compared with the size taken
        // before the call.
        const size_t effects = F().m_Effects.m_List.size();
        const std::vector<int> before = Flags();
        const bool started = c.kick ? F().SuperKick() : F().SuperPunch();
        const char* which = c.kick ? "SuperKick" : "SuperPunch";
        EXPECT_EQ(started, c.started) << which << " gauge " << c.gauge;
        EXPECT_EQ(F().m_Status.nGauge, c.gaugeAfter) << which << " gauge " << c.gauge;
        if (c.started) {
            EXPECT_EQ(Requested(), c.kick ? 1720 : 1700);
            EXPECT_EQ(F().m_Effects.m_List.size(), effects + 1);
            EXPECT_EQ(PlayCount(13), 1);
        } else {
            EXPECT_EQ(Requested(), -1) << which << " gauge " << c.gauge;
            EXPECT_EQ(Flags(), before);
            EXPECT_EQ(F().m_Effects.m_List.size(), effects);
            EXPECT_EQ(PlayCount(13), 0);
        }
    }
}

// ---- Level-up ----------------------------------------------------------------------------

class LevelUpTest : public TolvanboyTest {};

// Thresholds read from the table: 100 for level 2, 300 for 3, 2000 for 5, 4000 for 6, 10000 for 9
// and 12000 for 10, the cap. One call raises as many levels as the experience reaches. Level 1
// with 2500 goes to 5, so sound 23 plays 4 times and max HP becomes 256 + 4 × 30 = 376.
TEST_F(LevelUpTest, ThresholdTableRaisesAsManyLevelsAsTheExperienceReaches) {
    const struct {
        int32_t level;
        int32_t exp;
        int32_t levelAfter;
    } cases[] = {
        {1, 99, 1},     {1, 100, 2},    {1, 299, 2},     {2, 300, 3},       {1, 2500, 5},
        {4, 1999, 4},   {4, 2000, 5},   {5, 4000, 6},    {8, 10000, 9},     {9, 11999, 9},
        {9, 12000, 10}, {1, 12000, 10}, {10, 12000, 10}, {10, 1000000, 10},
    };
    for (const auto& c : cases) {
        F().m_Status = GetCharacterStatus(0);
        F().m_nLevel = c.level;
        F().m_nExp = c.exp;
        fake::ClearLog();
        F().CheckLevelUp();
        const int32_t gained = c.levelAfter - c.level;
        EXPECT_EQ(F().m_nLevel, c.levelAfter) << "level " << c.level << " exp " << c.exp;
        EXPECT_EQ(PlayCount(23), gained) << "level " << c.level << " exp " << c.exp;
        EXPECT_EQ(F().m_Status.nAttack, 100 + 3 * gained);
        EXPECT_EQ(F().m_Status.nMaxHp, 256 + 30 * gained);
        EXPECT_EQ(F().m_Status.nHp, 256 + 30 * gained);
        EXPECT_EQ(F().m_Status.nDefence, 110 + 3 * gained);
        EXPECT_EQ(F().m_Status.nStunMax, 100 + 3 * gained);
        EXPECT_EQ(F().m_Status.nGaugeMax, 300 + 100 * gained);
    }
}

// Each level adds 30 to both vitality values, with neither going above 1024. So 1000 and 500
// become 1024 and 530, and 300 and 290 become 330 and 320.
TEST_F(LevelUpTest, VitalityIsCappedAtTheMaximumOf1024) {
    const struct {
        int32_t maxHp;
        int32_t hp;
        int32_t maxAfter;
        int32_t hpAfter;
    } cases[] = {
        {1024, 1020, 1024, 1024}, {1000, 1000, 1024, 1024}, {1000, 500, 1024, 530}, {300, 290, 330, 320}};
    for (const auto& c : cases) {
        F().m_nLevel = 1;
        // 100 is exactly the level 2 threshold, so each case gains one level.
        F().m_nExp = 100;
        F().m_Status.nMaxHp = c.maxHp;
        F().m_Status.nHp = c.hp;
        F().CheckLevelUp();
        EXPECT_EQ(F().m_nLevel, 2);
        EXPECT_EQ(F().m_Status.nMaxHp, c.maxAfter);
        EXPECT_EQ(F().m_Status.nHp, c.hpAfter);
    }
}

}  // namespace
}  // namespace tolvanboy_test

namespace tolvanboy_test {
namespace {

// ---- Set-up and body boxes -----------------------------------------------------------------

TEST(TolvanboyInit, SetUpValues) {
    // game is declared before fighter, so it is destroyed after it.
    fake::GameFixture game;
    CCharacterTOLVANBOY fighter;
    fighter.Init(3);
    EXPECT_EQ(fighter.m_nId, 3);
    EXPECT_EQ(fighter.m_nType, 0);
    EXPECT_EQ(fighter.m_nFootOffset, 0);
    EXPECT_EQ(fighter.m_nJumpSpeedX, 6);
    EXPECT_EQ(fighter.m_nAirJumpMax, 1);
    EXPECT_EQ(fighter.m_StunStar.m_nOffsetX, 0);
    EXPECT_EQ(fighter.m_StunStar.m_nOffsetY, 20);
    EXPECT_EQ(fighter.m_nLastHitId, -1);
    EXPECT_FLOAT_EQ(fighter.m_fX, 0.0f);
    EXPECT_FLOAT_EQ(fighter.m_fY, 1600.0f);
    EXPECT_EQ(fighter.m_Status.nMaxHp, 256);
    EXPECT_EQ(fighter.m_Status.nDefence, 110);
    EXPECT_EQ(fighter.m_Status.nGauge, 100);
    ASSERT_NE(fighter.m_pAnimation, nullptr);
    ASSERT_NE(fighter.m_pAnimation2, nullptr);
    EXPECT_NE(dynamic_cast<CAnimationTOLVANBOY*>(fighter.m_pAnimation), nullptr);
    EXPECT_NE(dynamic_cast<CAnimationTOLVANBOY*>(fighter.m_pAnimation2), nullptr);
    EXPECT_EQ(fighter.m_pAnimation->m_nCellWidth, 200);
    EXPECT_EQ(fighter.m_pAnimation->m_nDirection, 1);
    EXPECT_EQ(fighter.m_pObjectA, nullptr);
    EXPECT_NE(fighter.m_pShadow, nullptr);
    EXPECT_NE(fighter.m_pNamePanel, nullptr);
    EXPECT_NE(fighter.m_pInputState, nullptr);
}

class BodyTest : public TolvanboyTest {};

// Poses 1 and 4 are the crouch poses, with tops lowered to 110 and 120. Pose 3 widens the box to
// 50..150 with top 160 but is not a crouch. Pose 2 ends the box at 170, and poses 0 and 5 share
// the standing box.
TEST_F(BodyTest, BoxAndCrouchQueryByPose) {
    const struct {
        int32_t pose;
        RECT box;
        bool crouch;
    } cases[] = {
        {0, {70, 60, 130, 190}, false},  {1, {70, 110, 130, 190}, true}, {2, {70, 60, 130, 170}, false},
        {3, {50, 160, 150, 190}, false}, {4, {70, 120, 130, 190}, true}, {5, {70, 60, 130, 190}, false},
    };
    for (const auto& c : cases) {
        Anim().m_nPose = c.pose;
        F().SetBodyRect();
        EXPECT_EQ(F().m_rcBody.left, c.box.left) << "pose " << c.pose;
        EXPECT_EQ(F().m_rcBody.top, c.box.top) << "pose " << c.pose;
        EXPECT_EQ(F().m_rcBody.right, c.box.right) << "pose " << c.pose;
        EXPECT_EQ(F().m_rcBody.bottom, c.box.bottom) << "pose " << c.pose;
        EXPECT_EQ(F().IsCrouchPose(), c.crouch) << "pose " << c.pose;
    }
}

}  // namespace
}  // namespace tolvanboy_test
