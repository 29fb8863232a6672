#include "fighters/roster/Nangief.h"

#include "fighters/AiRoutines.h"
#include "fighters/MainFighter.h"
#include "fighters/roster/SharedFrames.h"
#include "framework/Random.h"
#include "platform/Application.h"

namespace {

CAnimationBase* MakeNangiefSprite() {
    return new CAnimationNANGIEF();
}

// Every button starts its ground attack, or the dive in the air.
constexpr int32_t kDive = 1500;
constexpr AttackStarter kPunchWeak{&CCharacter::m_bChainPunchWeak, false, 1000, kDive};
constexpr AttackStarter kPunchMiddle{&CCharacter::m_bChainPunchMiddle, false, 1020, kDive};
constexpr AttackStarter kPunchStrong{&CCharacter::m_bChainPunchStrong, false, 1040, kDive};
constexpr AttackStarter kKickWeak{&CCharacter::m_bChainKickWeak, false, 1060, kDive};
constexpr AttackStarter kKickStrong{&CCharacter::m_bChainKickStrong, false, 1100, kDive};

// pose: (left, top, right, bottom); the lying pose shares the low kicks' box.
constexpr PoseBody kNangiefBodies[] = {
    {0, {100, 95, 200, 250}},   // standing
    {1, {100, 125, 200, 250}},  // crouching
    {2, {100, 95, 200, 215}},   // airborne
    {3, {50, 170, 250, 250}},   // lying
    {4, {50, 170, 250, 250}},   // low
    {5, {100, 125, 200, 205}},  // the dive
};

// The combo branch continues a connecting low kick with the strong kick.
constexpr int32_t kComboFrom = 1081;
constexpr int32_t kComboTo = 1100;

}  // namespace

const PoseBodyTable kNangiefBodyTable{kNangiefBodies, 6, {0, 0, 0, 0}, true};

// clang-format off
//                                                  k  ground air
const AiAttackChoice kNangiefAiAttacks[6] = {
    {3, 1000, 1500},
    {5, 1060, 1500},
    {6, 1020, 1500},
    {7, 1080, 1480},
    {8, 1040, 1500},
    {9, 1100, 1500},
};
// clang-format on

void CCharacterNANGIEF::Init(int32_t id) {
    InitFighter(id, kNangiefSetup, &MakeNangiefSprite);
}

void CCharacterNANGIEF::Behave() {
    // The shared frames do not wait for a requested frame to be loaded.
    if (BehaveSharedFrames(*this, kNangiefSharedValues)) {
        return;
    }
    RunAttackFrameStep(*this, kNangiefAttackSteps);
}

void CCharacterNANGIEF::SetBodyRect() {
    SetBodyFromPose(*this, kNangiefBodyTable);
}

void CCharacterNANGIEF::Think(CCharacter* target) {
    // The full fighters' decision; where they try a super move, NANGIEF does nothing.
    MainFighterThinkSteps(
        *this, *target, [](CCharacter& f) { static_cast<CCharacterNANGIEF&>(f).AiComboFollowUp(); },
        [](CCharacter& f) { static_cast<CCharacterNANGIEF&>(f).AiSpecial(); }, [](CCharacter&) {},
        [](CCharacter& f) { static_cast<CCharacterNANGIEF&>(f).AiApproach(); },
        [](CCharacter& f) { static_cast<CCharacterNANGIEF&>(f).AiMove(); },
        [](CCharacter& f) { static_cast<CCharacterNANGIEF&>(f).AiAttack(); });
}

bool CCharacterNANGIEF::IsCrouchPose() {
    return IsRosterCrouchPose(*this);
}

bool CCharacterNANGIEF::CommandPunch() {
    return false;
}

bool CCharacterNANGIEF::CommandKick() {
    return false;
}

void CCharacterNANGIEF::PunchWeak() {
    StartAttackFromButton(*this, kPunchWeak);
}

void CCharacterNANGIEF::PunchMiddle() {
    StartAttackFromButton(*this, kPunchMiddle);
}

void CCharacterNANGIEF::PunchStrong() {
    StartAttackFromButton(*this, kPunchStrong);
}

void CCharacterNANGIEF::KickWeak() {
    StartAttackFromButton(*this, kKickWeak);
}

void CCharacterNANGIEF::KickMiddle() {
    KickWeak();
}

void CCharacterNANGIEF::KickStrong() {
    StartAttackFromButton(*this, kKickStrong);
}

void CCharacterNANGIEF::AiComboFollowUp() {
    if (m_pAnimation->m_bChanged) {
        return;
    }
    if (Rand(101) < 50) {
        return;
    }
    if (m_pAnimation->m_nFrame == kComboFrom && m_bAttackHit) {
        StartAttackMove(*this, kComboTo);
    }
}

void CCharacterNANGIEF::AiSpecial() {
    // Starts nothing: only its draws remain.
    if (m_pAnimation->m_bChanged) {
        return;
    }
    if (Rand(101) < 100 - 10 * g_nAILevel) {
        return;
    }
    (void)Rand(11);
}

void CCharacterNANGIEF::AiApproach() {
    ::AiApproach(*this);
}

void CCharacterNANGIEF::AiMove() {
    ::AiMove(*this);
}

void CCharacterNANGIEF::AiAttack() {
    AiNearAttack(*this, kNangiefAiAttacks);
}
