// The engine binding: the library "Data\Velmaron.dll" loaded at start-up, its 394 entries
// looked up by name into one table, and the wrapper singletons through which the game
// reaches the engine.
#pragma once

#include <string>

#include "compat/d3d9.h"
#include "platform/VelmaronDll.h"
#include "velmaron/entries.h"

class CScreen;
class CGrobalObject;
class CInputManager;

class CApplication {
public:
    CApplication();   // binds the library and makes the wrappers
    ~CApplication();  // destroys the wrappers in reverse, unloads the library, uninitialises COM
    CApplication(const CApplication&) = delete;
    CApplication& operator=(const CApplication&) = delete;

    bool m_bComInitialized;
    HMODULE m_hModule;
    FARPROC m_Entries[VelmaronEntryCount];
};

// The binding, built by WinMainStaticInit and destroyed by WinMainStaticExit.
extern CApplication& g_Application;

// An engine entry with its exact type: VELMARON(MusicPlayWav)(g_pMusic->m_Handle, id, 0).
#define VELMARON(name) (reinterpret_cast<PFN_Velmaron##name>(g_Application.m_Entries[VelmaronIndex_##name]))
#define VELMARON_CALL(name) VELMARON(name)

extern VelmaronDll::CError* g_pError;
extern VelmaronDll::CFormat* g_pFormat;
extern VelmaronDll::CFilePack* g_pFilePack;
extern VelmaronDll::CInput* g_pInput;
extern VelmaronDll::CMusic* g_pMusic;
extern VelmaronDll::COggVorbis* g_pOggVorbis;
extern VelmaronDll::CChar* g_pChar;
extern HWND g_hWnd;
extern IDirect3DDevice9* g_pD3DDevice;
extern ID3DXSprite* g_pSprite;
extern CScreen* g_pScreen;
extern int g_nAILevel;

// A note for whoever looks into the logs (a damaged file read with defaults, a file that could
// not be written): one line on stderr and, once the engine is bound, in Trace.log. The game
// goes on; nothing is left pending for the error box.
void TraceNote(const std::string& text);

// The static initializer and finalizer that bracket the main entry.
void WinMainStaticInit();
void WinMainStaticExit();

// The main entry.
int WinMain(HINSTANCE instance, HINSTANCE previous, const char* commandLine, int showCommand);
