// The recording fake engine. A shared library exporting every engine entry name, loaded by
// the game's own binding (tests place it at Data/Velmaron.so in a scratch folder). It logs
// in order what the game asked of the engine and feeds scripted input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compat/d3d9.h"

namespace fake {

// One logged call, in the order the game made it. `what` is the kind ("play", "stop",
// "text", "sprite", "clear", ...), `line` a readable one-line rendering such as
// "play 5", "text 240 180 ffff0000 G A M E   O V E R" (text converted from code page 932
// to UTF-8 only where noted; raw bytes are kept in `bytes`).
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

// Knobs and state. Reset() restores every default: all results succeed, the window is
// active and windowed, the frame period is 16 ms, nothing is held.
struct Settings {
    long formatInitResult = 0;      // VelmaronFormatInit (0 ok, -1 fail, -2 other instance)
    long musicInitResult = 0;
    long inputInitResult = 0;
    BOOL active = TRUE;              // VelmaronFormatIsActive
    BOOL windowed = TRUE;            // VelmaronFormatIsWindowed
    BOOL activeSound = TRUE;         // VelmaronFormatIsActiveSound
    BOOL eventIsActiveResult = TRUE; // VelmaronFormatEventIsActive
    DWORD framePeriod = 16;          // VelmaronFormatGetFlameTime
    DWORD clearFlags = 3;            // VelmaronFormatGetFlags
    HRESULT resetResult = 0;         // IDirect3DDevice9::Reset
    long changeBackBufferResult = 0; // VelmaronFormatChangeBackBufferFormat
    // Results of successive TestCooperativeLevel calls; D3D_OK once this runs out.
    std::vector<HRESULT> cooperativeLevel;
    // VelmaronFormatSleep advances compat's virtual clock by the slept time when set.
    bool sleepAdvancesClock = true;
};

Settings& Config();
void Reset();  // clears the log, the settings, the input and every engine object

const std::vector<Event>& Log();
std::vector<std::string> Lines();                 // every event's line
std::vector<std::string> Lines(const std::string& what);  // the lines of one kind
const std::vector<TextDraw>& Texts();
const std::vector<SpriteDraw>& Sprites();
void ClearLog();  // clears the log, texts and sprites, keeps settings and state

// Input. Held buttons take effect at the next VelmaronInputDetect: a push is "held at
// this detect and not at the previous one".
void SetHeld(int button, bool held);
void ReleaseAll();
void SetStick(int x, int y);  // pad 0; every other pad reads 0

// Sounds: whether the fake considers the id playing (PlayWav starts, StopWav stops).
bool IsPlaying(int id);

// The one device and sprite the fake hands out.
IDirect3DDevice9* Device();
ID3DXSprite* Sprite();

// Whether the pending error message exists, and its text.
bool HasError();
std::string ErrorText();

}  // namespace fake

// ---- Test support ------------------------------------------------------------------
namespace fake {

// Makes a fresh scratch folder with Data/Velmaron.so linked to the fake, changes into it,
// and changes back and removes it on destruction.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& Path() const { return m_path; }
    void WriteFile(const std::string& relative, const std::string& bytes) const;
    std::string ReadFile(const std::string& relative) const;

private:
    std::string m_path;
    std::string m_previous;
};

// A scratch folder plus the game's own static initializer (binding the fake) and, on
// destruction, the static finalizer. Resets the fake and the random generator first.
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
