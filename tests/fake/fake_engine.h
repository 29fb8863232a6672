// The recording fake engine. A shared library exporting every engine entry name, loaded by
// the game's own binding (tests place it at Data/Velmaron.so in a scratch folder). It logs
// in order what the game asked of the engine and feeds scripted input.
//
// The test executables link the same library directly, so the recorder seen through the
// functions below is the one the game's binding reaches through dlopen (one loaded object).
//
// Log lines, one per call, in call order (`what` is the first word of the line). Numbers are
// decimal unless noted; colours are eight lower-case hex digits AARRGGBB; texts are the raw
// bytes the game passed (code page 932, not converted); floats are printed with %g.
//
//   error-new <h> <writeErrorLog> <errorLog> <reserved> <traceLog> <writeTraceLog>
//   error-delete <h>
//   error-fileline <file> <line>
//   error-msg <text>                      the formatted message, now pending
//   note <text>                           VelmaronErrorSetMsgVaList: a note for Trace.log, nothing pending
//   messagebox [<text>]                   VelmaronErrorMessageBox; the pending text if any
//   format-new <h>                        format-delete <h>
//   format-init <showCommand> <caption> <a0> <a1> <configFile> <a2> <a3> <width> <height> <a4> <a5>
//   init-render                           format-release
//   caption <now>                         sleep <ms>
//   close                                 VelmaronFormatEventClose (also posts WM_QUIT 0)
//   event-active <0|1>                    VelmaronFormatEventIsActive
//   event-resolution <wParam>             set-desktop-rect
//   change-backbuffer                     capture
//   set-fps <n>
//   keyjoy <configHandle>                 VelmaronFormatConfigSetKeyAndJoy
//   filepack-new <h>                      filepack-delete <h>
//   pack-begin <path>                     pack-end
//   input-new <h>                         input-delete <h>
//   input-init <a0> <a1> <*windowed>
//   input-config <count> <k0,k1,...> <j0,j1,...>
//   detect                                input-active <0|1>
//   music-new <h>                         music-delete <h>
//   music-init <a0> <masterVolume>
//   readwav <id> <path> <loop>            music-active <0|1>
//   mci <wParam>
//   play <id>                             stop <id>
//   oggvorbis-new <h>                     oggvorbis-delete <h>
//   ogg-move                              ogg-active <0|1>
//   char-new <h>                          char-delete <h>
//   char <wParam> <lParam>                ime-end                  ime-notify
//   text2d-new <h>                        text2d-delete <h>
//   font-init <h> <height> <a0> <faceName>
//   text-begin <flags>                    text-end
//   text <x> <y> <AARRGGBB> <text>
//   texture-new <h>                       texture-delete <h>
//   texture-read <path>
//   sprite-begin <flags>                  sprite-end
//   sprite <path|-> <l,t,r,b> <m11,m12,m21,m22,dx,dy> <AARRGGBB>   ("-": texture never read)
//   clear <flags> <AARRGGBB>              begin-scene              end-scene
//   present                               reset
//   tcl <hresult as 8 lower-case hex digits>
//   win-messagebox <text>                 a Win32 MessageBoxA seen by the recorder hook
//
// Queries that the game makes every pass (IsString, IsActive, GetFlameTime, GetHWND, the
// input tests, IsPlayingWav, LPDIRECT3DTEXTURE9, the 2-D transform, ...) are not logged.
// Entries that the game never calls return -1 and log nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "compat/d3d9.h"

namespace fake {

// One logged call, in the order the game made it. `what` is the kind ("play", "stop",
// "text", "sprite", "clear", ...), `line` a readable one-line rendering such as
// "play 5", "text 240 180 ffff0000 G A M E   O V E R" (texts stay in code page 932;
// raw bytes are kept in `bytes` of the text records).
struct Event {
    std::string what;
    std::string line;
};

struct TextDraw {
    int x = 0;
    int y = 0;
    D3DCOLOR color = 0;
    std::string bytes;  // the formatted text exactly as the game produced it (code page 932)
    uint32_t font = 0;  // font handle
};

struct SpriteDraw {
    std::string texture;  // path the texture was read from ("" when never read)
    RECT source{};
    D3DXMATRIX transform{};
    D3DCOLOR color = 0;
    bool hasCenter = false;
    bool hasPosition = false;
};

struct MessageBoxRecord {
    HWND owner = nullptr;
    std::string text;
    std::string caption;
    UINT type = 0;
};

// Knobs and state. Reset() restores every default: all results succeed, the window is
// active and windowed, the frame period is 16 ms, nothing is held.
struct Settings {
    long formatInitResult = 0;  // VelmaronFormatInit (0 ok, -1 fail, -2 other instance)
    long musicInitResult = 0;
    long inputInitResult = 0;
    BOOL active = TRUE;               // VelmaronFormatIsActive
    BOOL windowed = TRUE;             // VelmaronFormatIsWindowed
    BOOL activeSound = TRUE;          // VelmaronFormatIsActiveSound
    BOOL eventIsActiveResult = TRUE;  // VelmaronFormatEventIsActive
    DWORD framePeriod = 16;           // VelmaronFormatGetFlameTime
    DWORD clearFlags = 3;             // VelmaronFormatGetFlags
    HRESULT resetResult = 0;          // IDirect3DDevice9::Reset
    long changeBackBufferResult = 0;  // VelmaronFormatChangeBackBufferFormat
    // Results of successive TestCooperativeLevel calls; D3D_OK once this runs out.
    std::vector<HRESULT> cooperativeLevel;
    // VelmaronFormatSleep advances compat's virtual clock by the slept time when set
    // (it calls compat's Sleep, which in virtual mode only advances the clock).
    bool sleepAdvancesClock = true;
    // VelmaronFormatGetHACCEL (make one with CompatCreateAcceleratorTable; not owned).
    HACCEL accel = nullptr;
};

Settings& Config();
void Reset();  // clears the log, the settings, the input and every engine object

const std::vector<Event>& Log();
std::vector<std::string> Lines();                         // every event's line
std::vector<std::string> Lines(const std::string& what);  // the lines of one kind
const std::vector<TextDraw>& Texts();
const std::vector<SpriteDraw>& Sprites();
void ClearLog();  // clears the log, texts and sprites, keeps settings and state

// Input. Held buttons and the stick take effect at the next VelmaronInputDetect (the
// engine's poll at the top of a frame): a push is "held at this detect and not at the
// previous one". Poll() does what that entry does (without logging), for tests that drive
// input without the main loop.
void SetHeld(int button, bool held);
void ReleaseAll();
void SetStick(int x, int y);  // pad 0; every other pad reads 0
void Poll();
// Called at the top of every VelmaronInputDetect, before its poll, so that a test playing the
// game can decide what is held in this frame from what the last frame left. Empty: nothing.
void SetDetectHook(std::function<void()> hook);

// The keys and joystick buttons bound by the last VelmaronInputSetConfig.
const std::vector<int>& BoundKeys();
const std::vector<int>& BoundJoys();

// Sounds: whether the fake considers the id playing (PlayWav starts, StopWav stops).
bool IsPlaying(int id);
// The path and loop flag of the last ReadWav of an id ("" and 0 when never read).
std::string SoundPath(int id);
int SoundLoop(int id);

// The one device and sprite the fake hands out.
IDirect3DDevice9* Device();
ID3DXSprite* Sprite();

// The window made by VelmaronFormatInit (a compat main window with the game's window
// procedure; null before Init and after the format object is destroyed).
HWND Window();

// Whether the pending error message exists, and its text, file and line.
bool HasError();
std::string ErrorText();
std::string ErrorFile();
int ErrorLine();

// Win32 message boxes. InstallMessageBoxRecorder() sets compat's message-box hook to one
// that records each box here (and as a "win-messagebox" event) and suppresses the box.
void InstallMessageBoxRecorder();
void RemoveMessageBoxRecorder();
const std::vector<MessageBoxRecord>& MessageBoxes();

// The absolute path of the fake library itself.
std::string LibraryPath();

}  // namespace fake

// ---- Test support ------------------------------------------------------------------
namespace fake {

// Makes a fresh scratch folder with Data/Velmaron.so linked to the fake, changes into it,
// and changes back and removes it on destruction. The second form links Data/Velmaron.so to
// another library instead, or makes none when `engine` is empty.
class ScratchDir {
public:
    ScratchDir();
    explicit ScratchDir(const std::string& engine);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& Path() const { return m_path; }
    void WriteFile(const std::string& relative, const std::string& bytes) const;
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    void Remove(const std::string& relative) const;

private:
    std::string m_path;
    std::string m_previous;
};

// A scratch folder plus the game's own static initializer (binding the fake) and, on
// destruction, the static finalizer. Resets the fake and the random generator first, resets
// compat's message queue, puts compat's clock in virtual mode at 0 (back to real time at the
// end), records Win32 message boxes (InstallMessageBoxRecorder) and clears the menu latches
// and the button map's last note as at a fresh start. At the end it also frees the button
// map, which the game itself never frees, so that repeated fixtures leak nothing.
// Frees the texture table that a boot frame made (the game itself keeps it to the end).
void FreeTextureTable();

class GameFixture {
public:
    GameFixture();
    ~GameFixture();
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;
    ScratchDir& Dir() { return m_dir; }

private:
    ScratchDir m_dir;
};

}  // namespace fake
