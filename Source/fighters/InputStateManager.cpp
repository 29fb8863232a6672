/*
 * Recognises stick commands by scanning a fighter's direction history from entry 60 (oldest) down
 * to entry 0 (newest), advancing a small chain of flags as each stage of a motion is seen.
 * CodesFor maps forward and back onto left and right by facing, so one scan serves both sides. In
 * every recogniser the last stage must be met below index 10. The gap counters in two recognisers
 * abandon a partial motion after more than 10 unmatching entries.
 */
#include "fighters/InputStateManager.h"

namespace {

// The codes that depend on the facing.
struct FacingCodes {
    int32_t forward;
    int32_t downForward;
    int32_t back;
    int32_t downBack;
};

FacingCodes CodesFor(int32_t facing) {
    if (facing == 1) {
        return FacingCodes{kStickRight, kStickDownRight, kStickLeft, kStickDownLeft};
    }
    return FacingCodes{kStickLeft, kStickDownLeft, kStickRight, kStickDownRight};
}

constexpr int32_t kOldest = kStickHistoryLength - 1;  // 60
constexpr int32_t kRecent = 10;                       // the last stage must lie below this index
constexpr int32_t kMaxGap = 10;                       // the counters give up above this

// Down, then `diagonal`, then `last` among the recent entries; any codes between them.
bool HasQuarterCircle(const int32_t* h, int32_t diagonal, int32_t last) {
    // The flags never reset, so any older down, then the diagonal at or after it, then `last` at
    // index 9 or newer is enough: down at 40, down-forward at 35 and forward at 3 match even with
    // many other entries between them.
    bool down = false;
    bool diag = false;
    for (int32_t n = kOldest; n >= 0; --n) {
        const int32_t e = h[n];
        if (e == kStickDown) {
            down = true;
        }
        if (down && e == diagonal) {
            diag = true;
        }
        if (diag && e == last && n < kRecent) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Zero-initialised, so every entry starts as kStickNeutral; only the first 61 of the 120 slots are
// read.
CInputStateManager::CInputStateManager() : m_pHistory(new int32_t[kStickHistoryCapacity]()) {}

CInputStateManager::~CInputStateManager() {
    delete[] m_pHistory;
}

bool HasQuarterCircleForward(const CInputStateManager* history, int32_t facing) {
    const FacingCodes codes = CodesFor(facing);
    return HasQuarterCircle(history->m_pHistory, codes.downForward, codes.forward);
}

bool HasQuarterCircleBack(const CInputStateManager* history, int32_t facing) {
    const FacingCodes codes = CodesFor(facing);
    return HasQuarterCircle(history->m_pHistory, codes.downBack, codes.back);
}

bool HasForwardDownDownForward(const CInputStateManager* history, int32_t facing) {
    const FacingCodes codes = CodesFor(facing);
    const int32_t* h = history->m_pHistory;
    bool forward = false;
    bool down = false;
    int32_t count = 0;
    for (int32_t n = kOldest; n >= 0; --n) {
        const int32_t e = h[n];
        if (!forward && !down && e == codes.forward) {
            forward = true;
        }
        // The counter includes the forward entry itself, so down must follow within 10 entries:
        // forward at 30 and down at 20 still hold, but down at 19 comes after a reset.
        if (forward && !down) {
            if (e == kStickDown) {
                down = true;
                count = 0;
            } else if (++count > kMaxGap) {
                forward = false;
                count = 0;
            }
        }
        // The down entry itself counts too. Down-forward entries at index 10 or above neither
        // match nor count, so holding down-forward can bridge the wait.
        if (down) {
            if (e == codes.downForward) {
                if (n < kRecent) {
                    return true;
                }
            } else if (++count > kMaxGap) {
                forward = false;
                down = false;
                count = 0;
            }
        }
    }
    return false;
}

bool HasDoubleQuarterCircleForward(const CInputStateManager* history, int32_t facing) {
    const FacingCodes codes = CodesFor(facing);
    const int32_t* h = history->m_pHistory;
    bool down1 = false;
    bool downForward1 = false;
    bool forward1 = false;
    bool down2 = false;
    bool downForward2 = false;
    int32_t count = 0;
    for (int32_t n = kOldest; n >= 0; --n) {
        const int32_t e = h[n];
        if (e == kStickDown) {
            down1 = true;
        }
        if (down1 && e == codes.downForward) {
            downForward1 = true;
        }
        if (downForward1 && e == codes.forward) {
            forward1 = true;
        }
        // The count runs from the first forward and is not reset by the second down, so after 11
        // non-down entries the first half is forgotten even when down2 is already set.
        if (forward1) {
            // Only the first half gives up; a second half once begun stays.
            if (e == kStickDown) {
                down2 = true;
            } else if (++count > kMaxGap) {
                down1 = false;
                downForward1 = false;
                forward1 = false;
                count = 0;
            }
        }
        if (down2 && e == codes.downForward) {
            downForward2 = true;
        }
        if (downForward2 && e == codes.forward && n < kRecent) {
            return true;
        }
    }
    return false;
}

bool HasDoubleTapForward(const CInputStateManager* history, int32_t facing) {
    const FacingCodes codes = CodesFor(facing);
    const int32_t* h = history->m_pHistory;
    bool forward = false;
    bool neutral = false;
    // Example: forward at 8, neutral at 5 and forward at 2 match. A forward at 10 can open the
    // motion but can never close it.
    for (int32_t n = kRecent; n >= 0; --n) {
        const int32_t e = h[n];
        if (e == codes.forward) {
            forward = true;
        }
        if (forward && e == kStickNeutral) {
            neutral = true;
        }
        if (neutral && e == codes.forward && n < kRecent) {
            return true;
        }
    }
    return false;
}
