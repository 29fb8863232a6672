#include "fighters/roster/Honekawa.h"

#include "fighters/AiRoutines.h"
#include "fighters/MainFighter.h"
#include "fighters/roster/FighterTemplate.h"
#include "fighters/roster/SharedFrames.h"
#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"
#include "framework/InputManager.h"
#include "platform/Application.h"

namespace {

CAnimationBase* MakeHonekawaSprite() {
    return new CAnimationHONEKAWA();
}

// Stick deflections count beyond 500 (exactly 500 does not).
constexpr float kStickThreshold = 500.0f;
constexpr int32_t kFollowUpStickThreshold = 500;

// First frames by strength 1, 2, 3.
constexpr int32_t kRushFrames[3] = {1800, 1820, 1840};
constexpr int32_t kDashSpecialFrames[3] = {1900, 1920, 1940};
constexpr int32_t kRisingFrames[3] = {2200, 2220, 2240};
constexpr int32_t kFollowUpAFrames[3] = {1807, 1827, 1847};
constexpr int32_t kFollowUpBFrames[3] = {1814, 1834, 1854};
constexpr int32_t kBackFollowUpFrame = 1600;

// Both supers cost one stock (at the main fighters' frames kSuperPunchFrame and
// kSuperKickFrame).
constexpr int32_t kHonekawaSuperCost = 100;

// The punch actions the follow-ups test, in this order.
constexpr int32_t kPunchActions[3] = {3, 4, 5};

// One button: the chain byte that also lets it act, and its first frames by where the fighter
// is and what the stick shows, indexed by toward (1) + down (2). `toward` and `down` say which
// stick tests the button makes.
struct ButtonFrames {
    BYTE CCharacter::*chain;
    bool toward;
    bool down;
    int32_t ground[4];
    int32_t air[4];
};

// clang-format off
//                                                          toward down   ground: -, toward, down, both   air: -, toward, down, both
constexpr ButtonFrames kPunchWeak  {&CCharacter::m_bChainPunchWeak,   false, false, {1000, 1000, 1000, 1000}, {1400, 1400, 1400, 1400}};
constexpr ButtonFrames kPunchMiddle{&CCharacter::m_bChainPunchMiddle, true,  false, {1020, 1120, 1020, 1120}, {1420, 1420, 1420, 1420}};
constexpr ButtonFrames kPunchStrong{&CCharacter::m_bChainPunchStrong, false, false, {1040, 1040, 1040, 1040}, {1440, 1440, 1440, 1440}};
constexpr ButtonFrames kKickWeak   {&CCharacter::m_bChainKickWeak,    true,  true,  {1060, 1060, 1160, 1160}, {1460, 1460, 1460, 1640}};
constexpr ButtonFrames kKickMiddle {&CCharacter::m_bChainKickMiddle,  true,  true,  {1080, 1080, 1180, 1140}, {1480, 1480, 1480, 1650}};
constexpr ButtonFrames kKickStrong {&CCharacter::m_bChainKickStrong,  true,  true,  {1100, 1100, 1200, 1200}, {1500, 1500, 1500, 1660}};
// clang-format on

// The stick of pad `pad`, each axis compared as a float.
bool StickToward(int32_t pad, int32_t facing) {
    const float x = static_cast<float>(VELMARON(InputGetXPosDirect)(g_pInput->m_Handle, pad));
    return (facing == -1 && x < -kStickThreshold) || (facing == 1 && x > kStickThreshold);
}

bool StickDown(int32_t pad) {
    const float y = static_cast<float>(VELMARON(InputGetYPosDirect)(g_pInput->m_Handle, pad));
    return y > kStickThreshold;
}

void PressButton(CCharacter& fighter, const ButtonFrames& button) {
    if (!fighter.m_bCanAct && !(fighter.*button.chain)) {
        return;
    }
    const int32_t facing = fighter.m_pAnimation->m_nDirection;
    const bool toward = button.toward && StickToward(fighter.m_nId, facing);
    const bool down = button.down && StickDown(fighter.m_nId);
    const int index = (toward ? 1 : 0) + (down ? 2 : 0);
    StartAttackMove(fighter, fighter.m_bInAir ? button.air[index] : button.ground[index]);
}

// A ground special of the fighter's strength; true unless the fighter is in the air. A
// strength outside 1-3 starts nothing.
bool StartGroundSpecial(CCharacter& fighter, const int32_t (&frames)[3]) {
    if (fighter.m_bInAir) {
        return false;
    }
    StartByStrength(fighter, frames);
    return true;
}

// Whether one of the punch actions was pushed in this frame (the first push answers).
bool PunchPushed() {
    if (g_pInputManager == nullptr) {
        return false;
    }
    for (int32_t action : kPunchActions) {
        if (g_pInputManager->IsPushed(action)) {
            return true;
        }
    }
    return false;
}

// The stick x of pad 0 against the facing: +1 toward, -1 away, 0 neither.
int32_t Pad0StickAlongFacing(int32_t facing) {
    const int32_t x = VELMARON(InputGetXPosDirect)(g_pInput->m_Handle, 0);
    if (x > kFollowUpStickThreshold) {
        return facing == 1 ? 1 : -1;
    }
    if (x < -kFollowUpStickThreshold) {
        return facing == -1 ? 1 : -1;
    }
    return 0;
}

// A rush follow-up of the fighter's strength, as a bare request.
void FollowUpForward(CCharacter& fighter, const int32_t (&frames)[3]) {
    if (!PunchPushed()) {
        return;
    }
    if (Pad0StickAlongFacing(fighter.m_pAnimation->m_nDirection) != 1) {
        return;
    }
    if (fighter.m_nStrength >= 1 && fighter.m_nStrength <= 3) {
        RequestFrame(fighter, frames[fighter.m_nStrength - 1]);
    }
}

}  // namespace

void CCharacterHONEKAWA::Init(int32_t id) {
    InitFighter(id, kHonekawaSetup, &MakeHonekawaSprite);
}

void CCharacterHONEKAWA::Behave() {
    if (BehaveSharedFrames(*this, kHonekawaSharedValues)) {
        return;
    }
    BehaveHonekawaMove(*this);
}

void CCharacterHONEKAWA::SetBodyRect() {
    SetBodyFromPose(*this, kBodyTableA);
}

bool CCharacterHONEKAWA::IsCrouchPose() {
    return IsRosterCrouchPose(*this);
}

bool CCharacterHONEKAWA::CommandPunch() {
    switch (RecogniseMainCommand(m_pInputState, m_pAnimation->m_nDirection)) {
        case MainCommand::QuarterCircleForward:
            return StartGroundSpecial(*this, kRushFrames);
        case MainCommand::DoubleQuarterCircle:
            return SuperPunch();
        default:
            return false;
    }
}

bool CCharacterHONEKAWA::CommandKick() {
    switch (RecogniseMainCommand(m_pInputState, m_pAnimation->m_nDirection)) {
        case MainCommand::QuarterCircleForward:
            return StartGroundSpecial(*this, kRisingFrames);
        case MainCommand::ForwardDownDownForward:
            return StartGroundSpecial(*this, kDashSpecialFrames);
        case MainCommand::DoubleQuarterCircle:
            return SuperKick();
        default:
            return false;
    }
}

void CCharacterHONEKAWA::PunchWeak() {
    PressButton(*this, kPunchWeak);
}

void CCharacterHONEKAWA::PunchMiddle() {
    PressButton(*this, kPunchMiddle);
}

void CCharacterHONEKAWA::PunchStrong() {
    PressButton(*this, kPunchStrong);
}

void CCharacterHONEKAWA::KickWeak() {
    PressButton(*this, kKickWeak);
}

void CCharacterHONEKAWA::KickMiddle() {
    PressButton(*this, kKickMiddle);
}

void CCharacterHONEKAWA::KickStrong() {
    PressButton(*this, kKickStrong);
}

bool CCharacterHONEKAWA::SuperPunch() {
    return StartMainSuper(*this, kHonekawaSuperCost, kSuperPunchFrame);
}

bool CCharacterHONEKAWA::SuperKick() {
    return MainSuperKick(*this, kHonekawaSuperCost);
}

void CCharacterHONEKAWA::CheckLevelUp() {
    MainFighterCheckLevelUp(*this);
}

void CCharacterHONEKAWA::FollowUpBack() {
    if (!PunchPushed()) {
        return;
    }
    if (Pad0StickAlongFacing(m_pAnimation->m_nDirection) == -1) {
        RequestFrame(*this, kBackFollowUpFrame);
    }
}

void CCharacterHONEKAWA::FollowUpForwardA() {
    FollowUpForward(*this, kFollowUpAFrames);
}

void CCharacterHONEKAWA::FollowUpForwardB() {
    FollowUpForward(*this, kFollowUpBFrames);
}
