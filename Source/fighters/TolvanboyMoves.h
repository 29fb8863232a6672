// TOLVANBOY's moves: what every frame from 1000 up does on each stage frame, and the attack
// record of each hit frame.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fighters/HitFrame.h"

class CCharacter;

// The hit frames, one record each: the main fighters' shared records followed by its own.
extern const HitFrameRecord* const kTolvanboyHitFrames;
extern const size_t kTolvanboyHitFrameCount;

// One stage frame of the move frame the fighter shows (1000 and up); frames without steps do
// nothing. The caller has already returned for a pending frame change.
void BehaveTolvanboyMove(CCharacter& fighter);
