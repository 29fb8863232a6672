// The small part of Win32 that the game and the engine use, implemented on SDL2
// by libcompat. One message queue and one clock for the whole process.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int32_t LONG;
typedef int32_t HRESULT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef DWORD D3DCOLOR;

struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HACCEL__;
typedef HACCEL__* HACCEL;
typedef void* HANDLE;

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void (*FARPROC)();

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

struct POINT {
    LONG x;
    LONG y;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

// Messages
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_IME_ENDCOMPOSITION = 0x010E;
constexpr UINT WM_IME_NOTIFY = 0x0282;
constexpr UINT WM_DISPLAYCHANGE = 0x007E;
constexpr UINT MM_MCINOTIFY = 0x03B9;

constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONERROR = 0x00000010;
constexpr UINT MB_ICONWARNING = 0x00000030;
constexpr UINT MB_ICONINFORMATION = 0x00000040;
constexpr int IDOK = 1;

// WM_ACTIVATE's low word. A minimised window also has a non-zero high word.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

constexpr int VK_F1 = 0x70;
constexpr int VK_F4 = 0x73;
constexpr int VK_F12 = 0x7B;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_SNAPSHOT = 0x2C;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_LSHIFT = 0xA0;
constexpr int VK_RSHIFT = 0xA1;
constexpr int VK_LCONTROL = 0xA2;
constexpr int VK_RCONTROL = 0xA3;
constexpr int VK_LMENU = 0xA4;
constexpr int VK_RMENU = 0xA5;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);

constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001u;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 0x00000102u;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;

inline WORD LOWORD(WPARAM v) {
    return static_cast<WORD>(v & 0xFFFF);
}
inline WORD HIWORD(WPARAM v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
inline WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
inline LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

// How the queue behaves here:
// - PeekMessageA and GetMessageA first move SDL's pending events into the queue (when SDL's
//   video or events subsystem is up), converting those the game knows (see below), then take
//   the oldest message that passes the filter. WM_QUIT always passes the filter.
// - Posted messages and converted events share one FIFO, in the order they were posted or
//   taken from SDL.
// - GetMessageA blocks while SDL is up. When SDL's events are not initialised nothing can
//   ever arrive, so with an empty queue it returns at once with a WM_NULL message (TRUE).
// - DispatchMessageA calls the procedure of msg->hwnd, or of the main window when hwnd is null;
//   a window that is not (or no longer) known gets nothing and the result is 0.
// - PostMessageA accepts any hwnd; CompatDestroyMainWindow drops the window's queued messages.
// - DefWindowProcA returns 0 for every message; WM_CLOSE does not destroy the window.
// - TranslateAcceleratorA calls the procedure of `hwnd` with WM_COMMAND, wParam =
//   MAKEWPARAM(command, 1) as from a Win32 accelerator, lParam 0, for the first entry that
//   CompatAccelFires with the message's key, modifiers and repeat flag.
// SDL events and their messages (hwnd = the window of the event, else the main window):
//   window close, SDL_QUIT      WM_CLOSE (an SDL_QUIT that follows a window close is dropped)
//   focus gained / lost         WM_ACTIVATEAPP 1 / 0
//   minimised / restored        WM_ACTIVATE MAKEWPARAM(WA_INACTIVE, 1) / WA_ACTIVE
//   exposed                     WM_PAINT
//   text input                  WM_CHAR, one per byte of the text in code page 932
//                               (characters outside it are dropped), lParam 1
//   display event, window moved to another display
//                               WM_DISPLAYCHANGE, wParam bits per pixel, lParam
//                               MAKELPARAM(width, height) of that display's desktop mode
//   key down / key up           WM_KEYDOWN / WM_KEYUP, wParam the SDL keycode, lParam the
//                               CompatMod* bits held, plus CompatKeyRepeated for auto-repeat.
//                               Keys with a virtual-key code also feed GetAsyncKeyState.
// MessageBoxA takes code page 932 (or UTF-8) texts; it writes "caption: text" to stderr and
// shows an SDL message box when a real video driver is up. It returns IDOK.
// LoadLibraryA turns every '\' into '/' and loads "X.so" for a name "X.dll" (any case).

extern "C" {

// Message queue
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg);
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
int TranslateAcceleratorA(HWND hwnd, HACCEL accel, MSG* msg);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// Synchronisation and time
HANDLE CreateMutexA(void* attributes, BOOL initialOwner, const char* name);
HANDLE OpenMutexA(DWORD access, BOOL inherit, const char* name);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL ReleaseMutex(HANDLE handle);
BOOL CloseHandle(HANDLE handle);
void Sleep(DWORD milliseconds);
DWORD timeGetTime();
short GetAsyncKeyState(int virtualKey);
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);

// COM and modules
HRESULT CoInitialize(void* reserved);
void CoUninitialize();
HMODULE LoadLibraryA(const char* fileName);
FARPROC GetProcAddress(HMODULE module, const char* procName);
BOOL FreeLibrary(HMODULE module);

}  // extern "C"

// ---- Extensions used by the engine, the tests and automation -------------------

// One accelerator: an SDL keycode with modifiers, producing WM_COMMAND with `command`. As in
// Win32, a key held down fires it again with each auto-repeat, unless `oncePerPress` is set.
struct CompatAccel {
    int sdlKey;     // SDL_Keycode
    unsigned mods;  // CompatMod* bits that must be held
    WORD command;
    bool oncePerPress = false;  // only the key going down fires it, never its auto-repeats
};
constexpr unsigned CompatModAlt = 1u;
constexpr unsigned CompatModCtrl = 2u;
constexpr unsigned CompatModShift = 4u;
// Set in a WM_KEYDOWN's lParam when the key was already down (auto-repeat).
constexpr LPARAM CompatKeyRepeated = 0x40000000;
// Whether the key `sdlKey` with the CompatMod* bits `held` fires the accelerator `a`;
// `repeated` for an auto-repeat of a key already down.
constexpr bool CompatAccelFires(const CompatAccel& a, int sdlKey, unsigned held, bool repeated) {
    return a.sdlKey == sdlKey && (held & a.mods) == a.mods && !(repeated && a.oncePerPress);
}

extern "C" {
// The CompatMod* bits of SDL's modifier state (a key event's keysym.mod).
unsigned CompatModBits(unsigned short sdlMod);
// Creates the main window record with the game's window procedure. `sdlWindow` is the
// SDL_Window* the engine made (null when there is no visible window).
HWND CompatCreateMainWindow(WNDPROC proc, void* sdlWindow);
void CompatDestroyMainWindow(HWND hwnd);
void* CompatGetSdlWindow(HWND hwnd);
HACCEL CompatCreateAcceleratorTable(const CompatAccel* entries, int count);
void CompatDestroyAcceleratorTable(HACCEL accel);

// Virtual clock: when on, timeGetTime starts at `startMs` and moves only with Sleep (which
// then returns at once) and CompatAdvanceClock, wrapping past 2^32. Off: milliseconds of a
// steady clock since the library was loaded, and CompatAdvanceClock does nothing.
void CompatSetVirtualClock(BOOL enabled, DWORD startMs);
BOOL CompatIsVirtualClock();
void CompatAdvanceClock(DWORD ms);

// Key state for GetAsyncKeyState, fed by the engine (or tests) with Win32 virtual keys.
void CompatSetKeyDown(int virtualKey, BOOL down);

// A hook that sees every message box first (tests), with the texts as passed; returning
// nonzero suppresses the default (the stderr line and the SDL box).
typedef int (*CompatMessageBoxHook)(HWND owner, const char* text, const char* caption, UINT type);
void CompatSetMessageBoxHook(CompatMessageBoxHook hook);

// A hook replacing CoInitialize's result (tests). A forced failure leaves the count alone;
// a forced success counts like a real one. CoInitialize otherwise gives S_OK at count 0.
void CompatSetCoInitializeResult(BOOL overrideResult, HRESULT result);
int CompatGetComInitCount();

// Drops every queued message and SDL's pending events, and resets the queue's state (tests).
void CompatResetMessageQueue();

// Sees every SDL event (an SDL_Event*) that the queue takes from SDL, before it is converted;
// events that become no message are dropped after the hook. Null removes the hook.
typedef void (*CompatSdlEventHook)(const void* sdlEvent, void* user);
void CompatSetSdlEventHook(CompatSdlEventHook hook, void* user);

// The Win32 virtual-key code of an SDL keycode, 0 when there is none.
int CompatVirtualKeyFromSdl(int sdlKey);
}
