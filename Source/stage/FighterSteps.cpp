/*
 * Runs the two per-fighter steps declared in the header. The animation step keeps an attack record
 * active only until the frame changes or the attack has hit or been guarded. SetBodyRect runs last
 * so that the body box matches the frame drawn.
 */
#include "stage/FighterSteps.h"

#include "fighters/Character.h"
#include "framework/AnimationBase.h"

namespace {

constexpr int32_t kFallFrame = 80;

}  // namespace

void StepFighterAnimation(CCharacter& fighter) {
    CAnimationBase* animation = fighter.m_pAnimation;
    if (animation->m_nNextFrame == 0 && fighter.m_bInAir) {
        animation->m_nNextFrame = kFallFrame;
    }
    if (animation->Update()) {
        fighter.m_bVoicePlayed = 0;
        fighter.m_bSoundPlayed = 0;
        fighter.m_bAttackSet = 0;
        animation->m_bChanged = 0;
        fighter.m_Attack.bActive = 0;
    }
    if (fighter.m_bAttackHit || fighter.m_bAttackGuarded) {
        fighter.m_Attack.bActive = 0;
        fighter.m_bAttackHit = 0;
        fighter.m_bAttackGuarded = 0;
    }
    fighter.SetBodyRect();
}

void DecayStun(CCharacter& fighter) {
    CharacterStatus& status = fighter.m_Status;
    if (status.bStunned) {
        return;
    }
    status.nIdleFrames += 1;
    const int32_t n = status.nIdleFrames;
    // Because the count is raised before this test, the first decay comes on the 31st call; the
    // 100th call takes 0.02.
    if (n > 30 && n < 100) {
        status.fStun -= 0.01f;
    } else if (n >= 100 && n < 300) {
        status.fStun -= 0.02f;
    } else if (n >= 300) {
        status.fStun -= 0.03f;
    }
    if (status.fStun < 0.0f) {
        status.fStun = 0.0f;
    }
}
