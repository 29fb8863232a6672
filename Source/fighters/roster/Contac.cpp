#include "fighters/roster/Contac.h"

#include "fighters/AiRoutines.h"
#include "fighters/roster/SharedFrames.h"
#include "fighters/roster/SimpleAi.h"

namespace {

CAnimationBase* MakeContacSprite() {
    return new CAnimationCONTAC();
}

// The one attack, on the ground and in the air.
constexpr AttackStarter kAttack{&CCharacter::m_bChainPunchMiddle, false, 1020};
constexpr SimpleAiAttackMap kNearAttacks{1020, 1020, false};

}  // namespace

void CCharacterCONTAC::Init(int32_t id) {
    InitFighter(id, kContacSetup, &MakeContacSprite);
}

void CCharacterCONTAC::Behave() {
    if (BehaveSharedFrames(*this, kContacSharedValues)) {
        return;
    }
    RunAttackFrameStep(*this, kContacAttackSteps);
}

void CCharacterCONTAC::SetBodyRect() {
    SetBodyFromPose(*this, kBodyTableA);
}

void CCharacterCONTAC::Think(CCharacter* target) {
    RunSimpleThink(*this, target);
}

bool CCharacterCONTAC::IsCrouchPose() {
    return IsRosterCrouchPose(*this);
}

bool CCharacterCONTAC::CommandPunch() {
    return false;
}

bool CCharacterCONTAC::CommandKick() {
    return false;
}

void CCharacterCONTAC::PunchWeak() {
    PunchMiddle();
}

void CCharacterCONTAC::PunchMiddle() {
    StartAttackFromButton(*this, kAttack);
}

void CCharacterCONTAC::PunchStrong() {
    PunchMiddle();
}

void CCharacterCONTAC::KickWeak() {
    PunchMiddle();
}

void CCharacterCONTAC::KickMiddle() {
    PunchMiddle();
}

void CCharacterCONTAC::KickStrong() {
    PunchMiddle();
}

void CCharacterCONTAC::AiApproach() {
    ::AiApproach(*this);
}

void CCharacterCONTAC::AiMove() {
    ::AiMove(*this);
}

void CCharacterCONTAC::AiAttack() {
    SimpleAiAttack(*this, kNearAttacks);
}
