// The Format family (window, device, frame rate, activity, screenshots), FormatConfig, and
// the automation that hangs on the frame: input script, trace, quit and screenshots.
#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>

#include "device.h"
#include "velmaron/d3dx_math.h"

namespace velmaron {

namespace {

// Window commands of the accelerator table. 40001 to 40003 are the game's own; Alt+Enter
// sends the display-mode command that VelmaronFormatEventResolution handles.
constexpr WORD kCommandQuit = 40001;
constexpr WORD kCommandClose = 40002;
constexpr WORD kCommandScreenshot = 40003;
constexpr WORD kCommandToggleFullscreen = 40010;

// Each entry is a key, the modifiers it needs, the command it sends and, for the Enter entries,
// whether it fires only once per press. IsFullscreenChord scans this same table, so the input's
// event watch keeps an Alt+Enter from the game exactly when the table would fire it. A change here
// changes both.
constexpr CompatAccel kAccelerators[] = {
    {SDLK_ESCAPE, 0, kCommandQuit},
    {SDLK_F4, CompatModAlt, kCommandClose},
    {SDLK_F12, 0, kCommandScreenshot},
    {SDLK_PRINTSCREEN, 0, kCommandScreenshot},
    // Once for each press: the Enter's auto-repeats would switch the window back and forth for
    // as long as it is held, and an Enter held as the game's when Alt comes would switch on them.
    {SDLK_RETURN, CompatModAlt, kCommandToggleFullscreen, true},
    {SDLK_KP_ENTER, CompatModAlt, kCommandToggleFullscreen, true},
};

// Init starts exactly this set and Shutdown quits exactly this set, and only when m_SdlUp says the
// start succeeded, so the two calls stay paired.
constexpr Uint32 kSdlSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// The game's icon, the same picture as the desktop's.
constexpr const char kIconFile[] = "Data/Icon.png";

// Splits at the last slash of either kind. For example, "Data/Config.dat" gives "Data",
// "Config.dat" gives "." and "/x" gives an empty string.
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

// It carries no state; it exists for its handle, which VelmaronFormatConfigSetKeyAndJoy checks.
class FormatConfig : public Object {};

class Format : public Object {
public:
    // The config object lives as long as this Format, and the destructor destroys its handle after
    // Shutdown.
    Format() { m_ConfigHandle = RegisterObject(std::make_unique<FormatConfig>()); }
    ~Format() override {
        // Shutdown can run again after a failed Init has already called it, because each step
        // resets what it released.
        Shutdown();
        DestroyObject(m_ConfigHandle);
    }

    long Init(WNDPROC proc, const char* caption, const char* configFile, int width, int height,
              ID3DXSprite** spriteOut);
    void Shutdown();
    long CaptureScreen();
    void DrawCaption(DWORD now);
    long ToggleFullscreen();

    FramePeriods periods;
    std::unique_ptr<Device> device;
    std::unique_ptr<Sprite> sprite;
    HWND hwnd = nullptr;
    HACCEL accel = nullptr;
    // Callers can write this through VelmaronFormatGet_pWindowed. Init and ToggleFullscreen copy
    // it into params.Windowed.
    BOOL windowed = TRUE;
    BOOL active = TRUE;
    // Set for headless or scripted runs, so that focus changes leave active at its initial TRUE.
    bool keepActive = false;
    // Makes VelmaronFormatEventClose post the quit and write its trace line once, however many
    // close events come.
    bool quitPosted = false;
    D3DPRESENT_PARAMETERS params{};
    VHANDLE m_ConfigHandle = 0;

private:
    bool m_Inited = false;
    bool m_SdlUp = false;
    // -1 means no lock is held, and Shutdown releases the lock only when this is 0 or above.
    int m_LockToken = -1;
    std::string m_Caption;
    DWORD m_CaptionSince = 0;
    // The count of DrawCaption calls since m_CaptionSince, including the call that opened the
    // window.
    int m_CaptionFrames = 0;
};

namespace {

// A missing or refused file gives default settings instead of an error. configRead is set either
// way, and lines that ParseConfig rejects are noted and skipped.
void LoadConfig(const std::string& path) {
    EngineState& e = Engine();
    std::string why;
    std::vector<uint8_t> bytes;
    const CompatFileRead read =
        ReadGameFile(CompatFile::Player, path, kCompatSettingsBound, CompatContent::Text, &bytes, &why);
    if (read != CompatFileRead::Read) {
        if (read == CompatFileRead::Missing) {
            LogNote("%s: not found, default settings", path.c_str());
        } else {
            LogNote("%s: %s; default settings", path.c_str(), why.c_str());
        }
        e.config = Config{};
    } else {
        std::vector<std::string> notes;
        e.config = ParseConfig(std::string(bytes.begin(), bytes.end()), &notes);
        for (const std::string& n : notes) LogNote("%s %s (ignored)", path.c_str(), n.c_str());
    }
    e.configRead = true;
}

void ShowIcon(SDL_Window* window) {
    std::string path, why;
    std::vector<uint8_t> bytes;
    // ReadGameFile also fills path with the file it found, and the later notes name that file.
    const CompatFileRead read = ReadGameFile(CompatFile::Data, kIconFile, kCompatIconBound,
                                             CompatContent::Bytes, &bytes, &why, &path);
    if (read != CompatFileRead::Read) {
        if (read == CompatFileRead::Missing) {
            LogNote("window icon %s: not found", kIconFile);
        } else {
            LogNote("window icon %s: %s", kIconFile, why.c_str());
        }
        return;
    }
    SDL_Surface* icon = DecodeImage(bytes.data(), bytes.size(), &why);
    if (!icon) {
        LogNote("window icon %s: %s", path.c_str(), why.c_str());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    LogNote("window icon: %s, %dx%d", path.c_str(), icon->w, icon->h);
    FreeImage(icon);
}

// This must run before SDL and the input start, because it decides e.scripted, which both
// keepActive and Input::Init read. It resets the frame counter to 0 and the script to empty before
// reading them again.
void StartAutomation(const Config& c) {
    EngineState& e = Engine();
    e.frame = 0;
    std::string notWritten;
    if (!c.trace.empty() && !e.trace.Open(CompatFilePath(CompatFile::Player, c.trace), &notWritten))
        LogNote("trace %s: cannot be written: %s", c.trace.c_str(), notWritten.c_str());
    e.scripted = false;
    e.script = InputScript{};
    if (!c.input.empty()) {
        std::string why;
        std::vector<uint8_t> bytes;
        const CompatFileRead read = ReadGameFile(CompatFile::Player, c.input, kCompatInputScriptBound,
                                                 CompatContent::Text, &bytes, &why);
        // Any result other than Missing or Refused is taken as a successful read.
        if (read == CompatFileRead::Missing) {
            LogNote("input script %s: not found, nothing is held", c.input.c_str());
        } else if (read == CompatFileRead::Refused) {
            LogNote("input script %s: %s; nothing is held", c.input.c_str(), why.c_str());
        } else {
            std::vector<std::string> notes;
            e.script.Parse(std::string(bytes.begin(), bytes.end()), &notes);
            for (const std::string& n : notes)
                LogNote("input script %s %s (ignored)", c.input.c_str(), n.c_str());
        }
        e.scripted = true;  // a script replaces keyboard and joystick, even an empty one
    }
    // The virtual clock starts only for fast runs, from the configured start value.
    if (c.fast) CompatSetVirtualClock(TRUE, c.clockStart);
}

// Said on stderr when the game finds no display to open its window on.
const char kNoDisplayText[] =
    "No display to open the game's window on: neither DISPLAY nor WAYLAND_DISPLAY names one that "
    "answers. Start the game in a desktop session, or name SDL's video driver in SDL_VIDEODRIVER.";

// Said on stderr when SDL's video cannot start: with the driver the player named ("" when none
// was) and SDL's reason.
std::string NoVideoText(const std::string& named, const std::string& reason) {
    // The message depends on whether the player named a driver, because the remedy differs.
    if (named.empty())
        return "SDL's video cannot start: " + reason +
               ". Start the game in a desktop session, or name SDL's video driver in SDL_VIDEODRIVER.";
    return "The video driver " + named + " that SDL_VIDEODRIVER names cannot open: " + reason +
           ". Start the game where that driver has a display, or name another in SDL_VIDEODRIVER.";
}

}  // namespace

// The steps run in this order: config, lock, automation, SDL, device, window. The lock's folder
// comes from the config path, and keepActive needs the script state. The function returns -1 if
// already initialised or on any startup failure, and -2 when another instance holds the lock.
long Format::Init(WNDPROC proc, const char* caption, const char* configFile, int width, int height,
                  ID3DXSprite** spriteOut) {
    if (m_Inited) return -1;
    // A null or empty name falls back to the default config path.
    const std::string configPath = configFile && *configFile ? configFile : "Data/Config.dat";
    LoadConfig(configPath);
    const Config& c = Engine().config;

    // One instance per folder of the player's files.
    std::string dataDir;
    // If the folder cannot be resolved, the player-folder path built from it is used instead.
    if (!ResolvePath(CompatFile::Player, DirectoryOf(configPath), &dataDir))
        dataDir = CompatFilePath(CompatFile::Player, DirectoryOf(configPath));
    // The game's main holds it already; the engine on its own takes it here.
    const std::string lockPath = dataDir + "/.lock";
    std::string lockNote;
    switch (CompatHoldLock(lockPath, &m_LockToken, &lockNote)) {
        case CompatLock::Held:
            break;
        case CompatLock::Refused:
            LogNote("%s", lockNote.c_str());
            return -2;
        case CompatLock::Failed:
            // A lock that cannot be made does not stop the game; only a lock refused because
            // another instance holds it does.
            LogNote("lock file %s; going on without it", lockNote.c_str());
            break;
    }

    StartAutomation(c);
    keepActive = c.headless || Engine().scripted;

    // Setting these hints makes SDL_GetHint return "dummy", so a headless run always counts as a
    // named driver.
    if (c.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // A video driver the player named is taken as it is, one that shows nothing included.
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const std::string named = hint ? hint : "";
    const bool driverNamed = !named.empty();
    // A headless run goes on even when SDL's video fails. m_SdlUp stays false, so driver is null
    // and Shutdown does not quit SDL.
    if (SDL_InitSubSystem(kSdlSystems) != 0) {
        if (!c.headless) {
            const std::string reason = SDL_GetError();
            LogNote("no display: %s", reason.c_str());
            CompatStartupError("エラー", NoVideoText(named, reason));
            // Shutdown releases the lock and whatever else was already taken before returning the
            // failure.
            Shutdown();
            return -1;
        }
        LogNote("headless without SDL video (%s)", SDL_GetError());
    } else {
        m_SdlUp = true;
    }
    // Left to itself, SDL falls back to a driver that shows nothing when there is no display:
    // the game would play unseen until it is killed.
    const char* driver = m_SdlUp ? SDL_GetCurrentVideoDriver() : nullptr;
    // SDL's silent fallback driver is refused only when the player named no driver; a named one is
    // used as it is.
    if (!c.headless && !driverNamed && CompatIsHeadlessVideoDriver(driver)) {
        LogNote("no display: SDL found none and chose its %s video driver", driver);
        CompatStartupError("エラー", kNoDisplayText);
        Shutdown();
        return -1;
    }

    // The converted caption is kept as the base to which DrawCaption adds the frame rate.
    m_Caption = DisplayText(caption ? caption : "");
    windowed = c.windowed ? TRUE : FALSE;
    device = std::make_unique<Device>();
    device->SetFaults(c.faults);
    std::string why;
    if (!device->Create(c, m_Caption, width, height, &why)) {
        LogNote("device: %s", why.c_str());
        Shutdown();
        return -1;
    }
    if (!c.headless && device->Window()) ShowIcon(device->Window());
    // The sprite holds the device's pointer, which is why Shutdown resets the sprite before the
    // device.
    sprite = std::make_unique<Sprite>(device.get());
    hwnd = CompatCreateMainWindow(proc, device->Window());
    accel = CompatCreateAcceleratorTable(kAccelerators,
                                         static_cast<int>(sizeof kAccelerators / sizeof kAccelerators[0]));

    params.BackBufferWidth = static_cast<UINT>(width);
    params.BackBufferHeight = static_cast<UINT>(height);
    params.BackBufferFormat = 22;  // X8R8G8B8
    params.BackBufferCount = 1;
    params.Windowed = windowed;
    params.PresentationInterval = c.vsync ? 1 : 0x80000000u;  // one, or immediate
    if (c.headless) LogNote("headless: no window, no audio device");
    // The caller's sprite is written only when Init succeeds.
    if (spriteOut) *spriteOut = sprite.get();
    m_Inited = true;
    return 0;
}

void Format::Shutdown() {
    EngineState& e = Engine();
    // The trace is flushed only when this Format is the engine's registered one.
    if (e.format == this) e.trace.Flush();
    sprite.reset();
    device.reset();
    if (accel) CompatDestroyAcceleratorTable(accel);
    accel = nullptr;
    if (hwnd) CompatDestroyMainWindow(hwnd);
    hwnd = nullptr;
    if (m_SdlUp) SDL_QuitSubSystem(kSdlSystems);
    m_SdlUp = false;
    if (m_LockToken >= 0) CompatReleaseLock(m_LockToken);
    m_LockToken = -1;
    // The trace is closed only after an Init that completed. On early failures m_Inited is still
    // false here.
    if (m_Inited) e.trace.Close();
    m_Inited = false;
}

long Format::CaptureScreen() {
    if (!device) return -1;
    ::mkdir(CompatFilePath(CompatFile::Player, "ScreenShot").c_str(), 0755);
    std::string name, path;
    // Tries 0001.png upward in order. "%04d" only pads, so 10000 becomes 10000.png. If all 99999
    // names are taken, path stays empty and the function returns -1.
    for (int n = 1; n < 100000; ++n) {
        char candidate[64];
        std::snprintf(candidate, sizeof candidate, "ScreenShot/%04d.png", n);
        const std::string file = CompatFilePath(CompatFile::Player, candidate);
        // The first number where nothing stands, not even a dangling link.
        struct stat st;
        if (::lstat(file.c_str(), &st) != 0) {
            name = candidate;
            path = file;
            break;
        }
    }
    // The trace line is written only after the capture succeeds, and it records the relative name
    // rather than the full path.
    if (path.empty() || !device->Capture(path)) return -1;
    Trace(trace_line::Screenshot(Engine().frame, name));
    return 0;
}

// For example, 61 calls from now=5000 to now=6000 give frames=61 and elapsed=1000, so the title
// shows (61-1)*1000/1000 = 60.0 FPS. The closing call then starts the next window with a count of
// 1. Because DWORD subtraction is unsigned, a tick counter that wraps still gives the right
// elapsed time.
void Format::DrawCaption(DWORD now) {
    SDL_Window* w = device ? device->Window() : nullptr;
    if (!w) return;
    if (m_CaptionFrames == 0) m_CaptionSince = now;
    ++m_CaptionFrames;
    const DWORD elapsed = now - m_CaptionSince;
    if (elapsed >= 1000) {
        char fps[48];
        std::snprintf(fps, sizeof fps, "  [%.1f FPS]", (m_CaptionFrames - 1) * 1000.0 / elapsed);
        SDL_SetWindowTitle(w, (m_Caption + fps).c_str());
        m_CaptionFrames = 1;
        m_CaptionSince = now;
    }
}

long Format::ToggleFullscreen() {
    if (!device || !device->Window()) return -1;
    // windowed flips only if the device's switch succeeds. On failure both it and params keep
    // their old value.
    const BOOL next = windowed ? FALSE : TRUE;
    if (!device->ToggleFullscreen(next != FALSE)) return -1;
    windowed = next;
    params.Windowed = windowed;
    return 0;
}

// The same match as the accelerator table's, on the modifiers SDL had with the key event.
bool IsFullscreenChord(const SDL_KeyboardEvent& key) {
    // Only key-downs can match. The repeat flag is passed on, so the once-per-press Enter entries
    // ignore auto-repeats.
    if (key.type != SDL_KEYDOWN) return false;
    const unsigned held = CompatModBits(key.keysym.mod);
    for (const CompatAccel& a : kAccelerators) {
        if (a.command == kCommandToggleFullscreen &&
            CompatAccelFires(a, key.keysym.sym, held, key.repeat != 0))
            return true;
    }
    return false;
}

// ---- Hooks on the frame ---------------------------------------------------------------------

void OnDueFrame() {
    if (Format* f = Engine().format) f->periods.Advance();
}

// Every scheduled frame at or before the current one is removed, and together they trigger one
// capture. For example, with {3,5,9} at frame 5, entries 3 and 5 go, one shot is taken and 9
// stays.
void OnPresent() {
    EngineState& e = Engine();
    std::vector<int>& shots = e.config.screenshots;
    bool due = false;
    for (auto it = shots.begin(); it != shots.end();) {
        if (*it <= e.frame) {
            due = true;
            it = shots.erase(it);
        } else {
            ++it;
        }
    }
    if (due && e.format) e.format->CaptureScreen();
    e.trace.Flush();
}

// Fires only on the exact frame. A quitAfter of 0 or less never closes, and Input::Detect calls
// this with the frame it has just counted.
void OnInputPoll(int frame) {
    EngineState& e = Engine();
    if (e.config.quitAfter > 0 && frame == e.config.quitAfter && e.format) {
        PostMessageA(e.format->hwnd, WM_CLOSE, 0, 0);
    }
}

}  // namespace velmaron

using namespace velmaron;

extern "C" {

long VelmaronFormatConstructor(VHANDLE* handle) {
    Construct<Format>(handle);
    return 0;
}

long VelmaronFormatDestructor(VHANDLE* handle) {
    if (handle) {
        if (Format* f = Find<Format>(*handle)) {
            // The engine's pointer is cleared before the object goes, so the frame hooks stop
            // reaching it.
            if (Engine().format == f) Engine().format = nullptr;
        }
    }
    return Destruct(handle);
}

long VelmaronFormatInit(VHANDLE h, WNDPROC proc, HINSTANCE instance, int showCommand, const char* caption,
                        int a0, int a1, const char* configFile, int a2, int a3, int width, int height, int a4,
                        int a5, ID3DXSprite** sprite) {
    Format* f = Find<Format>(h);
    if (!f) return -1;
    // A second Format is refused without changing the engine's registered one.
    if (Engine().format && Engine().format != f) return -1;  // one window per process
    Engine().format = f;
    const long r = f->Init(proc, caption, configFile, width, height, sprite);
    // A failed Init unregisters this Format, so another attempt or another Format can register.
    if (r != 0) Engine().format = nullptr;
    return r;
}

long VelmaronFormatInitRender(VHANDLE h) {
    Format* f = Find<Format>(h);
    if (!f || !f->device) return -1;
    f->device->InitRender();
    return 0;
}

long VelmaronFormatRelease(VHANDLE h) {
    Format* f = Find<Format>(h);
    if (!f || !f->device) return -1;
    f->device->ReleaseResources();
    return 0;
}

long VelmaronFormatDrawCaption(VHANDLE h, DWORD now) {
    Format* f = Find<Format>(h);
    if (!f) return -1;
    f->DrawCaption(now);
    return 0;
}

// Sleeps whatever the handle, even an unknown one.
long VelmaronFormatSleep(VHANDLE h, DWORD milliseconds) {
    Sleep(milliseconds);
    return 0;
}

long VelmaronFormatEventClose(VHANDLE h) {
    Format* f = Find<Format>(h);
    if (!f) return -1;
    if (!f->quitPosted) {
        f->quitPosted = true;
        PostQuitMessage(0);
        Trace(trace_line::Quit(Engine().frame));
        Engine().trace.Flush();
    }
    return 0;
}

BOOL VelmaronFormatEventIsActive(VHANDLE h, BOOL active) {
    Format* f = Find<Format>(h);
    if (!f || !f->device) return FALSE;
    // Returns TRUE whenever a device exists, whether or not active was changed.
    if (!f->keepActive) f->active = active ? TRUE : FALSE;
    return TRUE;
}

long VelmaronFormatEventResolution(VHANDLE h, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Format* f = Find<Format>(h);
    if (!f) return -1;
    // Only the fullscreen command is handled; any other message returns 0.
    if (message == WM_COMMAND && LOWORD(wParam) == kCommandToggleFullscreen) return f->ToggleFullscreen();
    return 0;
}

long VelmaronFormatSetDesktopRect(VHANDLE h) {
    // Only checks that the handle is known.
    return Find<Format>(h) ? 0 : -1;
}

long VelmaronFormatChangeBackBufferFormat(VHANDLE h) {
    Format* f = Find<Format>(h);
    if (!f || !f->device) return -1;
    return f->device->ChangeFormat() ? 0 : -1;
}

DWORD VelmaronFormatGetFlags(VHANDLE h) {
    // The flags are fixed and the handle is not looked at.
    return D3DCLEAR_TARGET;
}

BOOL VelmaronFormatIsWindowed(VHANDLE h) {
    Format* f = Find<Format>(h);
    return f ? f->windowed : TRUE;
}

// A write through this pointer does not reach params.Windowed until the next successful toggle.
BOOL* VelmaronFormatGet_pWindowed(VHANDLE h) {
    Format* f = Find<Format>(h);
    return f ? &f->windowed : nullptr;
}

BOOL VelmaronFormatIsActive(VHANDLE h) {
    Format* f = Find<Format>(h);
    return f ? f->active : FALSE;
}

HWND VelmaronFormatGetHWND(VHANDLE h) {
    Format* f = Find<Format>(h);
    return f ? f->hwnd : nullptr;
}

long VelmaronFormatSetFPS(VHANDLE h, int framesPerSecond) {
    Format* f = Find<Format>(h);
    if (!f) return -1;
    return f->periods.SetRate(framesPerSecond) ? 0 : -1;
}

DWORD VelmaronFormatGetFlameTime(VHANDLE h) {
    Format* f = Find<Format>(h);
    // Without a known Format this reports 16.
    return f ? f->periods.Current() : 16;
}

IDirect3DDevice9* VelmaronFormatGetLPDIRECT3DDEVICE9(VHANDLE h) {
    Format* f = Find<Format>(h);
    // The Device is handed out as the device interface itself.
    return f ? f->device.get() : nullptr;
}

D3DPRESENT_PARAMETERS* VelmaronFormatGet_pPresentParams(VHANDLE h) {
    Format* f = Find<Format>(h);
    return f ? &f->params : nullptr;
}

BOOL VelmaronFormatIsActiveSound(VHANDLE h) {
    // Read from the config alone, whatever the handle.
    return Engine().config.soundEnabled ? TRUE : FALSE;
}

VHANDLE VelmaronFormatGet_pConfig(VHANDLE h) {
    Format* f = Find<Format>(h);
    return f ? f->m_ConfigHandle : 0;
}

long VelmaronFormatCaptureScreen(VHANDLE h) {
    Format* f = Find<Format>(h);
    return f ? f->CaptureScreen() : -1;
}

HACCEL VelmaronFormatGetHACCEL(VHANDLE h) {
    Format* f = Find<Format>(h);
    return f ? f->accel : nullptr;
}

// The keyboard and joystick the input object reads: the keyboard, and the first joystick.
long VelmaronFormatConfigSetKeyAndJoy(VHANDLE config, int* keyIndex, int* joyIndex) {
    // The config handle is checked, and both indexes are always set to 0.
    if (!Find<FormatConfig>(config)) return -1;
    if (keyIndex) *keyIndex = 0;
    if (joyIndex) *joyIndex = 0;
    return 0;
}

D3DXMATRIX* VelmaronD3DXMatrixTransformation2D(D3DXMATRIX* out, const D3DXVECTOR2* scalingCenter,
                                               float scalingRotation, const D3DXVECTOR2* scaling,
                                               const D3DXVECTOR2* rotationCenter, float rotation,
                                               const D3DXVECTOR2* translation) {
    // A null output returns null before anything is computed.
    if (!out) return nullptr;
    return VelmaronMatrixTransformation2D(out, scalingCenter, scalingRotation, scaling, rotationCenter,
                                          rotation, translation);
}

}  // extern "C"
