// The engine library's entries: their names (entry_names.inc, in table order) and the
// exact C signature of every entry that the game calls. Shared by the game's binding,
// the engine itself and the recording fake engine used by the tests.
//
// Every engine object is a 32-bit handle (VHANDLE). A family's Constructor fills the
// handle through its address, Destructor takes the address again, every other entry
// takes the handle value first. Entries report failure with a negative result.
//
// Entries the game never calls are exported too; in this engine they do nothing and
// return -1 (their declared type is VelmaronUnusedEntry).
#pragma once

#include <cstdarg>

#include "compat/d3d9.h"

// A DWORD rather than a pointer, so a handle stays 32 bits wide whatever the pointer size; an
// engine object's address cannot be stored in one directly on a 64-bit build.
typedef DWORD VHANDLE;

extern "C" {

// One pointer type covers every uncalled entry, so none of them needs a declared signature of its
// own here.
typedef long (*VelmaronUnusedEntry)();

// ---- Error ----
typedef long (*PFN_VelmaronErrorConstructor)(VHANDLE* handle, int writeErrorLog, const char* errorLog,
                                              int reserved, const char* traceLog, int writeTraceLog);
// Destructors take the handle's address, as constructors do, which lets the engine write back to
// the caller's variable.
typedef long (*PFN_VelmaronErrorDestructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronErrorMessageBox)(VHANDLE h, HWND owner);
typedef long (*PFN_VelmaronErrorSetFileLine)(VHANDLE h, const char* file, int line, int reserved);
// The caller's variadic wrapper must va_start the list before this call and va_end it afterwards;
// a list consumed here cannot be passed again without va_copy.
typedef long (*PFN_VelmaronErrorSetMsgVaList)(VHANDLE h, const char* format, va_list args);
typedef long (*PFN_VelmaronErrorSetErrMsgVaList)(VHANDLE h, const char* format, va_list args);
// Returns a BOOL rather than a long status, as the other Is entries do, so the negative-result
// rule for failures does not apply to it.
typedef BOOL (*PFN_VelmaronErrorIsString)(VHANDLE h);

// ---- Format ----
typedef long (*PFN_VelmaronFormatConstructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronFormatDestructor)(VHANDLE* handle);
// The last parameter is the only out-parameter, the address of the game's ID3DXSprite pointer. The
// a0 to a5 arguments carry no names here, so only their positions fix their meaning, and they must
// keep this order to match the engine's export.
typedef long (*PFN_VelmaronFormatInit)(VHANDLE h, WNDPROC proc, HINSTANCE instance, int showCommand,
                                       const char* caption, int a0, int a1, const char* configFile, int a2,
                                       int a3, int width, int height, int a4, int a5, ID3DXSprite** sprite);
typedef long (*PFN_VelmaronFormatInitRender)(VHANDLE h);
typedef long (*PFN_VelmaronFormatRelease)(VHANDLE h);
typedef long (*PFN_VelmaronFormatDrawCaption)(VHANDLE h, DWORD now);
typedef long (*PFN_VelmaronFormatSleep)(VHANDLE h, DWORD milliseconds);
typedef long (*PFN_VelmaronFormatEventClose)(VHANDLE h);
typedef BOOL (*PFN_VelmaronFormatEventIsActive)(VHANDLE h, BOOL active);
// After the handle, the parameters follow a window procedure's argument list, so a message the
// game receives can be forwarded unchanged.
typedef long (*PFN_VelmaronFormatEventResolution)(VHANDLE h, HWND hwnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam);
typedef long (*PFN_VelmaronFormatSetDesktopRect)(VHANDLE h);
typedef long (*PFN_VelmaronFormatChangeBackBufferFormat)(VHANDLE h);
typedef DWORD (*PFN_VelmaronFormatGetFlags)(VHANDLE h);
typedef BOOL (*PFN_VelmaronFormatIsWindowed)(VHANDLE h);
// Returns a pointer into the engine rather than a value; a BOOL* of this kind is what InputInit's
// last parameter takes.
typedef BOOL* (*PFN_VelmaronFormatGet_pWindowed)(VHANDLE h);
typedef BOOL (*PFN_VelmaronFormatIsActive)(VHANDLE h);
typedef HWND (*PFN_VelmaronFormatGetHWND)(VHANDLE h);
typedef long (*PFN_VelmaronFormatSetFPS)(VHANDLE h, int framesPerSecond);
typedef DWORD (*PFN_VelmaronFormatGetFlameTime)(VHANDLE h);
// Returns the engine's device pointer, the type that Text2DInitFont and TextureRead take as their
// device argument.
typedef IDirect3DDevice9* (*PFN_VelmaronFormatGetLPDIRECT3DDEVICE9)(VHANDLE h);
typedef D3DPRESENT_PARAMETERS* (*PFN_VelmaronFormatGet_pPresentParams)(VHANDLE h);
typedef BOOL (*PFN_VelmaronFormatIsActiveSound)(VHANDLE h);
// The result is itself a handle, of the kind FormatConfigSetKeyAndJoy takes as its first argument.
typedef VHANDLE (*PFN_VelmaronFormatGet_pConfig)(VHANDLE h);
typedef long (*PFN_VelmaronFormatCaptureScreen)(VHANDLE h);
typedef HACCEL (*PFN_VelmaronFormatGetHACCEL)(VHANDLE h);

// ---- FormatConfig ----
typedef long (*PFN_VelmaronFormatConfigSetKeyAndJoy)(VHANDLE config, int* keyIndex, int* joyIndex);

// ---- FilePack ----
typedef long (*PFN_VelmaronFilePackConstructor)(VHANDLE* handle, int reserved);
typedef long (*PFN_VelmaronFilePackDestructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronFilePackBegin)(VHANDLE h, const char* packPath);
typedef long (*PFN_VelmaronFilePackEnd)(VHANDLE h);

// ---- Input ----
typedef long (*PFN_VelmaronInputConstructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronInputDestructor)(VHANDLE* handle);
// windowed is passed as a pointer, so the engine is given the caller's variable itself, not a copy
// of its value at this call.
typedef long (*PFN_VelmaronInputInit)(VHANDLE h, HINSTANCE instance, HWND hwnd, int a0, int a1, BOOL* windowed);
// Binds `count` engine buttons: keys[b] is a DirectInput key code, joys[b] a joystick button.
typedef long (*PFN_VelmaronInputSetConfig)(VHANDLE h, int count, const int* keys, const int* joys);
typedef long (*PFN_VelmaronInputDetect)(VHANDLE h);
typedef long (*PFN_VelmaronInputEventActive)(VHANDLE h, BOOL active);
// Returns an int array, the same form that FormatConfigSetKeyAndJoy and InputSetConfig take for
// key and joystick bindings.
typedef int* (*PFN_VelmaronInputGetKeyIndex)(VHANDLE h);
typedef int* (*PFN_VelmaronInputGetJoyIndex)(VHANDLE h);
typedef int (*PFN_VelmaronInputGetXPosDirect)(VHANDLE h, int pad);
typedef int (*PFN_VelmaronInputGetYPosDirect)(VHANDLE h, int pad);
// IsKeyDirect and IsKeyPush share one signature; both take an engine button, as bound through
// InputSetConfig, and a player number.
typedef BOOL (*PFN_VelmaronInputIsKeyDirect)(VHANDLE h, int button, int player);
typedef BOOL (*PFN_VelmaronInputIsKeyPush)(VHANDLE h, int button, int player);

// ---- Music ----
typedef long (*PFN_VelmaronMusicConstructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronMusicDestructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronMusicInit)(VHANDLE h, HWND hwnd, int a0, int masterVolume);
// loop: -1 loops until stopped, 0 plays once.
typedef long (*PFN_VelmaronMusicReadWav)(VHANDLE h, int id, const char* path, int loop);
typedef long (*PFN_VelmaronMusicEventActive)(VHANDLE h, BOOL active);
typedef long (*PFN_VelmaronMusicEventPlayMCI)(VHANDLE h, HWND hwnd, WPARAM wParam);
// PlayWav, StopWav and IsPlayingWav address a sound by the id it was given in MusicReadWav.
typedef long (*PFN_VelmaronMusicPlayWav)(VHANDLE h, int id, int reserved);
typedef long (*PFN_VelmaronMusicStopWav)(VHANDLE h, int id);
typedef BOOL (*PFN_VelmaronMusicIsPlayingWav)(VHANDLE h, int id);

// ---- OggVorbis ----
typedef long (*PFN_VelmaronOggVorbisConstructor)(VHANDLE* handle, int reserved);
typedef long (*PFN_VelmaronOggVorbisDestructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronOggVorbisMove)(VHANDLE h);
typedef long (*PFN_VelmaronOggVorbisEventActive)(VHANDLE h, BOOL active);

// ---- Char ----
typedef long (*PFN_VelmaronCharConstructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronCharDestructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronCharEventChar)(VHANDLE h, WPARAM wParam, LPARAM lParam);
typedef long (*PFN_VelmaronCharEventImeEndComposition)(VHANDLE h, HWND hwnd);
typedef long (*PFN_VelmaronCharEventImeNotify)(VHANDLE h);

// ---- Text2D ----
typedef long (*PFN_VelmaronText2DConstructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronText2DDestructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronText2DInitFont)(VHANDLE h, IDirect3DDevice9* device, int height, int a0,
                                           const char* faceName);
// The format and its arguments are formatted into a bounded buffer before drawing.
typedef long (*PFN_VelmaronText2DDrawVaList)(VHANDLE h, int x, int y, D3DCOLOR color, const char* format,
                                             va_list args);
typedef long (*PFN_VelmaronText2DBegin)(VHANDLE h, DWORD flags);
typedef long (*PFN_VelmaronText2DEnd)(VHANDLE h);

// ---- Texture ----
typedef long (*PFN_VelmaronTextureConstructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronTextureDestructor)(VHANDLE* handle);
typedef long (*PFN_VelmaronTextureRead)(VHANDLE h, IDirect3DDevice9* device, const char* path, int a0);
typedef IDirect3DTexture9* (*PFN_VelmaronTextureLPDIRECT3DTEXTURE9)(VHANDLE h);

// ---- D3DX ----
typedef D3DXMATRIX* (*PFN_VelmaronD3DXMatrixTransformation2D)(D3DXMATRIX* out, const D3DXVECTOR2* scalingCenter,
                                                               float scalingRotation, const D3DXVECTOR2* scaling,
                                                               const D3DXVECTOR2* rotationCenter, float rotation,
                                                               const D3DXVECTOR2* translation);

}  // extern "C"

// Index of every entry in the binding table: VelmaronIndex_<family><operation>.
enum VelmaronEntryIndex {
// Each VELMARON_ENTRY line of entry_names.inc becomes one enumerator here and one string in
// entry_names.cpp, so index and name stay paired as long as both expansions use the same file. For
// example, VELMARON_ENTRY(Format, Init) yields VelmaronIndex_FormatInit and "VelmaronFormatInit".
#define VELMARON_ENTRY(family, op) VelmaronIndex_##family##op,
#include "velmaron/entry_names.inc"
#undef VELMARON_ENTRY
    // Since the first enumerator is 0, this equals the number of entries and sizes
    // g_VelmaronEntryNames.
    VelmaronEntryCount
};
// Fails the build if the include file gains or loses an entry without this count being changed
// too.
static_assert(VelmaronEntryCount == 394, "the engine has 394 entries");

// The entry names in table order, as C strings.
extern const char* const g_VelmaronEntryNames[VelmaronEntryCount];

// The list of the entries the game calls: VELMARON_CALLED(familyop).
#define VELMARON_CALLED_ENTRIES(X)                                                                                \
    X(ErrorConstructor) X(ErrorDestructor) X(ErrorMessageBox) X(ErrorSetFileLine) X(ErrorSetErrMsgVaList)           \
    X(ErrorIsString) X(FormatConstructor) X(FormatDestructor) X(FormatInit) X(FormatInitRender) X(FormatRelease)  \
    X(FormatDrawCaption) X(FormatSleep) X(FormatEventClose) X(FormatEventIsActive) X(FormatEventResolution)       \
    X(FormatSetDesktopRect) X(FormatChangeBackBufferFormat) X(FormatGetFlags) X(FormatIsWindowed)                 \
    X(FormatGet_pWindowed) X(FormatIsActive) X(FormatGetHWND) X(FormatSetFPS) X(FormatGetFlameTime)               \
    X(FormatGetLPDIRECT3DDEVICE9) X(FormatGet_pPresentParams) X(FormatIsActiveSound) X(FormatGet_pConfig)         \
    X(FormatCaptureScreen) X(FormatGetHACCEL) X(FormatConfigSetKeyAndJoy) X(FilePackConstructor)                  \
    X(FilePackDestructor) X(FilePackBegin) X(FilePackEnd) X(InputConstructor) X(InputDestructor) X(InputInit)     \
    X(InputSetConfig) X(InputDetect) X(InputEventActive) X(InputGetKeyIndex) X(InputGetJoyIndex)                  \
    X(InputGetXPosDirect) X(InputGetYPosDirect) X(InputIsKeyDirect) X(InputIsKeyPush) X(MusicConstructor)         \
    X(MusicDestructor) X(MusicInit) X(MusicReadWav) X(MusicEventActive) X(MusicEventPlayMCI) X(MusicPlayWav)      \
    X(MusicStopWav) X(MusicIsPlayingWav) X(OggVorbisConstructor) X(OggVorbisDestructor) X(OggVorbisMove)          \
    X(OggVorbisEventActive) X(CharConstructor) X(CharDestructor) X(CharEventChar) X(CharEventImeEndComposition)   \
    X(CharEventImeNotify) X(Text2DConstructor) X(Text2DDestructor) X(Text2DInitFont) X(Text2DDrawVaList)          \
    X(Text2DBegin) X(Text2DEnd) X(TextureConstructor) X(TextureDestructor) X(TextureRead)                         \
    X(TextureLPDIRECT3DTEXTURE9) X(D3DXMatrixTransformation2D) X(ErrorSetMsgVaList)
