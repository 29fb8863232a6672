/*
 * Carries out the AI's per-band decisions by drawing from Rand and requesting animation frames on
 * the fighter, then writing the matching flag block so the fighter's state agrees with the new
 * move. Walks and jumps go through StartWalk and StartJump, and attacks through StartAttackMove;
 * AiDistance supplies the distance that picks the band.
 */
#include "fighters/AiRoutines.h"

#include <cstdlib>

#include "fighters/Character.h"
#include "fighters/FlagBlocks.h"
#include "framework/AnimationBase.h"
#include "framework/Random.h"
#include "platform/Application.h"

namespace {

// Frame ids requested for a walk, a dash, a small jump and a high jump.
constexpr int32_t kWalk = 140;
constexpr int32_t kDash = 160;
constexpr int32_t kSmallJump = 40;
constexpr int32_t kHighJump = 60;

// The six normal attacks the AI starts from the near band.
constexpr AiAttackChoice kMainAttackChoices[] = {
    {3, 1000, 1400}, {5, 1060, 1460}, {6, 1020, 1420}, {7, 1080, 1480}, {8, 1040, 1440}, {9, 1100, 1500},
};

// The level test of the special and super routines: true when it stops the routine.
bool LevelTestStops(int32_t r) {
    // With g_nAILevel at 10, as WinMainStaticInit sets it, the bound is 0 and no draw stops the
    // routine; at level 7 it is 30, so draws 0 to 29 stop it.
    return r < 100 - 10 * g_nAILevel;
}

void StartWalk(CCharacter& fighter, int32_t frame) {
    fighter.m_pAnimation->GotoFrame(frame);
    ApplyAiWalkStartBlock(fighter);
}

// A jump with horizontal speed v; only when the fighter may jump.
void StartJump(CCharacter& fighter, int32_t frame, int32_t v, bool vertical) {
    if (!fighter.m_bCanJump) {
        return;
    }
    fighter.m_pAnimation->GotoFrame(frame);
    // In the air the jump counts against the air jumps and replaces the horizontal speed with half
    // of v, truncated toward zero (v = 7 gives 3); on the ground v is added to the current speed,
    // and a vertical jump leaves that speed unchanged.
    if (fighter.m_bInAir) {
        fighter.m_nAirJumpCount += 1;
        fighter.m_fVelX = vertical ? 0.0f : static_cast<float>(v / 2);
    } else if (!vertical) {
        fighter.m_fVelX += static_cast<float>(v);
    }
    ApplyAiJumpStartBlock(fighter);
}

}  // namespace

int32_t AiDistance(const CCharacter& fighter, const CCharacter& target) {
    // The difference is truncated before the absolute value: -150.7 becomes 150, which falls in
    // the middle band.
    return std::abs(static_cast<int32_t>(fighter.m_fX - target.m_fX));
}

void ApplyAiWalkStartBlock(CCharacter& fighter) {
    fighter.ApplyFlagBlock(kWalkStartBlock);
}

void ApplyAiJumpStartBlock(CCharacter& fighter) {
    fighter.ApplyFlagBlock(kJumpStartBlock);
}

void StartAttackMove(CCharacter& fighter, int32_t frame) {
    fighter.m_pAnimation->GotoFrame(frame);
    fighter.ApplyAttackStartBlock();
}

void AiApproach(CCharacter& fighter) {
    if (!fighter.m_bCanWalk || fighter.m_bWalking) {
        return;
    }
    const int32_t k = Rand(11);
    if (k == 2) {
        StartWalk(fighter, kWalk);
    } else if (k == 4) {
        StartWalk(fighter, kDash);
    }
}

void AiMove(CCharacter& fighter) {
    if (!fighter.m_bCanWalk || fighter.m_bWalking) {
        return;
    }
    const int32_t k = Rand(11);
    switch (k) {
        case 2:
            StartWalk(fighter, kWalk);
            break;
        case 4:
            StartWalk(fighter, kDash);
            break;
        case 6:
        case 8: {
            const int32_t f = fighter.m_pAnimation->m_nDirection;
            // Drawn before StartJump checks m_bCanJump, so the shared sequence moves on even when
            // no jump follows; f times the jump speed points the jump the way the fighter faces.
            const int32_t j = Rand(101);
            const int32_t v = (j < 70) ? f * fighter.m_nJumpSpeedX : -f * fighter.m_nJumpSpeedX;
            StartJump(fighter, k == 6 ? kSmallJump : kHighJump, v, false);
            break;
        }
        case 9:
            StartJump(fighter, kSmallJump, 0, true);
            break;
        default:
            break;
    }
}

void AiMainComboFollowUp(CCharacter& fighter) {
    if (fighter.m_pAnimation->m_bChanged) {
        return;
    }
    // Drawn before the hit test, so a miss still uses up one draw.
    const int32_t c = Rand(101);
    if (c < 50 || !fighter.m_bAttackHit) {
        return;
    }
    const int32_t frame = fighter.m_pAnimation->m_nFrame;
    if (frame == 1061) {
        StartAttackMove(fighter, fighter.m_bInAir ? 1480 : 1080);
    } else if (frame == 1081) {
        StartAttackMove(fighter, fighter.m_bInAir ? 1500 : 1100);
    }
}

void AiMainSuper(CCharacter& fighter) {
    if (fighter.m_pAnimation->m_bChanged) {
        return;
    }
    const int32_t r = Rand(101);
    if (LevelTestStops(r)) {
        return;
    }
    // Drawn even when none of the three windows is open.
    const int32_t k = Rand(11);
    if (fighter.m_bCanAct) {
        if (k > 5) {
            fighter.SuperPunch();
        }
    } else if (fighter.m_bSpecialWindow) {
        if (k > 4) {
            fighter.SuperPunch();
        }
    } else if (fighter.m_bSuperWindow) {
        if (k > 2) {
            fighter.SuperPunch();
        }
    }
}

void AiNearAttack(CCharacter& fighter, const AiAttackChoice* choices, size_t count) {
    const int32_t k = Rand(11);
    if (!fighter.m_bCanAct) {
        return;
    }
    // The first entry with a matching k wins; a k absent from the table, such as 4 in the main
    // table, starts nothing.
    for (size_t i = 0; i < count; ++i) {
        if (choices[i].k == k) {
            StartAttackMove(fighter, fighter.m_bInAir ? choices[i].air : choices[i].ground);
            return;
        }
    }
}

void AiMainAttack(CCharacter& fighter) {
    // The template overload takes the count, 6, from the array.
    AiNearAttack(fighter, kMainAttackChoices);
}
