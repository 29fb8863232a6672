// The generator's documented sequence, computed here on its own, for choosing a starting point
// whose draws take a routine down a chosen path: state = state * 22695477 + 1, a draw is bits
// 16..30 of the new state; the seed sets the state to 1 and steps it once.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/Random.h"

namespace draw_preview {

// The first `count` draws after the seed.
inline std::vector<int32_t> DrawsAfterSeed(int count) {
    uint32_t state = 1u;
    state = state * 22695477u + 1u;
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i) {
        state = state * 22695477u + 1u;
        draws.push_back(static_cast<int32_t>((state >> 16) & 0x7fffu));
    }
    return draws;
}

// A draw read as rand(n).
inline int32_t Below(int32_t draw, int32_t n) {
    return static_cast<int32_t>(static_cast<double>(draw) * static_cast<double>(n) / 32768.0);
}

// Seeds the generator and skips to the first point at which the next draws, read as
// rand(ns[i]), satisfy `accept`. Returns the number of draws skipped.
template <typename Accept>
int SeedBefore(const std::vector<int32_t>& ns, Accept accept) {
    constexpr int kSearch = 50000;
    const std::vector<int32_t> draws = DrawsAfterSeed(kSearch + static_cast<int>(ns.size()));
    for (int skip = 0; skip < kSearch; ++skip) {
        std::vector<int32_t> values;
        for (size_t i = 0; i < ns.size(); ++i) {
            values.push_back(Below(draws[skip + i], ns[i]));
        }
        if (accept(values)) {
            RandomSeed();
            for (int i = 0; i < skip; ++i) {
                RandomDraw();
            }
            return skip;
        }
    }
    ADD_FAILURE() << "no starting point gives the wanted draws";
    return 0;
}

}  // namespace draw_preview
