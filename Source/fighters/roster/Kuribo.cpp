/*
 * Builds KURIBO as a CSimpleFighter. One constant trait bundle gathers its setup, sprite factory,
 * shared-frame values, attack steps, table-A body boxes, punch and kick starters and AI
 * near-attack map, and the constructor passes that bundle to the base.
 */
#include "fighters/roster/Kuribo.h"

#include <iterator>

namespace {

CAnimationBase* MakeKuriboSprite() {
    return new CAnimationKURIBO();
}

constexpr AttackStarter kPunch{&CCharacter::m_bChainPunchWeak, true, 1040};
constexpr AttackStarter kKick{&CCharacter::m_bChainKickWeak, true, 1060};
constexpr SimpleAiAttackMap kNearAttacks{1060, 1040, true};

// std::size ties the step count to kKuriboAttackSteps, so a row added there needs no edit here.
constexpr SimpleFighterTraits kKuriboTraits{&kKuriboSetup,
                                            &MakeKuriboSprite,
                                            &kKuriboSharedValues,
                                            kKuriboAttackSteps,
                                            std::size(kKuriboAttackSteps),
                                            &kBodyTableA,
                                            kPunch,
                                            kKick,
                                            kNearAttacks};

}  // namespace

CCharacterKURIBO::CCharacterKURIBO() : CSimpleFighter(kKuriboTraits) {}
