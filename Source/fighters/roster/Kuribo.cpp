#include "fighters/roster/Kuribo.h"

#include "fighters/AiRoutines.h"
#include "fighters/roster/SharedFrames.h"
#include "fighters/roster/SimpleAi.h"

namespace {

CAnimationBase* MakeKuriboSprite() {
    return new CAnimationKURIBO();
}

constexpr AttackStarter kPunch{&CCharacter::m_bChainPunchWeak, true, 1040};
constexpr AttackStarter kKick{&CCharacter::m_bChainKickWeak, true, 1060};
constexpr SimpleAiAttackMap kNearAttacks{1060, 1040, true};

}  // namespace

void CCharacterKURIBO::Init(int32_t id) {
    InitFighter(id, kKuriboSetup, &MakeKuriboSprite);
}

void CCharacterKURIBO::Behave() {
    if (BehaveSharedFrames(*this, kKuriboSharedValues)) {
        return;
    }
    RunAttackFrameStep(*this, kKuriboAttackSteps);
}

void CCharacterKURIBO::SetBodyRect() {
    SetBodyFromPose(*this, kBodyTableA);
}

void CCharacterKURIBO::Think(CCharacter* target) {
    RunSimpleThink(*this, target);
}

bool CCharacterKURIBO::IsCrouchPose() {
    return IsRosterCrouchPose(*this);
}

bool CCharacterKURIBO::CommandPunch() {
    return false;
}

bool CCharacterKURIBO::CommandKick() {
    return false;
}

void CCharacterKURIBO::PunchWeak() {
    StartAttackFromButton(*this, kPunch);
}

void CCharacterKURIBO::PunchMiddle() {
    PunchWeak();
}

void CCharacterKURIBO::PunchStrong() {
    PunchWeak();
}

void CCharacterKURIBO::KickWeak() {
    StartAttackFromButton(*this, kKick);
}

void CCharacterKURIBO::KickMiddle() {
    KickWeak();
}

void CCharacterKURIBO::KickStrong() {
    KickWeak();
}

void CCharacterKURIBO::AiApproach() {
    ::AiApproach(*this);
}

void CCharacterKURIBO::AiMove() {
    ::AiMove(*this);
}

void CCharacterKURIBO::AiAttack() {
    SimpleAiAttack(*this, kNearAttacks);
}
