// The static initializer and finalizer around the main entry, the main entry with its main
// loop, and the main window's procedure.
#include "WinMain.h"

#include <new>

#include "framework/GrobalObject.h"
#include "framework/InputManager.h"
#include "framework/Screen.h"
#include "platform/Application.h"
#include "screens/ScreenInit.h"

namespace {
bool g_bApplicationBuilt = false;
bool g_bGrobalObjectBuilt = false;
}  // namespace

void WinMainStaticInit() {
    new (&g_Application) CApplication();
    g_bApplicationBuilt = true;
    g_nAILevel = 10;
    new (&g_GrobalObject) CGrobalObject();
    g_bGrobalObjectBuilt = true;
    g_pInputManager = new CInputManager();
}

void WinMainStaticExit() {
    if (g_bGrobalObjectBuilt) {
        g_GrobalObject.~CGrobalObject();
        g_bGrobalObjectBuilt = false;
    }
    if (g_bApplicationBuilt) {
        g_Application.~CApplication();
        g_bApplicationBuilt = false;
    }
}

namespace {

const char kWindowCaption[] = "TOLVAN -THE IRON LANTERN ROAD-";
const char kEngineConfigFile[] = "Data/Config.dat";
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr int kFramesPerSecond = 60;

// "すでに同じプログラムが実行されています。" (the same program is already running), code page 932.
const char kAlreadyRunningText[] =
    "\x82\xb7\x82\xc5\x82\xc9\x93\xaf\x82\xb6\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xaa\x8e\xc0\x8d\x73"
    "\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x42";
// "エラー" (error), code page 932.
const char kErrorBoxCaption[] = "\x83\x47\x83\x89\x81\x5b";

// The ten engine buttons: DirectInput key codes Z, X, C, A, S, D, E, Space, Return, Q, and
// joystick buttons 0 to 9.
constexpr int kButtonCount = 10;
const int kButtonKeys[kButtonCount] = {0x2C, 0x2D, 0x2E, 0x1E, 0x1F, 0x20, 0x12, 0x39, 0x1C, 0x10};
const int kButtonJoys[kButtonCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// Window commands.
constexpr WORD kCommandQuit = 40001;
constexpr WORD kCommandClose = 40002;
constexpr WORD kCommandCapture = 40003;
constexpr WORD kCommandNothing = 40004;

// Hands one message with its source position to the engine's error object, under the
// error mutex. The program never creates the mutex: when none exists the open gives no
// handle, the wait and the release fail, and the report is made all the same.
void ReportError(int line, const char* message) {
    HANDLE mutex = OpenMutexA(MUTEX_ALL_ACCESS, TRUE, "ERROR_BASE_MUTEX");
    WaitForSingleObject(mutex, INFINITE);
    VELMARON(ErrorSetFileLine)(g_pError->m_Handle, TOLVAN_WINMAIN_PATH, line, 0);
    g_pError->SetErrMsg("%s", message);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

// The device cannot draw until it is reset: screen objects away, engine objects away,
// reset (or, failing that, a back-buffer format change), then everything back.
void RecoverDevice() {
    const VHANDLE format = g_pFormat->m_Handle;
    if (g_pScreen) g_pScreen->Release();
    VELMARON(FormatRelease)(format);
    IDirect3DDevice9* device = VELMARON(FormatGetLPDIRECT3DDEVICE9)(format);
    const HRESULT reset = device->Reset(VELMARON(FormatGet_pPresentParams)(format));
    if (reset >= 0 || VELMARON(FormatChangeBackBufferFormat)(format) >= 0) {
        VELMARON(FormatInitRender)(format);
        if (g_pScreen) g_pScreen->Restore();
        return;
    }
    ReportError(218, "D3DERR_DEVICENOTRESET ChangeBackBufferFormat Error");
}

// One frame step: a frame runs when the engine's period has passed since the last one
// (unsigned 32-bit difference, so the millisecond count may wrap); otherwise the rest of
// the period is slept out. A late frame takes the current time as its start: no catch-up.
void FrameStep(DWORD& lastFrame) {
    const VHANDLE format = g_pFormat->m_Handle;
    const DWORD now = timeGetTime();
    const DWORD period = VELMARON(FormatGetFlameTime)(format);
    const DWORD elapsed = now - lastFrame;
    if (elapsed < period) {
        if (lastFrame > now) {
            lastFrame = 0;  // the count has wrapped: start over without sleeping
        } else {
            Sleep(period - elapsed);
        }
        return;
    }

    if (VELMARON(FormatIsWindowed)(format)) VELMARON(FormatDrawCaption)(format, now);
    lastFrame = now;

    IDirect3DDevice9* device = VELMARON(FormatGetLPDIRECT3DDEVICE9)(format);
    const HRESULT level = device->TestCooperativeLevel();
    if (level == D3DERR_DEVICELOST) return;
    if (level == D3DERR_DEVICENOTRESET) {
        RecoverDevice();
        return;
    }
    VELMARON(InputDetect)(g_pInput->m_Handle);
    VELMARON(OggVorbisMove)(g_pOggVorbis->m_Handle);
    if (g_pScreen) g_pScreen->Frame();  // read anew: a screen may have installed another
}

bool IsAccelerator(MSG& msg) {
    const VHANDLE format = g_pFormat->m_Handle;
    HWND hwnd = VELMARON(FormatGetHWND)(format);
    HACCEL accel = VELMARON(FormatGetHACCEL)(format);
    return TranslateAcceleratorA(hwnd, accel, &msg) != 0;
}

// Until WM_QUIT or a pending error message. While the window is active the loop spins
// between the queue, sleeping and frames; while inactive it blocks for the next message
// and runs a frame step only after an accelerator or a WM_PAINT.
void RunMainLoop(MSG& msg) {
    DWORD lastFrame = 0;
    for (;;) {
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (IsAccelerator(msg)) continue;
            if (msg.message == WM_QUIT) return;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        if (!VELMARON(FormatIsActive)(g_pFormat->m_Handle)) {
            if (!GetMessageA(&msg, nullptr, 0, 0)) return;
            if (!IsAccelerator(msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
                if (msg.message != WM_PAINT) continue;
            }
        }
        FrameStep(lastFrame);
        if (VELMARON(ErrorIsString)(g_pError->m_Handle)) return;
    }
}

// Activation and deactivation: the engine first, then input and sound; on activation the
// engine's render objects and the current screen's come back.
void ChangeActivity(BOOL active) {
    const VHANDLE format = g_pFormat->m_Handle;
    if (!VELMARON(FormatEventIsActive)(format, active)) return;
    VELMARON(InputEventActive)(g_pInput->m_Handle, active);
    if (VELMARON(FormatIsActiveSound)(format)) {
        VELMARON(MusicEventActive)(g_pMusic->m_Handle, active);
        VELMARON(OggVorbisEventActive)(g_pOggVorbis->m_Handle, active);
    }
    if (active && g_pScreen) {
        VELMARON(FormatInitRender)(format);
        g_pScreen->Restore();
    }
}

void HandleCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
        case kCommandQuit:
            if (g_pScreen) g_pScreen->Quit();
            break;
        case kCommandClose:
            PostMessageA(hwnd, WM_CLOSE, 0, 0);
            break;
        case kCommandCapture:
            VELMARON(FormatCaptureScreen)(g_pFormat->m_Handle);
            break;
        case kCommandNothing:
            break;
        default:
            VELMARON(FormatEventResolution)(g_pFormat->m_Handle, hwnd, WM_COMMAND, wParam, lParam);
            break;
    }
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand) {
    if (!g_pFormat) return -1;
    const VHANDLE format = g_pFormat->m_Handle;

    const long initResult =
        VELMARON(FormatInit)(format, &WndProc, instance, showCommand, kWindowCaption, 0, 0, kEngineConfigFile,
                             1, 0, kScreenWidth, kScreenHeight, 1, 1, &g_pSprite);
    if (initResult == -2) {
        MessageBoxA(VELMARON(FormatGetHWND)(format), kAlreadyRunningText, kErrorBoxCaption, MB_ICONERROR);
        return -2;
    }
    if (initResult == -1) {
        ReportError(91, "g_pFormat->Init FAILED");
        return -1;
    }

    VELMARON(FormatSetFPS)(format, kFramesPerSecond);

    if (VELMARON(MusicInit)(g_pMusic->m_Handle, VELMARON(FormatGetHWND)(format), 0, 255) < 0) {
        ReportError(106, "g_pMusic->Init FAILED");
        return -1;
    }
    if (VELMARON(InputInit)(g_pInput->m_Handle, instance, VELMARON(FormatGetHWND)(format), 6, 1,
                            VELMARON(FormatGet_pWindowed)(format)) < 0) {
        ReportError(113, "g_pInput->Init FAILED");
        return -1;
    }

    VELMARON(InputSetConfig)(g_pInput->m_Handle, kButtonCount, kButtonKeys, kButtonJoys);

    int32_t* buttonMap = ReadButtonConfig();
    for (int b = 0; b < kButtonCount; ++b) g_pInputManager->m_pMap[b] = buttonMap[b];
    delete[] buttonMap;

    g_hWnd = VELMARON(FormatGetHWND)(format);
    g_pD3DDevice = VELMARON(FormatGetLPDIRECT3DDEVICE9)(format);

    g_pScreen = new CScreenInit();

    // Zeroed, so that the result is defined whatever ends the loop.
    MSG msg{};
    RunMainLoop(msg);

    if (CScreen* screen = g_pScreen) {
        g_pScreen = nullptr;
        delete screen;
    }
    VELMARON(ErrorMessageBox)(g_pError->m_Handle, VELMARON(FormatGetHWND)(format));
    return static_cast<int>(msg.wParam);
}

LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ACTIVATE:
        case WM_ACTIVATEAPP:
            // The whole value counts: a minimised window (high word set) deactivates.
            ChangeActivity(wParam == 1 || wParam == 2 ? TRUE : FALSE);
            return 0;
        case WM_CLOSE:
            VELMARON(FormatEventClose)(g_pFormat->m_Handle);
            return 0;
        case WM_DISPLAYCHANGE:
            VELMARON(FormatSetDesktopRect)(g_pFormat->m_Handle);
            return 0;
        case WM_CHAR:
            VELMARON(CharEventChar)(g_pChar->m_Handle, wParam, lParam);
            return 0;
        case WM_IME_ENDCOMPOSITION:
            VELMARON(CharEventImeEndComposition)(g_pChar->m_Handle, hwnd);
            return 0;
        case WM_IME_NOTIFY:
            VELMARON(CharEventImeNotify)(g_pChar->m_Handle);
            return 0;
        case MM_MCINOTIFY:
            VELMARON(MusicEventPlayMCI)(g_pMusic->m_Handle, hwnd, wParam);
            return 0;
        case WM_COMMAND:
            HandleCommand(hwnd, wParam, lParam);
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}
