#include "fighters/roster/Nokonoko.h"

#include "fighters/AiRoutines.h"
#include "fighters/roster/SharedFrames.h"
#include "fighters/roster/SimpleAi.h"

namespace {

CAnimationBase* MakeNokonokoSprite() {
    return new CAnimationNOKONOKO();
}

constexpr AttackStarter kPunch{&CCharacter::m_bChainPunchStrong, true, 1040};
constexpr AttackStarter kKick{&CCharacter::m_bChainKickWeak, true, 1060};
constexpr SimpleAiAttackMap kNearAttacks{1060, 1040, true};

}  // namespace

void CCharacterNOKONOKO::Init(int32_t id) {
    InitFighter(id, kNokonokoSetup, &MakeNokonokoSprite);
}

void CCharacterNOKONOKO::Behave() {
    if (BehaveSharedFrames(*this, kNokonokoSharedValues)) {
        return;
    }
    RunAttackFrameStep(*this, kNokonokoAttackSteps);
}

void CCharacterNOKONOKO::SetBodyRect() {
    SetBodyFromPose(*this, kBodyTableB);
}

void CCharacterNOKONOKO::Think(CCharacter* target) {
    RunSimpleThink(*this, target);
}

bool CCharacterNOKONOKO::IsCrouchPose() {
    return IsRosterCrouchPose(*this);
}

bool CCharacterNOKONOKO::CommandPunch() {
    return false;
}

bool CCharacterNOKONOKO::CommandKick() {
    return false;
}

void CCharacterNOKONOKO::PunchWeak() {
    PunchStrong();
}

void CCharacterNOKONOKO::PunchMiddle() {
    PunchStrong();
}

void CCharacterNOKONOKO::PunchStrong() {
    StartAttackFromButton(*this, kPunch);
}

void CCharacterNOKONOKO::KickWeak() {
    StartAttackFromButton(*this, kKick);
}

void CCharacterNOKONOKO::KickMiddle() {
    KickWeak();
}

void CCharacterNOKONOKO::KickStrong() {
    KickWeak();
}

void CCharacterNOKONOKO::AiApproach() {
    ::AiApproach(*this);
}

void CCharacterNOKONOKO::AiMove() {
    ::AiMove(*this);
}

void CCharacterNOKONOKO::AiAttack() {
    SimpleAiAttack(*this, kNearAttacks);
}
