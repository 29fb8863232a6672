// The game's one random generator. Every random choice of the game draws from it, in a
// fixed order, so the sequence is part of the game's behaviour.
#pragma once

#include <cstdint>

// state = state * 22695477 + 1 (mod 2^32); a draw is bits 16..30 of the new state.
// Seeding sets the state to 1 and steps it once, discarding that value.
void RandomSeed();

// The next draw, 0..32767.
int32_t RandomDraw();

// A random integer below n: trunc(draw * n / 32768), computed in floating point.
int32_t Rand(int32_t n);

// Draws taken since the last seed (tests count them).
uint64_t RandomDrawCount();
