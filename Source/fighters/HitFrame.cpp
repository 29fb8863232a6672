/*
 * Turns a constant hit-frame record into the fighter's attack record. HitBoxAt mirrors a
 * fighter-relative box by facing. ApplyHitFrame writes the attack box on every call, and writes
 * the remaining terms only while m_bAttackSet is clear. FindHitFrame looks up the record for a
 * given frame number.
 */
#include "fighters/HitFrame.h"

#include "fighters/Character.h"
#include "framework/AnimationBase.h"

RECT HitBoxAt(float x, float y, int32_t facing, const HitBoxTerms& terms) {
    RECT box;
    if (facing == 1) {
        box.left = static_cast<int32_t>(x + static_cast<float>(terms.front));
    } else {
        // Mirrors the box about x: with x 100, front 20 and width 35 it spans 120 to 155 facing
        // right and 45 to 80 facing left.
        box.left =
            static_cast<int32_t>(x - static_cast<float>(terms.front) - static_cast<float>(terms.width));
    }
    box.right = box.left + terms.width;
    box.top = static_cast<int32_t>(y + static_cast<float>(terms.top));
    box.bottom = box.top + terms.height;
    return box;
}

void ApplyHitFrame(CCharacter& fighter, const HitFrameRecord& record, HitFrameFamily family) {
    AttackInfo& attack = fighter.m_Attack;
    const int32_t facing = fighter.m_pAnimation->m_nDirection;

    // The box follows the fighter on every stage frame of the frame.
    attack.rcAttack = HitBoxAt(fighter.m_fX, fighter.m_fY, facing, record.attack);
    if (record.sparkEveryFrame) {
        attack.nSpark = record.sparkKind;
        attack.nDirection = facing;
        attack.rcSpark = HitBoxAt(fighter.m_fX, fighter.m_fY, facing, record.spark);
    }

    // The rest once per frame entered.
    if (fighter.m_bAttackSet != 0) {
        return;
    }
    // Example: a record launch power of 1 stays 1.0 for the main fighters and becomes 3.0 for the
    // additional ones.
    float launchPower = static_cast<float>(record.launchPower);
    const bool additional = family == HitFrameFamily::AdditionalFighter;
    if (additional && launchPower < 3.0f) {
        launchPower = 3.0f;
    }
    attack.nReaction = record.reaction;
    attack.nGuardRule = record.guardRule;
    attack.nSound = record.hitSound;
    attack.fLaunchSpeedX = static_cast<float>(facing * record.launchX);
    attack.fLaunchPower = launchPower;
    attack.fKnockBack = static_cast<float>(facing * record.knockBack);
    attack.bActive = 1;
    attack.nSpark = record.sparkKind;
    if (!record.sparkEveryFrame) {
        attack.rcSpark = HitBoxAt(fighter.m_fX, fighter.m_fY, facing, record.spark);
    }
    attack.nDirection = facing;
    // The division comes first: an nAttack of 150 gives 1 x damage, and any nAttack below 100
    // gives a base of 0.
    attack.nDamageBase = (fighter.m_Status.nAttack / 100) * record.damage;
    attack.nDamageScaled = record.damageScaled;
    attack.nDamageBonus = record.damageBonus;
    attack.bChip = static_cast<decltype(attack.bChip)>(record.chip);
    attack.nStun = record.stun;
    attack.nGauge = record.gauge;
    // The main family leaves bSuper as it was.
    if (additional) {
        attack.bSuper = record.super ? 1 : 0;
    }
    fighter.m_bAttackSet = 1;
}

// Linear scan; if two records share a frame, the first one wins.
const HitFrameRecord* FindHitFrame(const HitFrameRecord* records, size_t count, int32_t frame) {
    for (size_t i = 0; i < count; ++i) {
        if (records[i].frame == frame) {
            return &records[i];
        }
    }
    return nullptr;
}
