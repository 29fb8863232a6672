// Frame tables: the data every sprite class looks its frames up in.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "compat/win32.h"

class CAnimationBase;

// One frame of a table. Generic tables leave the sheet and pose alone (sheet 0, pose -1);
// fighter tables set both on every entry.
struct FrameEntry {
    int32_t id;
    int32_t wait;  // the countdown: absolute, or added to m_nBaseWait when `relative`
    bool relative;
    int32_t next;  // the frame that follows
    int32_t col;   // the cell, in cells of the sprite's size
    int32_t row;
    int32_t sheet;   // 1 or 2; 0: unchanged
    int32_t pose;    // pose class; -1: unchanged
    bool setsAlpha;  // also writes m_dwAlpha
    DWORD alpha;
};

constexpr int32_t kHold = 65535;

// Shorthands for writing tables: absolute and base-relative countdowns.
constexpr FrameEntry Abs(int32_t id, int32_t wait, int32_t next, int32_t col, int32_t row, int32_t sheet = 0,
                         int32_t pose = -1) {
    return FrameEntry{id, wait, false, next, col, row, sheet, pose, false, 0};
}
constexpr FrameEntry Rel(int32_t id, int32_t wait, int32_t next, int32_t col, int32_t row, int32_t sheet,
                         int32_t pose) {
    return FrameEntry{id, wait, true, next, col, row, sheet, pose, false, 0};
}

// A table: entries in any order; lookups by id.
struct FrameTable {
    const FrameEntry* entries;
    size_t count;

    const FrameEntry* Find(int32_t id) const;
};

template <size_t N>
constexpr FrameTable MakeFrameTable(const FrameEntry (&entries)[N]) {
    return FrameTable{entries, N};
}

template <size_t N>
constexpr FrameTable MakeFrameTable(const std::array<FrameEntry, N>& entries) {
    return FrameTable{entries.data(), N};
}

// The number of rows of a run: a C array or a std::array of entries.
template <class Rows>
struct FrameRowCount;
template <size_t N>
struct FrameRowCount<FrameEntry[N]> {
    static constexpr size_t value = N;
};
template <size_t N>
struct FrameRowCount<std::array<FrameEntry, N>> {
    static constexpr size_t value = N;
};

// Joins runs of rows (C arrays or std::arrays) into one array at compile time, in the order
// given, so a table built from shared rows stays a single allocation-free array.
template <class... Rows>
constexpr std::array<FrameEntry, (FrameRowCount<std::remove_cv_t<Rows>>::value + ...)> JoinFrameEntries(
    const Rows&... parts) {
    std::array<FrameEntry, (FrameRowCount<std::remove_cv_t<Rows>>::value + ...)> joined{};
    size_t at = 0;
    const auto append = [&joined, &at](const auto& part) {
        for (const FrameEntry& entry : part) {
            joined[at++] = entry;
        }
    };
    (append(parts), ...);
    return joined;
}

// True when no id occurs twice and every next frame is an id of the table. It sorts a copy
// of the ids, so that a repeated id stands next to itself, and finds each next frame by
// binary search: a table of several hundred rows stays far inside every compiler's default
// limit on compile-time evaluation (the fighter tables assert it; clang stops at about a
// million steps).
template <size_t N>
constexpr bool IsClosedFrameTable(const std::array<FrameEntry, N>& entries) {
    std::array<int32_t, N> ids{};
    for (size_t i = 0; i < N; ++i) {
        ids[i] = entries[i].id;
    }
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) {
        return false;
    }
    for (const FrameEntry& entry : entries) {
        if (!std::binary_search(ids.begin(), ids.end(), entry.next)) {
            return false;
        }
    }
    return true;
}

// The one lookup every sprite class's SetFrame goes through: loads the entry of `id` into
// the sprite (countdown, next frame, cell rectangle, and sheet, pose and alpha where the
// entry sets them). An id the table does not list changes nothing.
void ApplyFrameEntry(CAnimationBase& sprite, const FrameTable& table, int32_t id);
