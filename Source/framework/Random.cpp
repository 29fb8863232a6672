/*
 * A single linear-congruential state and a count of draws. Every draw steps the state, and Rand
 * scales a 15-bit draw into 0..n-1.
 */
#include "framework/Random.h"

namespace {

uint32_t g_state = 0;
uint64_t g_draws = 0;

uint32_t Step() {
    g_state = g_state * 22695477u + 1u;
    return g_state;
}

// The generator is seeded once before anything can draw.
struct Seeder {
    Seeder() { RandomSeed(); }
} g_seeder;

}  // namespace

void RandomSeed() {
    g_state = 1u;
    Step();
    g_draws = 0;
}

int32_t RandomDraw() {
    ++g_draws;
    return static_cast<int32_t>((Step() >> 16) & 0x7fffu);
}

int32_t Rand(int32_t n) {
    const double draw = static_cast<double>(RandomDraw());
    // For a draw of 32767 with n = 10 this gives 9.99…, truncated to 9, so the result stays below
    // a positive n.
    return static_cast<int32_t>(draw * static_cast<double>(n) / 32768.0);
}

uint64_t RandomDrawCount() { return g_draws; }
