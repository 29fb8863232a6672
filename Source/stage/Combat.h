// Attack resolution: what one fighter's active attack record does to one other fighter in
// the attack pass. The stage's pair pass calls ResolveAttack for every ordered pair.
#pragma once

#include <cstdint>

class CCharacter;

// Tests A's attack record against D's body and, when it touches, lets an enemy D guard by
// chance, then applies the guarded outcome or the hit. The record stays active, so one
// record may hit or be guarded by several fighters in the same pass.
void ResolveAttack(CCharacter* attacker, CCharacter* defender);

// An enemy's chance guard: when D may guard, one draw below 101; at or above 100 - level
// a rule 0 or 2 attack is met by a standing guard (frame 100), a rule 1 attack by a
// crouching guard (frame 200). Other rules are never guarded, but the draw is made.
void TryAutoGuard(CCharacter* attacker, CCharacter* defender);

// The hit: sound, spark, gauge, combo, damage, stun, the reaction frame and the knock-back
// with the wall recoil.
void ApplyHit(CCharacter* attacker, CCharacter* defender);

// The guarded outcome: sound 17, guard spark, a third of the gauge, chip damage, the guard
// cancel window, the guard-hit frame (240 crouching, else 220), two thirds of the knock-back
// and the defender turned against the attack.
void ApplyGuard(CCharacter* attacker, CCharacter* defender, bool crouching);

// The frame a defender shows for reaction type `reaction`; reads the lying byte, whether it
// is in the air and, where the reaction has a crouching variant, IsCrouchPose.
int32_t ReactionFrame(CCharacter& defender, int32_t reaction);
