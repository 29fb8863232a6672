// The engine's inner pieces: one process-wide state, the object handles, the logs, the
// settings file, the automation (input script, trace, injected faults) and the helpers that
// read packs, decode images and convert texts.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "compat/files.h"
#include "compat/folders.h"
#include "velmaron/entries.h"

struct SDL_KeyboardEvent;
struct SDL_Surface;
struct zip;

// Every entry the game calls, declared from its exact type so that a definition with any
// other signature fails to compile.
#define VELMARON_DECLARE_CALLED(name) extern "C" std::remove_pointer_t<PFN_Velmaron##name> Velmaron##name;
VELMARON_CALLED_ENTRIES(VELMARON_DECLARE_CALLED)
#undef VELMARON_DECLARE_CALLED

namespace velmaron {

// ---- Object handles ---------------------------------------------------------------------

class Object {
public:
    virtual ~Object() = default;
};

VHANDLE RegisterObject(std::unique_ptr<Object> object);
Object* FindObject(VHANDLE handle);
void DestroyObject(VHANDLE handle);
template <class T>
T* Find(VHANDLE handle) {
    return dynamic_cast<T*>(FindObject(handle));
}
// Constructor entries: stores a new object's handle through `out`.
template <class T, class... Args>
T* Construct(VHANDLE* out, Args&&... args) {
    auto object = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = object.get();
    const VHANDLE handle = RegisterObject(std::move(object));
    if (out) *out = handle;
    return raw;
}
// Destructor entries.
long Destruct(VHANDLE* handle);

// ---- Logs ---------------------------------------------------------------------------------

// Trace.log: notes about missing files, bad settings and absent devices. Error.log: errors.
void OpenLogs(bool writeErrorLog, const std::string& errorLog, bool writeTraceLog,
              const std::string& traceLog);
void CloseLogs();
void LogNote(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogError(const std::string& line);

// ---- Texts --------------------------------------------------------------------------------

// Code page 932 to UTF-8; an undecodable byte becomes '?'.
std::string Cp932ToUtf8(const std::string& bytes);
bool IsValidUtf8(const std::string& bytes);
// For captions and messages: valid UTF-8 stays as it is, anything else is taken as CP932.
std::string DisplayText(const char* text);

// The text with blanks (space, tab, CR, LF) taken off both ends.
std::string TrimBlanks(const std::string& text);
// A whole decimal number within minimum..maximum, and nothing after its digits (a NUL
// included); false for anything else.
bool ParseLong(const std::string& text, long minimum, long maximum, long* out);
// The text for a note: each control byte but the tab (a NUL, which would end the note, among
// them) written as \xNN.
std::string ShownBytes(const std::string& text);

// ---- Sound --------------------------------------------------------------------------------

// Opens the mixer in the engine's output format (44100 Hz, 16-bit, stereo); 0 on success.
int OpenMixer();

// ---- Settings ("Data/Config.dat") --------------------------------------------------------

struct FaultSpec {
    struct Lost {
        int frame;
        int frames;
    };
    std::vector<Lost> lost;        // lost@NxK
    std::vector<int> notReset;     // notreset@N
    std::vector<int> resetFail;    // resetfail@N
    std::vector<int> formatFail;   // formatfail@N: the back-buffer format change fails once too
    std::vector<int> deviceReset;  // devicereset@N: as SDL_RENDER_DEVICE_RESET, every texture lost
};

struct Config {
    // [display]
    bool windowed = true;
    bool scaleSet = false;  // without a scale the window takes the largest that fits the display
    int scale = 1;
    // Fullscreen and a window the player resized show the picture at whole multiples only.
    bool integerScale = false;
    bool vsync = false;
    // [sound]
    bool soundEnabled = true;
    int volume = 255;
    // [font]
    std::string fontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    // [automation]
    bool headless = false;
    bool fast = false;
    DWORD clockStart = 0;
    std::string input;
    std::string trace;
    bool sprites = false;
    int quitAfter = 0;
    std::vector<int> screenshots;
    FaultSpec faults;
};

// Parses the INI text; every ignored line is described in `notes` ("line N: ...").
Config ParseConfig(const std::string& text, std::vector<std::string>* notes);
bool ParseFaultSpec(const std::string& text, FaultSpec* out, std::vector<std::string>* problems);

// ---- Frame periods ------------------------------------------------------------------------

// Whole-millisecond periods averaging exactly `rate` frames per second: for 60,
// 17, 17, 16, 17, 17, 16, ... the first `rate` periods summing to 1000.
class FramePeriods {
public:
    bool SetRate(int framesPerSecond);
    DWORD Current() const { return Period(m_Index); }
    void Advance() { m_Index = (m_Index + 1) % m_Rate; }
    DWORD Period(int index) const;

private:
    int m_Rate = 60;
    int m_Index = 0;
};

// ---- Input script -------------------------------------------------------------------------

struct ScriptInput {
    unsigned buttons = 0;  // bit b: engine button b held
    int x = 0;
    int y = 0;
    bool f1 = false;
};

class InputScript {
public:
    // Parses the script; malformed lines are skipped and described in `notes`.
    void Parse(const std::string& text, std::vector<std::string>* notes);
    // What is held at frame `frame` (frames count from 1).
    ScriptInput At(int frame) const;
    bool Empty() const { return m_Changes.empty(); }

private:
    std::map<int, ScriptInput> m_Changes;
};

// ---- Trace --------------------------------------------------------------------------------

// The exact line formats (without the newline).
namespace trace_line {
std::string Play(int frame, int id);
std::string Stop(int frame, int id);
std::string Text(int frame, int x, int y, D3DCOLOR color, const std::string& utf8);
std::string Clear(int frame, D3DCOLOR color);
std::string Present(int frame, int spriteDraws);
std::string Sprite(int frame, const std::string& entry, const RECT& source, const D3DXMATRIX& m,
                   D3DCOLOR color);
std::string LoadSound(int frame, int id, const std::string& entry, bool ok);
std::string LoadTexture(int frame, const std::string& entry, bool ok);
std::string Screenshot(int frame, const std::string& path);
std::string Error(int frame, const std::string& message);
std::string Quit(int frame);
}  // namespace trace_line

class TraceWriter {
public:
    ~TraceWriter() { Close(); }
    // Opened by the rule of the files the game writes (compat/files.h); false with *why.
    bool Open(const std::string& path, std::string* why);
    void Close();
    bool IsOpen() const { return m_File != nullptr; }
    void Write(const std::string& line);
    void Flush();

private:
    FILE* m_File = nullptr;
};

// ---- Packs and files ----------------------------------------------------------------------

// Finds the existing file or folder of the game's name `path` for its use (CompatFilePath: the
// game's folder or the player's), matched case-insensitively, with '\' and '/' alike. Returns
// false when there is none.
bool ResolvePath(CompatFile use, const std::string& path, std::string* resolved);
// The file of the game's name `path` for its use (ResolvePath), read whole by CompatReadFile
// within `bound`; *found, when given, is where it was found. Refused: *why names the file found
// and why it is not read.
CompatFileRead ReadGameFile(CompatFile use, const std::string& path, uint64_t bound, CompatContent content,
                            std::vector<uint8_t>* bytes, std::string* why, std::string* found = nullptr);
// Lower case, '/' separators, no "./" or doubled separators: the key of a pack entry.
std::string NormalizeEntryName(const std::string& name);

// The configured font file when it exists, else the file fontconfig gives for the IPAGothic
// family, else for any face with Japanese; "" when there is none. `fontconfigFile`: a
// configuration of fontconfig's to use instead of the system's (tests).
std::string FindFontFile(const std::string& configured, const char* fontconfigFile = nullptr);
// A seam of the tests: asked before each fontconfig call of FindFontFile that allocates, with the
// call's name; true fails that call as when memory runs out. Null for none.
void SetFontAllocationFault(bool (*fails)(const char* call));
// FindFontFile for the configured font, found once and named in Trace.log.
const std::string& FontFile();

// A pack open for reading, by one thread at a time (as its archive is). A player's pack
// (installed: one in the player's Data/) lies over the installed pack of that name: an entry it
// lacks, or cannot read, is read from the installed pack, opened once for all of them. Trace.log
// names the player's file and each entry that cannot be read, and at Close how many entries
// came from each pack.
class Pack {
public:
    ~Pack() { Close(); }
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_Own.archive != nullptr; }
    bool Read(const std::string& entry, std::vector<uint8_t>* bytes) const;
    const std::string& Path() const { return m_Path; }

private:
    struct Archive {
        zip* archive = nullptr;
        std::string file;                       // where it is
        std::map<std::string, uint64_t> index;  // entry keys (NormalizeEntryName) to indices
    };
    static bool OpenArchive(const std::string& file, Archive* archive, std::string* why);
    static void CloseArchive(Archive* archive);
    // The index of the entry `key` in `archive`, a numbered one standing in; false when none.
    bool Find(const Archive& archive, const std::string& key, uint64_t* index) const;

    Archive m_Own;
    std::string m_Path;                  // the game's name of the pack
    std::string m_Installed;             // the installed pack of that name, when m_Own is a player's
    mutable Archive m_InstalledArchive;  // opened at the first entry it stands in for
    mutable bool m_InstalledTried = false;
    mutable int m_ReadOwn = 0;        // entries read from m_Own, while m_Installed stands behind it
    mutable int m_ReadInstalled = 0;  // entries read from the installed pack in its place
};

// The bytes of a texture or sound: from the pack opened by FilePack Begin when one is
// begun, otherwise from a plain file. Failures are logged.
bool ReadResource(const std::string& path, std::vector<uint8_t>* bytes);

// ---- Images -------------------------------------------------------------------------------

// Decodes PNG, BMP, JPEG or uncompressed 32-bit DDS by their content into an ARGB8888
// surface, to be freed with FreeImage; null with a reason on failure.
SDL_Surface* DecodeImage(const uint8_t* data, size_t size, std::string* why);
SDL_Surface* DecodeDds(const uint8_t* data, size_t size, std::string* why);
// Frees a decoded image: a large one's pixels lie in memory of their own.
void FreeImage(SDL_Surface* image);
// Whether a decode's reason for failing is the want of memory (ours, the queue's, SDL's or a
// decoder's "out of memory"): another try may succeed.
bool ForWantOfMemory(const char* why);
// Has the allocator give large freed blocks back to the system at once (see image.cpp).
void KeepLargeBlocksMapped();
// For the tests: the next `count` large images (those with memory of their own) find no memory.
void FailImageMemory(int count);
// Writes an image as a PNG file, by the rule of the files the game writes (compat/files.h);
// false with SDL's error set.
bool SavePng(SDL_Surface* image, const std::string& path);
// The largest width or height of an image taken, read or decoded.
constexpr uint32_t kMaxImageSide = 16384;
// Checks a whole image file without decoding its pixels: a known format, a size within
// range, and the file complete (DDS pixel data present, every PNG chunk's checksum, a
// JPEG's end marker, a BMP's pixel rows). Gives the width and height; false with a reason.
bool CheckImage(const uint8_t* data, size_t size, int* width, int* height, std::string* why);

// ---- Process-wide state -------------------------------------------------------------------

class Device;
class Format;
class FilePack;

struct EngineState {
    Config config;
    bool configRead = false;
    int frame = 0;  // input polls so far
    TraceWriter trace;
    InputScript script;
    bool scripted = false;
    Format* format = nullptr;
    Device* device = nullptr;
    FilePack* currentPack = nullptr;
};

EngineState& Engine();
void Trace(const std::string& line);
bool Tracing();

// Called by the device at each due frame, each Present and by the input poll.
void OnDueFrame();
void OnPresent();
void OnInputPoll(int frame);

// True for a key event that the window's accelerator table turns into the window /
// fullscreen switch: Alt+Enter going down, not its auto-repeats. That press is the window's,
// never the game's.
bool IsFullscreenChord(const SDL_KeyboardEvent& key);

}  // namespace velmaron
