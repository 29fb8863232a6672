// A fighter's stick history and the command recognisers that read it.
#pragma once

#include <cstdint>

// Stick direction codes (up is negative y).
constexpr int32_t kStickNeutral = 0;
constexpr int32_t kStickDownLeft = 1;
constexpr int32_t kStickDown = 2;
constexpr int32_t kStickDownRight = 3;
constexpr int32_t kStickLeft = 4;
constexpr int32_t kStickRight = 5;
constexpr int32_t kStickUpLeft = 6;
constexpr int32_t kStickUp = 7;
constexpr int32_t kStickUpRight = 8;

// Entries 0 (newest) to 60 (oldest) are used; the buffer has room for 120.
constexpr int32_t kStickHistoryLength = 61;
constexpr int32_t kStickHistoryCapacity = 120;

// The last 61 stick directions, newest first, all neutral at the start.
class CInputStateManager {
public:
    CInputStateManager();
    ~CInputStateManager();  // frees the buffer
    CInputStateManager(const CInputStateManager&) = delete;
    CInputStateManager& operator=(const CInputStateManager&) = delete;

    int32_t* m_pHistory;
};

// The recognisers. Each reads `history` from its oldest scanned entry to entry 0 and only
// reads; `facing` 1 means facing right, any other value facing left.

// Down, down-forward, forward; the forward among the 10 newest entries.
bool HasQuarterCircleForward(const CInputStateManager* history, int32_t facing);
// Forward, down within 10 entries, down-forward within 10 more and among the 10 newest.
bool HasForwardDownDownForward(const CInputStateManager* history, int32_t facing);
// Down, down-forward, forward, down again within 10 entries, down-forward, forward among
// the 10 newest.
bool HasDoubleQuarterCircleForward(const CInputStateManager* history, int32_t facing);
// Down, down-back, back; the back among the 10 newest entries.
bool HasQuarterCircleBack(const CInputStateManager* history, int32_t facing);
// The dash: forward, neutral, forward within the 11 newest entries.
bool HasDoubleTapForward(const CInputStateManager* history, int32_t facing);
