// The per-fighter update passes of the stage frame and the freeze-all update.
#include <cmath>

#include "fighters/Character.h"
#include "fighters/FlagBlocks.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/FighterSteps.h"
#include "stage/PlayerControl.h"
#include "stage/StageManager.h"

namespace {

// Added to the vertical velocity on each airborne frame; y grows downward.
constexpr float kGravity = 0.32f;
constexpr int32_t kLandingFrame = 20;
constexpr int32_t kDownFrame = 600;
constexpr int32_t kHardLandingSound = 11;
// An enemy acts when the draw is below 10 times its level: level 3 acts on draws 0 to 29, that is
// 30 of 101.
constexpr int32_t kChanceRange = 101;  // draws below 101
constexpr int32_t kWalkStopChance = 10;

// The enemies' decision to act: each living enemy on the floor and in neutral turns to the
// player; by its level it may act through its AI, and walking enemies stop by chance.
void UpdateEnemyActions(CStageManager& stage) {
    // The player (id 0) and enemies at 0 hp are skipped. With no player the whole pass ends, so no
    // enemy acts.
    for (CCharacter* fighter : stage.m_CharacterManager.m_Characters) {
        if (fighter->m_nId == 0 || fighter->m_Status.nHp == 0) continue;
        CCharacter* player = stage.FindPlayer();
        if (player == nullptr) return;
        if (fighter->m_bNeutral && !fighter->m_bInAir) {
            fighter->m_pAnimation->m_nDirection = (player->m_fX > fighter->m_fX) ? 1 : -1;
        }
        if (player->m_Status.nHp != 0) {
            const int32_t draw = Rand(kChanceRange);
            // A failed draw also skips the walk-stop roll below, so that roll runs only after
            // thinking or while the player has no hp.
            if (draw >= 10 * fighter->m_nLevel) continue;
            fighter->Think(player);
        }
        const int32_t stop = Rand(kChanceRange);
        if (stop < kWalkStopChance && fighter->m_bWalking) {
            // Frame 0 of the animation stops a walking enemy; 10 of 101 draws do this.
            fighter->m_pAnimation->GotoFrame(0);
        }
    }
}

// Clears all vertical motion and the air jumps used. A knocked-down or dead fighter goes to the
// down frame with a sound; otherwise it gets the landing frame and the landing flag block.
void Land(CCharacter& fighter, float floor) {
    fighter.m_bInAir = 0;
    fighter.m_fJumpPower = 0.0f;
    fighter.m_fVelY = 0.0f;
    fighter.m_nAirJumpCount = 0;
    fighter.m_fY = floor;
    if (fighter.m_bKnockedDown || fighter.m_Status.nHp <= 0) {
        fighter.m_pAnimation->GotoFrame(kDownFrame);
        VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kHardLandingSound, 0);
    } else {
        fighter.m_pAnimation->GotoFrame(kLandingFrame);
        fighter.ApplyFlagBlock(kLandingBlock);
    }
}

// Gravity and landing in the air; speed and friction on the floor.
void Move(CCharacter& fighter) {
    const float floor = static_cast<float>(g_GrobalObject.GroundY + fighter.m_nFootOffset);
    if (floor > fighter.m_fY) {
        fighter.m_bInAir = 1;
        fighter.m_fVelY += kGravity;
        fighter.m_fX += fighter.m_fVelX;
        // Jump power pulls upward against accumulated gravity. With power 8, the first step is
        // -7.68, and the apex comes after 25 frames, when the velocity reaches 8.
        const float rise = fighter.m_fVelY - fighter.m_fJumpPower;
        fighter.m_fY += rise;
        // Snaps y to the floor on the frame it is reached or passed.
        if (!(floor > fighter.m_fY)) Land(fighter, floor);
    } else if (fighter.m_fVelX != 0.0f) {
        fighter.m_fX += fighter.m_fVelX;
        // Friction of 10/11 a frame. The speed becomes 0 once its magnitude drops below 1: 1.0
        // becomes 0.909, which truncates to 0.
        fighter.m_fVelX = static_cast<float>(static_cast<double>(fighter.m_fVelX) * 10.0 / 11.0);
        if (std::trunc(fighter.m_fVelX) == 0.0f) fighter.m_fVelX = 0.0f;
    }
}

}  // namespace

void ClampToStage(CCharacter* fighter) {
    const float left = static_cast<float>(g_GrobalObject.StageLeftBound);
    const float right = static_cast<float>(g_GrobalObject.StageRightBound);
    if (fighter->m_fX < left) fighter->m_fX = left;
    if (fighter->m_fX > right) {
        const bool wayOpen = fighter->m_nId == 0 && g_GrobalObject.StageExitOpen;
        if (!wayOpen) fighter->m_fX = right;
    }
}

void CStageManager::UpdateMotion() {
    // The player's control runs before the enemies decide, then every fighter moves and is
    // clamped.
    if (CCharacter* player = FindPlayer()) ControlPlayer(player);
    UpdateEnemyActions(*this);
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        Move(*fighter);
        ClampToStage(fighter);
    }
}

void CStageManager::UpdateBehaviours() {
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        fighter->Behave();
        DecayStun(*fighter);
    }
}

void CStageManager::StepAnimations() {
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        StepFighterAnimation(*fighter);
    }
}

void CStageManager::TickHitTimers() {
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        // Counts down to 0 and stops there.
        if (fighter->m_nGuardTimer > 0) fighter->m_nGuardTimer -= 1;
    }
}

bool CStageManager::IsFreezeActive() {
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        if (fighter->m_bFreezeAll) return true;
    }
    return false;
}

// Only flagged fighters are controlled, behave and animate. ControlPlayer is called for any
// flagged fighter, and no movement or clamping runs here.
void CStageManager::UpdateFreeze() {
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        if (!fighter->m_bFreezeAll) continue;
        ControlPlayer(fighter);
        fighter->Behave();
        StepFighterAnimation(*fighter);
    }
}
