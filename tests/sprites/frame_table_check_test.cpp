// The closed-table check every fighter table asserts at compile time: what it lets through and
// what it must refuse. A refusal that stopped working would let a table with a frame listed
// twice (the lookup takes the first) or a next frame it lacks (the sprite freezes) build.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/FrameTable.h"

namespace {

// A long table in descending id order, each row handing on to the one before it and the
// first looping to the last; `twice` gives row 1 the id of row 0 when set.
template <size_t N>
constexpr std::array<FrameEntry, N> Ring(bool twice) {
    std::array<FrameEntry, N> rows{};
    for (size_t i = 0; i < N; ++i) {
        const int32_t id = static_cast<int32_t>(N - 1 - i) * 5;
        rows[i] = Abs(id, 3, id == 0 ? static_cast<int32_t>(N - 1) * 5 : id - 5, 0, 0);
    }
    if (twice) {
        rows[1].id = rows[0].id;
    }
    return rows;
}

constexpr FrameEntry kShared[] = {Abs(0, 5, 1, 0, 0), Abs(1, 5, 0, 1, 0), Abs(20, 4, 0, 2, 0)};
constexpr FrameEntry kOwnNew[] = {Abs(40, 5, 41, 0, 1), Abs(41, 5, 20, 1, 1)};
constexpr FrameEntry kOwnRepeat[] = {Abs(40, 5, 20, 0, 1), Abs(1, 8, 0, 3, 1)};

TEST(ClosedFrameTable, AcceptsRowsInAnyOrderWithLoopsAndHolds) {
    static_assert(
        IsClosedFrameTable(std::array{Abs(20, 4, 20, 0, 0), Abs(1, 5, 0, 1, 0), Abs(0, 5, 1, 0, 0)}));
    static_assert(IsClosedFrameTable(JoinFrameEntries(kShared, kOwnNew)));
    // Several times the longest fighter table, within every compiler's default step limit.
    static_assert(IsClosedFrameTable(Ring<1200>(false)));
}

TEST(ClosedFrameTable, RefusesAnIdListedTwice) {
    static_assert(
        !IsClosedFrameTable(std::array{Abs(0, 5, 1, 0, 0), Abs(1, 5, 0, 1, 0), Abs(0, 4, 0, 0, 0)}));
    static_assert(!IsClosedFrameTable(std::array{Abs(7, 5, 7, 0, 0), Abs(7, 5, 7, 0, 0)}));
    // A fighter's own row repeating an id of the rows it shares.
    static_assert(!IsClosedFrameTable(JoinFrameEntries(kShared, kOwnRepeat)));
    static_assert(!IsClosedFrameTable(Ring<1200>(true)));
}

TEST(ClosedFrameTable, RefusesANextFrameTheTableLacks) {
    // Below the smallest id, between two ids, above the largest.
    static_assert(!IsClosedFrameTable(std::array{Abs(10, 5, 20, 0, 0), Abs(20, 5, 5, 1, 0)}));
    static_assert(!IsClosedFrameTable(std::array{Abs(10, 5, 20, 0, 0), Abs(20, 5, 15, 1, 0)}));
    static_assert(!IsClosedFrameTable(std::array{Abs(10, 5, 21, 0, 0), Abs(20, 5, 10, 1, 0)}));
    static_assert(!IsClosedFrameTable(JoinFrameEntries(kOwnNew)));
}

}  // namespace
