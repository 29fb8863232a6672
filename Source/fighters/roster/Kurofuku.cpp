/*
 * Builds KUROFUKU as a CSimpleFighter from one constant trait bundle. The bundle names its setup,
 * sprite factory, shared-frame values, attack steps, table-B body boxes, punch and kick starters
 * and AI near-attack map, and the constructor hands it to the base.
 */
#include "fighters/roster/Kurofuku.h"

#include <iterator>

namespace {

CAnimationBase* MakeKurofukuSprite() {
    return new CAnimationKUROFUKU();
}

// The punch starter passes m_bChainPunchStrong where KURIBO's passes m_bChainPunchWeak; both start
// frame 1040.
constexpr AttackStarter kPunch{&CCharacter::m_bChainPunchStrong, true, 1040};
constexpr AttackStarter kKick{&CCharacter::m_bChainKickWeak, true, 1060};
constexpr SimpleAiAttackMap kNearAttacks{1060, 1040, true};

// std::size keeps the count equal to the array's five rows, so adding a step row needs no edit
// here.
constexpr SimpleFighterTraits kKurofukuTraits{&kKurofukuSetup,
                                              &MakeKurofukuSprite,
                                              &kKurofukuSharedValues,
                                              kKurofukuAttackSteps,
                                              std::size(kKurofukuAttackSteps),
                                              &kBodyTableB,
                                              kPunch,
                                              kKick,
                                              kNearAttacks};

}  // namespace

CCharacterKUROFUKU::CCharacterKUROFUKU() : CSimpleFighter(kKurofukuTraits) {}
