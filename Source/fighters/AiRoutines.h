// The enemy AI routines that every fighter with an AI shares, and the flag blocks that the AI
// writes when it starts something. Each routine takes its random draws in a fixed order,
// draws that decide nothing included: all fighters share one sequence.
#pragma once

#include <cstddef>
#include <cstdint>

class CCharacter;

// The distance the AI picks its band by: |trunc(x - target x)|.
int32_t AiDistance(const CCharacter& fighter, const CCharacter& target);

// Distance bands.
constexpr int32_t kAiFarDistance = 300;     // far: d >= 300
constexpr int32_t kAiMiddleDistance = 150;  // middle: 150 <= d < 300; near below

// Walk start (walk 140, dash 160): free to act, guard, walk, jump, dash and walking on; air
// control, roll, neutral, crouch, both guards, attacking, knocked down, lying, the six
// chain windows and both special windows off; invincible and dead untouched.
void ApplyAiWalkStartBlock(CCharacter& fighter);
// Jump start (40, 60): the same bytes all off, except air control on.
void ApplyAiJumpStartBlock(CCharacter& fighter);

// Starts a move: requests `frame` and applies the attack-start block (the button operations
// and the AI of every fighter start their moves so).
void StartAttackMove(CCharacter& fighter, int32_t frame);

// Far band. Only while the fighter may walk and is not walking (no draw otherwise):
// k = rand(11); 2 walks (140), 4 dashes (160); the rest does nothing.
void AiApproach(CCharacter& fighter);

// Middle band. Only while the fighter may walk and is not walking (no draw otherwise):
// k = rand(11); 2 walk, 4 dash; 6 small and 8 high jump, which first draw rand(101) for
// toward (below 70) or away, and then jump only when the fighter may jump; 9 a vertical
// small jump when it may jump; the rest nothing.
void AiMove(CCharacter& fighter);

// The routines of the two full fighters' AI that are the same for both.

// Continues a connecting weak kick (1061) with the middle kick and a connecting middle kick
// (1081) with the strong kick, on half the calls. No draw while a frame change is pending.
void AiMainComboFollowUp(CCharacter& fighter);
// Tries the fighter's SuperPunch: after the level draw, k = rand(11); free to act: k > 5;
// else in the special window: k > 4; else in the super window: k > 2. No draw while a frame
// change is pending.
void AiMainSuper(CCharacter& fighter);
// A near-band choice of the AI: k, then the frame it starts on the ground and in the air.
struct AiAttackChoice {
    int32_t k;
    int32_t ground;
    int32_t air;
};

// Near band: k = rand(11) first; then, only when free to act, the choice of that k in
// `choices` (ground or air version), if any.
void AiNearAttack(CCharacter& fighter, const AiAttackChoice* choices, size_t count);
template <size_t N>
void AiNearAttack(CCharacter& fighter, const AiAttackChoice (&choices)[N]) {
    AiNearAttack(fighter, choices, N);
}

// The two full fighters' near band: one of the six normal attacks for k = 3, 5, 6, 7, 8, 9.
void AiMainAttack(CCharacter& fighter);
