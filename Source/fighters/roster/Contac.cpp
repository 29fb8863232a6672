/*
 * Builds CONTAC as a simple fighter. A sprite factory and one traits record hand CSimpleFighter
 * CONTAC's set-up, shared-frame values, attack steps and table-A body boxes, and give frame 1020
 * to both the punch and the kick buttons.
 */
#include "fighters/roster/Contac.h"

#include <iterator>

namespace {

CAnimationBase* MakeContacSprite() {
    return new CAnimationCONTAC();
}

// The one attack, on the ground and in the air.
constexpr AttackStarter kAttack{&CCharacter::m_bChainPunchMiddle, false, 1020};
constexpr SimpleAiAttackMap kNearAttacks{1020, 1020, false};

constexpr SimpleFighterTraits kContacTraits{&kContacSetup,
                                            &MakeContacSprite,
                                            &kContacSharedValues,
                                            kContacAttackSteps,
                                            std::size(kContacAttackSteps),
                                            &kBodyTableA,
                                            kAttack,
                                            kAttack,
                                            kNearAttacks};

}  // namespace

// CSimpleFighter keeps only a pointer to the traits, which lasts because kContacTraits is a
// namespace-scope constant.
CCharacterCONTAC::CCharacterCONTAC() : CSimpleFighter(kContacTraits) {}
