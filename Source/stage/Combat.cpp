/*
 * Resolves each frame's attacks between fighters. ResolveAttacks tries every ordered pair.
 * ResolveAttack drops inactive attacks, teammates and invincible defenders, checks the attack box
 * against the defender's body, may trigger an auto guard, then picks a guard or a hit. Both
 * outcomes play a sound, add a spark to the attacker's effects, raise its gauge and set its
 * last-hit id. They also damage the defender, set a reaction frame and flag block, and add
 * knock-back, with wall recoil on the attacker. A hit also counts the combo, builds stun and
 * applies the reaction table's motion.
 */
#include "stage/Combat.h"

#include "fighters/Character.h"
#include "fighters/FlagBlocks.h"
#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"
#include "framework/GrobalObject.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/AttackEffect.h"
#include "stage/StageManager.h"

namespace {

constexpr int32_t kGuardSound = 17;
constexpr int32_t kGuardSpark = 50;
constexpr int32_t kGuardTimer = 10;
constexpr int32_t kStandAutoGuardFrame = 100;
constexpr int32_t kCrouchAutoGuardFrame = 200;
constexpr int32_t kStandGuardHitFrame = 220;
constexpr int32_t kCrouchGuardHitFrame = 240;
constexpr float kLift = 10.0f;
// Spark cells are 150 pixels, so a box 300 wide gives a horizontal scale of 2.0.
constexpr float kSparkUnit = 1.0f / 150.0f;
constexpr float kRecoilShare = 1.0f / 3.0f;

// The frames of one reaction pose: lying, crouching (IsCrouchPose), otherwise.
struct ReactionPose {
    int32_t lying;
    bool hasCrouch;
    int32_t crouching;
    int32_t other;
};

constexpr ReactionPose kLight{620, true, 800, 500};
constexpr ReactionPose kMiddle{620, true, 820, 520};
constexpr ReactionPose kHeavy{620, true, 840, 540};
constexpr ReactionPose kLaunch{620, false, 560, 560};
constexpr ReactionPose kFixed540{540, false, 540, 540};
constexpr ReactionPose kLying540{620, false, 540, 540};
constexpr ReactionPose kShiver{620, false, 640, 640};

// What a reaction does to the defender's motion.
enum class Motion {
    None,
    LaunchAdd,       // lift; speed and impulse grow by the attack's launch values
    LaunchSet,       // lift; speed and impulse become the launch values, no fall speed
    Slide,           // speed and impulse become the launch values, no fall speed
    SlideLift,       // the same with the lift
    FollowAttacker,  // the attacker's speeds and impulse
    FollowLaunch,    // the attacker's speeds; its impulse plus the attack's launch power
};

struct ReactionSide {
    const ReactionPose* pose;
    Motion motion;
};

struct ReactionRule {
    ReactionSide floor;
    ReactionSide air;
};

// Reaction types 0-14; every other value reacts as type 4.
// clang-format off
constexpr ReactionRule kReactions[] = {
    /*  0 */ {{&kLight, Motion::None},      {&kLight, Motion::None}},
    /*  1 */ {{&kMiddle, Motion::None},     {&kMiddle, Motion::None}},
    /*  2 */ {{&kHeavy, Motion::None},      {&kHeavy, Motion::None}},
    /*  3 */ {{&kLaunch, Motion::LaunchAdd}, {&kLaunch, Motion::LaunchAdd}},
    /*  4 */ {{&kHeavy, Motion::None},      {&kHeavy, Motion::None}},
    /*  5 */ {{&kHeavy, Motion::None},      {&kHeavy, Motion::None}},
    /*  6 */ {{&kHeavy, Motion::None},      {&kHeavy, Motion::None}},
    /*  7 */ {{&kHeavy, Motion::None},      {&kHeavy, Motion::None}},
    /*  8 */ {{&kLaunch, Motion::LaunchSet}, {&kLaunch, Motion::LaunchSet}},
    /*  9 */ {{&kLaunch, Motion::LaunchSet}, {&kLaunch, Motion::LaunchSet}},
    /* 10 */ {{&kFixed540, Motion::Slide},  {&kFixed540, Motion::SlideLift}},
    /* 11 */ {{&kLight, Motion::None},      {&kLying540, Motion::FollowAttacker}},
    /* 12 */ {{&kHeavy, Motion::None},      {&kLying540, Motion::FollowLaunch}},
    /* 13 */ {{&kHeavy, Motion::None},      {&kLaunch, Motion::LaunchAdd}},
    /* 14 */ {{&kShiver, Motion::None},     {&kShiver, Motion::None}},
};
// clang-format on
constexpr int32_t kReactionCount = static_cast<int32_t>(sizeof(kReactions) / sizeof(kReactions[0]));
// Types below 0 or from 15 up take this entry: the heavy pose with no motion.
constexpr int32_t kDefaultReaction = 4;

const ReactionSide& ReactionFor(const CCharacter& defender, int32_t reaction) {
    if (reaction < 0 || reaction >= kReactionCount) {
        reaction = kDefaultReaction;
    }
    const ReactionRule& rule = kReactions[reaction];
    // The side depends on whether the defender is in the air at the hit. For example, type 11 on
    // the floor is a light reaction, while in the air it follows the attacker.
    return defender.m_bInAir ? rule.air : rule.floor;
}

// A float truncated toward zero, stored back as a float.
float Trunc(float value) {
    // Casting to int drops the fraction toward zero: 3.7 gives 3, and -3.7 gives -3.
    return static_cast<float>(static_cast<int32_t>(value));
}

void PlaySound(int32_t id) {
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, id, 0);
}

void ApplyMotion(const CCharacter& attacker, CCharacter& defender, Motion motion) {
    const AttackInfo& attack = attacker.m_Attack;
    switch (motion) {
        case Motion::None:
            break;
        case Motion::LaunchAdd:
            defender.m_fY -= kLift;
            defender.m_fVelX += Trunc(attack.fLaunchSpeedX);
            defender.m_fJumpPower += Trunc(attack.fLaunchPower);
            break;
        case Motion::LaunchSet:
            defender.m_fY -= kLift;
            defender.m_fVelX = Trunc(attack.fLaunchSpeedX);
            defender.m_fJumpPower = Trunc(attack.fLaunchPower);
            defender.m_fVelY = 0.0f;
            break;
        case Motion::SlideLift:
            defender.m_fY -= kLift;
            [[fallthrough]];
        case Motion::Slide:
            defender.m_fVelY = 0.0f;
            defender.m_fVelX = Trunc(attack.fLaunchSpeedX);
            defender.m_fJumpPower = Trunc(attack.fLaunchPower);
            break;
        case Motion::FollowAttacker:
            defender.m_fVelX = Trunc(attacker.m_fVelX);
            defender.m_fVelY = Trunc(attacker.m_fVelY);
            defender.m_fJumpPower = Trunc(attacker.m_fJumpPower);
            break;
        case Motion::FollowLaunch:
            defender.m_fVelX = Trunc(attacker.m_fVelX);
            defender.m_fVelY = Trunc(attacker.m_fVelY);
            // The sum is truncated again, so launch power 5.8 and attacker impulse 2.5 give 5 +
            // 2.5 = 7.5, then 7.
            defender.m_fJumpPower = Trunc(Trunc(attack.fLaunchPower) + attacker.m_fJumpPower);
            break;
    }
}

// A spark of `kind` placed and scaled from the attacker's spark box and facing, appended to
// the attacker's effects.
void AddSpark(CCharacter& attacker, int32_t kind) {
    const AttackInfo& attack = attacker.m_Attack;
    const RECT& box = attack.rcSpark;
    CAttackEffect* spark = new CAttackEffect(kind);
    // Facing right (direction 1), the spark sits 50 pixels in from the box's left edge; otherwise
    // it sits 50 pixels in from the right edge.
    spark->m_fX = static_cast<float>(attack.nDirection == 1 ? box.left + 50 : box.right - 50);
    spark->m_fY = static_cast<float>(box.top);
    spark->m_pAnimation->m_nDirection = attack.nDirection;
    spark->m_pAnimation->m_fScaleX = static_cast<float>(box.right - box.left) * kSparkUnit;
    spark->m_pAnimation->m_fScaleY = static_cast<float>(box.bottom - box.top) * kSparkUnit;
    attacker.m_Effects.Append(spark);
}

// The attacker's gauge gain, scaled down by the hits the defender has taken in this combo.
int32_t ComboGauge(const CCharacter& attacker, const CCharacter& defender) {
    // 20 combo hits and an attack gauge of 30 give 80 * 30 / 100 = 24; from 100 hits on, the gain
    // is 0.
    const int32_t gain = (100 - defender.m_nComboHits) * attacker.m_Attack.nGauge / 100;
    return gain < 1 ? 0 : gain;
}

void AddGauge(CCharacter& attacker, int32_t gain) {
    CharacterStatus& status = attacker.m_Status;
    status.nGauge += gain;
    if (status.nGauge >= status.nGaugeMax) {
        status.nGauge = status.nGaugeMax;
    }
}

// The attacker is pushed back when the knock-back `k` would carry the defender past a stage
// bound; only while the attacker stands on the floor.
void WallRecoil(CCharacter& attacker, const CCharacter& defender, float k) {
    if (attacker.m_bInAir) {
        return;
    }
    // k is signed, and each bound is tested against the defender's position after the push.
    const float pushed = defender.m_fX + k;
    const float third = -k * kRecoilShare;
    if (pushed < static_cast<float>(g_GrobalObject.StageLeftBound)) {
        // The attacker takes a third of the knock-back when that third is over 2, else all of it:
        // k = -12 gives +4, and k = -3 gives +3. A positive k makes the third negative, so the
        // full -k applies, e.g. -12 for k = 12.
        attacker.m_fVelX += third > 2.0f ? Trunc(third) : Trunc(-k);
    }
    if (pushed > static_cast<float>(g_GrobalObject.StageRightBound)) {
        attacker.m_fVelX += third > 2.0f ? Trunc(third) : Trunc(-k);
    }
}

}  // namespace

int32_t ReactionFrame(CCharacter& defender, int32_t reaction) {
    const ReactionPose& pose = *ReactionFor(defender, reaction).pose;
    if (defender.m_bLying) {
        return pose.lying;
    }
    if (pose.hasCrouch && defender.IsCrouchPose()) {
        return pose.crouching;
    }
    return pose.other;
}

void ResolveAttack(CCharacter* attacker, CCharacter* defender) {
    const AttackInfo& attack = attacker->m_Attack;
    if (!attack.bActive || attacker->m_nTeam == defender->m_nTeam || defender->m_bInvincible) {
        return;
    }
    const RECT body = defender->GetWorldBodyRect();
    if (!IsRectOverlap(attack.rcAttack.left, attack.rcAttack.top, attack.rcAttack.right,
                       attack.rcAttack.bottom, body.left, body.top, body.right, body.bottom)) {
        return;
    }
    if (defender->m_nTeam != 0) {
        TryAutoGuard(attacker, defender);
    }
    const int32_t rule = attack.nGuardRule;
    // Guard rule 0 allows either guard, 1 only crouching and 2 only standing; any other rule
    // always hits. With both flags set, the crouching guard is tried first.
    if (defender->m_bGuardCrouch && (rule == 0 || rule == 1)) {
        ApplyGuard(attacker, defender, true);
    } else if (defender->m_bGuardStand && (rule == 0 || rule == 2)) {
        ApplyGuard(attacker, defender, false);
    } else {
        ApplyHit(attacker, defender);
    }
}

void TryAutoGuard(CCharacter* attacker, CCharacter* defender) {
    if (!defender->m_bCanGuard) {
        return;
    }
    // The guard goes ahead only when the roll is at least 100 minus the defender's level: level 30
    // needs a roll of 70 or more, so higher levels guard more often.
    const int32_t r = Rand(101);
    if (100 - defender->m_nLevel > r) {
        return;
    }
    const int32_t rule = attacker->m_Attack.nGuardRule;
    // Rule 0 or 2 gives the standing guard pose and rule 1 the crouching one; other rules leave
    // the defender as it is.
    if (rule == 0 || rule == 2) {
        defender->m_pAnimation->GotoFrame(kStandAutoGuardFrame);
        defender->ApplyFlagBlock(kStandGuardBlock);
    } else if (rule == 1) {
        defender->m_pAnimation->GotoFrame(kCrouchAutoGuardFrame);
        defender->ApplyFlagBlock(kCrouchGuardBlock);
    }
}

void ApplyGuard(CCharacter* attacker, CCharacter* defender, bool crouching) {
    const AttackInfo& attack = attacker->m_Attack;
    PlaySound(kGuardSound);
    attacker->m_bAttackGuarded = 1;
    attacker->m_nLastHitId = defender->m_nId;
    AddSpark(*attacker, kGuardSpark);

    // Guarding earns a third of the combo-scaled gain, at least 1 when any gain was earned: 24
    // becomes 8, 2 becomes 1, and 0 stays 0.
    int32_t gain = ComboGauge(*attacker, *defender);
    if (gain > 0) {
        gain = gain / 3;
        if (gain < 1) {
            gain = 1;
        }
    }
    AddGauge(*attacker, gain);

    int32_t chip = 0;
    if (attack.bChip) {
        // Chip damage takes fractions of each damage part: 100, 50 and 30 give 10 + 10 + 10 = 30.
        chip = attack.nDamageBase / 10 + attack.nDamageScaled / 5 + attack.nDamageBonus / 3;
    }
    CharacterStatus& status = defender->m_Status;
    status.nHp -= chip;
    if (status.nHp < 0) {
        status.nHp = 0;
    }

    status.nIdleFrames = 0;
    defender->m_nGuardTimer = kGuardTimer;
    defender->m_pAnimation->GotoFrame(crouching ? kCrouchGuardHitFrame : kStandGuardHitFrame);
    defender->ApplyFlagBlock(kGuardHitBlock);

    // Two thirds of the knock-back, formed at full precision and kept as a float.
    const float k = static_cast<float>(2.0 / 3.0 * static_cast<double>(attack.fKnockBack));
    // The defender's speed gets the truncated value, while WallRecoil receives k itself;
    // knock-back 9 gives 6.
    defender->m_fVelX += Trunc(k);
    WallRecoil(*attacker, *defender, k);
    defender->m_pAnimation->m_nDirection = -attack.nDirection;
}

void ApplyHit(CCharacter* attacker, CCharacter* defender) {
    const AttackInfo& attack = attacker->m_Attack;
    PlaySound(attack.nSound);
    attacker->m_bAttackHit = 1;
    attacker->m_nLastHitId = defender->m_nId;
    AddSpark(*attacker, attack.nSpark);
    AddGauge(*attacker, ComboGauge(*attacker, *defender));

    // n counts this hit, so the first hit of a combo uses n = 1.
    const int32_t n = defender->m_nComboHits + 1;
    defender->m_nComboHits = n;
    if (n > defender->m_nMaxComboHits) {
        defender->m_nMaxComboHits = n;
    }

    CharacterStatus& status = defender->m_Status;
    // Base damage divides by the hit count, and scaled damage fades by a fiftieth per hit. Base
    // 100, scaled 50, bonus 10 and defence 40 give 100 + 49 + 10 - 4 = 155 at n = 1, and 20 + 45 +
    // 10 - 4 = 71 at n = 5.
    int32_t damage = attack.nDamageBase / n + (50 - n) * attack.nDamageScaled / 50 + attack.nDamageBonus -
                     status.nDefence / 10;
    if (damage < 1) {
        damage = 1;
    }
    // The damage is capped at the remaining HP, so a defender at 0 HP takes 0 even after the
    // minimum of 1.
    if (damage > status.nHp) {
        damage = status.nHp;
    }
    defender->m_nLastDamage = damage;
    defender->m_nComboDamage += damage;
    status.nHp -= damage;
    if (status.nHp < 0) {
        status.nHp = 0;
    }

    // Stun fades the same way and is at least 1: n = 10 and stun 40 give 32, and from n = 50 on it
    // is 1.
    int32_t stun = (50 - n) * attack.nStun / 50;
    if (stun < 1) {
        stun = 1;
    }
    // Once the star has been shown, the next hit clears the stun state and builds stun again from
    // zero.
    if (status.bStarShown) {
        status.bStarShown = 0;
        status.fStun = 0.0f;
        status.bStunned = 0;
    }
    status.fStun += static_cast<float>(stun);
    status.nIdleFrames = 0;
    // Reaching the maximum caps stun there and sets the stunned flag, which the stun gauge reads.
    if (status.fStun >= static_cast<float>(status.nStunMax)) {
        status.fStun = static_cast<float>(status.nStunMax);
        status.bStunned = 1;
    }

    // The side and frame are both read before the flag block is applied, so they reflect the
    // defender's state at the hit.
    const ReactionSide& side = ReactionFor(*defender, attack.nReaction);
    defender->m_pAnimation->GotoFrame(ReactionFrame(*defender, attack.nReaction));
    defender->ApplyFlagBlock(kHitReactionBlock);
    ApplyMotion(*attacker, *defender, side.motion);

    const float k = attack.fKnockBack;
    // A hit adds the full knock-back, where a guard adds two thirds.
    defender->m_fVelX += Trunc(k);
    WallRecoil(*attacker, *defender, k);
}

void CStageManager::ResolveAttacks() {
    // Each ordered pair is tried, so both fighters of a pair get a turn as attacker in the same
    // pass, and later pairs see the changes made by earlier ones.
    for (CCharacter* attacker : m_CharacterManager.m_Characters) {
        for (CCharacter* defender : m_CharacterManager.m_Characters) {
            if (defender != attacker) {
                ResolveAttack(attacker, defender);
            }
        }
    }
}
