// Time, key state, rectangles and COM initialisation.
#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "compat/win32.h"
#include "keys.h"

namespace {

const std::chrono::steady_clock::time_point g_clockStart = std::chrono::steady_clock::now();

// Whole milliseconds since the process started, on the real clock.
int64_t ElapsedMilliseconds() {
    const auto elapsed = std::chrono::steady_clock::now() - g_clockStart;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

std::atomic<bool> g_virtualClock{false};
std::atomic<DWORD> g_virtualNow{0};

struct KeyState {
    bool down = false;
    bool pressed = false;  // went down since the last GetAsyncKeyState of this key
};

struct Keys {
    std::mutex lock;
    std::array<KeyState, 256> state{};
};

Keys& KeyTable() {
    static Keys* keys = new Keys;
    return *keys;
}

bool ValidKey(int vk) {
    return vk >= 0 && vk < 256;
}

std::mutex g_comLock;
int g_comCount = 0;
bool g_comOverride = false;
HRESULT g_comResult = S_OK;

}  // namespace

namespace compat {

bool IsKeyHeld(int virtualKey) {
    if (!ValidKey(virtualKey)) return false;
    Keys& k = KeyTable();
    std::lock_guard<std::mutex> guard(k.lock);
    return k.state[virtualKey].down;
}

}  // namespace compat

extern "C" {

void Sleep(DWORD milliseconds) {
    if (g_virtualClock.load()) {
        g_virtualNow.fetch_add(milliseconds);
        return;
    }
    if (milliseconds == 0) {
        std::this_thread::yield();
    } else {
        // Like a 1 ms system timer: wake on the tick where timeGetTime() has moved on by
        // `milliseconds`, so a frame loop that sleeps out the rest of its period wakes on the
        // period's own millisecond instead of drifting late by the scheduler's overshoot.
        const int64_t tick = ElapsedMilliseconds() + static_cast<int64_t>(milliseconds);
        std::this_thread::sleep_until(g_clockStart + std::chrono::milliseconds(tick));
    }
}

DWORD timeGetTime() {
    if (g_virtualClock.load()) return g_virtualNow.load();
    return static_cast<DWORD>(static_cast<uint64_t>(ElapsedMilliseconds()));
}

void CompatSetVirtualClock(BOOL enabled, DWORD startMs) {
    if (enabled) g_virtualNow.store(startMs);
    g_virtualClock.store(enabled != FALSE);
}

BOOL CompatIsVirtualClock() {
    return g_virtualClock.load() ? TRUE : FALSE;
}

void CompatAdvanceClock(DWORD ms) {
    if (g_virtualClock.load()) g_virtualNow.fetch_add(ms);
}

short GetAsyncKeyState(int virtualKey) {
    if (!ValidKey(virtualKey)) return 0;
    Keys& k = KeyTable();
    std::lock_guard<std::mutex> guard(k.lock);
    KeyState& s = k.state[virtualKey];
    unsigned result = (s.down ? 0x8000u : 0u) | (s.pressed ? 1u : 0u);
    s.pressed = false;
    return static_cast<short>(result);
}

void CompatSetKeyDown(int virtualKey, BOOL down) {
    if (!ValidKey(virtualKey)) return;
    Keys& k = KeyTable();
    std::lock_guard<std::mutex> guard(k.lock);
    KeyState& s = k.state[virtualKey];
    if (down && !s.down) s.pressed = true;
    s.down = down != FALSE;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (!rect) return FALSE;
    rect->left = left;
    rect->top = top;
    rect->right = right;
    rect->bottom = bottom;
    return TRUE;
}

HRESULT CoInitialize(void* reserved) {
    std::lock_guard<std::mutex> guard(g_comLock);
    if (g_comOverride) {
        // A forced success still counts, so that it is balanced by CoUninitialize.
        if (g_comResult >= 0) ++g_comCount;
        return g_comResult;
    }
    return g_comCount++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    std::lock_guard<std::mutex> guard(g_comLock);
    if (g_comCount > 0) --g_comCount;
}

void CompatSetCoInitializeResult(BOOL overrideResult, HRESULT result) {
    std::lock_guard<std::mutex> guard(g_comLock);
    g_comOverride = overrideResult != FALSE;
    g_comResult = result;
}

int CompatGetComInitCount() {
    std::lock_guard<std::mutex> guard(g_comLock);
    return g_comCount;
}

}  // extern "C"
