#include "fighters/roster/Honekawa.h"

#include "fighters/InputStateManager.h"
#include "fighters/Tolvanboy.h"
#include "fighters/roster/FighterTemplate.h"
#include "fighters/roster/SharedFrames.h"
#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"
#include "framework/InputManager.h"
#include "platform/Application.h"
#include "stage/AttackEffect.h"

namespace {

CAnimationBase* MakeHonekawaSprite() {
    return new CAnimationHONEKAWA();
}

// Stick deflections count beyond 500 (exactly 500 does not).
constexpr float kStickThreshold = 500.0f;
constexpr int32_t kFollowUpStickThreshold = 500;

// What the recognisers found; tested in this order, a later match replacing an earlier.
enum CommandKind {
    kNoCommand,
    kQuarterCircleForward,
    kForwardDownDownForward,
    kDoubleQuarterCircle,
    kQuarterCircleBack
};

// First frames by strength 1, 2, 3.
constexpr int32_t kRushFrames[3] = {1800, 1820, 1840};
constexpr int32_t kDashSpecialFrames[3] = {1900, 1920, 1940};
constexpr int32_t kRisingFrames[3] = {2200, 2220, 2240};
constexpr int32_t kFollowUpAFrames[3] = {1807, 1827, 1847};
constexpr int32_t kFollowUpBFrames[3] = {1814, 1834, 1854};
constexpr int32_t kBackFollowUpFrame = 1600;

// Supers: both cost 100.
constexpr int32_t kSuperCost = 100;
constexpr int32_t kSuperPunchFrame = 1700;
constexpr int32_t kSuperKickFrame = 1720;
constexpr int32_t kSuperEffectKind = 40;
constexpr float kSuperEffectScale = 3.0f;
constexpr int32_t kSuperSound = 13;

// Level-up.
constexpr int32_t kMaxLevel = 10;
constexpr int32_t kLevelUpSound = 23;
constexpr int32_t kMaxHpCap = 1024;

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
    StartAttack(fighter, fighter.m_bInAir ? button.air[index] : button.ground[index]);
}

CommandKind RecogniseCommand(const CInputStateManager* history, int32_t facing) {
    CommandKind kind = kNoCommand;
    if (HasQuarterCircleForward(history, facing)) {
        kind = kQuarterCircleForward;
    }
    if (HasForwardDownDownForward(history, facing)) {
        kind = kForwardDownDownForward;
    }
    if (HasDoubleQuarterCircleForward(history, facing)) {
        kind = kDoubleQuarterCircle;
    }
    if (HasQuarterCircleBack(history, facing)) {
        kind = kQuarterCircleBack;
    }
    return kind;
}

// A ground special of the fighter's strength; true unless the fighter is in the air. A
// strength outside 1-3 starts nothing.
bool StartGroundSpecial(CCharacter& fighter, const int32_t (&frames)[3]) {
    if (fighter.m_bInAir) {
        return false;
    }
    if (fighter.m_nStrength >= 1 && fighter.m_nStrength <= 3) {
        StartAttack(fighter, frames[fighter.m_nStrength - 1]);
    }
    return true;
}

// Both supers: the cost, the frame, the effect behind the fighter, the sound at once, the
// attack-start block and invincibility.
bool StartSuper(CCharacter& fighter, int32_t frame) {
    if (fighter.m_Status.nGauge < kSuperCost) {
        return false;
    }
    fighter.m_Status.nGauge -= kSuperCost;
    if (fighter.m_Status.nGauge <= 0) {
        fighter.m_Status.nGauge = 0;
    }
    RequestFrame(fighter, frame);

    const int32_t facing = fighter.m_pAnimation->m_nDirection;
    CAttackEffect* effect = new CAttackEffect(kSuperEffectKind);
    effect->m_pAnimation->m_nDirection = facing;
    effect->m_fX = (facing == 1) ? fighter.m_fX - 100.0f : fighter.m_fX + 100.0f;
    effect->m_fY = fighter.m_fY - 150.0f;
    effect->m_pAnimation->m_fScaleX = kSuperEffectScale;
    effect->m_pAnimation->m_fScaleY = kSuperEffectScale;
    fighter.m_Effects.Append(effect);

    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSuperSound, 0);
    fighter.ApplyFlagBlock(kRosterAttackStartBlock);
    fighter.m_bInvincible = 1;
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
    switch (RecogniseCommand(m_pInputState, m_pAnimation->m_nDirection)) {
        case kQuarterCircleForward:
            return StartGroundSpecial(*this, kRushFrames);
        case kDoubleQuarterCircle:
            return SuperPunch();
        default:
            return false;
    }
}

bool CCharacterHONEKAWA::CommandKick() {
    switch (RecogniseCommand(m_pInputState, m_pAnimation->m_nDirection)) {
        case kQuarterCircleForward:
            return StartGroundSpecial(*this, kRisingFrames);
        case kForwardDownDownForward:
            return StartGroundSpecial(*this, kDashSpecialFrames);
        case kDoubleQuarterCircle:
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
    return StartSuper(*this, kSuperPunchFrame);
}

bool CCharacterHONEKAWA::SuperKick() {
    if (m_bInAir) {
        return false;
    }
    return StartSuper(*this, kSuperKickFrame);
}

void CCharacterHONEKAWA::CheckLevelUp() {
    // Levels outside 1-9 have no threshold.
    if (m_nLevel < 1 || m_nLevel >= kMaxLevel) {
        return;
    }
    if (m_nExp < kTolvanboyLevelThresholds[m_nLevel - 1]) {
        return;
    }
    m_nLevel += 1;
    m_Status.nAttack += 3;
    m_Status.nMaxHp += 30;
    if (m_Status.nMaxHp > kMaxHpCap) {
        m_Status.nMaxHp = kMaxHpCap;
    }
    m_Status.nHp += 30;
    if (m_Status.nHp > m_Status.nMaxHp) {
        m_Status.nHp = m_Status.nMaxHp;
    }
    m_Status.nDefence += 3;
    m_Status.nStunMax += 3;
    m_Status.nGaugeMax += 100;
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kLevelUpSound, 0);
    // Through the virtual slot, so one call climbs as far as the experience allows.
    CheckLevelUp();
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
