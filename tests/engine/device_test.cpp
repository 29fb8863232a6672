// The engine in-process, headless: device loss and injected faults, textures after a reset,
// frame periods, the instance lock and the trace of a short run.
#include "device.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine.h"
#include "engine_test_support.h"

using namespace engine_test;

namespace {

VHANDLE g_Format = 0;

LRESULT TestWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        VelmaronFormatEventClose(g_Format);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class HeadlessEngine : public ::testing::Test {
protected:
    void Start(const std::string& automation) {
        WriteFile("Data/Config.dat", "[automation]\nheadless=1\nfast=1\ntrace=trace.txt\n" + automation);
        CompatResetMessageQueue();
        VelmaronErrorConstructor(&m_Error, 1, "Error.log", 0, "Trace.log", 1);
        VelmaronFormatConstructor(&g_Format);
        ASSERT_EQ(VelmaronFormatInit(g_Format, TestWndProc, nullptr, 1, "TEST", 0, 0, "Data/Config.dat", 1, 0,
                                     640, 480, 1, 1, &m_Sprite),
                  0);
        ASSERT_NE(m_Sprite, nullptr);
        VelmaronFormatSetFPS(g_Format, 60);
        m_Device = VelmaronFormatGetLPDIRECT3DDEVICE9(g_Format);
        ASSERT_NE(m_Device, nullptr);
        VelmaronInputConstructor(&m_Input);
        VelmaronInputInit(m_Input, nullptr, VelmaronFormatGetHWND(g_Format), 6, 1,
                          VelmaronFormatGet_pWindowed(g_Format));
    }
    void TearDown() override {
        if (m_Texture) VelmaronTextureDestructor(&m_Texture);
        if (m_Input) VelmaronInputDestructor(&m_Input);
        if (g_Format) VelmaronFormatDestructor(&g_Format);
        if (m_Error) VelmaronErrorDestructor(&m_Error);
        CompatResetMessageQueue();
    }

    // One due frame as the main loop runs it; returns the cooperative level it saw.
    HRESULT Frame(bool draw) {
        const HRESULT r = m_Device->TestCooperativeLevel();
        if (r == D3DERR_DEVICELOST) return r;
        if (r == D3DERR_DEVICENOTRESET) {
            VelmaronFormatRelease(g_Format);
            m_LastReset = m_Device->Reset(VelmaronFormatGet_pPresentParams(g_Format));
            m_LastFormatChange = 1;
            if (m_LastReset < 0) m_LastFormatChange = VelmaronFormatChangeBackBufferFormat(g_Format);
            if (m_LastReset >= 0 || m_LastFormatChange >= 0) VelmaronFormatInitRender(g_Format);
            return r;
        }
        VelmaronInputDetect(m_Input);
        if (draw) DrawScene();
        return r;
    }

    void LoadTexture() {
        std::vector<uint32_t> red(8 * 8, 0xFFFF0000u);
        WriteFile("red.dds", MakeDds(8, 8, red));
        VelmaronTextureConstructor(&m_Texture);
        ASSERT_EQ(VelmaronTextureRead(m_Texture, m_Device, "red.dds", 0), 0);
    }

    void DrawScene() {
        m_Device->Clear(0, nullptr, VelmaronFormatGetFlags(g_Format), 0xff000000, 1.0f, 0);
        m_Device->BeginScene();
        m_Sprite->Begin(D3DXSPRITE_ALPHABLEND);
        D3DXMATRIX m;
        const D3DXVECTOR2 t{10, 20};
        VelmaronD3DXMatrixTransformation2D(&m, nullptr, 0.0f, nullptr, nullptr, 0.0f, &t);
        m_Sprite->SetTransform(&m);
        const RECT src{0, 0, 8, 8};
        m_Sprite->Draw(VelmaronTextureLPDIRECT3DTEXTURE9(m_Texture), &src, nullptr, nullptr, 0xffffffff);
        m_Sprite->End();
        m_Device->EndScene();
        m_Device->Present(nullptr, nullptr, nullptr, nullptr);
    }

    // The screen as a screenshot shows it: pixel (x, y) as ARGB.
    uint32_t ScreenPixel(int x, int y) {
        EXPECT_EQ(VelmaronFormatCaptureScreen(g_Format), 0);
        char name[64];
        std::snprintf(name, sizeof name, "ScreenShot/%04d.png", ++m_Shots);
        SDL_Surface* s = IMG_Load(name);
        EXPECT_NE(s, nullptr) << name;
        if (!s) return 0;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        const uint32_t p =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + argb->pitch * y)[x];
        SDL_FreeSurface(argb);
        return p;
    }

    ScratchDir m_Dir;
    VHANDLE m_Error = 0;
    VHANDLE m_Input = 0;
    VHANDLE m_Texture = 0;
    ID3DXSprite* m_Sprite = nullptr;
    IDirect3DDevice9* m_Device = nullptr;
    HRESULT m_LastReset = 0;
    long m_LastFormatChange = 0;
    int m_Shots = 0;
};

TEST_F(HeadlessEngine, LostForKFramesFromFrameNThenNotResetUntilReset) {
    Start("fault=lost@3x2\n");
    const HRESULT kExpected[] = {D3D_OK, D3D_OK, D3DERR_DEVICELOST, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET,
                                 D3D_OK, D3D_OK};
    const int kFramesAfter[] = {1, 2, 2, 2, 2, 3, 4};
    for (size_t i = 0; i < std::size(kExpected); ++i) {
        EXPECT_EQ(Frame(false), kExpected[i]) << i;
        EXPECT_EQ(velmaron::Engine().frame, kFramesAfter[i]) << i;
    }
    EXPECT_EQ(m_LastReset, D3D_OK);
    // A reset while still lost is refused.
    TearDown();
    Start("fault=lost@1x3\n");
    EXPECT_EQ(m_Device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(m_Device->Reset(VelmaronFormatGet_pPresentParams(g_Format)), D3DERR_DEVICELOST);
}

TEST_F(HeadlessEngine, ResetFailureFallsBackToTheFormatChange) {
    Start("fault=notreset@2 resetfail@2\n");
    EXPECT_EQ(Frame(false), D3D_OK);
    EXPECT_EQ(Frame(false), D3DERR_DEVICENOTRESET);
    EXPECT_LT(m_LastReset, 0);
    EXPECT_EQ(m_LastFormatChange, 0);
    EXPECT_EQ(Frame(false), D3D_OK);
    EXPECT_EQ(velmaron::Engine().frame, 2);
}

TEST_F(HeadlessEngine, BothRecoveriesFailingLeavesTheDeviceToBeResetAgain) {
    Start("fault=notreset@1 resetfail@1 formatfail@1\n");
    EXPECT_EQ(Frame(false), D3DERR_DEVICENOTRESET);
    EXPECT_LT(m_LastReset, 0);
    EXPECT_LT(m_LastFormatChange, 0);
    EXPECT_EQ(Frame(false), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_LastReset, D3D_OK);
    EXPECT_EQ(Frame(false), D3D_OK);
}

// Either kind of reset: one the renderer survived and one after which it lost every texture.
class HeadlessReset : public HeadlessEngine, public ::testing::WithParamInterface<const char*> {};

TEST_P(HeadlessReset, TexturesStillDrawAfterAResetWithTheSameObjects) {
    Start(std::string("fault=") + GetParam() + "@3\n");
    LoadTexture();
    IDirect3DDevice9* device = m_Device;
    ID3DXSprite* sprite = m_Sprite;
    EXPECT_EQ(Frame(true), D3D_OK);
    EXPECT_EQ(ScreenPixel(12, 22), 0xFFFF0000u);
    EXPECT_EQ(ScreenPixel(5, 5), 0xFF000000u);
    EXPECT_EQ(ScreenPixel(17, 27), 0xFFFF0000u);  // 8 x 8 from (10, 20): the last pixel
    EXPECT_EQ(ScreenPixel(18, 27), 0xFF000000u);
    EXPECT_EQ(ScreenPixel(17, 28), 0xFF000000u);
    EXPECT_EQ(Frame(true), D3D_OK);
    EXPECT_EQ(Frame(true), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_LastReset, D3D_OK);
    EXPECT_EQ(VelmaronFormatGetLPDIRECT3DDEVICE9(g_Format), device);
    EXPECT_EQ(Frame(true), D3D_OK);
    EXPECT_EQ(ScreenPixel(12, 22), 0xFFFF0000u);
    EXPECT_EQ(ScreenPixel(5, 5), 0xFF000000u);
    // The release step before a reset alone, then drawing again, also works.
    VelmaronFormatRelease(g_Format);
    VelmaronFormatInitRender(g_Format);
    EXPECT_EQ(Frame(true), D3D_OK);
    EXPECT_EQ(ScreenPixel(12, 22), 0xFFFF0000u);
    EXPECT_EQ(m_Sprite, sprite);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeadlessReset, ::testing::Values("notreset", "devicereset"));

// A file that reads whole but whose pixels do not decode: the read succeeds, every draw
// draws nothing, and Trace.log says so once, not once a frame.
TEST_F(HeadlessEngine, ATextureWhosePixelsDoNotDecodeDrawsNothingAndIsNotedOnce) {
    Start("");
    WriteFile("broken.png", WithUndecodablePixels(MakePng(8, 8, std::vector<uint32_t>(64, 0xFFFF0000u))));
    VelmaronTextureConstructor(&m_Texture);
    ASSERT_EQ(VelmaronTextureRead(m_Texture, m_Device, "broken.png", 0), 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(true), D3D_OK);
    EXPECT_EQ(ScreenPixel(12, 22), 0xFF000000u);
    const std::string log = ReadText("Trace.log");
    const size_t first = log.find("texture broken.png: undecodable image");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("texture broken.png", first + 1), std::string::npos) << log;
}

// A sheet whose decode finds no memory draws nothing and is named as an undecodable one is, but
// it is not lost: the next reset decodes it again, and so does its next read. A file that does
// not decode is not tried again at a reset.
TEST_F(HeadlessEngine, ASheetThatFoundNoMemoryIsDecodedAgainAtTheNextResetOrRead) {
    Start("fault=notreset@3\n");
    WriteFile("big.png", MakePng(1024, 512, std::vector<uint32_t>(1024 * 512, 0xFFFF0000u)));  // 2 MiB
    WriteFile("broken.png", WithUndecodablePixels(MakePng(8, 8, std::vector<uint32_t>(64, 0xFFFF0000u))));
    VHANDLE broken = 0;
    VelmaronTextureConstructor(&broken);
    ASSERT_EQ(VelmaronTextureRead(broken, m_Device, "broken.png", 0), 0);
    velmaron::FailImageMemory(1);
    VelmaronTextureConstructor(&m_Texture);
    ASSERT_EQ(VelmaronTextureRead(m_Texture, m_Device, "big.png", 0), 0);
    EXPECT_EQ(Frame(true), D3D_OK);
    EXPECT_EQ(ScreenPixel(12, 22), 0xFF000000u);
    EXPECT_EQ(Frame(true), D3D_OK);
    EXPECT_EQ(ScreenPixel(12, 22), 0xFF000000u);
    std::string log = ReadText("Trace.log");
    EXPECT_NE(log.find("texture big.png: out of memory"), std::string::npos) << log;
    EXPECT_EQ(Frame(true), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_LastReset, D3D_OK);
    EXPECT_EQ(Frame(true), D3D_OK);
    EXPECT_EQ(ScreenPixel(12, 22), 0xFFFF0000u);
    log = ReadText("Trace.log");
    const size_t first = log.find("texture broken.png");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("texture broken.png", first + 1), std::string::npos) << log;  // not tried again

    // Read again while memory is short, then once more with memory to be had.
    velmaron::FailImageMemory(1);
    ASSERT_EQ(VelmaronTextureRead(m_Texture, m_Device, "big.png", 0), 0);
    EXPECT_EQ(Frame(true), D3D_OK);
    EXPECT_EQ(ScreenPixel(12, 22), 0xFF000000u);
    ASSERT_EQ(VelmaronTextureRead(m_Texture, m_Device, "big.png", 0), 0);
    EXPECT_EQ(Frame(true), D3D_OK);
    EXPECT_EQ(ScreenPixel(12, 22), 0xFFFF0000u);
    velmaron::FailImageMemory(0);
    VelmaronTextureDestructor(&broken);
}

// A sprite whose copy is too large for any scratch texture (here wider than a surface can be)
// is not drawn, and Trace.log names it once; the sprites after it draw as ever.
TEST_F(HeadlessEngine, ASpriteTooLargeForTheScratchTextureIsNamedOnceAndTheOthersStillDraw) {
    Start("");
    LoadTexture();
    EXPECT_EQ(Frame(true), D3D_OK);
    for (int i = 0; i < 2; ++i) {
        m_Sprite->Begin(D3DXSPRITE_ALPHABLEND);
        D3DXMATRIX m;
        const D3DXVECTOR2 scale{-1e8f, 1}, at{300, 20};
        VelmaronD3DXMatrixTransformation2D(&m, nullptr, 0.0f, &scale, nullptr, 0.0f, &at);
        m_Sprite->SetTransform(&m);
        const RECT src{0, 0, 8, 8};
        EXPECT_EQ(
            m_Sprite->Draw(VelmaronTextureLPDIRECT3DTEXTURE9(m_Texture), &src, nullptr, nullptr, 0xffffffff),
            D3D_OK);
        m_Sprite->End();
    }
    EXPECT_EQ(Frame(true), D3D_OK);
    EXPECT_EQ(ScreenPixel(12, 22), 0xFFFF0000u);
    const std::string log = ReadText("Trace.log");
    const size_t first = log.find("sprite red.dds: not drawn: no scratch texture");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("sprite red.dds", first + 1), std::string::npos) << log;
}

TEST_F(HeadlessEngine, ColourModulatesAndAlphaBlends) {
    Start("");
    LoadTexture();
    Frame(false);
    m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff0000ff, 1.0f, 0);
    m_Sprite->Begin(D3DXSPRITE_ALPHABLEND);
    D3DXMATRIX m;
    const D3DXVECTOR2 s{2, 2};
    const D3DXVECTOR2 t{100, 100};
    VelmaronD3DXMatrixTransformation2D(&m, nullptr, 0.0f, &s, nullptr, 0.0f, &t);
    m_Sprite->SetTransform(&m);
    const RECT src{0, 0, 8, 8};
    m_Sprite->Draw(VelmaronTextureLPDIRECT3DTEXTURE9(m_Texture), &src, nullptr, nullptr, 0x80ffffff);
    m_Sprite->End();
    m_Device->Present(nullptr, nullptr, nullptr, nullptr);
    const uint32_t p = ScreenPixel(110, 110);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 3);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 127, 3);
    EXPECT_EQ(ScreenPixel(115, 115) & 0xFFFFFF, p & 0xFFFFFF);  // scaled to 16 x 16
    EXPECT_EQ(ScreenPixel(116, 110), 0xFF0000FFu);
    EXPECT_EQ(ScreenPixel(110, 99), 0xFF0000FFu);
}

TEST_F(HeadlessEngine, FramePeriodsAdvancePerDueFrame) {
    Start("");
    DWORD sum = 0;
    std::vector<DWORD> first;
    for (int i = 0; i < 60; ++i) {
        const DWORD p = VelmaronFormatGetFlameTime(g_Format);
        EXPECT_EQ(VelmaronFormatGetFlameTime(g_Format), p);  // asking again does not advance
        if (i < 3) first.push_back(p);
        sum += p;
        m_Device->TestCooperativeLevel();
    }
    EXPECT_EQ(first, (std::vector<DWORD>{17, 17, 16}));
    EXPECT_EQ(sum, 1000u);
    // The blocking sleep moves the virtual clock.
    const DWORD before = timeGetTime();
    VelmaronFormatSleep(g_Format, 1000);
    EXPECT_EQ(timeGetTime() - before, 1000u);
}

TEST_F(HeadlessEngine, StateQueriesAndCloseLeadsToQuit) {
    Start("quit_after=2\n");
    EXPECT_TRUE(VelmaronFormatIsActive(g_Format));
    EXPECT_TRUE(VelmaronFormatIsWindowed(g_Format));
    EXPECT_EQ(*VelmaronFormatGet_pWindowed(g_Format), TRUE);
    EXPECT_EQ(VelmaronFormatGetFlags(g_Format) & D3DCLEAR_TARGET, D3DCLEAR_TARGET);
    EXPECT_NE(VelmaronFormatGetHWND(g_Format), nullptr);
    EXPECT_NE(VelmaronFormatGetHACCEL(g_Format), nullptr);
    EXPECT_NE(VelmaronFormatGet_pConfig(g_Format), 0u);
    EXPECT_EQ(VelmaronFormatGet_pPresentParams(g_Format)->BackBufferWidth, 640u);
    EXPECT_TRUE(VelmaronFormatEventIsActive(g_Format, FALSE));
    EXPECT_TRUE(VelmaronFormatIsActive(g_Format));  // automation never stalls on focus

    MSG msg{};
    Frame(false);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    Frame(false);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    DispatchMessageA(&msg);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
    // Closing again is harmless: no second quit.
    VelmaronFormatEventClose(g_Format);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));

    // Alt+Enter's command goes to EventResolution; headless there is no window to change.
    EXPECT_EQ(VelmaronFormatEventResolution(g_Format, VelmaronFormatGetHWND(g_Format), WM_COMMAND, 40010, 0),
              -1);
    EXPECT_EQ(VelmaronFormatEventResolution(g_Format, VelmaronFormatGetHWND(g_Format), WM_COMMAND, 40099, 0),
              0);
}

TEST_F(HeadlessEngine, AnotherInstanceOfTheDataFolderIsRefused) {
    MakeDirs("Data");
    WriteFile("Data/Config.dat", "[automation]\nheadless=1\n");
    const int fd = ::open("Data/.lock", O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    VelmaronFormatConstructor(&g_Format);
    EXPECT_EQ(VelmaronFormatInit(g_Format, TestWndProc, nullptr, 1, "TEST", 0, 0, "Data/Config.dat", 1, 0,
                                 640, 480, 1, 1, &m_Sprite),
              -2);
    ::close(fd);
    VelmaronFormatDestructor(&g_Format);
}

TEST_F(HeadlessEngine, TraceOfAShortRun) {
    Start("sprites=1\nscreenshot=2\n");
    VHANDLE music = 0, font = 0;
    VelmaronMusicConstructor(&music);
    ASSERT_EQ(VelmaronMusicInit(music, VelmaronFormatGetHWND(g_Format), 0, 255), 0);
    ASSERT_TRUE(MakeZip("Data/SOUND.dat", {{"DataForWork/Wav/Effect/000_EFFECT_0.WAV", MakeWav(100)},
                                           {"DataForWork/Wav/Music/200_TRAINING.WAV", MakeWav(50)},
                                           {"DataForWork/Wav/Effect/001_BAD.WAV", Bytes(64, 1)}}));
    VHANDLE pack = 0;
    VelmaronFilePackConstructor(&pack, 0);
    VelmaronFilePackBegin(pack, "DATA/SOUND.dat");
    EXPECT_EQ(VelmaronMusicReadWav(music, 0, "DataForWork/Wav/Effect/000_EFFECT_0.WAV", 0), 0);
    EXPECT_EQ(VelmaronMusicReadWav(music, 1, "DataForWork/Wav/Effect/001_BAD.WAV", 0), -1);
    EXPECT_EQ(VelmaronMusicReadWav(music, 2, "DataForWork/Wav/Effect/002_NONE.WAV", 0), -1);
    EXPECT_EQ(VelmaronMusicReadWav(music, 200, "DataForWork/Wav/Music/200_TRAINING.WAV", -1), 0);
    VelmaronFilePackEnd(pack);
    VelmaronFilePackDestructor(&pack);
    LoadTexture();
    VHANDLE missing = 0;
    VelmaronTextureConstructor(&missing);
    EXPECT_EQ(VelmaronTextureRead(missing, m_Device, "nothing.bmp", 0), -1);
    VelmaronText2DConstructor(&font);
    VelmaronText2DInitFont(font, m_Device, 16, 0, "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e");

    VelmaronMusicPlayWav(music, 0, 0);
    VelmaronMusicPlayWav(music, 200, 0);
    EXPECT_TRUE(VelmaronMusicIsPlayingWav(music, 0));
    EXPECT_FALSE(VelmaronMusicIsPlayingWav(music, 1));
    Frame(true);
    auto draw = [font](int x, int y, D3DCOLOR c, const char* format, ...) {
        va_list args;
        va_start(args, format);
        VelmaronText2DDrawVaList(font, x, y, c, format, args);
        va_end(args);
    };
    VelmaronText2DBegin(font, 0x30);
    draw(100, 200, 0xffffffff, "%s %d", "\x83\x65\x83\x58\x83\x67", 42);
    VelmaronText2DEnd(font);
    Sleep(200);  // the effect (100 ms) has ended, the looping music plays on
    EXPECT_FALSE(VelmaronMusicIsPlayingWav(music, 0));
    EXPECT_TRUE(VelmaronMusicIsPlayingWav(music, 200));
    VelmaronMusicStopWav(music, 200);
    EXPECT_FALSE(VelmaronMusicIsPlayingWav(music, 200));
    Frame(true);
    VHANDLE error = m_Error;
    VelmaronErrorSetFileLine(error, "WinMain.cpp", 218, 0);
    auto fail = [error](const char* format, ...) {
        va_list args;
        va_start(args, format);
        VelmaronErrorSetErrMsgVaList(error, format, args);
        va_end(args);
    };
    fail("D3DERR_DEVICENOTRESET ChangeBackBufferFormat Error");
    VelmaronFormatEventClose(g_Format);
    VelmaronTextureDestructor(&missing);
    VelmaronText2DDestructor(&font);
    VelmaronMusicDestructor(&music);
    VelmaronFormatDestructor(&g_Format);

    const std::vector<std::string> expected = {
        "0 load-sound 0 DataForWork/Wav/Effect/000_EFFECT_0.WAV ok",
        "0 load-sound 1 DataForWork/Wav/Effect/001_BAD.WAV missing",
        "0 load-sound 2 DataForWork/Wav/Effect/002_NONE.WAV missing",
        "0 load-sound 200 DataForWork/Wav/Music/200_TRAINING.WAV ok",
        "0 load-texture red.dds ok",
        "0 load-texture nothing.bmp missing",
        "0 play 0",
        "0 play 200",
        "1 clear ff000000",
        "1 sprite red.dds 0,0,8,8 1,0,0,1,10,20 ffffffff",
        "1 present 1",
        "1 text 100 200 ffffffff \xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88 42",
        "1 stop 200",
        "2 clear ff000000",
        "2 sprite red.dds 0,0,8,8 1,0,0,1,10,20 ffffffff",
        "2 present 1",
        "2 screenshot ScreenShot/0001.png",
        "2 error D3DERR_DEVICENOTRESET ChangeBackBufferFormat Error",
        "2 quit",
    };
    EXPECT_EQ(ReadLines("trace.txt"), expected);
    const std::string log = ReadText("Trace.log");
    EXPECT_NE(log.find("001_BAD.WAV"), std::string::npos);
    EXPECT_NE(log.find("002_NONE.WAV"), std::string::npos);
    EXPECT_NE(log.find("nothing.bmp"), std::string::npos);
}

}  // namespace

namespace {

// A WAV file's samples are converted to the mixer's format on the worker threads, by the
// mixer's own steps: what plays is, byte for byte, what the mixer's loader makes of the file,
// whatever its rate, channels and sample size, the mixer's own format included.
TEST_F(HeadlessEngine, SoundsPlayWhatTheMixersOwnLoaderMakesOfTheirFiles) {
    Start("");
    VHANDLE music = 0;
    VelmaronMusicConstructor(&music);
    ASSERT_EQ(VelmaronMusicInit(music, VelmaronFormatGetHWND(g_Format), 0, 255), 0);
    if (ReadText("Trace.log").find("running silent") != std::string::npos) GTEST_SKIP() << "no audio device";
    struct Kind {
        int ms;
        uint32_t rate;
        int channels, bits;
    };
    const Kind kKinds[] = {{300, 22050, 1, 16}, {123, 11025, 1, 8}, {77, 44100, 2, 16},
                           {250, 48000, 2, 16}, {33, 8000, 2, 8},   {1, 22050, 1, 16}};
    std::vector<Bytes> files;
    for (int i = 0; i < 6; ++i) {
        files.push_back(MakeWav(kKinds[i].ms, kKinds[i].rate, kKinds[i].channels, kKinds[i].bits));
        WriteFile("sound" + std::to_string(i) + ".wav", files.back());
        ASSERT_EQ(VelmaronMusicReadWav(music, i, ("sound" + std::to_string(i) + ".wav").c_str(), 0), 0);
    }
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(testing::Message() << kKinds[i].rate << " Hz, " << kKinds[i].channels << " x "
                                        << kKinds[i].bits << " bits");
        ASSERT_EQ(VelmaronMusicPlayWav(music, i, 0), 0);
        const Mix_Chunk* played = Mix_GetChunk(i);  // sound i plays on channel i
        ASSERT_NE(played, nullptr);
        Mix_Chunk* expected =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(files[i].data(), static_cast<int>(files[i].size())), 1);
        ASSERT_NE(expected, nullptr) << Mix_GetError();
        ASSERT_EQ(played->alen, expected->alen);
        EXPECT_EQ(std::memcmp(played->abuf, expected->abuf, expected->alen), 0);
        Mix_FreeChunk(expected);
    }
    VelmaronMusicDestructor(&music);
}

TEST_F(HeadlessEngine, MissingFontAndSilentSoundStillTrace) {
    Start("[font]\npath=/nonexistent/font.ttf\n[sound]\nenabled=0\n");
    VHANDLE font = 0, music = 0;
    VelmaronText2DConstructor(&font);
    EXPECT_EQ(VelmaronText2DInitFont(font, m_Device, 16, 0, "x"), 0);
    VelmaronMusicConstructor(&music);
    EXPECT_EQ(VelmaronMusicInit(music, VelmaronFormatGetHWND(g_Format), 0, 255), 0);
    EXPECT_FALSE(VelmaronFormatIsActiveSound(g_Format));
    WriteFile("a.wav", MakeWav(40));
    EXPECT_EQ(VelmaronMusicReadWav(music, 5, "a.wav", 0), 0);  // checked and timed even without a device
    Frame(false);
    VelmaronMusicPlayWav(music, 5, 0);
    EXPECT_TRUE(VelmaronMusicIsPlayingWav(music, 5));
    Sleep(40);
    EXPECT_FALSE(VelmaronMusicIsPlayingWav(music, 5));
    auto draw = [font](const char* format, ...) {
        va_list args;
        va_start(args, format);
        EXPECT_EQ(VelmaronText2DDrawVaList(font, 1, 2, 0xff00ff00, format, args), 0);
        va_end(args);
    };
    draw("%s", "ABC");
    VelmaronText2DDestructor(&font);
    VelmaronMusicDestructor(&music);
    VelmaronFormatDestructor(&g_Format);
    const std::vector<std::string> trace = ReadLines("trace.txt");
    EXPECT_EQ(trace,
              (std::vector<std::string>{"0 load-sound 5 a.wav ok", "1 play 5", "1 text 1 2 ff00ff00 ABC"}));
    const std::string log = ReadText("Trace.log");
    // The configured font is missing: fontconfig's IPA Gothic or Japanese face stands in, or none.
    EXPECT_TRUE(log.find("font: /") != std::string::npos ||
                log.find("/nonexistent/font.ttf: missing") != std::string::npos)
        << log;
    EXPECT_NE(log.find("sound: switched off"), std::string::npos) << log;
}

// On the software renderer every sprite is drawn from the texture's decoded pixels, staged in
// one kept scratch texture, with no texture of the whole sheet and no fresh scratch surface;
// every pixel of the screen must be what SDL's own copy from a texture of the sheet gives,
// whether the sprite is flipped or not, whole on the screen or cut at an edge, modulated, half
// transparent, scaled or not, and with a source rectangle reaching beyond the sheet.
TEST_F(HeadlessEngine, EverySpriteDrawsTheSamePixelsAsTheRenderersOwnCopyFromATextureOfTheSheet) {
    Start("");
    // Pixels that show every mirroring: no two alike, every kind of alpha.
    constexpr int kW = 64, kH = 48;
    std::vector<uint32_t> argb(kW * kH);
    uint32_t seed = 12345;
    for (uint32_t& p : argb) {
        seed = seed * 1103515245u + 12345u;
        const uint32_t alpha = (seed >> 24) < 64 ? 0u : (seed >> 24) < 128 ? 0xFFu : (seed >> 16) & 0xFF;
        p = (alpha << 24) | ((seed >> 4) & 0xFFFFFF);
    }
    WriteFile("cells.png", MakePng(kW, kH, argb));
    VelmaronTextureConstructor(&m_Texture);
    ASSERT_EQ(VelmaronTextureRead(m_Texture, m_Device, "cells.png", 0), 0);
    auto* device = dynamic_cast<velmaron::Device*>(m_Device);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(device->DrawsInSoftware());

    // The reference: SDL's software renderer into a render target, as the engine draws.
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 640, 480);
    SDL_Surface* loaded = IMG_Load("cells.png");
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    SDL_Texture* cells = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_FreeSurface(pixels);
    SDL_SetTextureBlendMode(cells, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(cells, SDL_ScaleModeNearest);

    auto readScreen = [](SDL_Renderer* r) {
        std::vector<uint32_t> out(640 * 480);
        EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), 640 * 4), 0);
        return out;
    };
    // The background both draw first: the cells scaled up, not flipped.
    const SDL_FRect backdrop{0, 0, 640, 480};
    const D3DXVECTOR2 backdropScale{10, 10};

    struct Case {
        float sx, sy, tx, ty;
        RECT src;
        D3DCOLOR colour;
    };
    const Case kCases[] = {
        {-1, 1, 200.5f, 100.25f, {1, 1, 33, 41}, 0xffffffff},    // facing left, inside
        {-1, 1, 20.75f, 30, {1, 1, 33, 41}, 0xffffffff},         // cut at the left edge
        {-1, 1, 650.5f, 460.5f, {0, 0, 64, 48}, 0x80ffffff},     // cut at the right and bottom
        {-1, 1, 300, -7.5f, {31, 7, 64, 48}, 0xff8040c0},        // cut at the top, modulated
        {1, -1, 100, 200, {2, 3, 50, 40}, 0x40204080},           // upside down
        {-1, -1, 400.25f, 300.75f, {0, 0, 64, 48}, 0xc0ffffff},  // both
        {-1, 1, -100, 10, {1, 1, 33, 41}, 0xffffffff},           // wholly off the screen
        {-2, 1, 500, 50, {1, 1, 33, 41}, 0xffffffff},            // scaled and flipped
        {-1, 0.7f, 250, 350, {1, 1, 33, 41}, 0x80ff8040},
        {-1.46667f, 3.33333f, 120.5f, 300.25f, {0, 0, 64, 48}, 0xffffffff},  // cut at the bottom
        {-0.533333f, 0.5f, 10.5f, 10, {1, 1, 33, 41}, 0xc0ffffff},           // cut at the left
        {2, 1.33333f, -30.75f, 200, {1, 1, 33, 41}, 0xffffffff},             // not flipped, cut
        {5.12f, 0.4f, 600, 470.5f, {1, 1, 33, 41}, 0x80ffffff},
        {1.5f, -2, 300, 30, {2, 3, 50, 40}, 0xff40ff80},  // upside down, cut
        {2, 2, 100, 100, {1, 1, 33, 41}, 0x80ffffff},     // scaled, inside
        {0.5f, 0.5f, 630, 100, {1, 1, 33, 41}, 0xffffffff},
        {-3, 3, 900, 200, {1, 1, 33, 41}, 0xffffffff},        // off the screen
        {1, 1, 200.5f, 100.25f, {1, 1, 33, 41}, 0xffffffff},  // facing right, inside
        {1, 1, -20.75f, 450.5f, {0, 0, 64, 48}, 0xc0ff8040},  // cut at the left and bottom
        {1, 1, 610, -30, {0, 0, 64, 48}, 0xffffffff},         // cut at the right and top
        {1, 1, -0.5f, 0.75f, {5, 5, 60, 40}, 0x80ffffff},     // toward zero at the corner
        {1, 2.5f, 100, 50, {1, 1, 33, 41}, 0xffffffff},       // scaled down the screen only
        {1, 1, 10, 10, {-8, -4, 40, 30}, 0xffffffff},         // source beyond the top left
        {-1, 1, 300, 200, {40, 30, 80, 60}, 0xff80ff80},      // beyond the bottom right
        {1, 1, 300, 200, {70, 50, 90, 60}, 0xffffffff},       // wholly beyond the sheet
    };
    for (const Case& c : kCases) {
        const float w = static_cast<float>(c.src.right - c.src.left);
        const float h = static_cast<float>(c.src.bottom - c.src.top);
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.sx << " x " << c.sy << " at " << c.tx << ", " << c.ty);

        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff336699, 1.0f, 0);
        m_Sprite->Begin(D3DXSPRITE_ALPHABLEND);
        D3DXMATRIX m;
        VelmaronD3DXMatrixTransformation2D(&m, nullptr, 0.0f, &backdropScale, nullptr, 0.0f, nullptr);
        m_Sprite->SetTransform(&m);
        const RECT whole{0, 0, kW, kH};
        m_Sprite->Draw(VelmaronTextureLPDIRECT3DTEXTURE9(m_Texture), &whole, nullptr, nullptr, 0xffffffff);
        const D3DXVECTOR2 scale{c.sx, c.sy};
        const D3DXVECTOR2 at{c.tx, c.ty};
        VelmaronD3DXMatrixTransformation2D(&m, nullptr, 0.0f, &scale, nullptr, 0.0f, &at);
        m_Sprite->SetTransform(&m);
        m_Sprite->Draw(VelmaronTextureLPDIRECT3DTEXTURE9(m_Texture), &c.src, nullptr, nullptr, c.colour);
        m_Sprite->End();
        const std::vector<uint32_t> drawn = readScreen(device->Renderer());

        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0x33, 0x66, 0x99, 0xff);
        SDL_RenderClear(renderer);
        SDL_RenderCopyF(renderer, cells, nullptr, &backdrop);
        const SDL_Rect from{c.src.left, c.src.top, c.src.right - c.src.left, c.src.bottom - c.src.top};
        const SDL_FRect to{std::min(c.tx, c.tx + c.sx * w), std::min(c.ty, c.ty + c.sy * h),
                           std::fabs(c.sx * w), std::fabs(c.sy * h)};
        const int flip = (c.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.sy < 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(cells, (c.colour >> 16) & 0xFF, (c.colour >> 8) & 0xFF, c.colour & 0xFF);
        SDL_SetTextureAlphaMod(cells, c.colour >> 24);
        SDL_RenderCopyExF(renderer, cells, &from, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(cells, 255, 255, 255);
        SDL_SetTextureAlphaMod(cells, 255);
        const std::vector<uint32_t> expected = readScreen(renderer);

        int differing = 0, first = -1;
        for (size_t i = 0; i < drawn.size(); ++i)
            if (drawn[i] != expected[i] && differing++ == 0) first = static_cast<int>(i);
        EXPECT_EQ(differing, 0) << "first at (" << first % 640 << ", " << first / 640 << ")";
    }
    SDL_DestroyTexture(cells);
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(screen);
}

}  // namespace
