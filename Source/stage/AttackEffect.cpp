/*
 * Builds attack-effect sprites on one shared sheet and runs a fighter's list of them. Each effect
 * owns its animation and the manager owns the effects. UpdateAndDraw is the once-a-frame pass: it
 * frees finished effects, then steps and draws the rest. A frame of -1 marks a finished sequence.
 */
#include "stage/AttackEffect.h"

#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"

namespace {

constexpr int32_t kEffectSlot = 10;
constexpr int32_t kEffectCell = 150;
constexpr int32_t kEnded = -1;

// Null when the texture manager or slot 10 is not loaded; the sprite then has no texture.
VelmaronDll::CTexture* EffectSheet() {
    if (g_pTextureManager == nullptr || g_pTextureManager->m_pTextures[kEffectSlot] == nullptr) {
        return nullptr;
    }
    return &g_pTextureManager->m_pTextures[kEffectSlot]->m_Texture1;
}

}  // namespace

CAttackEffect::CAttackEffect(int32_t kind)
    : m_nKind(kind), m_pAnimation(new CAnimationAttackEffect()), m_fX(0.0f), m_fY(0.0f) {
    m_pAnimation->m_pTexture = EffectSheet();
    m_pAnimation->m_nCellWidth = kEffectCell;
    m_pAnimation->m_nCellHeight = kEffectCell;
    m_pAnimation->m_fScaleX = 1.0f;
    m_pAnimation->m_fScaleY = 1.0f;
    m_pAnimation->GotoFrame(kind);
}

CAttackEffect::~CAttackEffect() {
    delete m_pAnimation;
}

CAttackEffectManager::~CAttackEffectManager() {
    for (CAttackEffect* effect : m_List) {
        delete effect;
    }
    m_List.clear();
}

void CAttackEffectManager::Append(CAttackEffect* effect) {
    m_List.push_back(effect);
}

void CAttackEffectManager::UpdateAndDraw() {
    // An effect that its own Update ends during the second loop stays listed until the next call
    // frees it here.
    for (auto it = m_List.begin(); it != m_List.end();) {
        if ((*it)->m_pAnimation->m_nFrame == kEnded) {
            delete *it;
            it = m_List.erase(it);
        } else {
            ++it;
        }
    }
    for (CAttackEffect* effect : m_List) {
        effect->m_pAnimation->Update();
        if (effect->m_pAnimation->m_nFrame != kEnded) {
            effect->m_pAnimation->Draw(effect->m_fX, effect->m_fY);
        }
    }
}
