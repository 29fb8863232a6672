// NANGIEF's buttons, attack frames and hit frames: acting in the stage frame of a request,
// the one-shot sounds that still wait, the button gates with the dive in the air, the eight
// attack records, the body boxes by pose.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fighters/AiRoutines.h"
#include "roster_fixture.h"

namespace roster_test {
namespace {

using Nangief = CCharacterNANGIEF;

// A NANGIEF standing neutral (one stage frame of frame 0 run) at (1000, 2000).
std::unique_ptr<Nangief> Standing(int32_t id, int32_t facing = 1) {
    auto f = MakeFighter<Nangief>(id);
    f->m_pAnimation->m_nDirection = facing;
    StageFrame(*f);
    return f;
}

TEST_F(RosterTest, NangiefWeakPunchMovesInThePressFrameAndEndsTwoPixelsAhead) {
    for (int32_t facing : {1, -1}) {
        SCOPED_TRACE(testing::Message() << "facing " << facing);
        auto f = Standing(0, facing);
        fake::ClearLog();

        // The stage frame of the press: the button, then the behaviour, before the entry loads.
        f->PunchWeak();
        ASSERT_EQ(f->m_pAnimation->m_bChanged, 1);
        f->Behave();
        EXPECT_EQ(f->m_fX, 1000.0f + static_cast<float>(2 * facing)) << "moved already";
        EXPECT_EQ(PlayCount(1), 0) << "the swing waits for the frame to load";
        StepFighterAnimation(*f);
        EXPECT_EQ(Frame(*f), 1000);

        // One stage frame later the swing sounds, with the second step.
        StageFrame(*f);
        EXPECT_EQ(f->m_fX, 1000.0f + static_cast<float>(4 * facing));
        EXPECT_EQ(PlayCount(1), 1);

        // Loaded, 1000 lasts 6 stage frames (one of them just run), 1001 8 and 1002 6: with
        // the press frame, 7 steps forward and 6 back.
        const int n = RunUntil(*f, 0, 100);
        EXPECT_EQ(n, 6 + 8 + 6 - 1);
        EXPECT_EQ(f->m_fX, 1000.0f + static_cast<float>(2 * facing));
        EXPECT_EQ(fake::Lines("play"), std::vector<std::string>{"play 1"});
    }
}

// Every case with a one-shot sound, run in the stage frame of its request: the sounds are
// refused then, played once in the next stage frame, and not again while the frame lasts.
TEST_F(RosterTest, NangiefSoundsInTheRequestFrameAreRefused) {
    struct Case {
        int32_t frame;
        std::vector<std::string> plays;
    };
    const Case cases[] = {
        {1000, {"play 1"}}, {1020, {"play 1"}}, {1042, {"play 3"}}, {1060, {"play 1"}},
        {1080, {"play 1"}}, {1100, {"play 4"}}, {1480, {"play 1"}}, {1500, {"play 4", "play 114"}},
        {20, {"play 18"}},  {140, {"play 18"}}, {160, {"play 18"}}, {760, {"play 15", "play 112"}},
        {761, {"play 16"}}, {720, {"play 11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        auto f = Standing(1);
        fake::ClearLog();
        f->m_pAnimation->GotoFrame(c.frame);
        f->Behave();
        EXPECT_TRUE(fake::Lines("play").empty());
        StepFighterAnimation(*f);
        f->Behave();
        EXPECT_EQ(fake::Lines("play"), c.plays);
        f->Behave();
        EXPECT_EQ(fake::Lines("play"), c.plays) << "once per frame entered";
    }
}

// Each attack from its request to frame 0: the stage frames after the request frame, the
// distance moved (facing +1) and the sounds.
struct SequenceCase {
    const char* name;
    void (CCharacter::*button)();  // null: requested as the AI does, from `first`
    int32_t first;
    int frames;
    float dx;
    std::vector<std::string> plays;
};

const SequenceCase kSequences[] = {
    {"weak punch", &CCharacter::PunchWeak, 1000, 6 + 8 + 6, 2.0f, {"play 1"}},
    {"middle punch", &CCharacter::PunchMiddle, 1020, 11 + 8 + 18 + 8, 24.0f, {"play 1"}},
    {"strong punch", &CCharacter::PunchStrong, 1040, 6 + 6 + 6 + 8 + 18 + 6 + 9, 0.0f, {"play 3"}},
    {"weak kick", &CCharacter::KickWeak, 1060, 5 + 5 + 5 + 3, 0.0f, {"play 1"}},
    {"middle kick", &CCharacter::KickMiddle, 1060, 5 + 5 + 5 + 3, 0.0f, {"play 1"}},
    {"strong kick", &CCharacter::KickStrong, 1100, 8 + 8 + 18 + 11 + 3, -6.0f, {"play 4"}},
    {"low kick", nullptr, 1080, 6 + 8 + 8 + 8 + 8, 6.0f, {"play 1"}},
    {"air kick", nullptr, 1480, 5 + 8 + 19 + 7, 0.0f, {"play 1"}},
    {"dive", nullptr, 1500, 5 + 93 + 7 + 15, 0.0f, {"play 4", "play 114"}},
};

TEST_F(RosterTest, NangiefAttackSequencesLastAndMoveAsWritten) {
    for (const SequenceCase& c : kSequences) {
        SCOPED_TRACE(c.name);
        auto f = Standing(0);
        fake::ClearLog();
        if (c.button != nullptr) {
            ((*f).*c.button)();
        } else {
            StartAttackMove(*f, c.first);
        }
        EXPECT_EQ(Frame(*f), c.first);
        StageFrame(*f);  // the stage frame of the request
        EXPECT_EQ(RunUntil(*f, 0, 300), c.frames);
        EXPECT_FLOAT_EQ(f->m_fX, 1000.0f + c.dx);
        EXPECT_EQ(fake::Lines("play"), c.plays);
    }
}

// Which frame each button starts: its gate is m_bFree or its own chain byte (KickMiddle has
// none of its own and goes through KickWeak's); in the air every button starts the dive.
TEST_F(RosterTest, NangiefButtonsStartTheGroundFrameOrTheDive) {
    struct Case {
        const char* name;
        void (CCharacter::*button)();
        BYTE CCharacter::*chain;
        int32_t ground;
    };
    const Case cases[] = {
        {"PunchWeak", &CCharacter::PunchWeak, &CCharacter::m_bChainPunchWeak, 1000},
        {"PunchMiddle", &CCharacter::PunchMiddle, &CCharacter::m_bChainPunchMiddle, 1020},
        {"PunchStrong", &CCharacter::PunchStrong, &CCharacter::m_bChainPunchStrong, 1040},
        {"KickWeak", &CCharacter::KickWeak, &CCharacter::m_bChainKickWeak, 1060},
        {"KickMiddle", &CCharacter::KickMiddle, &CCharacter::m_bChainKickWeak, 1060},
        {"KickStrong", &CCharacter::KickStrong, &CCharacter::m_bChainKickStrong, 1100},
    };
    enum class Gate { Free, OwnChain, OtherChains, None };
    for (const Case& c : cases) {
        for (bool air : {false, true}) {
            for (Gate gate : {Gate::Free, Gate::OwnChain, Gate::OtherChains, Gate::None}) {
                SCOPED_TRACE(testing::Message() << c.name << (air ? " in the air" : " on the ground")
                                                << " gate " << static_cast<int>(gate));
                auto f = MakeFighter<Nangief>(0);
                SetAllFlags(*f, 0);
                f->m_bInAir = air ? 1 : 0;
                if (gate == Gate::Free) {
                    f->m_bCanAct = 1;
                } else if (gate == Gate::OwnChain) {
                    (*f).*c.chain = 1;
                } else if (gate == Gate::OtherChains) {
                    for (BYTE CCharacter::*other :
                         {&CCharacter::m_bChainPunchWeak, &CCharacter::m_bChainPunchMiddle,
                          &CCharacter::m_bChainPunchStrong, &CCharacter::m_bChainKickWeak,
                          &CCharacter::m_bChainKickMiddle, &CCharacter::m_bChainKickStrong}) {
                        if (other != c.chain) {
                            (*f).*other = 1;
                        }
                    }
                }
                f->m_bInvincible = 1;
                ((*f).*c.button)();
                if (gate == Gate::Free || gate == Gate::OwnChain) {
                    EXPECT_EQ(Frame(*f), air ? 1500 : c.ground);
                    EXPECT_EQ(f->m_pAnimation->m_bChanged, 1);
                    EXPECT_EQ(f->m_bAttacking, 1);
                    EXPECT_EQ(f->m_bCanAct, 0);
                    EXPECT_EQ((*f).*c.chain, 0);
                    EXPECT_EQ(f->m_bInvincible, 1) << "the attack-start block keeps it";
                } else {
                    EXPECT_EQ(Frame(*f), 0);
                    EXPECT_EQ(f->m_pAnimation->m_bChanged, 0);
                }
            }
        }
    }
}

TEST_F(RosterTest, NangiefHasNoCommandsSupersOrLevelUp) {
    auto f = Standing(0);
    f->m_nExp = 100000;
    f->m_Status.nGauge = 300;
    f->m_bSuperWindow = 1;
    const int32_t level = f->m_nLevel;
    const std::vector<int> flags = Flags(*f);
    EXPECT_FALSE(f->CommandPunch());
    EXPECT_FALSE(f->CommandKick());
    f->SuperPunch();
    f->SuperKick();
    f->CheckLevelUp();
    EXPECT_EQ(Frame(*f), 0);
    EXPECT_EQ(f->m_pAnimation->m_bChanged, 0);
    EXPECT_EQ(Flags(*f), flags);
    EXPECT_EQ(f->m_nLevel, level);
    EXPECT_EQ(f->m_Status.nGauge, 300);
}

// The frames that free NANGIEF (player or enemy) on every stage frame, and those that give
// its guard back.
TEST_F(RosterTest, NangiefFreeingAndGuardFrames) {
    for (int32_t id : {0, 3}) {
        for (int32_t frame : {1001, 1061, 1481}) {
            SCOPED_TRACE(testing::Message() << "id " << id << " frame " << frame);
            auto f = Standing(id);
            Enter(*f, frame);
            for (int i = 0; i < 3; ++i) {
                f->m_bCanAct = 0;
                StageFrame(*f);
                EXPECT_EQ(f->m_bCanAct, 1) << "stage frame " << i;
            }
        }
        for (int32_t frame : {1063, 1084, 1104}) {
            SCOPED_TRACE(testing::Message() << "id " << id << " frame " << frame);
            auto f = Standing(id);
            Enter(*f, frame);
            f->m_bCanGuard = 0;
            f->m_bCanAct = 0;
            f->Behave();
            EXPECT_EQ(f->m_bCanGuard, 1);
            EXPECT_EQ(f->m_bCanAct, 0);
        }
    }
}

// During a freeing frame a further press starts a new attack at once.
TEST_F(RosterTest, NangiefWeakPunchCancelsIntoTheStrongKick) {
    auto f = Standing(0);
    f->PunchWeak();
    RunUntil(*f, 1001, 50);
    ASSERT_EQ(f->m_bCanAct, 0);
    f->Behave();
    f->KickStrong();
    EXPECT_EQ(Frame(*f), 1100);
}

// The written records, term by term, at (1000, 2000) with an attack of 250 (the damage is
// (250 / 100) x n = 2n).
struct RecordCase {
    const char* name;
    int32_t frame;
    RECT box;      // facing +1
    RECT boxLeft;  // facing -1
    RECT spark;    // facing +1
    int32_t reaction, guardRule, hitSound, sparkKind, n, scaled, bonus, chip, stun, gauge;
    float knockBack, launchX, launchLift;  // facing +1
    bool sparkEveryFrame;
};

// clang-format off
const RecordCase kRecords[] = {
    {"A", 1001, {1070, 2125, 1120, 2150}, {880, 2125, 930, 2150}, {1070, 2080, 1170, 2180}, 0, 0, 6, 20, 20, 10, 0, 0, 1, 1, 2.0f, 0.0f, 3.0f, false},
    {"B", 1021, {1070, 2125, 1120, 2150}, {880, 2125, 930, 2150}, {1070, 2070, 1220, 2190}, 2, 0, 9, 20, 20, 20, 0, 0, 10, 10, 8.0f, 0.0f, 3.0f, false},
    {"C", 1043, {1050, 2110, 1140, 2150}, {860, 2110, 950, 2150}, {1060, 2010, 1260, 2210}, 3, 0, 19, 10, 30, 20, 5, 0, 10, 10, 10.0f, 3.0f, 3.0f, false},
    {"D", 1060, {1055, 2165, 1105, 2190}, {895, 2165, 945, 2190}, {1070, 2120, 1170, 2220}, 0, 0, 6, 20, 20, 10, 0, 0, 2, 1, 2.0f, 0.0f, 3.0f, false},
    {"E", 1081, {1030, 2220, 1150, 2270}, {850, 2220, 970, 2270}, {1030, 2170, 1230, 2290}, 1, 1, 9, 20, 20, 25, 0, 0, 8, 8, 4.0f, 0.0f, 3.0f, false},
    {"F", 1101, {1030, 2220, 1150, 2270}, {850, 2220, 970, 2270}, {1030, 2170, 1330, 2290}, 3, 1, 9, 20, 20, 25, 10, 0, 14, 14, 1.0f, 1.0f, 3.0f, false},
    {"G", 1481, {1020, 2120, 1100, 2160}, {900, 2120, 980, 2160}, {1030, 2030, 1150, 2150}, 12, 2, 7, 20, 20, 15, 1, 0, 6, 3, 3.0f, 0.0f, 5.0f, true},
    {"H", 1501, {960, 2160, 1080, 2220}, {920, 2160, 1040, 2220}, {1060, 2030, 1180, 2270}, 2, 2, 8, 20, 30, 30, 5, 0, 12, 13, 5.0f, 5.0f, 3.0f, true},
};
// clang-format on

RECT Shifted(const RECT& r, int32_t dx, int32_t dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

TEST_F(RosterTest, NangiefHitFramesFillTheRecordAsWritten) {
    for (const RecordCase& c : kRecords) {
        for (int32_t facing : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "hit frame " << c.name << " facing " << facing);
            auto f = Standing(1, facing);
            f->m_Status.nAttack = 250;
            f->m_Attack.bSuper = 7;
            Enter(*f, c.frame);
            f->Behave();
            const AttackInfo& a = f->m_Attack;
            EXPECT_EQ(a.bActive, 1);
            EXPECT_EQ(f->m_bAttackSet, 1);
            ExpectRect(a.rcAttack, facing == 1 ? c.box : c.boxLeft);
            if (facing == 1) {
                ExpectRect(a.rcSpark, c.spark);
            }
            EXPECT_EQ(a.nDirection, facing);
            EXPECT_EQ(a.nReaction, c.reaction);
            EXPECT_EQ(a.nGuardRule, c.guardRule);
            EXPECT_EQ(a.nSound, c.hitSound);
            EXPECT_EQ(a.nSpark, c.sparkKind);
            EXPECT_EQ(a.nDamageBase, 2 * c.n);
            EXPECT_EQ(a.nDamageScaled, c.scaled);
            EXPECT_EQ(a.nDamageBonus, c.bonus);
            EXPECT_EQ(a.bChip, c.chip);
            EXPECT_EQ(a.nStun, c.stun);
            EXPECT_EQ(a.nGauge, c.gauge);
            EXPECT_EQ(a.fKnockBack, static_cast<float>(facing) * c.knockBack);
            EXPECT_EQ(a.fLaunchSpeedX, static_cast<float>(facing) * c.launchX);
            EXPECT_EQ(a.fLaunchPower, c.launchLift);
            EXPECT_EQ(a.bSuper, 0);
        }
    }
}

// Within one frame entered: every hit frame's box follows the fighter; only the air hit
// frames G and H also refresh the spark box, the spark kind and the facing.
TEST_F(RosterTest, NangiefAirHitFramesRefreshTheirSparkEveryStageFrame) {
    for (const RecordCase& c : kRecords) {
        SCOPED_TRACE(testing::Message() << "hit frame " << c.name);
        auto f = Standing(1);
        Enter(*f, c.frame);
        f->Behave();
        f->m_Attack.nSpark = -5;
        f->m_Attack.nReaction = -5;
        f->m_fX += 7.0f;
        f->m_fY += 30.0f;
        f->Behave();
        const AttackInfo& a = f->m_Attack;
        ExpectRect(a.rcAttack, Shifted(c.box, 7, 30));
        EXPECT_EQ(a.nReaction, -5) << "the rest is written once per frame entered";
        if (c.sparkEveryFrame) {
            ExpectRect(a.rcSpark, Shifted(c.spark, 7, 30));
            EXPECT_EQ(a.nSpark, c.sparkKind);
        } else {
            ExpectRect(a.rcSpark, c.spark);
            EXPECT_EQ(a.nSpark, -5);
        }
        // Turning round inside the frame: G and H follow with the facing too.
        f->m_pAnimation->m_nDirection = -1;
        f->Behave();
        EXPECT_EQ(a.nDirection, c.sparkEveryFrame ? -1 : 1);
    }
}

// The weak kick's record is filled in the request frame, cleared by that frame's animation
// step, and filled again in the next stage frame.
TEST_F(RosterTest, NangiefWeakKickRecordAroundTheRequest) {
    auto f = Standing(1);
    f->KickWeak();
    f->Behave();
    EXPECT_EQ(f->m_Attack.bActive, 1);
    EXPECT_EQ(f->m_bAttackSet, 1);
    StepFighterAnimation(*f);
    EXPECT_EQ(f->m_Attack.bActive, 0);
    EXPECT_EQ(f->m_bAttackSet, 0);
    f->Behave();
    EXPECT_EQ(f->m_Attack.bActive, 1);
    EXPECT_EQ(f->m_bAttackSet, 1);
}

TEST_F(RosterTest, NangiefBodyBoxesByPose) {
    struct Case {
        int32_t pose;
        RECT box;
    };
    const Case cases[] = {
        {0, {100, 95, 200, 250}}, {1, {100, 125, 200, 250}}, {2, {100, 95, 200, 215}},
        {3, {50, 170, 250, 250}}, {4, {50, 170, 250, 250}},  {5, {100, 125, 200, 205}},
    };
    auto f = MakeFighter<Nangief>(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pose " << c.pose);
        f->m_rcBody = RECT{-1, -1, -1, -1};
        f->m_pAnimation->m_nPose = c.pose;
        f->SetBodyRect();
        ExpectRect(f->m_rcBody, c.box);
        EXPECT_EQ(f->IsCrouchPose(), c.pose == 1 || c.pose == 4);
    }
    // Any other pose keeps the box the fighter has.
    for (int32_t pose : {6, -1, 99}) {
        f->m_rcBody = RECT{1, 2, 3, 4};
        f->m_pAnimation->m_nPose = pose;
        f->SetBodyRect();
        ExpectRect(f->m_rcBody, RECT{1, 2, 3, 4});
        EXPECT_FALSE(f->IsCrouchPose());
    }
}

// Through the table: the back hop counts as crouching, the down frames have the low kicks'
// box, the dive its own.
TEST_F(RosterTest, NangiefFramesGiveTheirBodies) {
    struct Case {
        int32_t frame;
        RECT box;
        bool crouch;
    };
    const Case cases[] = {
        {180, {100, 125, 200, 250}, true},   {600, {50, 170, 250, 250}, false},
        {720, {50, 170, 250, 250}, false},   {1080, {50, 170, 250, 250}, true},
        {1500, {100, 125, 200, 205}, false}, {80, {100, 95, 200, 215}, false},
        {1060, {100, 125, 200, 250}, true},  {0, {100, 95, 200, 250}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame);
        auto f = MakeFighter<Nangief>(1);
        Enter(*f, c.frame);
        ExpectRect(f->m_rcBody, c.box);
        EXPECT_EQ(f->IsCrouchPose(), c.crouch);
    }
}

}  // namespace
}  // namespace roster_test
