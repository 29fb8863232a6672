// Hit sparks, guard sparks and super effects: sprites that live in a fighter's own list.
#pragma once

#include <cstdint>
#include <list>

class CAnimationAttackEffect;

class CAttackEffect {
public:
    // An effect of `kind` (its first frame in the attack-effect table: 50 guard spark, 40
    // super effect, else the hit spark an attack names): a CAnimationAttackEffect on texture
    // slot 10 in cells of 150 x 150 with frame `kind` requested, at (0, 0). The creator then
    // places it and sets the sprite's facing and scale.
    explicit CAttackEffect(int32_t kind);
    ~CAttackEffect();  // deletes the sprite
    CAttackEffect(const CAttackEffect&) = delete;
    CAttackEffect& operator=(const CAttackEffect&) = delete;

    int32_t m_nKind;
    CAnimationAttackEffect* m_pAnimation;
    float m_fX;  // centre line
    float m_fY;  // top edge
};

// A fighter's effects in the order they were appended. The list owns them.
class CAttackEffectManager {
public:
    CAttackEffectManager() = default;
    ~CAttackEffectManager();  // deletes every effect still listed
    CAttackEffectManager(const CAttackEffectManager&) = delete;
    CAttackEffectManager& operator=(const CAttackEffectManager&) = delete;

    // Takes ownership of `effect` and puts it at the end.
    void Append(CAttackEffect* effect);
    // Deletes the effects whose sequence has ended, then steps each other one once and draws
    // it unless that step ended it.
    void UpdateAndDraw();

    std::list<CAttackEffect*> m_List;
};
