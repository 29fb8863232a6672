/*
 * Chooses, through a fixed order of random draws, whether and in which distance band the simple AI
 * acts, and maps two of eleven draw results to a class's attack moves.
 */
#include "fighters/roster/SimpleAi.h"

#include "fighters/AiRoutines.h"
#include "fighters/Character.h"
#include "fighters/roster/FighterTemplate.h"
#include "framework/Random.h"
#include "platform/Application.h"

AiBand SimpleThinkBand(const CCharacter& fighter, const CCharacter& target) {
    const int32_t d = AiDistance(fighter, target);
    (void)Rand(11);  // decides nothing, but takes its place in the sequence
    if (Rand(101) < 50) {
        return AiBand::Idle;
    }
    if (Rand(101) > 10 * g_nAILevel) {
        return AiBand::Idle;
    }
    if (d >= kAiFarDistance) {
        return AiBand::Far;
    }
    if (d >= kAiMiddleDistance) {
        return AiBand::Middle;
    }
    return AiBand::Near;
}

void SimpleAiAttack(CCharacter& fighter, const SimpleAiAttackMap& map) {
    // Drawn before the checks, so a fighter that cannot act still uses up one draw.
    const int32_t k = Rand(11);
    if (!fighter.m_bCanAct) {
        return;
    }
    if (map.groundOnly && fighter.m_bInAir) {
        return;
    }
    if (k == 6) {
        StartAttackMove(fighter, map.onSix);
    } else if (k == 10) {
        StartAttackMove(fighter, map.onTen);
    }
}
