/*
 * Holds the engine binding and the wrapper globals. The CApplication constructor initialises COM,
 * loads the library, resolves every entry by name, then makes the wrappers. Any failure returns
 * early and leaves the later globals null. The destructor tests each one and undoes them in
 * reverse, so a partial start-up is torn down only as far as it got.
 */
#include "platform/Application.h"

#include <cstdio>
#include <new>

namespace {

// The caption of the start-up error boxes: "エラー" in code page 932.
const char kErrorCaption[] = "\x83\x47\x83\x89\x81\x5b";

// Storage for g_Application: the object itself is built and destroyed explicitly by the
// static initializer and finalizer, never by the runtime's own construction order.
union ApplicationStorage {
    constexpr ApplicationStorage() : bytes{} {}
    ~ApplicationStorage() {}
    unsigned char bytes[sizeof(CApplication)];
    CApplication application;
};
ApplicationStorage g_ApplicationStorage;

}  // namespace

// Every VELMARON call reads m_Entries through this reference, so engine calls need the object that
// WinMainStaticInit builds.
CApplication& g_Application = g_ApplicationStorage.application;

VelmaronDll::CError* g_pError = nullptr;
VelmaronDll::CFormat* g_pFormat = nullptr;
VelmaronDll::CFilePack* g_pFilePack = nullptr;
VelmaronDll::CInput* g_pInput = nullptr;
VelmaronDll::CMusic* g_pMusic = nullptr;
VelmaronDll::COggVorbis* g_pOggVorbis = nullptr;
VelmaronDll::CChar* g_pChar = nullptr;
HWND g_hWnd = nullptr;
IDirect3DDevice9* g_pD3DDevice = nullptr;
ID3DXSprite* g_pSprite = nullptr;
CScreen* g_pScreen = nullptr;
int g_nAILevel = 0;

void TraceNote(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    // Until g_pError exists, and after a failed start-up, the note goes only to stderr. The text
    // is passed as a "%s" argument, so a percent sign in it is not read as a format.
    if (g_pError) g_pError->SetMsg("%s", text.c_str());
}

CApplication::CApplication() : m_bComInitialized(false), m_hModule(nullptr), m_Entries{} {
    // A negative HRESULT is a failure. S_FALSE (COM already initialised) counts as success, and
    // the destructor balances it with CoUninitialize.
    m_bComInitialized = CoInitialize(nullptr) >= 0;
    if (!m_bComInitialized) {
        MessageBoxA(nullptr, "CoInitialize FAILED", kErrorCaption, MB_ICONERROR);
        return;
    }

    m_hModule = LoadLibraryA("Data\\Velmaron.dll");
    if (!m_hModule) {
        MessageBoxA(nullptr, "LoadLibrary FAILED", kErrorCaption, MB_ICONERROR);
        return;
    }

    // This stops at the first name that does not resolve. Later entries stay null from
    // m_Entries{}, and no wrapper is made.
    for (int k = 0; k < VelmaronEntryCount; ++k) {
        m_Entries[k] = GetProcAddress(m_hModule, g_VelmaronEntryNames[k]);
        if (!m_Entries[k]) {
            // Silent for the player; a note for whoever runs it from a terminal.
            std::fprintf(stderr, "Velmaron: entry %s missing\n", g_VelmaronEntryNames[k]);
            return;
        }
    }

    auto* error = new VelmaronDll::CError();
    VELMARON(ErrorConstructor)(&error->m_Handle, 1, "Error.log", 0, "Trace.log", 1);
    g_pError = error;

    auto* format = new VelmaronDll::CFormat();
    VELMARON(FormatConstructor)(&format->m_Handle);
    format->m_pConfig = new VelmaronDll::CFormatConfig();
    // The config wrapper holds a handle that the format object hands out, so the destructor
    // deletes the wrapper without any engine destructor call.
    format->m_pConfig->m_Handle = VELMARON(FormatGet_pConfig)(format->m_Handle);
    g_pFormat = format;

    auto* filePack = new VelmaronDll::CFilePack();
    VELMARON(FilePackConstructor)(&filePack->m_Handle, 0);
    g_pFilePack = filePack;

    auto* input = new VelmaronDll::CInput();
    VELMARON(InputConstructor)(&input->m_Handle);
    input->m_pMouse = new VelmaronDll::CInput::CMouse();
    // The mouse shares the input handle. It is deleted before the input's engine destructor runs.
    input->m_pMouse->m_Handle = input->m_Handle;
    g_pInput = input;

    // This step needs both the format config and the input object, so it must follow both.
    VELMARON(FormatConfigSetKeyAndJoy)
    (g_pFormat->m_pConfig->m_Handle, VELMARON(InputGetKeyIndex)(g_pInput->m_Handle),
     VELMARON(InputGetJoyIndex)(g_pInput->m_Handle));

    auto* music = new VelmaronDll::CMusic();
    VELMARON(MusicConstructor)(&music->m_Handle);
    g_pMusic = music;

    auto* oggVorbis = new VelmaronDll::COggVorbis();
    VELMARON(OggVorbisConstructor)(&oggVorbis->m_Handle, 0);
    g_pOggVorbis = oggVorbis;

    auto* character = new VelmaronDll::CChar();
    VELMARON(CharConstructor)(&character->m_Handle);
    g_pChar = character;
}

CApplication::~CApplication() {
    // Teardown runs in reverse of construction. Each global is reset to null, so TraceNote's null
    // check sees the wrapper gone.
    if (g_pChar) {
        VELMARON(CharDestructor)(&g_pChar->m_Handle);
        delete g_pChar;
        g_pChar = nullptr;
    }
    if (g_pOggVorbis) {
        VELMARON(OggVorbisDestructor)(&g_pOggVorbis->m_Handle);
        delete g_pOggVorbis;
        g_pOggVorbis = nullptr;
    }
    if (g_pMusic) {
        VELMARON(MusicDestructor)(&g_pMusic->m_Handle);
        delete g_pMusic;
        g_pMusic = nullptr;
    }
    if (g_pInput) {
        delete g_pInput->m_pMouse;
        g_pInput->m_pMouse = nullptr;
        VELMARON(InputDestructor)(&g_pInput->m_Handle);
        delete g_pInput;
        g_pInput = nullptr;
    }
    if (g_pFilePack) {
        VELMARON(FilePackDestructor)(&g_pFilePack->m_Handle);
        delete g_pFilePack;
        g_pFilePack = nullptr;
    }
    if (g_pFormat) {
        delete g_pFormat->m_pConfig;
        g_pFormat->m_pConfig = nullptr;
        VELMARON(FormatDestructor)(&g_pFormat->m_Handle);
        delete g_pFormat;
        g_pFormat = nullptr;
    }
    if (g_pError) {
        VELMARON(ErrorDestructor)(&g_pError->m_Handle);
        delete g_pError;
        g_pError = nullptr;
    }
    // The library is unloaded only after every engine destructor has run, because those calls go
    // through its entries.
    if (m_hModule) {
        FreeLibrary(m_hModule);
        m_hModule = nullptr;
    }
    if (m_bComInitialized) {
        CoUninitialize();
        m_bComInitialized = false;
    }
}
