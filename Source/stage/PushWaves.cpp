// The guard cancel's push wave and the pass that animates every fighter's sparks.
#include "fighters/Character.h"
#include "platform/Application.h"
#include "stage/StageManager.h"

namespace {

constexpr int32_t kPushDistance = 10;
constexpr int32_t kPushSound = 21;

}  // namespace

// Only the player's wave acts. The count drops before the test, so a wave started at 10 frames
// pushes on nine calls. Each of those frames, every other fighter whose body box overlaps the wave
// moves 10 pixels in the wave's direction. The sound plays at the first overlap only.
void CStageManager::ApplyPushWaves() {
    CCharacterList& characters = m_CharacterManager.m_Characters;
    for (CCharacter* player : characters) {
        if (player->m_nId != 0) {
            continue;
        }
        PushWave& wave = player->m_PushWave;
        if (wave.nFrames > 0) {
            wave.nFrames -= 1;
        }
        for (CCharacter* other : characters) {
            if (other == player || wave.nFrames <= 0) {
                continue;
            }
            const RECT body = other->GetWorldBodyRect();
            if (!IsRectOverlap(wave.rcBox.left, wave.rcBox.top, wave.rcBox.right, wave.rcBox.bottom,
                               body.left, body.top, body.right, body.bottom)) {
                continue;
            }
            // A body that stays inside the box is pushed again on each frame.
            other->m_fX += static_cast<float>(wave.nDirection * kPushDistance);
            if (!wave.bSoundPlayed) {
                VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kPushSound, 0);
                wave.bSoundPlayed = 1;
            }
        }
    }
}

void CStageManager::DrawAttackEffects() {
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        fighter->m_Effects.UpdateAndDraw();
    }
}
