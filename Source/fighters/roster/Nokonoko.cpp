/*
 * Builds NOKONOKO as a CSimpleFighter from one constant trait bundle. The bundle names its setup,
 * sprite factory, shared-frame values, attack steps, table-B body boxes, punch and kick starters
 * and AI near-attack map, and the constructor passes it to the base.
 */
#include "fighters/roster/Nokonoko.h"

#include <iterator>

namespace {

CAnimationBase* MakeNokonokoSprite() {
    return new CAnimationNOKONOKO();
}

// Punch buttons start frame 1040 and kick buttons start 1060; the header names 1044 and 1062 as
// the frames where these moves hit.
constexpr AttackStarter kPunch{&CCharacter::m_bChainPunchStrong, true, 1040};
constexpr AttackStarter kKick{&CCharacter::m_bChainKickWeak, true, 1060};
constexpr SimpleAiAttackMap kNearAttacks{1060, 1040, true};

// std::size reads the six rows from the array's declared bound, so the count follows any change
// there.
constexpr SimpleFighterTraits kNokonokoTraits{&kNokonokoSetup,
                                              &MakeNokonokoSprite,
                                              &kNokonokoSharedValues,
                                              kNokonokoAttackSteps,
                                              std::size(kNokonokoAttackSteps),
                                              &kBodyTableB,
                                              kPunch,
                                              kKick,
                                              kNearAttacks};

}  // namespace

CCharacterNOKONOKO::CCharacterNOKONOKO() : CSimpleFighter(kNokonokoTraits) {}
