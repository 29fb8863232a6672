// The recording fake engine: the recorder state and the entries that the game calls, each
// with the exact signature of its typedef in velmaron/entries.h.
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "fake_engine.h"
#include "velmaron/d3dx_math.h"
#include "velmaron/entries.h"

namespace {

// Size of every per-button array below; button indexes outside 0 to 9 are dropped by SetHeld and
// read as FALSE by IsKeyDirect and IsKeyPush.
constexpr int kButtons = 10;

// Always zero-padded to eight lowercase hex digits, so colors and HRESULTs have a fixed width in
// log lines, e.g. 0xFF00 prints as "0000ff00".
std::string Hex8(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
    return text;
}

std::string Num(long value) {
    return std::to_string(value);
}

// %g drops trailing zeros, so 1.5f prints "1.5" and 2.0f prints "2"; negative zero compares equal
// to 0.0f and is replaced by positive zero before printing.
std::string Float(float value) {
    if (value == 0.0f) value = 0.0f;  // no "-0"
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// A null argument is logged as "(null)" instead of being passed to the std::string constructor.
std::string Str(const char* text) {
    return text ? std::string(text) : std::string("(null)");
}

// Measures first with a copy of args, because vsnprintf consumes a va_list, then formats with the
// original. Returns empty for a null format, an encoding error or empty output. Example: "%d-%s"
// with 7 and "ab" measures 4, allocates 5 for the terminator and returns "7-ab".
std::string Format(const char* format, va_list args) {
    if (!format) return std::string();
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return std::string();
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

// Holds only the path of the last read, so Sprite Draw can find it through dynamic_cast and name
// the texture in each sprite record.
class FakeTexture : public IDirect3DTexture9 {
public:
    std::string path;
};

// Per-id sound record: ReadWav sets path and loop and stops it, PlayWav and StopWav flip playing.
struct Sound {
    std::string path;
    int loop = 0;
    bool playing = false;
};

// All recorder state lives in one struct so fake::Reset can replace it with a single assignment.
struct State {
    fake::Settings settings;
    std::vector<fake::Event> log;
    std::vector<fake::TextDraw> texts;
    std::vector<fake::SpriteDraw> sprites;
    // Sprite events whose line is not written yet: (event, sprite) indexes. A stage draws
    // hundreds of sprites a frame; their lines are rendered only when the log is read.
    std::vector<std::pair<size_t, size_t>> unrenderedSprites;
    std::vector<fake::MessageBoxRecord> boxes;
    // Run by VelmaronInputDetect before Poll, so buttons the hook sets are seen in that same
    // frame.
    std::function<void()> detectHook;

    // Starts at 1 and is shared by every kind of object, so handles are nonzero and number the
    // constructions in order; destructors write 0 back.
    VHANDLE nextHandle = 1;
    // Allocated by VelmaronFormatConstructor right after the format handle, so a format handle n
    // has config handle n+1.
    VHANDLE configHandle = 0;
    HWND window = nullptr;

    // Set by VelmaronErrorSetErrMsgVaList and cleared only by fake::Reset; showing the message box
    // does not clear it.
    bool errorPending = false;
    std::string errorText;
    std::string errorFile;
    int errorLine = 0;

    // Three stages of button state: tests write heldNext, Poll moves held into heldBefore and
    // heldNext into held. A push is held now and not held the frame before.
    bool heldNext[kButtons] = {};
    bool held[kButtons] = {};
    bool heldBefore[kButtons] = {};
    // The stick follows the same pattern: tests set the Next pair, Poll copies it into the current
    // pair.
    int stickNextX = 0, stickNextY = 0;
    int stickX = 0, stickY = 0;
    // Handed to the game as raw pointers through GetKeyIndex and GetJoyIndex; nothing here reads
    // them back.
    int keyIndex[kButtons] = {};
    int joyIndex[kButtons] = {};
    std::vector<int> boundKeys, boundJoys;

    std::map<int, Sound> sounds;
    // The map owns each texture; a pointer from VelmaronTextureLPDIRECT3DTEXTURE9 lives until that
    // handle's destructor or fake::Reset.
    std::map<VHANDLE, std::unique_ptr<FakeTexture>> textures;

    // Current sprite transform, copied into each SpriteDraw. Value-initialized to all zeros, so
    // fake::Reset sets it to identity afterwards.
    D3DXMATRIX transform{};
    // The game gets a pointer to this through Get_pPresentParams and may change it; fake::Reset
    // restores these values.
    D3DPRESENT_PARAMETERS presentParams{640, 480, 0, 1, TRUE, 0};
    // Storage behind the pointer from Get_pWindowed, refreshed from settings.windowed on every
    // call.
    BOOL windowedFlag = TRUE;
    // Next index into settings.cooperativeLevel. Each TestCooperativeLevel call takes one entry;
    // once the list runs out it returns D3D_OK. Example: a list of two codes yields them on the
    // first two calls and D3D_OK on the third.
    size_t cooperativeNext = 0;
};

// A function-local static is built on first use, so entries called before any test setup still
// find state.
State& S() {
    static State* state = new State();  // never destroyed: the game may call in at exit
    return *state;
}

D3DXMATRIX Identity() {
    D3DXMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// The line is the kind alone when rest is empty, else kind, space, rest, e.g. Record("sleep",
// "16") gives "sleep 16". The kind is stored apart so Lines(what) can filter on it.
void Record(const std::string& what, const std::string& rest = std::string()) {
    S().log.push_back({what, rest.empty() ? what : what + " " + rest});
}

// Post-increment: returns the current value, then advances the counter.
VHANDLE NewHandle() {
    return S().nextHandle++;
}

// Clearing the pointer keeps later calls from destroying the same window twice; fake::Reset,
// VelmaronFormatInit and VelmaronFormatDestructor all rely on that.
void DestroyWindow() {
    if (S().window) {
        CompatDestroyMainWindow(S().window);
        S().window = nullptr;
    }
}

class FakeDevice : public IDirect3DDevice9 {
public:
    // Logs each returned code as eight hex digits under "tcl".
    HRESULT TestCooperativeLevel() override {
        State& s = S();
        HRESULT result = D3D_OK;
        if (s.cooperativeNext < s.settings.cooperativeLevel.size())
            result = s.settings.cooperativeLevel[s.cooperativeNext++];
        Record("tcl", Hex8(static_cast<DWORD>(result)));
        return result;
    }
    // Ignores the parameters and returns whatever settings.resetResult holds.
    HRESULT Reset(D3DPRESENT_PARAMETERS*) override {
        Record("reset");
        return S().settings.resetResult;
    }
    HRESULT Clear(DWORD, const D3DRECT*, DWORD flags, D3DCOLOR color, float, DWORD) override {
        Record("clear", Num(static_cast<long>(flags)) + " " + Hex8(color));
        return D3D_OK;
    }
    HRESULT BeginScene() override {
        Record("begin-scene");
        return D3D_OK;
    }
    HRESULT EndScene() override {
        Record("end-scene");
        return D3D_OK;
    }
    HRESULT Present(const RECT*, const RECT*, HWND, const void*) override {
        Record("present");
        return D3D_OK;
    }
};

class FakeSprite : public ID3DXSprite {
public:
    HRESULT Begin(DWORD flags) override {
        Record("sprite-begin", Num(static_cast<long>(flags)));
        return D3D_OK;
    }
    // A null matrix resets to identity. Nothing is logged here: the transform appears in each
    // later sprite line.
    HRESULT SetTransform(const D3DXMATRIX* transform) override {
        S().transform = transform ? *transform : Identity();
        return D3D_OK;
    }
    // Appends a placeholder log event with an empty line and remembers the log and sprite indexes;
    // SpriteLine fills it in only when the log is read. A null texture or one that is not a
    // FakeTexture leaves the name empty, which prints as "-". Center and position are recorded
    // only as present or absent.
    HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const D3DXVECTOR3* center,
                 const D3DXVECTOR3* position, D3DCOLOR color) override {
        State& s = S();
        fake::SpriteDraw draw;
        if (auto* t = dynamic_cast<FakeTexture*>(texture)) draw.texture = t->path;
        if (source) draw.source = *source;
        draw.transform = s.transform;
        draw.color = color;
        draw.hasCenter = center != nullptr;
        draw.hasPosition = position != nullptr;
        s.sprites.push_back(draw);
        s.log.push_back({"sprite", std::string()});
        // Taken after both push_backs, so the indexes point at the entries just added.
        s.unrenderedSprites.emplace_back(s.log.size() - 1, s.sprites.size() - 1);
        return D3D_OK;
    }
    HRESULT End() override {
        Record("sprite-end");
        return D3D_OK;
    }
};

// Single shared instances with no state of their own, so fake::Reset has nothing to reset in them.
FakeDevice g_device;
FakeSprite g_sprite;

// Answers 1 for every box and keeps owner, text, caption and type for fake::MessageBoxes.
int RecordMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    S().boxes.push_back({owner, Str(text), Str(caption), type});
    Record("win-messagebox", Str(text));
    return 1;
}

}  // namespace

// ---- The recorder's API ------------------------------------------------------------
namespace fake {

// Returns a reference: changes take effect on the next entry call, and fake::Reset replaces them
// with defaults.
Settings& Config() {
    return S().settings;
}

// The window is destroyed first because the assignment would drop its handle without destroying
// it. Replacing State also frees every FakeTexture, so texture pointers handed out earlier no
// longer point at live objects.
void Reset() {
    DestroyWindow();
    State& s = S();
    s = State();
    s.transform = Identity();
}

namespace {

// Prints the texture or "-", the source rect as left,top,right,bottom, the 2D matrix terms
// _11,_12,_21,_22, the translation _41,_42, then the color. An identity transform prints
// "1,0,0,1,0,0".
std::string SpriteLine(const SpriteDraw& draw) {
    const D3DXMATRIX& m = draw.transform;
    return "sprite " + (draw.texture.empty() ? std::string("-") : draw.texture) + " " +
           Num(draw.source.left) + "," + Num(draw.source.top) + "," + Num(draw.source.right) + "," +
           Num(draw.source.bottom) + " " + Float(m._11) + "," + Float(m._12) + "," + Float(m._21) + "," +
           Float(m._22) + "," + Float(m._41) + "," + Float(m._42) + " " + Hex8(draw.color);
}

// Clears the pending list afterwards, so each sprite line is written once. The indexes stay valid
// only because ClearLog empties log, sprites and this list together.
void RenderSpriteLines() {
    State& s = S();
    for (const auto& [event, sprite] : s.unrenderedSprites) s.log[event].line = SpriteLine(s.sprites[sprite]);
    s.unrenderedSprites.clear();
}

}  // namespace

const std::vector<Event>& Log() {
    RenderSpriteLines();
    return S().log;
}

std::vector<std::string> Lines() {
    RenderSpriteLines();
    std::vector<std::string> lines;
    for (const Event& e : S().log) lines.push_back(e.line);
    return lines;
}

// Filters on the stored kind, not on the line's first word.
std::vector<std::string> Lines(const std::string& what) {
    // Only the sprites' lines are written when first read: the others are there already.
    if (what == "sprite") RenderSpriteLines();
    std::vector<std::string> lines;
    for (const Event& e : S().log)
        if (e.what == what) lines.push_back(e.line);
    return lines;
}

const std::vector<TextDraw>& Texts() {
    return S().texts;
}
const std::vector<SpriteDraw>& Sprites() {
    return S().sprites;
}

// Settings, message boxes, input, sounds, textures and handles survive; only recorded output is
// dropped.
void ClearLog() {
    S().log.clear();
    S().unrenderedSprites.clear();
    S().texts.clear();
    S().sprites.clear();
}

// Takes effect at the next Poll, which VelmaronInputDetect runs, not immediately.
void SetHeld(int button, bool held) {
    if (button >= 0 && button < kButtons) S().heldNext[button] = held;
}

// Like SetHeld, this shows only after the next Poll.
void ReleaseAll() {
    for (bool& h : S().heldNext) h = false;
    S().stickNextX = S().stickNextY = 0;
}

void SetStick(int x, int y) {
    S().stickNextX = x;
    S().stickNextY = y;
}

void SetDetectHook(std::function<void()> hook) {
    S().detectHook = std::move(hook);
}

// Example: after SetHeld(2, true), the first Poll gives held true and heldBefore false, so
// IsKeyPush is TRUE; a second Poll makes both true, so it is FALSE.
void Poll() {
    State& s = S();
    for (int b = 0; b < kButtons; ++b) {
        s.heldBefore[b] = s.held[b];
        s.held[b] = s.heldNext[b];
    }
    s.stickX = s.stickNextX;
    s.stickY = s.stickNextY;
}

const std::vector<int>& BoundKeys() {
    return S().boundKeys;
}
const std::vector<int>& BoundJoys() {
    return S().boundJoys;
}

// An unknown id is not playing. Uses find, so it never inserts, unlike PlayWav and StopWav, which
// use operator[].
bool IsPlaying(int id) {
    auto it = S().sounds.find(id);
    return it != S().sounds.end() && it->second.playing;
}

// Empty path for an id that was never read or played.
std::string SoundPath(int id) {
    auto it = S().sounds.find(id);
    return it == S().sounds.end() ? std::string() : it->second.path;
}

int SoundLoop(int id) {
    auto it = S().sounds.find(id);
    return it == S().sounds.end() ? 0 : it->second.loop;
}

IDirect3DDevice9* Device() {
    return &g_device;
}
ID3DXSprite* Sprite() {
    return &g_sprite;
}
HWND Window() {
    return S().window;
}

bool HasError() {
    return S().errorPending;
}
std::string ErrorText() {
    return S().errorText;
}
std::string ErrorFile() {
    return S().errorFile;
}
int ErrorLine() {
    return S().errorLine;
}

// Routes message boxes through the compat hook into RecordMessageBox; RemoveMessageBoxRecorder
// passes null to unhook.
void InstallMessageBoxRecorder() {
    CompatSetMessageBoxHook(&RecordMessageBox);
}
void RemoveMessageBoxRecorder() {
    CompatSetMessageBoxHook(nullptr);
}
const std::vector<MessageBoxRecord>& MessageBoxes() {
    return S().boxes;
}

// dladdr on a function of this library reports the file it was loaded from; returns empty when the
// lookup fails.
std::string LibraryPath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&LibraryPath), &info) && info.dli_fname) return info.dli_fname;
    return std::string();
}

}  // namespace fake

// ---- The entries -----------------------------------------------------------------------
extern "C" {

// Error
long VelmaronErrorConstructor(VHANDLE* handle, int writeErrorLog, const char* errorLog, int reserved,
                              const char* traceLog, int writeTraceLog) {
    *handle = NewHandle();
    // Logs the new handle, then every argument in order.
    Record("error-new", Num(*handle) + " " + Num(writeErrorLog) + " " + Str(errorLog) + " " + Num(reserved) +
                            " " + Str(traceLog) + " " + Num(writeTraceLog));
    return 0;
}
long VelmaronErrorDestructor(VHANDLE* handle) {
    // Logged before zeroing so the line shows which handle went away.
    Record("error-delete", Num(*handle));
    *handle = 0;
    return 0;
}
long VelmaronErrorMessageBox(VHANDLE, HWND) {
    // Logs the pending error text, or nothing after the kind when no error is pending.
    Record("messagebox", S().errorPending ? S().errorText : std::string());
    return 0;
}
// Keeps only the last file and line; the fourth argument is ignored.
long VelmaronErrorSetFileLine(VHANDLE, const char* file, int line, int) {
    S().errorFile = Str(file);
    S().errorLine = line;
    Record("error-fileline", Str(file) + " " + Num(line));
    return 0;
}
long VelmaronErrorSetErrMsgVaList(VHANDLE, const char* format, va_list args) {
    // Marks an error pending, which VelmaronErrorIsString and the message box entry then report.
    S().errorText = Format(format, args);
    S().errorPending = true;
    Record("error-msg", S().errorText);
    return 0;
}
long VelmaronErrorSetMsgVaList(VHANDLE, const char* format, va_list args) {
    // Logged as a note; unlike the error message this never marks an error pending.
    Record("note", Format(format, args));
    return 0;
}
BOOL VelmaronErrorIsString(VHANDLE) {
    return S().errorPending ? TRUE : FALSE;
}

// Format
long VelmaronFormatConstructor(VHANDLE* handle) {
    *handle = NewHandle();
    S().configHandle = NewHandle();
    Record("format-new", Num(*handle));
    return 0;
}
long VelmaronFormatDestructor(VHANDLE* handle) {
    Record("format-delete", Num(*handle));
    // Destroys the window that VelmaronFormatInit created.
    DestroyWindow();
    *handle = 0;
    return 0;
}
long VelmaronFormatInit(VHANDLE, WNDPROC proc, HINSTANCE, int showCommand, const char* caption, int a0,
                        int a1, const char* configFile, int a2, int a3, int width, int height, int a4, int a5,
                        ID3DXSprite** sprite) {
    State& s = S();
    Record("format-init", Num(showCommand) + " " + Str(caption) + " " + Num(a0) + " " + Num(a1) + " " +
                              Str(configFile) + " " + Num(a2) + " " + Num(a3) + " " + Num(width) + " " +
                              Num(height) + " " + Num(a4) + " " + Num(a5));
    // The sprite is handed out even when the init result is a failure.
    if (sprite) *sprite = &g_sprite;
    // The window is created only for a nonnegative result; any earlier window is destroyed first,
    // so repeated inits leave one window.
    if (s.settings.formatInitResult >= 0) {
        DestroyWindow();
        s.window = CompatCreateMainWindow(proc, nullptr);
    }
    return s.settings.formatInitResult;
}
long VelmaronFormatInitRender(VHANDLE) {
    Record("init-render");
    return 0;
}
long VelmaronFormatRelease(VHANDLE) {
    Record("format-release");
    return 0;
}
long VelmaronFormatDrawCaption(VHANDLE, DWORD now) {
    Record("caption", Num(static_cast<long>(now)));
    return 0;
}
long VelmaronFormatSleep(VHANDLE, DWORD milliseconds) {
    Record("sleep", Num(static_cast<long>(milliseconds)));
    // Calls the real Sleep only when settings ask for it; otherwise the wait is only logged.
    if (S().settings.sleepAdvancesClock) Sleep(milliseconds);
    return 0;
}
long VelmaronFormatEventClose(VHANDLE) {
    Record("close");
    // Posts a quit message with exit code 0, so the game's message loop receives WM_QUIT.
    PostQuitMessage(0);
    return 0;
}
BOOL VelmaronFormatEventIsActive(VHANDLE, BOOL active) {
    Record("event-active", Num(active));
    // Returns the configured result regardless of the flag passed in.
    return S().settings.eventIsActiveResult;
}
long VelmaronFormatEventResolution(VHANDLE, HWND, UINT, WPARAM wParam, LPARAM) {
    Record("event-resolution", Num(static_cast<long>(wParam)));
    return 0;
}
long VelmaronFormatSetDesktopRect(VHANDLE) {
    Record("set-desktop-rect");
    return 0;
}
long VelmaronFormatChangeBackBufferFormat(VHANDLE) {
    Record("change-backbuffer");
    return S().settings.changeBackBufferResult;
}
DWORD VelmaronFormatGetFlags(VHANDLE) {
    return S().settings.clearFlags;
}
BOOL VelmaronFormatIsWindowed(VHANDLE) {
    return S().settings.windowed;
}
BOOL* VelmaronFormatGet_pWindowed(VHANDLE) {
    // Refreshed from settings on each call, so a value the game writes through the pointer lasts
    // only until the next call.
    S().windowedFlag = S().settings.windowed;
    return &S().windowedFlag;
}
BOOL VelmaronFormatIsActive(VHANDLE) {
    return S().settings.active;
}
HWND VelmaronFormatGetHWND(VHANDLE) {
    return S().window;
}
long VelmaronFormatSetFPS(VHANDLE, int framesPerSecond) {
    Record("set-fps", Num(framesPerSecond));
    return 0;
}
DWORD VelmaronFormatGetFlameTime(VHANDLE) {
    return S().settings.framePeriod;
}
IDirect3DDevice9* VelmaronFormatGetLPDIRECT3DDEVICE9(VHANDLE) {
    return &g_device;
}
D3DPRESENT_PARAMETERS* VelmaronFormatGet_pPresentParams(VHANDLE) {
    return &S().presentParams;
}
BOOL VelmaronFormatIsActiveSound(VHANDLE) {
    return S().settings.activeSound;
}
VHANDLE VelmaronFormatGet_pConfig(VHANDLE) {
    return S().configHandle;
}
long VelmaronFormatCaptureScreen(VHANDLE) {
    Record("capture");
    return 0;
}
HACCEL VelmaronFormatGetHACCEL(VHANDLE) {
    return S().settings.accel;
}

// FormatConfig
long VelmaronFormatConfigSetKeyAndJoy(VHANDLE config, int*, int*) {
    // Only the config handle is logged; both arrays are ignored.
    Record("keyjoy", Num(config));
    return 0;
}

// FilePack
long VelmaronFilePackConstructor(VHANDLE* handle, int) {
    *handle = NewHandle();
    Record("filepack-new", Num(*handle));
    return 0;
}
long VelmaronFilePackDestructor(VHANDLE* handle) {
    Record("filepack-delete", Num(*handle));
    *handle = 0;
    return 0;
}
long VelmaronFilePackBegin(VHANDLE, const char* packPath) {
    Record("pack-begin", Str(packPath));
    return 0;
}
long VelmaronFilePackEnd(VHANDLE) {
    Record("pack-end");
    return 0;
}

// Input
long VelmaronInputConstructor(VHANDLE* handle) {
    *handle = NewHandle();
    Record("input-new", Num(*handle));
    return 0;
}
long VelmaronInputDestructor(VHANDLE* handle) {
    Record("input-delete", Num(*handle));
    *handle = 0;
    return 0;
}
long VelmaronInputInit(VHANDLE, HINSTANCE, HWND, int a0, int a1, BOOL* windowed) {
    // Logs the value behind the windowed pointer, or "null" when no pointer is given.
    Record("input-init", Num(a0) + " " + Num(a1) + " " + (windowed ? Num(*windowed) : std::string("null")));
    return S().settings.inputInitResult;
}
long VelmaronInputSetConfig(VHANDLE, int count, const int* keys, const int* joys) {
    State& s = S();
    // A negative count copies nothing. Example: count 2, keys {3,4}, joys {0,1} logs "input-config
    // 2 3,4 0,1"; count 0 leaves the two empty lists and their separators.
    s.boundKeys.assign(keys, keys + (count > 0 ? count : 0));
    s.boundJoys.assign(joys, joys + (count > 0 ? count : 0));
    std::string k, j;
    for (int i = 0; i < count; ++i) {
        if (i) {
            k += ',';
            j += ',';
        }
        k += Num(keys[i]);
        j += Num(joys[i]);
    }
    Record("input-config", Num(count) + " " + k + " " + j);
    return 0;
}
long VelmaronInputDetect(VHANDLE) {
    Record("detect");
    // The hook runs before Poll, so its SetHeld calls count in this frame.
    if (S().detectHook) S().detectHook();
    fake::Poll();
    return 0;
}
long VelmaronInputEventActive(VHANDLE, BOOL active) {
    Record("input-active", Num(active));
    return 0;
}
int* VelmaronInputGetKeyIndex(VHANDLE) {
    return S().keyIndex;
}
int* VelmaronInputGetJoyIndex(VHANDLE) {
    return S().joyIndex;
}
int VelmaronInputGetXPosDirect(VHANDLE, int pad) {
    // Only pad 0 reports the stick; every other pad reads 0.
    return pad == 0 ? S().stickX : 0;
}
int VelmaronInputGetYPosDirect(VHANDLE, int pad) {
    return pad == 0 ? S().stickY : 0;
}
BOOL VelmaronInputIsKeyDirect(VHANDLE, int button, int player) {
    // Only player 0 has buttons; every other player reads FALSE.
    if (player != 0 || button < 0 || button >= kButtons) return FALSE;
    return S().held[button] ? TRUE : FALSE;
}
BOOL VelmaronInputIsKeyPush(VHANDLE, int button, int player) {
    if (player != 0 || button < 0 || button >= kButtons) return FALSE;
    return (S().held[button] && !S().heldBefore[button]) ? TRUE : FALSE;
}

// Music
long VelmaronMusicConstructor(VHANDLE* handle) {
    *handle = NewHandle();
    Record("music-new", Num(*handle));
    return 0;
}
long VelmaronMusicDestructor(VHANDLE* handle) {
    Record("music-delete", Num(*handle));
    *handle = 0;
    return 0;
}
long VelmaronMusicInit(VHANDLE, HWND, int a0, int masterVolume) {
    Record("music-init", Num(a0) + " " + Num(masterVolume));
    return S().settings.musicInitResult;
}
long VelmaronMusicReadWav(VHANDLE, int id, const char* path, int loop) {
    // Re-reading an id replaces its path and loop and stops it.
    Sound& sound = S().sounds[id];
    sound.path = Str(path);
    sound.loop = loop;
    sound.playing = false;
    Record("readwav", Num(id) + " " + Str(path) + " " + Num(loop));
    return 0;
}
long VelmaronMusicEventActive(VHANDLE, BOOL active) {
    Record("music-active", Num(active));
    return 0;
}
long VelmaronMusicEventPlayMCI(VHANDLE, HWND, WPARAM wParam) {
    Record("mci", Num(static_cast<long>(wParam)));
    return 0;
}
long VelmaronMusicPlayWav(VHANDLE, int id, int) {
    // operator[] creates an entry for an id never read, with an empty path.
    S().sounds[id].playing = true;
    Record("play", Num(id));
    return 0;
}
long VelmaronMusicStopWav(VHANDLE, int id) {
    S().sounds[id].playing = false;
    Record("stop", Num(id));
    return 0;
}
BOOL VelmaronMusicIsPlayingWav(VHANDLE, int id) {
    return fake::IsPlaying(id) ? TRUE : FALSE;
}

// OggVorbis
long VelmaronOggVorbisConstructor(VHANDLE* handle, int) {
    *handle = NewHandle();
    Record("oggvorbis-new", Num(*handle));
    return 0;
}
long VelmaronOggVorbisDestructor(VHANDLE* handle) {
    Record("oggvorbis-delete", Num(*handle));
    *handle = 0;
    return 0;
}
long VelmaronOggVorbisMove(VHANDLE) {
    Record("ogg-move");
    return 0;
}
long VelmaronOggVorbisEventActive(VHANDLE, BOOL active) {
    Record("ogg-active", Num(active));
    return 0;
}

// Char
long VelmaronCharConstructor(VHANDLE* handle) {
    *handle = NewHandle();
    Record("char-new", Num(*handle));
    return 0;
}
long VelmaronCharDestructor(VHANDLE* handle) {
    Record("char-delete", Num(*handle));
    *handle = 0;
    return 0;
}
long VelmaronCharEventChar(VHANDLE, WPARAM wParam, LPARAM lParam) {
    Record("char", Num(static_cast<long>(wParam)) + " " + Num(static_cast<long>(lParam)));
    return 0;
}
long VelmaronCharEventImeEndComposition(VHANDLE, HWND) {
    Record("ime-end");
    return 0;
}
long VelmaronCharEventImeNotify(VHANDLE) {
    Record("ime-notify");
    return 0;
}

// Text2D
long VelmaronText2DConstructor(VHANDLE* handle) {
    *handle = NewHandle();
    Record("text2d-new", Num(*handle));
    return 0;
}
long VelmaronText2DDestructor(VHANDLE* handle) {
    Record("text2d-delete", Num(*handle));
    *handle = 0;
    return 0;
}
long VelmaronText2DInitFont(VHANDLE h, IDirect3DDevice9*, int height, int a0, const char* faceName) {
    Record("font-init", Num(h) + " " + Num(height) + " " + Num(a0) + " " + Str(faceName));
    return 0;
}
// Stores the formatted text and the font handle, so tests can tell which font drew which text.
long VelmaronText2DDrawVaList(VHANDLE h, int x, int y, D3DCOLOR color, const char* format, va_list args) {
    fake::TextDraw draw;
    draw.x = x;
    draw.y = y;
    draw.color = color;
    draw.bytes = Format(format, args);
    draw.font = h;
    S().texts.push_back(draw);
    Record("text", Num(x) + " " + Num(y) + " " + Hex8(color) + " " + draw.bytes);
    return 0;
}
long VelmaronText2DBegin(VHANDLE, DWORD flags) {
    Record("text-begin", Num(static_cast<long>(flags)));
    return 0;
}
long VelmaronText2DEnd(VHANDLE) {
    Record("text-end");
    return 0;
}

// Texture
long VelmaronTextureConstructor(VHANDLE* handle) {
    *handle = NewHandle();
    // Each texture handle gets a FakeTexture at construction, with an empty path until it is read.
    S().textures[*handle] = std::make_unique<FakeTexture>();
    Record("texture-new", Num(*handle));
    return 0;
}
long VelmaronTextureDestructor(VHANDLE* handle) {
    Record("texture-delete", Num(*handle));
    // Erasing destroys the FakeTexture, so pointers handed out for this handle no longer point at
    // a live object.
    S().textures.erase(*handle);
    *handle = 0;
    return 0;
}
long VelmaronTextureRead(VHANDLE h, IDirect3DDevice9*, const char* path, int) {
    auto& texture = S().textures[h];
    // An unknown handle gets a texture created on demand.
    if (!texture) texture = std::make_unique<FakeTexture>();
    texture->path = Str(path);
    Record("texture-read", Str(path));
    return 0;
}
IDirect3DTexture9* VelmaronTextureLPDIRECT3DTEXTURE9(VHANDLE h) {
    auto& texture = S().textures[h];
    // Creates on demand, so this returns a non-null texture for any handle, including 0.
    if (!texture) texture = std::make_unique<FakeTexture>();
    return texture.get();
}

// D3DX
D3DXMATRIX* VelmaronD3DXMatrixTransformation2D(D3DXMATRIX* out, const D3DXVECTOR2* scalingCenter,
                                               float scalingRotation, const D3DXVECTOR2* scaling,
                                               const D3DXVECTOR2* rotationCenter, float rotation,
                                               const D3DXVECTOR2* translation) {
    // Passes every argument through unchanged and returns that function's result.
    return VelmaronMatrixTransformation2D(out, scalingCenter, scalingRotation, scaling, rotationCenter,
                                          rotation, translation);
}

}  // extern "C"

// Every entry has the type of its typedef.
#define FAKE_CHECK_TYPE(name) \
    static_assert(std::is_same_v<decltype(&Velmaron##name), PFN_Velmaron##name>, #name);
// The macro expands the check once per called entry name, and a mismatch fails the build with the
// entry name as the message.
VELMARON_CALLED_ENTRIES(FAKE_CHECK_TYPE)
#undef FAKE_CHECK_TYPE
