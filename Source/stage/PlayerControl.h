// Player control: the stick and the ten buttons turned into the player fighter's movement
// and moves, once per stage frame.
#pragma once

#include <cstdint>

class CCharacter;
class CInputManager;
class CInputStateManager;

// The direction code of a stick position: beyond 500 (strictly) on an axis is that side.
int32_t StickDirection(float x, float y);

// Moves entries 0..59 one place older, from the oldest end; entry 0 keeps its value.
void ShiftStickHistory(CInputStateManager* history);

// The player's control in this frame; any other fighter, or a player that takes no input,
// is stunned or has no vitality left, is left alone.
void ControlPlayer(CCharacter* fighter);

void PlayerJump(CCharacter* fighter, int32_t x, int32_t y);
void PlayerCrouch(CCharacter* fighter, int32_t x, int32_t y);
void PlayerGuard(CCharacter* fighter, int32_t x, int32_t y);
void PlayerAttack(CCharacter* fighter);
// The super cancel; true when the press was taken.
bool PlayerSpecialMove(CCharacter* fighter);
// The command specials from free or special-window frames; true when the press was taken.
bool PlayerIdleAttack(CCharacter* fighter);

// Among entries 10..0, a neutral entry followed by a newer up entry (the up among 9..0).
bool HasFreshUp(const CInputStateManager* history);
// The same with a down entry in place of the neutral one.
bool HasDownThenUp(const CInputStateManager* history);

// Whether a button mapped to the guard action is held down now.
bool IsGuardHeld(const CInputManager* map);
