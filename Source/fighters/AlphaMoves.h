// ALPHA's moves: what every frame from 1000 up does on each stage frame, and the attack
// record of each hit frame. Most rows are the ones ALPHA shares with TOLVANBOY; its own are
// the air middle punch and kick windows, super B with its turns, the forward-down-downforward
// specials with their stick-chosen follow-ups, and the timed holds.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fighters/HitFrame.h"

class CCharacter;

// The hit frames, one record each: the shared records followed by ALPHA's own.
extern const HitFrameRecord* const kAlphaHitFrames;
extern const size_t kAlphaHitFrameCount;

// One stage frame of the move frame the fighter shows (1000 and up); frames without steps do
// nothing. The caller has already returned for a pending frame change.
void BehaveAlphaMove(CCharacter& fighter);
