// The template the further fighters share: set-up, body boxes, crouch query, flag blocks and
// the attack starters of the simple classes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fighters/FlagBlocks.h"
#include "fighters/roster/FighterTemplate.h"
#include "roster_fixture.h"

namespace roster_test {
namespace {

// Expected constants per class after Init. Both cell sizes use `cell`, and `portrait` tells
// whether a second animation exists.
struct SetupCase {
    const char* name;
    std::function<std::unique_ptr<CCharacter>()> make;
    int32_t type;
    int32_t cell;
    bool portrait;
    int32_t footOffset;
    float x;
    int32_t starY;
    int32_t jumpSpeed;
    int32_t airJumps;
    int32_t vitality;
    int32_t stunMax;
    int32_t defence;
};

// Plain construction, so the test itself makes the Init call and its effects are the only ones
// checked.
template <class T>
std::unique_ptr<CCharacter> Make() {
    return std::make_unique<T>();
}

const SetupCase kSetups[] = {
    {"NANGIEF", &Make<CCharacterNANGIEF>, 2, 300, true, -65, 200.0f, 10, 4, 0, 512, 90, 130},
    {"HONEKAWA", &Make<CCharacterHONEKAWA>, 3, 200, true, 0, 0.0f, 20, 5, 2, 256, 100, 100},
    {"GODBURI", &Make<CCharacterGODBURI>, 6, 48, false, 60, -200.0f, 0, 0, 0, 180, 40, 150},
    {"KURIBO", &Make<CCharacterKURIBO>, 8, 200, true, 0, 0.0f, 30, 6, 1, 200, 30, 90},
    {"KUROFUKU", &Make<CCharacterKUROFUKU>, 10, 200, true, 0, 0.0f, 30, 6, 1, 256, 40, 90},
    {"NOKONOKO", &Make<CCharacterNOKONOKO>, 11, 200, true, 0, 0.0f, 30, 5, 1, 300, 40, 170},
    {"CONTAC", &Make<CCharacterCONTAC>, 12, 200, true, 0, 0.0f, 50, 6, 1, 100, 100, 200},
};

TEST_F(RosterTest, InitWritesEachClassesConstants) {
    for (const SetupCase& c : kSetups) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CCharacter> f = c.make();
        f->m_nLevel = 7;  // the creator's fields stay as construction left them
        f->Init(3);
        EXPECT_EQ(f->m_nId, 3);
        EXPECT_EQ(f->m_nType, c.type);
        ASSERT_NE(f->m_pAnimation, nullptr);
        EXPECT_EQ(f->m_pAnimation->m_nCellWidth, c.cell);
        EXPECT_EQ(f->m_pAnimation->m_nCellHeight, c.cell);
        EXPECT_EQ(f->m_pAnimation->m_nDirection, 1);
        EXPECT_EQ(f->m_pAnimation->m_nFrame, 0);
        EXPECT_EQ(f->m_pAnimation->m_nWait, 0);
        EXPECT_EQ(f->m_pAnimation2 != nullptr, c.portrait);
        EXPECT_EQ(f->m_nFootOffset, c.footOffset);
        EXPECT_EQ(f->m_fX, c.x);
        // The same starting y for every class, whatever its x or foot offset.
        EXPECT_EQ(f->m_fY, 1600.0f);
        EXPECT_EQ(f->m_StunStar.m_nOffsetX, 0);
        EXPECT_EQ(f->m_StunStar.m_nOffsetY, c.starY);
        EXPECT_EQ(f->m_nJumpSpeedX, c.jumpSpeed);
        EXPECT_EQ(f->m_nAirJumpMax, c.airJumps);
        EXPECT_EQ(f->m_Status.nMaxHp, c.vitality);
        EXPECT_EQ(f->m_Status.nHp, c.vitality);
        EXPECT_EQ(f->m_Status.nStunMax, c.stunMax);
        EXPECT_EQ(f->m_Status.nDefence, c.defence);
        EXPECT_EQ(f->m_Status.nGauge, 100);
        EXPECT_EQ(f->m_Status.nGaugeMax, 300);
        EXPECT_EQ(f->m_nLastHitId, -1);
        EXPECT_EQ(f->m_nLevel, 7);
        ASSERT_NE(f->m_pNamePanel, nullptr);
        EXPECT_EQ(f->m_pNamePanel->m_nKind, c.type);
        ASSERT_NE(f->m_pShadow, nullptr);
        EXPECT_EQ(f->m_pShadow->m_nKind, 11);
        EXPECT_EQ(f->m_pShadow->m_pAnimation->m_dwAlpha, 0x7fffffffu);
        ASSERT_NE(f->m_pObjectA, nullptr);
        ASSERT_NE(f->m_pObjectB, nullptr);
        EXPECT_EQ(f->m_pObjectA->m_nKind, 10);
        EXPECT_EQ(f->m_pObjectB->m_nKind, 10);
        EXPECT_NE(f->m_pInputState, nullptr);
    }
}

// The written block table: one string per block over the 25 bytes, chain windows first;
// 1 set, 0 clear, - left alone.
struct BlockCase {
    const char* name;
    const FlagBlock* block;
    const char* bytes;
};
// clang-format off
const BlockCase kBlocks[] = {
    //                                 chains spc sup free grd wlk dsh jmp air rol wkg crh gst gcr kdn atk neu lie, inv dea
    {"neutral", &kNeutralBlock, "------1-111110000000010 0-"},
    {"fall", &kFallBlock, "------1-100111000000010 0-"},
    {"stun entry", &kStunEntryBlock, "------1-000000000000000 0-"},
    {"attack start", &kAttackStartBlock, "00000000000000000000100 --"},
    {"move start", &kWalkStartBlock, "00000000111110010000000 --"},
    {"jump", &kJumpStartBlock, "00000000000001000000000 --"},
};
// clang-format on

TEST_F(RosterTest, FlagBlocksWriteTheirTable) {
    auto f = MakeFighter<CCharacterKUROFUKU>();
    for (const BlockCase& c : kBlocks) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        for (const char* p = c.bytes; *p != '\0'; ++p) {
            if (*p != ' ') {
                bytes += *p;
            }
        }
        // Guards the table itself: after dropping spaces, each string must have exactly one
        // character per flag byte.
        ASSERT_EQ(bytes.size(), static_cast<size_t>(kFlagByteCount));
        // Applying the block over all-0 and over all-1 flags shows that each '-' byte keeps
        // whichever value it had.
        for (BYTE start : {BYTE{0}, BYTE{1}}) {
            SetAllFlags(*f, start);
            f->ApplyFlagBlock(*c.block);
            const std::vector<int> flags = Flags(*f);
            for (int i = 0; i < kFlagByteCount; ++i) {
                // A '-' expects the starting value; '0' and '1' expect that digit.
                const int want = bytes[i] == '-' ? start : bytes[i] - '0';
                EXPECT_EQ(flags[i], want) << "byte " << i << " from " << int{start};
            }
        }
    }
}

// `a` is the body box expected for KURIBO and CONTAC, `b` that for KUROFUKU and NOKONOKO. They
// differ only in poses 0, 1 and 5, where `b` is 10 taller at the top.
struct BodyCase {
    int32_t pose;
    RECT a;
    RECT b;
};
const BodyCase kBodies[] = {
    {0, {70, 60, 130, 190}, {70, 50, 130, 190}},   {1, {70, 110, 130, 190}, {70, 100, 130, 190}},
    {2, {70, 60, 130, 170}, {70, 60, 130, 170}},   {3, {50, 160, 150, 190}, {50, 160, 150, 190}},
    {4, {70, 120, 130, 190}, {70, 120, 130, 190}}, {5, {70, 60, 130, 190}, {70, 50, 130, 190}},
};

TEST_F(RosterTest, BodyBoxesFollowThePose) {
    auto kuribo = MakeFighter<CCharacterKURIBO>();
    auto contac = MakeFighter<CCharacterCONTAC>();
    auto kurofuku = MakeFighter<CCharacterKUROFUKU>();
    auto nokonoko = MakeFighter<CCharacterNOKONOKO>();
    for (const BodyCase& c : kBodies) {
        SCOPED_TRACE(testing::Message() << "pose " << c.pose);
        for (CCharacter* f :
             {static_cast<CCharacter*>(kuribo.get()), static_cast<CCharacter*>(contac.get())}) {
            f->m_pAnimation->m_nPose = c.pose;
            f->SetBodyRect();
            ExpectRect(f->m_rcBody, c.a);
        }
        for (CCharacter* f :
             {static_cast<CCharacter*>(kurofuku.get()), static_cast<CCharacter*>(nokonoko.get())}) {
            f->m_pAnimation->m_nPose = c.pose;
            f->SetBodyRect();
            ExpectRect(f->m_rcBody, c.b);
        }
        // Only poses 1 and 4 count as crouching for both KURIBO and KUROFUKU.
        const bool crouch = c.pose == 1 || c.pose == 4;
        EXPECT_EQ(kuribo->IsCrouchPose(), crouch);
        EXPECT_EQ(kurofuku->IsCrouchPose(), crouch);
        // The command attacks return false whatever the pose.
        EXPECT_FALSE(kuribo->CommandPunch());
        EXPECT_FALSE(kurofuku->CommandKick());
    }
}

// Which first frame each of the six buttons starts; 0: none.
struct StarterCase {
    const char* name;
    std::function<std::unique_ptr<CCharacter>()> make;
    // The chain byte that lets each button's starter run when the fighter cannot act, given as a
    // pointer to member so the test can set and read it.
    int32_t frames[6];  // punch weak, middle, strong, kick weak, middle, strong
    BYTE CCharacter::*chains[6];
    bool inAir;  // starts in the air too
};

template <class T>
std::unique_ptr<CCharacter> MakeAt() {
    return MakeFighter<T>();
}

using C = CCharacter;
// KUROFUKU and NOKONOKO check the strong punch's byte for all three punches, and KURIBO checks the
// weak punch's. CONTAC starts 1020 from every button, checks the middle punch's byte and may start
// in the air.
const StarterCase kStarters[] = {
    {"KUROFUKU",
     &MakeAt<CCharacterKUROFUKU>,
     {1040, 1040, 1040, 1060, 1060, 1060},
     {&C::m_bChainPunchStrong, &C::m_bChainPunchStrong, &C::m_bChainPunchStrong, &C::m_bChainKickWeak,
      &C::m_bChainKickWeak, &C::m_bChainKickWeak},
     false},
    {"NOKONOKO",
     &MakeAt<CCharacterNOKONOKO>,
     {1040, 1040, 1040, 1060, 1060, 1060},
     {&C::m_bChainPunchStrong, &C::m_bChainPunchStrong, &C::m_bChainPunchStrong, &C::m_bChainKickWeak,
      &C::m_bChainKickWeak, &C::m_bChainKickWeak},
     false},
    {"KURIBO",
     &MakeAt<CCharacterKURIBO>,
     {1040, 1040, 1040, 1060, 1060, 1060},
     {&C::m_bChainPunchWeak, &C::m_bChainPunchWeak, &C::m_bChainPunchWeak, &C::m_bChainKickWeak,
      &C::m_bChainKickWeak, &C::m_bChainKickWeak},
     false},
    {"CONTAC",
     &MakeAt<CCharacterCONTAC>,
     {1020, 1020, 1020, 1020, 1020, 1020},
     {&C::m_bChainPunchMiddle, &C::m_bChainPunchMiddle, &C::m_bChainPunchMiddle, &C::m_bChainPunchMiddle,
      &C::m_bChainPunchMiddle, &C::m_bChainPunchMiddle},
     true},
};

// Buttons 0 to 5 in the order of StarterCase::frames. Any other value presses the strong kick.
void Press(CCharacter& f, int button) {
    switch (button) {
        case 0:
            f.PunchWeak();
            break;
        case 1:
            f.PunchMiddle();
            break;
        case 2:
            f.PunchStrong();
            break;
        case 3:
            f.KickWeak();
            break;
        case 4:
            f.KickMiddle();
            break;
        default:
            f.KickStrong();
            break;
    }
}

TEST_F(RosterTest, ButtonsStartTheirAttackWhenFreeOrInTheirChain) {
    for (const StarterCase& c : kStarters) {
        for (int button = 0; button < 6; ++button) {
            SCOPED_TRACE(testing::Message() << c.name << " button " << button);
            // Free on the ground: the attack with the attack-start block.
            auto f = c.make();
            SetAllFlags(*f, 0);
            f->m_bCanAct = 1;
            // Set before the press to show that the attack-start block leaves invincibility as it
            // was ('-' in its table row).
            f->m_bInvincible = 1;
            Press(*f, button);
            EXPECT_EQ(Frame(*f), c.frames[button]);
            EXPECT_TRUE(f->m_pAnimation->m_bChanged);
            EXPECT_EQ(f->m_bCanAct, 0);
            EXPECT_EQ(f->m_bAttacking, 1);
            EXPECT_EQ(f->m_bInvincible, 1);

            // Neither free nor in the chain: nothing.
            f = c.make();
            SetAllFlags(*f, 0);
            Press(*f, button);
            EXPECT_EQ(Frame(*f), 0);
            EXPECT_FALSE(f->m_pAnimation->m_bChanged);

            // Only the starter's own chain byte admits it.
            f = c.make();
            SetAllFlags(*f, 0);
            (*f).*c.chains[button] = 1;
            Press(*f, button);
            EXPECT_EQ(Frame(*f), c.frames[button]);
            // Starting through the chain uses the chain byte up and clears it.
            EXPECT_EQ((*f).*c.chains[button], 0);

            // In the air, free and in the chain.
            f = c.make();
            SetAllFlags(*f, 0);
            f->m_bCanAct = 1;
            (*f).*c.chains[button] = 1;
            f->m_bInAir = 1;
            Press(*f, button);
            // Free and chained is still not enough in the air, except for CONTAC.
            EXPECT_EQ(Frame(*f), c.inAir ? c.frames[button] : 0);
        }
    }
}

TEST_F(RosterTest, OtherChainBytesDoNotAdmitAStarter) {
    auto f = MakeFighter<CCharacterKUROFUKU>();
    SetAllFlags(*f, 0);
    // Only the weak punch's byte is set here, so KUROFUKU's weak punch must not start.
    f->m_bChainPunchWeak = 1;  // KUROFUKU's punch starter tests the strong punch's byte
    f->PunchWeak();
    EXPECT_EQ(Frame(*f), 0);
    auto k = MakeFighter<CCharacterKURIBO>();
    SetAllFlags(*k, 0);
    k->m_bChainPunchStrong = 1;  // KURIBO's tests the weak punch's
    k->PunchStrong();
    EXPECT_EQ(Frame(*k), 0);
}

TEST_F(RosterTest, BaseOperationsOfTheSimpleClassesDoNothing) {
    auto f = MakeFighter<CCharacterKURIBO>(0);
    // Even a large amount of experience leaves the simple class at level 1. The super attacks
    // return false and change no frame.
    f->m_nExp = 100000;
    f->CheckLevelUp();
    EXPECT_EQ(f->m_nLevel, 1);
    EXPECT_FALSE(f->SuperPunch());
    EXPECT_FALSE(f->SuperKick());
    EXPECT_EQ(Frame(*f), 0);
    EXPECT_FALSE(f->m_pAnimation->m_bChanged);
}

}  // namespace
}  // namespace roster_test
