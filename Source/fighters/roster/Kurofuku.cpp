#include "fighters/roster/Kurofuku.h"

#include "fighters/AiRoutines.h"
#include "fighters/roster/SharedFrames.h"
#include "fighters/roster/SimpleAi.h"

namespace {

CAnimationBase* MakeKurofukuSprite() {
    return new CAnimationKUROFUKU();
}

constexpr AttackStarter kPunch{&CCharacter::m_bChainPunchStrong, true, 1040};
constexpr AttackStarter kKick{&CCharacter::m_bChainKickWeak, true, 1060};
constexpr SimpleAiAttackMap kNearAttacks{1060, 1040, true};

}  // namespace

void CCharacterKUROFUKU::Init(int32_t id) {
    InitFighter(id, kKurofukuSetup, &MakeKurofukuSprite);
}

void CCharacterKUROFUKU::Behave() {
    if (BehaveSharedFrames(*this, kKurofukuSharedValues)) {
        return;
    }
    RunAttackFrameStep(*this, kKurofukuAttackSteps);
}

void CCharacterKUROFUKU::SetBodyRect() {
    SetBodyFromPose(*this, kBodyTableB);
}

void CCharacterKUROFUKU::Think(CCharacter* target) {
    RunSimpleThink(*this, target);
}

bool CCharacterKUROFUKU::IsCrouchPose() {
    return IsRosterCrouchPose(*this);
}

bool CCharacterKUROFUKU::CommandPunch() {
    return false;
}

bool CCharacterKUROFUKU::CommandKick() {
    return false;
}

void CCharacterKUROFUKU::PunchWeak() {
    PunchStrong();
}

void CCharacterKUROFUKU::PunchMiddle() {
    PunchStrong();
}

void CCharacterKUROFUKU::PunchStrong() {
    StartAttackFromButton(*this, kPunch);
}

void CCharacterKUROFUKU::KickWeak() {
    StartAttackFromButton(*this, kKick);
}

void CCharacterKUROFUKU::KickMiddle() {
    KickWeak();
}

void CCharacterKUROFUKU::KickStrong() {
    KickWeak();
}

void CCharacterKUROFUKU::AiApproach() {
    ::AiApproach(*this);
}

void CCharacterKUROFUKU::AiMove() {
    ::AiMove(*this);
}

void CCharacterKUROFUKU::AiAttack() {
    SimpleAiAttack(*this, kNearAttacks);
}
