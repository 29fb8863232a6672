// Binds the built engine library by name, as the game does, and runs it for a few frames:
// window, sound and input, a texture from a zip pack, a sprite and a Japanese text, a
// screenshot whose pixels are checked, and WM_CLOSE leading to WM_QUIT.
//
//   engine_smoke --library PATH/Velmaron.so --work FOLDER [--window]
//
// Without --window the engine runs headless; with it, a real window opens (run it under Xvfb).
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "velmaron/entries.h"

using namespace engine_test;

namespace {

// Counted by CHECK, which never stops the run, so every check executes and main returns 1 at the
// end if any failed.
int g_Failures = 0;

// The do/while(0) makes it one statement, safe after an unbraced if; it prints the file, line and
// text of the failed expression.
#define CHECK(cond)                                                                 \
    do {                                                                            \
        if (!(cond)) {                                                              \
            std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
            ++g_Failures;                                                           \
        }                                                                           \
    } while (0)

// One function pointer per entry, filled by name in main before any CALL. The binding exits if a
// name does not resolve, so every slot is set before it is read.
FARPROC g_Entries[VelmaronEntryCount];

template <class T>
T Entry(int index) {
    return reinterpret_cast<T>(g_Entries[index]);
}

// Pastes the name into both the pointer type and the index, so each call uses the signature of its
// own slot; a name must exist as both PFN_Velmaron<name> and VelmaronIndex_<name>.
#define CALL(name) Entry<PFN_Velmaron##name>(VelmaronIndex_##name)

// Globals because WndProc gets only the window arguments, yet must reach the format and char
// handles.
VHANDLE g_Format = 0;
VHANDLE g_Char = 0;
// Counts WM_CLOSE messages reaching WndProc; the close check expects exactly one.
int g_Closes = 0;

// WM_CLOSE and WM_CHAR go to the engine and return 0, so DefWindowProcA never handles a close. The
// engine's close event is what must lead to the WM_QUIT that the end of main waits for.
LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            ++g_Closes;
            CALL(FormatEventClose)(g_Format);
            return 0;
        case WM_CHAR:
            CALL(CharEventChar)(g_Char, wParam, lParam);
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

// Forwards printf-style arguments to the engine's va_list entry; args is valid only between
// va_start and va_end, so the call sits between them.
void DrawText(VHANDLE font, int x, int y, D3DCOLOR color, const char* format, ...) {
    va_list args;
    va_start(args, format);
    CALL(Text2DDrawVaList)(font, x, y, color, format, args);
    va_end(args);
}

// Finds the row by pitch and forces the top byte to 0xFF, so comparisons ignore whatever alpha the
// screenshot stored. It needs a 32-bit surface, which the ARGB8888 conversion provides.
uint32_t Pixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + s->pitch * y)[x] |
           0xFF000000u;
}

// Prints the missing line before returning false, so a failed CHECK shows exactly which trace line
// was absent.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines) {
        if (l == line) return true;
    }
    std::fprintf(stderr, "trace lacks: %s\n", line.c_str());
    return false;
}

}  // namespace

// Unknown arguments are ignored, and a flag with no value after it leaves its string empty and
// ends in the usage exit. Setup problems return 2; a failed bind, init or check returns 1.
int main(int argc, char** argv) {
    std::string library, work;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--library" && i + 1 < argc) {
            library = argv[++i];
        } else if (a == "--work" && i + 1 < argc) {
            work = argv[++i];
        } else if (a == "--window") {
            window = true;
        }
    }
    if (library.empty() || work.empty()) {
        std::fprintf(stderr, "usage: engine_smoke --library PATH --work FOLDER [--window]\n");
        return 2;
    }
    // Headless, the engine picks SDL's drivers itself: none named by whoever runs the test
    // (SDL lets those win over the engine's choice). A window's are set by the test's runner.
    if (!window) {
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
    }
    // Starting from an empty folder keeps a trace, log or screenshot left by an earlier run from
    // passing this run's checks.
    if (std::system(("rm -rf '" + work + "'").c_str()) != 0) return 2;
    MakeDirs(work + "/Data");
    // From here on the relative paths in the settings, the input script and the screenshot folder
    // all resolve inside the work folder.
    if (chdir(work.c_str()) != 0) return 2;
    if (std::system(("cp '" + library + "' Data/Velmaron.so").c_str()) != 0) return 2;

    // Settings, input script and a pack of our own.
    std::string config = window ? "[display]\nwindowed=1\nscale=1\n" : "";
    // screenshot=3 matches the third and last frame, where the trace expects both screenshot
    // lines.
    config += "[automation]\nfast=1\ntrace=trace.txt\nsprites=1\ninput=input.txt\nscreenshot=3\n";
    if (!window) config += "headless=1\n";
    // Not a setting: the Trace.log check near the end expects the engine to report this line.
    config += "bogus line\n";
    WriteFile("Data/Config.dat", config);
    // Frame 1 names b8 and right and frame 2 nothing. The checks after the loop expect key 8
    // pushed and stick 0 at 1000 on frame 1 only, and the last line must be reported in Trace.log.
    WriteFile("input.txt", "1: b8 right\n2:\nnot a line\n");
    // Left half red, right half green, so the screenshot shows whether the sprite was mirrored.
    std::vector<uint32_t> sheet(32 * 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) sheet[y * 32 + x] = x < 16 ? 0xFFFF0000u : 0xFF00FF00u;
    }
    // The entry names differ in case, and for the sound also in separators, from the paths the
    // loading calls pass, so the loads test lookup that ignores case.
    CHECK(MakeZip("Data/Test.dat", {{"DataForWork/Grafics/Sprite.dds", MakeDds(32, 32, sheet)},
                                    {"DataForWork/Wav/Effect/000_A.WAV", MakeWav(80)}}));

    // Binding, name by name.
    HMODULE module = LoadLibraryA("Data\\Velmaron.dll");
    if (!module) {
        std::fprintf(stderr, "LoadLibraryA failed\n");
        return 1;
    }
    // Every name must resolve; one missing entry ends the run before any engine call.
    for (int k = 0; k < VelmaronEntryCount; ++k) {
        g_Entries[k] = GetProcAddress(module, g_VelmaronEntryNames[k]);
        if (!g_Entries[k]) {
            std::fprintf(stderr, "missing entry %s\n", g_VelmaronEntryNames[k]);
            return 1;
        }
    }
    // An entry the game never calls does nothing and fails.
    CHECK(Entry<VelmaronUnusedEntry>(VelmaronIndex_Alpha2DConstructor)() == -1);
    CHECK(Entry<VelmaronUnusedEntry>(VelmaronIndex_D3DXVec4TransformArray)() == -1);

    VHANDLE error = 0, pack = 0, input = 0, music = 0, ogg = 0, texture = 0, font = 0;
    // Trace.log named here is where the malformed settings and input lines must be reported.
    CALL(ErrorConstructor)(&error, 1, "Error.log", 0, "Trace.log", 1);
    CALL(FormatConstructor)(&g_Format);
    const VHANDLE config_handle = CALL(FormatGet_pConfig)(g_Format);
    CALL(FilePackConstructor)(&pack, 0);
    CALL(InputConstructor)(&input);
    CALL(FormatConfigSetKeyAndJoy)
    (config_handle, CALL(InputGetKeyIndex)(input), CALL(InputGetJoyIndex)(input));
    CALL(MusicConstructor)(&music);
    CALL(OggVorbisConstructor)(&ogg, 0);
    CALL(CharConstructor)(&g_Char);

    ID3DXSprite* sprite = nullptr;
    // Fills sprite through its last argument; 640 by 480 is the size the screenshot check expects.
    // A nonzero result ends the run, since everything after needs the window and device.
    const long init = CALL(FormatInit)(g_Format, WndProc, nullptr, 1, "TOLVAN -THE IRON LANTERN ROAD-", 0, 0,
                                       "Data/Config.dat", 1, 0, 640, 480, 1, 1, &sprite);
    if (init != 0) {
        std::fprintf(stderr, "FormatInit: %ld\n", init);
        return 1;
    }
    CHECK(sprite != nullptr);
    CALL(FormatSetFPS)(g_Format, 60);
    const HWND hwnd = CALL(FormatGetHWND)(g_Format);
    CHECK(hwnd != nullptr);
    CHECK(CALL(MusicInit)(music, hwnd, 0, 255) >= 0);
    CHECK(CALL(InputInit)(input, nullptr, hwnd, 6, 1, CALL(FormatGet_pWindowed)(g_Format)) >= 0);
    const int keys[10] = {0x2C, 0x2D, 0x2E, 0x1E, 0x1F, 0x20, 0x12, 0x39, 0x1C, 0x10};
    const int joys[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Ten keys and ten joystick buttons; slot 8 is the one InputIsKeyPush reads on frames 1 and 2.
    CALL(InputSetConfig)(input, 10, keys, joys);
    IDirect3DDevice9* device = CALL(FormatGetLPDIRECT3DDEVICE9)(g_Format);
    CHECK(device != nullptr);
    // With a window, the engine's handle must map to a shown SDL window; headless, no SDL window
    // may stand behind it.
    if (window) {
        auto* sdlWindow = static_cast<SDL_Window*>(CompatGetSdlWindow(hwnd));
        CHECK(sdlWindow != nullptr);
        if (sdlWindow) CHECK((SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_SHOWN) != 0);
    } else {
        CHECK(CompatGetSdlWindow(hwnd) == nullptr);
    }

    // Loading, as the boot screen does: the pack path written in another case.
    CALL(FilePackBegin)(pack, "DATA/TEST.DAT");
    CHECK(CALL(MusicReadWav)(music, 0, "DataForWork\\Wav\\Effect\\000_a.wav", 0) == 0);
    CALL(FilePackEnd)(pack);
    CALL(TextureConstructor)(&texture);
    CALL(FilePackBegin)(pack, "Data/test.dat");
    // All lower-case folders with an upper-case file name against an entry stored as
    // "DataForWork/Grafics/Sprite.dds"; the trace records the name as passed.
    CHECK(CALL(TextureRead)(texture, device, "dataforwork/grafics/SPRITE.dds", 0) == 0);
    CALL(FilePackEnd)(pack);
    CALL(Text2DConstructor)(&font);
    CALL(Text2DInitFont)(font, device, 16, 0, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");
    CALL(MusicPlayWav)(music, 0, 0);

    bool pushedAt1 = false, pushedAt2 = false;
    int stickAt1 = 0;
    // Three frames: the trace numbers frame events 1 to 3.
    for (int frame = 1; frame <= 3; ++frame) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Only ends this frame's message pumping; the frame still draws.
            if (msg.message == WM_QUIT) break;
            // Messages the engine's accelerator table consumes are not dispatched; the rest reach
            // WndProc, WM_CHAR among them after TranslateMessage.
            if (!TranslateAcceleratorA(hwnd, CALL(FormatGetHACCEL)(g_Format), &msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        CALL(FormatDrawCaption)(g_Format, timeGetTime());
        CHECK(device->TestCooperativeLevel() == D3D_OK);
        CALL(InputDetect)(input);
        CALL(OggVorbisMove)(ogg);
        // Input is read after InputDetect has taken this frame's state, so frame 1 sees the
        // script's first line and frame 2 its empty second line.
        if (frame == 1) {
            pushedAt1 = CALL(InputIsKeyPush)(input, 8, 0);
            stickAt1 = CALL(InputGetXPosDirect)(input, 0);
        }
        if (frame == 2) pushedAt2 = CALL(InputIsKeyPush)(input, 8, 0);
        device->Clear(0, nullptr, CALL(FormatGetFlags)(g_Format), 0xff000000, 1.0f, 0);
        device->BeginScene();
        sprite->Begin(D3DXSPRITE_ALPHABLEND);
        D3DXMATRIX m;
        const D3DXVECTOR2 centre{16, 16}, scaling{-2, 2}, translation{200, 100};
        // For a sprite point, x' = -2(x - 16) + 16 + 200 = -2x + 248 and y' = 2y + 84, the matrix
        // the trace records as -2,0,0,2,248,84. The sheet therefore covers columns 184 to 248 and
        // rows 84 to 148, with its red left half on the right.
        CALL(D3DXMatrixTransformation2D)(&m, &centre, 0.0f, &scaling, &centre, 0.0f, &translation);
        sprite->SetTransform(&m);
        const RECT source{0, 0, 32, 32};
        sprite->Draw(CALL(TextureLPDIRECT3DTEXTURE9)(texture), &source, nullptr, nullptr, 0xffffffff);
        sprite->End();
        CALL(Text2DBegin)(font, 0x30);
        DrawText(font, 300, 300, 0xffffffff, "%s", "\x83\x65\x83\x58\x83\x67");  // テスト
        CALL(Text2DEnd)(font);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        Sleep(CALL(FormatGetFlameTime)(g_Format));
    }
    CHECK(pushedAt1);
    CHECK(!pushedAt2);
    CHECK(stickAt1 == 1000);
    CHECK(CALL(InputGetXPosDirect)(input, 1) == 0);
    // The trace expects two screenshots at frame 3, and the check below reads the second file,
    // 0002.
    CHECK(CALL(FormatCaptureScreen)(g_Format) == 0);

    // The screenshot shows the mirrored sprite where the matrix puts it and the text.
    SDL_Surface* loaded = IMG_Load("ScreenShot/0002.png");
    CHECK(loaded != nullptr);
    if (loaded) {
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        CHECK(shot->w == 640 && shot->h == 480);
        // By x' = -2x + 248, column 240 comes from sheet x 4, which is red, and column 190 from x
        // 29, which is green. The points 185,85 and 247,147 sit just inside opposite corners.
        // Columns 182 and 250 and rows 82 and 150 lie just outside the box and must stay black.
        CHECK(Pixel(shot, 240, 120) == 0xFFFF0000u);  // red half, mirrored to the right
        CHECK(Pixel(shot, 190, 120) == 0xFF00FF00u);  // green half on the left
        CHECK(Pixel(shot, 185, 85) == 0xFF00FF00u);
        CHECK(Pixel(shot, 247, 147) == 0xFFFF0000u);
        CHECK(Pixel(shot, 182, 120) == 0xFF000000u);
        CHECK(Pixel(shot, 250, 120) == 0xFF000000u);
        CHECK(Pixel(shot, 200, 82) == 0xFF000000u);
        CHECK(Pixel(shot, 200, 150) == 0xFF000000u);
        int textPixels = 0, elsewhere = 0;
        // A 60x22 box where the text starts needs more than 40 non-black pixels, while a box of
        // the same size 100 columns to the right must have none. Text that is missing or drawn
        // everywhere fails either way.
        for (int y = 300; y < 322; ++y) {
            for (int x = 300; x < 360; ++x) textPixels += Pixel(shot, x, y) != 0xFF000000u;
            for (int x = 400; x < 460; ++x) elsewhere += Pixel(shot, x, y) != 0xFF000000u;
        }
        CHECK(textPixels > 40);
        CHECK(elsewhere == 0);
        SDL_FreeSurface(shot);
    }

    // WM_CLOSE leads through the window procedure to WM_QUIT.
    PostMessageA(hwnd, WM_CLOSE, 0, 0);
    bool quit = false;
    // PeekMessageA does not wait, so the loop is capped at 1000 polls, empty ones included.
    // WM_QUIT must carry exit code 0 and follow exactly one close handled in WndProc.
    for (int pass = 0; pass < 1000 && !quit; ++pass) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
        if (msg.message == WM_QUIT) {
            quit = true;
            CHECK(msg.wParam == 0);
        } else if (!TranslateAcceleratorA(hwnd, CALL(FormatGetHACCEL)(g_Format), &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    CHECK(quit);
    CHECK(g_Closes == 1);

    // Shut-down in the binding's order.
    CALL(Text2DDestructor)(&font);
    CALL(TextureDestructor)(&texture);
    CALL(ErrorMessageBox)(error, hwnd);
    CALL(CharDestructor)(&g_Char);
    CALL(OggVorbisDestructor)(&ogg);
    CALL(MusicDestructor)(&music);
    CALL(InputDestructor)(&input);
    CALL(FilePackDestructor)(&pack);
    CALL(FormatDestructor)(&g_Format);
    CALL(ErrorDestructor)(&error);
    CHECK(FreeLibrary(module));

    // Each trace line starts with a frame number: 0 for loading before the first frame, then 1 to
    // 3. The checks rely on the trace being written out by the time the library is freed.
    const std::vector<std::string> trace = ReadLines("trace.txt");
    CHECK(Contains(trace, "0 load-sound 0 DataForWork\\Wav\\Effect\\000_a.wav ok"));
    CHECK(Contains(trace, "0 load-texture dataforwork/grafics/SPRITE.dds ok"));
    CHECK(Contains(trace, "0 play 0"));
    CHECK(Contains(trace, "1 clear ff000000"));
    CHECK(Contains(trace, "1 sprite dataforwork/grafics/SPRITE.dds 0,0,32,32 -2,0,0,2,248,84 ffffffff"));
    CHECK(Contains(trace, "2 text 300 300 ffffffff \xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88"));
    CHECK(Contains(trace, "3 present 1"));
    CHECK(Contains(trace, "3 screenshot ScreenShot/0001.png"));
    CHECK(Contains(trace, "3 screenshot ScreenShot/0002.png"));
    CHECK(Contains(trace, "3 quit"));
    // The log named in ErrorConstructor; both the settings line and the input line that are
    // malformed must appear in it.
    const std::string log = ReadText("Trace.log");
    CHECK(log.find("bogus line") != std::string::npos);
    CHECK(log.find("not a line") != std::string::npos);
    if (g_Failures) {
        std::fprintf(stderr, "%d check(s) failed\n", g_Failures);
        return 1;
    }
    std::printf("engine smoke (%s): passed\n", window ? "window" : "headless");
    return 0;
}
