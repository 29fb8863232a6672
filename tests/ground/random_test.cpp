// The one random generator: its sequence after the seed and rand(N).
#include "framework/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The generator worked out separately, in 64-bit arithmetic reduced modulo 2^32.
class Reference {
public:
    // Mirrors RandomSeed: the state starts at 1 and one step is thrown away, so the first kept
    // state is 1 * 22695477 + 1 = 22695478.
    Reference() { Next(); }  // the seed: state 1, one step discarded
    // Keeps bits 16 to 30 of the state: the shift drops the low 16 bits and % 32768 keeps 15, so
    // every draw lies in 0..32767.
    int32_t Draw() { return static_cast<int32_t>((Next() >> 16) % 32768u); }

private:
    uint64_t Next() {
        // The state stays below 2^32 and the multiplier below 2^25, so the product fits in 64 bits
        // before the modulo wraps it as 32-bit arithmetic would.
        m_state = (m_state * 22695477ull + 1ull) % 4294967296ull;
        return m_state;
    }
    uint64_t m_state = 1;
};

TEST(Random, FirstDrawsAfterTheSeed) {
    RandomSeed();
    const std::vector<int32_t> expected = {130, 10982, 1090, 11656, 7117, 17595};
    std::vector<int32_t> drawn;
    for (size_t i = 0; i < expected.size(); ++i) drawn.push_back(RandomDraw());
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(RandomDrawCount(), expected.size());
}

TEST(Random, LongSequenceMatchesTheReference) {
    RandomSeed();
    Reference reference;
    for (int i = 0; i < 100000; ++i) {
        const int32_t draw = RandomDraw();
        ASSERT_EQ(draw, reference.Draw()) << "draw " << i;
        ASSERT_GE(draw, 0);
        ASSERT_LE(draw, 32767);
    }
}

// Reseeding for each n keeps RandomDraw and the reference in step; a count of 2000 after 2000
// calls shows each Rand(n) takes exactly one draw.
TEST(Random, RandBelowNTakesOneDrawAndTruncates) {
    for (int32_t n : {1, 101, 4097}) {
        SCOPED_TRACE(n);
        RandomSeed();
        Reference reference;
        for (int i = 0; i < 2000; ++i) {
            // draw * n stays below 2^31 here, so integer division is the exact truncation.
            const int32_t expected = reference.Draw() * n / 32768;
            const int32_t value = Rand(n);
            ASSERT_EQ(value, expected) << "draw " << i;
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
        }
        EXPECT_EQ(RandomDrawCount(), 2000u);
    }
}

TEST(Random, RandOfOneIsAlwaysZeroButStillDraws) {
    RandomSeed();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Rand(1), 0);
    // The eleventh raw draw must equal the reference's eleventh, which holds only if each of the
    // ten Rand(1) calls used up one draw.
    EXPECT_EQ(RandomDraw(), [] {
        Reference reference;
        for (int i = 0; i < 10; ++i) reference.Draw();
        return reference.Draw();
    }());
}

TEST(Random, ReseedingRestartsTheSequence) {
    RandomSeed();
    const int32_t first = RandomDraw();
    RandomDraw();
    RandomSeed();
    EXPECT_EQ(RandomDrawCount(), 0u);
    EXPECT_EQ(RandomDraw(), first);
}

}  // namespace
