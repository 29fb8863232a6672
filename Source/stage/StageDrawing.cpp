// The fighters' shadows, the fighters in their three layers with their push waves, and the
// camera that follows the player while it is drawn.
#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "stage/StageManager.h"

namespace {

constexpr float kShadowSizePerPixel = 0.005f;
constexpr int32_t kShadowVanishHeight = 800;
constexpr double kShadowShrinkPerPixel = 0.00125;
constexpr int32_t kShadowBaseY = 170;
constexpr float kShadowScaleY = 0.7f;
constexpr float kPushWaveScalePerPixel = 0.02f;

constexpr int32_t kCameraWindowY = 100;
constexpr int32_t kCameraWindowX = 160;
constexpr int32_t kCameraMinY = 250;
constexpr int32_t kCameraMaxY = 1800;
constexpr int32_t kCameraMinX = -775;
constexpr int32_t kCameraMaxX = 615;

// The shadow scale s shrinks linearly with the height h above ground: k is the cell width times
// 0.005, and s is (800 - h) times 0.00125 times k. Example: a 200-wide cell gives k = 1, so s is
// 1.0 on the ground, 0.5 at height 400 and 0 at 800.
void DrawShadow(const CCharacter& fighter) {
    const CAnimationBase& animation = *fighter.m_pAnimation;
    const int32_t groundY = g_GrobalObject.GroundY;
    const float k = static_cast<float>(animation.m_nCellWidth) * kShadowSizePerPixel;
    const int32_t h = static_cast<int32_t>(static_cast<float>(groundY) - fighter.m_fY);
    float s = static_cast<float>(static_cast<double>(kShadowVanishHeight - h) * kShadowShrinkPerPixel);
    s = s * k;

    CObject& shadow = *fighter.m_pShadow;
    // Shifted left by an eighth of the cell width times s and nudged by k toward the facing side.
    // The y is the ground plus 170, minus 10 times s.
    shadow.m_fX =
        static_cast<float>(static_cast<double>(static_cast<int32_t>(fighter.m_fX)) -
                           static_cast<double>(animation.m_nCellWidth) * 0.125 * static_cast<double>(s) +
                           static_cast<double>(animation.m_nDirection) * static_cast<double>(k));
    shadow.m_fY =
        static_cast<float>(static_cast<double>(groundY + kShadowBaseY) - 10.0 * static_cast<double>(s));
    shadow.m_pAnimation->m_fScaleX = 2.0f * s;
    shadow.m_pAnimation->m_fScaleY = kShadowScaleY * s;
    shadow.m_pAnimation->Update();
    shadow.Draw();
}

// Keeps the player inside the camera window, then holds the camera within its limits.
void FollowPlayer(const CCharacter& player) {
    CGrobalObject& global = g_GrobalObject;
    const int32_t f =
        static_cast<int32_t>(player.m_fY + static_cast<float>(player.m_pAnimation->m_nCellHeight / 2));
    if (global.CameraY - f > kCameraWindowY) {
        global.CameraY = f + kCameraWindowY;
    } else if (global.CameraY - f < 0) {
        global.CameraY = f;
    }
    if (global.CameraY < kCameraMinY) {
        global.CameraY = kCameraMinY;
    } else if (global.CameraY > kCameraMaxY) {
        global.CameraY = kCameraMaxY;
    }

    const int32_t g = static_cast<int32_t>(player.m_fX);
    if (global.CameraX - g > 0) {
        global.CameraX = g;
    } else if (global.CameraX - g < -kCameraWindowX) {
        global.CameraX = g - kCameraWindowX;
    }
    if (global.CameraX > kCameraMaxX) {
        global.CameraX = kCameraMaxX;
    } else if (global.CameraX < kCameraMinX) {
        global.CameraX = kCameraMinX;
    }
}

void DrawPushWave(const PushWave& wave) {
    if (wave.nFrames <= 0) {
        return;
    }
    CObject& sprite = *wave.pObject;
    // A left-facing wave is anchored at its right edge. The scale is 0.02 per pixel, so a 300 by
    // 200 box gives 6 by 4.
    sprite.m_fX = static_cast<float>(wave.nDirection == -1 ? wave.rcBox.right : wave.rcBox.left);
    sprite.m_fY = static_cast<float>(wave.rcBox.top);
    sprite.m_pAnimation->m_fScaleX =
        kPushWaveScalePerPixel * static_cast<float>(wave.rcBox.right - wave.rcBox.left);
    sprite.m_pAnimation->m_fScaleY =
        kPushWaveScalePerPixel * static_cast<float>(wave.rcBox.bottom - wave.rcBox.top);
    sprite.m_pAnimation->Update();
    sprite.Draw();
}

void DrawFighter(const CCharacter& fighter) {
    // The camera moves while the player is drawn, partway through the drawing pass.
    if (fighter.m_nId == 0) {
        FollowPlayer(fighter);
    }
    fighter.m_pAnimation->Draw(fighter.m_fX, fighter.m_fY);
    DrawPushWave(fighter.m_PushWave);
}

// The three layers, bottom first: neutral fighters, the others not attacking, attackers.
enum class Layer { Bottom, Middle, Top };

Layer LayerOf(const CCharacter& fighter) {
    // Neutral wins over attacking: a fighter with both flags set goes to the bottom layer.
    if (fighter.m_bNeutral == 1) {
        return Layer::Bottom;
    }
    return fighter.m_bAttacking == 1 ? Layer::Top : Layer::Middle;
}

}  // namespace

void CStageManager::DrawShadows() {
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        DrawShadow(*fighter);
    }
}

void CStageManager::DrawCharacters() {
    // Makes three passes over the list, so each fighter is drawn once and list order holds within
    // a layer.
    for (Layer layer : {Layer::Bottom, Layer::Middle, Layer::Top}) {
        for (CCharacter* fighter : m_CharacterManager.m_Characters) {
            if (LayerOf(*fighter) == layer) {
                DrawFighter(*fighter);
            }
        }
    }
}
