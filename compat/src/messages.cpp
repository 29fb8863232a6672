// The message queue, the window records and the accelerator tables, on SDL2's event queue.
#include <SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "codepage.h"
#include "compat/win32.h"
#include "keys.h"

// The record behind an HWND: the procedure that dispatch and accelerators call, its SDL window,
// and that window's id (0 when there is none), which WindowOfSdlId matches events against.
struct HWND__ {
    WNDPROC proc;
    SDL_Window* window;
    Uint32 windowId;
};

// A copy of the caller's entries, so the caller's array need not outlive the table.
struct HACCEL__ {
    std::vector<CompatAccel> entries;
};

namespace {

// GetMessageA sleeps at most this long between pumps.
constexpr Uint32 kWaitSliceMs = 10;

// One mutex guards every field; the "Locked" helpers expect the caller to hold it. The window and
// accelerator lists also vouch for handles: a handle is dereferenced only after it is found in its
// list.
struct QueueState {
    std::mutex lock;
    std::deque<MSG> messages;
    std::vector<HWND__*> windows;  // in creation order; the last one is the main window
    std::vector<HACCEL__*> accelerators;
    CompatSdlEventHook hook = nullptr;
    void* hookUser = nullptr;
};

QueueState& State() {
    static QueueState* state = new QueueState;  // outlives every static destructor
    return *state;
}

// Either subsystem being up is enough; with neither, Pump does nothing and GetMessageA hands out
// WM_NULL instead of waiting.
bool SdlEventsUp() {
    return SDL_WasInit(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0;
}

// A destroyed or unknown handle is not found, so callers get null instead of touching freed
// memory; null is never a window.
bool IsWindowLocked(QueueState& s, HWND hwnd) {
    return hwnd && std::find(s.windows.begin(), s.windows.end(), hwnd) != s.windows.end();
}

HWND MainWindowLocked(QueueState& s) {
    return s.windows.empty() ? nullptr : s.windows.back();
}

// With `mainWhenNull`, a null handle means the newest window; both callers here pass false.
WNDPROC ProcedureOf(HWND hwnd, bool mainWhenNull) {
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (!hwnd && mainWhenNull) hwnd = MainWindowLocked(s);
    if (!IsWindowLocked(s, hwnd)) return nullptr;
    return hwnd->proc;
}

// The handle is not checked, so a post to any value is queued; CompatDestroyMainWindow purges
// those of a window it frees.
void Enqueue(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = timeGetTime();
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.messages.push_back(msg);
}

// Id 0 never matches, even a record without an SDL window; it and any unknown id fall back to the
// newest window, or to null when there is none.
HWND WindowOfSdlId(Uint32 windowId) {
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    for (HWND w : s.windows) {
        if (windowId != 0 && w->windowId == windowId) return w;
    }
    return MainWindowLocked(s);
}

// Left and right modifier keys are tracked apart; the plain code is down while either is.
void FeedKeyState(SDL_Keycode key, bool down) {
    // Keys with no virtual code (0) change no key state.
    int vk = CompatVirtualKeyFromSdl(key);
    if (vk == 0) return;
    CompatSetKeyDown(vk, down ? TRUE : FALSE);
    int left = 0, right = 0, both = 0;
    if (vk == VK_LSHIFT || vk == VK_RSHIFT) {
        left = VK_LSHIFT, right = VK_RSHIFT, both = VK_SHIFT;
    } else if (vk == VK_LCONTROL || vk == VK_RCONTROL) {
        left = VK_LCONTROL, right = VK_RCONTROL, both = VK_CONTROL;
    } else if (vk == VK_LMENU || vk == VK_RMENU) {
        left = VK_LMENU, right = VK_RMENU, both = VK_MENU;
    } else {
        return;
    }
    // Releasing left Shift while right Shift is held: VK_LSHIFT goes up, the other key VK_RSHIFT
    // is held, so VK_SHIFT stays down.
    int other = vk == left ? right : left;
    CompatSetKeyDown(both, (down || compat::IsKeyHeld(other)) ? TRUE : FALSE);
}

// wParam carries the bits per pixel, lParam the width in its low word and the height in its high
// word: a 1920x1080 mode gives 0x04380780. A negative index or a failed query posts both as 0.
void PostDisplayChange(HWND hwnd, int displayIndex) {
    WPARAM bpp = 0;
    LPARAM size = 0;
    SDL_DisplayMode mode;
    if (displayIndex >= 0 && SDL_GetDesktopDisplayMode(displayIndex, &mode) == 0) {
        bpp = SDL_BITSPERPIXEL(mode.format);
        size = MAKELPARAM(static_cast<WORD>(mode.w), static_cast<WORD>(mode.h));
    }
    Enqueue(hwnd, WM_DISPLAYCHANGE, bpp, size);
}

// Converts one SDL event; `afterClose` is true when the previous event of this pump was a
// window close, so that the SDL_QUIT that SDL sends after closing its last window does not
// make a second WM_CLOSE.
void Convert(const SDL_Event& ev, bool afterClose, bool* wasClose) {
    *wasClose = false;
    switch (ev.type) {
        case SDL_QUIT:
            if (!afterClose) Enqueue(WindowOfSdlId(0), WM_CLOSE, 0, 0);
            break;
        case SDL_WINDOWEVENT: {
            HWND hwnd = WindowOfSdlId(ev.window.windowID);
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    Enqueue(hwnd, WM_CLOSE, 0, 0);
                    *wasClose = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Enqueue(hwnd, WM_ACTIVATEAPP, 1, 0);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Enqueue(hwnd, WM_ACTIVATEAPP, 0, 0);
                    break;
                // The high word 1 marks the window as minimised; restoring posts plain WA_ACTIVE.
                case SDL_WINDOWEVENT_MINIMIZED:
                    Enqueue(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    Enqueue(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    Enqueue(hwnd, WM_PAINT, 0, 0);
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    PostDisplayChange(hwnd, static_cast<int>(ev.window.data1));
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_DISPLAYEVENT:
            PostDisplayChange(WindowOfSdlId(0), static_cast<int>(ev.display.display));
            break;
        case SDL_TEXTINPUT: {
            HWND hwnd = WindowOfSdlId(ev.text.windowID);
            // Each code page 932 byte is its own WM_CHAR with count 1, so a double-byte character
            // arrives as two messages, lead byte first; characters the code page lacks post
            // nothing.
            std::string bytes = compat::Utf8ToAnsi(ev.text.text);
            for (char c : bytes) Enqueue(hwnd, WM_CHAR, static_cast<unsigned char>(c), 1);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            HWND hwnd = WindowOfSdlId(ev.key.windowID);
            bool down = ev.type == SDL_KEYDOWN;
            FeedKeyState(ev.key.keysym.sym, down);
            // lParam holds CompatModBits plus the repeat flag, which TranslateAcceleratorA reads
            // back; wParam is the SDL keycode, not a virtual key.
            LPARAM lParam = static_cast<LPARAM>(CompatModBits(ev.key.keysym.mod));
            if (down && ev.key.repeat) lParam |= CompatKeyRepeated;
            Enqueue(hwnd, down ? WM_KEYDOWN : WM_KEYUP,
                    static_cast<WPARAM>(static_cast<Uint32>(ev.key.keysym.sym)), lParam);
            break;
        }
        default:
            break;
    }
}

// Moves every event that SDL has now into the queue.
void Pump() {
    // The hook and its user pointer are copied under the lock and called outside it, so a hook may
    // post messages or swap hooks without deadlocking; it sees every event before conversion.
    if (!SdlEventsUp()) return;
    SDL_PumpEvents();
    SDL_Event ev;
    bool afterClose = false;
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        CompatSdlEventHook hook;
        void* user;
        {
            QueueState& s = State();
            std::lock_guard<std::mutex> guard(s.lock);
            hook = s.hook;
            user = s.hookUser;
        }
        if (hook) hook(&ev, user);
        bool wasClose = false;
        Convert(ev, afterClose, &wasClose);
        // `afterClose` spans only consecutive events of one pump: an SDL_QUIT that arrives in a
        // later pump still posts WM_CLOSE.
        afterClose = wasClose;
    }
}

// WM_QUIT passes every filter. A handle of -1 takes only messages with no window, null takes any
// window, and a range of 0 to 0 means no range.
bool Passes(const MSG& msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (msg.message == WM_QUIT) return true;
    if (hwnd == reinterpret_cast<HWND>(-1)) {
        if (msg.hwnd) return false;
    } else if (hwnd && msg.hwnd != hwnd) {
        return false;
    }
    if (filterMin == 0 && filterMax == 0) return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

// The first passing message in posting order is taken; without `remove` it stays where it is.
bool Take(MSG* out, HWND hwnd, UINT filterMin, UINT filterMax, bool remove) {
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    for (auto it = s.messages.begin(); it != s.messages.end(); ++it) {
        if (!Passes(*it, hwnd, filterMin, filterMax)) continue;
        *out = *it;
        if (remove) s.messages.erase(it);
        return true;
    }
    return false;
}

}  // namespace

extern "C" {

// KMOD_ALT, KMOD_CTRL and KMOD_SHIFT each cover both sides, so either key sets the bit.
unsigned CompatModBits(unsigned short sdlMod) {
    unsigned bits = 0;
    if (sdlMod & KMOD_ALT) bits |= CompatModAlt;
    if (sdlMod & KMOD_CTRL) bits |= CompatModCtrl;
    if (sdlMod & KMOD_SHIFT) bits |= CompatModShift;
    return bits;
}

// Never waits: it pumps SDL once and looks in the queue.
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
    if (!msg) return FALSE;
    Pump();
    return Take(msg, hwnd, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    // -1 for a null message, FALSE for WM_QUIT so a message loop ends, TRUE for every other
    // message.
    if (!msg) return -1;
    for (;;) {
        Pump();
        if (Take(msg, hwnd, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        if (!SdlEventsUp()) {
            // Nothing can ever arrive: hand out an empty message rather than block for good.
            *msg = MSG{};
            msg->message = WM_NULL;
            msg->time = timeGetTime();
            return TRUE;
        }
        // Posts from other threads are seen at the next slice at the latest.
        SDL_WaitEventTimeout(nullptr, kWaitSliceMs);
    }
}

// Only tables still registered count. The first entry in table order that CompatAccelFires accepts
// wins, and its WM_COMMAND (high word 1) goes straight to the window's procedure, not through the
// queue, after the lock is released. A null window does not fall back to the main one.
int TranslateAcceleratorA(HWND hwnd, HACCEL accel, MSG* msg) {
    if (!msg || !accel) return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return 0;
    WORD command = 0;
    bool found = false;
    {
        QueueState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        if (std::find(s.accelerators.begin(), s.accelerators.end(), accel) == s.accelerators.end()) return 0;
        const unsigned held =
            static_cast<unsigned>(msg->lParam) & (CompatModAlt | CompatModCtrl | CompatModShift);
        const bool repeated = (msg->lParam & CompatKeyRepeated) != 0;
        for (const CompatAccel& e : accel->entries) {
            if (CompatAccelFires(e, static_cast<int>(static_cast<Uint32>(msg->wParam)), held, repeated)) {
                command = e.command;
                found = true;
                break;
            }
        }
    }
    if (!found) return 0;
    WNDPROC proc = ProcedureOf(hwnd, false);
    if (!proc) return 0;
    proc(hwnd, WM_COMMAND, MAKEWPARAM(command, 1), 0);
    return 1;
}

// Does nothing: WM_CHAR comes from SDL text input instead.
BOOL TranslateMessage(const MSG* msg) {
    return TRUE;
}

// Messages without a window go to the newest window's procedure; 0 when no live window takes them.
LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg) return 0;
    HWND hwnd = msg->hwnd;
    if (!hwnd) {
        QueueState& s = State();
        std::lock_guard<std::mutex> guard(s.lock);
        hwnd = MainWindowLocked(s);
    }
    WNDPROC proc = ProcedureOf(hwnd, false);
    if (!proc) return 0;
    return proc(hwnd, msg->message, msg->wParam, msg->lParam);
}

// Every message gets 0; nothing is done by default.
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return 0;
}

// Always TRUE, even for a handle that is no window; dispatching such a message later finds no
// procedure and returns 0.
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Enqueue(hwnd, message, wParam, lParam);
    return TRUE;
}

// The exit code passes through intptr_t, so a negative code sign-extends into wParam.
void PostQuitMessage(int exitCode) {
    Enqueue(nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<intptr_t>(exitCode)), 0);
}

// Each call appends a record and the newest becomes the main window; with no SDL window its id
// stays 0.
HWND CompatCreateMainWindow(WNDPROC proc, void* sdlWindow) {
    HWND hwnd = new HWND__{proc, static_cast<SDL_Window*>(sdlWindow), 0};
    if (hwnd->window) hwnd->windowId = SDL_GetWindowID(hwnd->window);
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.windows.push_back(hwnd);
    return hwnd;
}

// An unknown handle is ignored, so a second call does nothing; once it is erased, the window
// before it becomes the main one.
void CompatDestroyMainWindow(HWND hwnd) {
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = std::find(s.windows.begin(), s.windows.end(), hwnd);
    if (it == s.windows.end()) return;
    s.windows.erase(it);
    // Queued messages for it would otherwise name a freed record.
    std::erase_if(s.messages, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
    delete hwnd;
}

void* CompatGetSdlWindow(HWND hwnd) {
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    return IsWindowLocked(s, hwnd) ? hwnd->window : nullptr;
}

// A count of 0 with null entries makes an empty table that never fires; a negative count, or null
// entries with a positive count, gives null.
HACCEL CompatCreateAcceleratorTable(const CompatAccel* entries, int count) {
    if (count < 0 || (count > 0 && !entries)) return nullptr;
    HACCEL accel = new HACCEL__;
    accel->entries.assign(entries, entries + count);
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.accelerators.push_back(accel);
    return accel;
}

// Unknown or already destroyed tables are ignored.
void CompatDestroyAcceleratorTable(HACCEL accel) {
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = std::find(s.accelerators.begin(), s.accelerators.end(), accel);
    if (it == s.accelerators.end()) return;
    s.accelerators.erase(it);
    delete accel;
}

// Drops SDL's pending events and every queued message; the key state fed by earlier events is left
// as it is.
void CompatResetMessageQueue() {
    if (SdlEventsUp()) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.messages.clear();
}

// Hook and user are set together under the lock, so Pump never reads a hook with another hook's
// user pointer.
void CompatSetSdlEventHook(CompatSdlEventHook hook, void* user) {
    QueueState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    s.hook = hook;
    s.hookUser = user;
}

// Letters map to 'A' to 'Z' and digits to '0' to '9': SDLK_c gives 'C'. Keypad 0 is handled apart
// because SDL numbers it after keypad 9. Keypad Enter folds into VK_RETURN, and every unmapped key
// gives 0.
int CompatVirtualKeyFromSdl(int sdlKey) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return 'A' + (sdlKey - SDLK_a);
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return '0' + (sdlKey - SDLK_0);
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) return VK_F1 + (sdlKey - SDLK_F1);
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (sdlKey - SDLK_KP_1);
    switch (sdlKey) {
        case SDLK_KP_0:
            return VK_NUMPAD0;
        case SDLK_ESCAPE:
            return VK_ESCAPE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return VK_RETURN;
        case SDLK_BACKSPACE:
            return VK_BACK;
        case SDLK_TAB:
            return VK_TAB;
        case SDLK_SPACE:
            return VK_SPACE;
        case SDLK_PAUSE:
            return VK_PAUSE;
        case SDLK_PAGEUP:
            return VK_PRIOR;
        case SDLK_PAGEDOWN:
            return VK_NEXT;
        case SDLK_END:
            return VK_END;
        case SDLK_HOME:
            return VK_HOME;
        case SDLK_LEFT:
            return VK_LEFT;
        case SDLK_UP:
            return VK_UP;
        case SDLK_RIGHT:
            return VK_RIGHT;
        case SDLK_DOWN:
            return VK_DOWN;
        case SDLK_PRINTSCREEN:
            return VK_SNAPSHOT;
        case SDLK_INSERT:
            return VK_INSERT;
        case SDLK_DELETE:
            return VK_DELETE;
        case SDLK_LSHIFT:
            return VK_LSHIFT;
        case SDLK_RSHIFT:
            return VK_RSHIFT;
        case SDLK_LCTRL:
            return VK_LCONTROL;
        case SDLK_RCTRL:
            return VK_RCONTROL;
        case SDLK_LALT:
            return VK_LMENU;
        case SDLK_RALT:
            return VK_RMENU;
        default:
            return 0;
    }
}

}  // extern "C"
