// The AI of the simple fighters (KUROFUKU, NOKONOKO, KURIBO, CONTAC): a gate by chance, then
// one of three routines by the distance to the target. The far and middle routines are the
// shared AiApproach and AiMove; the near routine starts one of the class's attacks.
#pragma once

#include <cstdint>

class CCharacter;

enum class AiBand { Idle, Far, Middle, Near };

// The gate and the band: d = |trunc(x - target x)|; a discarded rand(11); rand(101) < 50
// idles; rand(101) > 10 x g_nAILevel idles; then far (d >= 300), middle (150 <= d < 300) or
// near. An idle answer has taken two draws, any other three.
AiBand SimpleThinkBand(const CCharacter& fighter, const CCharacter& target);

// The simple Think: the band, then the class's own routine for it.
template <class Fighter>
void RunSimpleThink(Fighter& fighter, CCharacter* target) {
    switch (SimpleThinkBand(fighter, *target)) {
        case AiBand::Far:
            fighter.AiApproach();
            break;
        case AiBand::Middle:
            fighter.AiMove();
            break;
        case AiBand::Near:
            fighter.AiAttack();
            break;
        case AiBand::Idle:
            break;
    }
}

// A class's near-band choice: k = rand(11) first; then, only when free (and, for ground-only
// maps, not airborne), k 6 or k 10 starts its attack with the attack-start block.
struct SimpleAiAttackMap {
    int32_t onSix;
    int32_t onTen;
    bool groundOnly;
};
void SimpleAiAttack(CCharacter& fighter, const SimpleAiAttackMap& map);
