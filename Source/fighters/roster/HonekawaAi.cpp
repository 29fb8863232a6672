// HONEKAWA's AI: the decision and its six routines. Every routine takes its random draws in
// a fixed order, draws that decide nothing included, since all fighters share one sequence.
#include "fighters/AiRoutines.h"
#include "fighters/MainFighter.h"
#include "fighters/roster/FighterTemplate.h"
#include "fighters/roster/Honekawa.h"
#include "framework/AnimationBase.h"
#include "framework/Random.h"
#include "platform/Application.h"

namespace {

// The combo routine's continuations by the frame shown: whether it needs a hit, and the
// frames it goes on with. A started attack (ground or air frame, with the attack-start block)
// or a bare request of `ground`.
struct AiCombo {
    int32_t frame;
    bool needsHit;
    bool starts;
    int32_t ground;
    int32_t air;
};

// clang-format off
constexpr AiCombo kAiCombos[] = {
    //  frame  hit    start  ground air
    {1061, true,  true,  1080, 1480},  // weak kick into the middle kick
    {1081, true,  true,  1100, 1500},  // middle kick into the strong kick
    {1121, true,  true,  1040, 1440},  // middle punch toward into the strong punch
    {1804, false, false, 1807, 1807},  // the weak rush's follow-ups, then the middle rush
    {1811, false, false, 1814, 1814},
    {1818, false, false, 1820, 1820},
    {1824, false, false, 1827, 1827},  // the middle rush's, then the strong rush
    {1838, false, false, 1840, 1840},
    {1844, false, false, 1847, 1847},  // the strong rush's first follow-up
};

// The specials by k: their first frames by strength 1, 2, 3.
struct AiSpecialMove {
    int32_t k;
    int32_t frames[3];
};
constexpr AiSpecialMove kAiSpecials[] = {
    {3, {1900, 1920, 1940}},  // dash special
    {6, {1800, 1820, 1840}},  // rush
    {9, {2200, 2220, 2240}},  // rising special
};
// The strength drawn by rand(4).
constexpr int32_t kAiSpecialStrength[4] = {1, 3, 2, 1};

// The near band's attacks by k.
constexpr AiAttackChoice kAiNearAttacks[] = {
    {3, 1000, 1400}, {5, 1060, 1460}, {6, 1020, 1420}, {7, 1080, 1480},
    {8, 1040, 1440}, {9, 1100, 1500}, {10, 1120, 1420},
};

// The super routine's bounds: the first flag set decides, and k must be above its bound.
struct AiSuperCase {
    BYTE CCharacter::*flag;
    int32_t bound;
};
constexpr AiSuperCase kAiSuperCases[] = {
    {&CCharacter::m_bCanAct, 5},
    {&CCharacter::m_bSpecialWindow, 4},
    {&CCharacter::m_bSuperWindow, 2},
};
// clang-format on

// The level gate of the special and super routines: true when it stops the routine.
bool LevelGateStops(int32_t r) {
    return r < 100 - 10 * g_nAILevel;
}

}  // namespace

void CCharacterHONEKAWA::Think(CCharacter* target) {
    MainFighterThink(*this, target);
}

void CCharacterHONEKAWA::AiComboFollowUp() {
    if (m_pAnimation->m_bChanged) {
        return;
    }
    if (Rand(101) < 50) {
        return;
    }
    const int32_t frame = m_pAnimation->m_nFrame;
    for (const AiCombo& combo : kAiCombos) {
        if (combo.frame != frame) {
            continue;
        }
        if (combo.needsHit && !m_bAttackHit) {
            return;
        }
        if (combo.starts) {
            StartAttackMove(*this, m_bInAir ? combo.air : combo.ground);
        } else {
            RequestFrame(*this, combo.ground);
        }
        return;
    }
}

void CCharacterHONEKAWA::AiSpecial() {
    // The air is tested before any draw.
    if (m_pAnimation->m_bChanged || m_bInAir) {
        return;
    }
    if (LevelGateStops(Rand(101))) {
        return;
    }
    const int32_t k = Rand(11);
    if (!m_bCanAct && !m_bSpecialWindow) {
        return;
    }
    m_nStrength = kAiSpecialStrength[Rand(4)];
    for (const AiSpecialMove& special : kAiSpecials) {
        if (special.k == k) {
            StartAttackMove(*this, special.frames[m_nStrength - 1]);
            return;
        }
    }
}

void CCharacterHONEKAWA::AiSuper() {
    if (m_pAnimation->m_bChanged) {
        return;
    }
    if (LevelGateStops(Rand(101))) {
        return;
    }
    const int32_t k = Rand(11);
    // The air is tested after the draws of the gate and of k.
    for (const AiSuperCase& superCase : kAiSuperCases) {
        if (!(this->*superCase.flag)) {
            continue;
        }
        if (k <= superCase.bound || m_bInAir) {
            return;
        }
        if (Rand(11) > 5) {
            SuperPunch();
        } else {
            SuperKick();
        }
        return;
    }
}

void CCharacterHONEKAWA::AiApproach() {
    ::AiApproach(*this);
}

void CCharacterHONEKAWA::AiMove() {
    ::AiMove(*this);
}

void CCharacterHONEKAWA::AiAttack() {
    AiNearAttack(*this, kAiNearAttacks);
}
