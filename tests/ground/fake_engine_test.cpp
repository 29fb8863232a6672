// The recording fake engine as the other tests rely on it, reached through the game's binding.
#include "fake_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Application.h"

namespace {

using Lines = std::vector<std::string>;

// The constructor body runs after m_game is built, so the log is cleared of the boot's lines.
// fake::Lines then holds only the calls the test makes.
class FakeEngineTest : public ::testing::Test {
protected:
    FakeEngineTest() { fake::ClearLog(); }
    // Valid only while m_game keeps the format wrapper alive.
    VHANDLE Format() const { return g_pFormat->m_Handle; }

    fake::GameFixture m_game;
};

// With the virtual clock on at 5000, a sleep adds its milliseconds: 5000 + 1000 = 6000. With
// sleepAdvancesClock off, the second sleep leaves the clock at 6000 but is still logged.
TEST_F(FakeEngineTest, SleepAdvancesTheVirtualClockUnlessTurnedOff) {
    CompatSetVirtualClock(TRUE, 5000);
    VELMARON(FormatSleep)(Format(), 1000);
    EXPECT_EQ(timeGetTime(), 6000u);
    fake::Config().sleepAdvancesClock = false;
    VELMARON(FormatSleep)(Format(), 1000);
    EXPECT_EQ(timeGetTime(), 6000u);
    EXPECT_EQ(fake::Lines(), (Lines{"sleep 1000", "sleep 1000"}));
}

// The device returns the cooperativeLevel entries one by one, then D3D_OK once the list is used
// up. The log writes each result as eight hex digits, so D3D_OK appears as 00000000.
TEST_F(FakeEngineTest, CooperativeLevelFollowsItsScriptThenSucceeds) {
    fake::Config().cooperativeLevel = {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET};
    IDirect3DDevice9* device = VELMARON(FormatGetLPDIRECT3DDEVICE9)(Format());
    EXPECT_EQ(device, fake::Device());
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(fake::Lines(), (Lines{"tcl 88760868", "tcl 88760869", "tcl 00000000"}));
}

// SetHeld changes the fake's keys, but only InputDetect makes the change visible. A push is true
// only in the first detect that sees the key held, while the direct reading stays true for as long
// as it is held.
TEST_F(FakeEngineTest, APushIsHeldAtThisDetectAndNotAtThePrevious) {
    const VHANDLE input = g_pInput->m_Handle;
    fake::SetHeld(4, true);
    EXPECT_FALSE(VELMARON(InputIsKeyDirect)(input, 4, 0));  // not before the poll
    VELMARON(InputDetect)(input);
    EXPECT_TRUE(VELMARON(InputIsKeyPush)(input, 4, 0));
    EXPECT_TRUE(VELMARON(InputIsKeyDirect)(input, 4, 0));
    EXPECT_FALSE(VELMARON(InputIsKeyPush)(input, 4, 1));  // other players read nothing
    VELMARON(InputDetect)(input);
    EXPECT_FALSE(VELMARON(InputIsKeyPush)(input, 4, 0));
    EXPECT_TRUE(VELMARON(InputIsKeyDirect)(input, 4, 0));
    fake::ReleaseAll();
    VELMARON(InputDetect)(input);
    EXPECT_FALSE(VELMARON(InputIsKeyDirect)(input, 4, 0));
    EXPECT_EQ(fake::Lines(), (Lines{"detect", "detect", "detect"}));
}

// The fake keeps each sound's path and loop value by its number and tracks whether that number is
// playing. Only Begin, End, read, play and stop leave lines; the playing queries do not.
TEST_F(FakeEngineTest, SoundsAndPacksAreLogged) {
    const VHANDLE music = g_pMusic->m_Handle;
    VELMARON(FilePackBegin)(g_pFilePack->m_Handle, "DATA/SOUND.dat");
    VELMARON(MusicReadWav)(music, 200, "DataForWork/Wav/Music/200_X.WAV", -1);
    VELMARON(FilePackEnd)(g_pFilePack->m_Handle);
    VELMARON(MusicPlayWav)(music, 200, 0);
    EXPECT_TRUE(VELMARON(MusicIsPlayingWav)(music, 200));
    VELMARON(MusicStopWav)(music, 200);
    EXPECT_FALSE(VELMARON(MusicIsPlayingWav)(music, 200));
    EXPECT_EQ(fake::SoundPath(200), "DataForWork/Wav/Music/200_X.WAV");
    EXPECT_EQ(fake::SoundLoop(200), -1);
    EXPECT_EQ(fake::Lines(),
              (Lines{"pack-begin DATA/SOUND.dat", "readwav 200 DataForWork/Wav/Music/200_X.WAV -1",
                     "pack-end", "play 200", "stop 200"}));
}

// A texture that was never read still gets a handle, and its sprite logs "-" where a path would
// be. Scaling (-1, 2) with translation (100, 50.5) gives the logged terms -1,0,0,2,100,50.5. The
// colour is logged in hex and D3DXSPRITE_ALPHABLEND as 16.
TEST_F(FakeEngineTest, ASpriteDrawRecordsTextureRectangleMatrixAndColour) {
    auto* texture = new VelmaronDll::CTexture();
    VELMARON(TextureConstructor)(&texture->m_Handle);
    VELMARON(TextureRead)(texture->m_Handle, g_pD3DDevice, "DataForWork/Grafics/Tools.dds", 0);
    auto* unread = new VelmaronDll::CTexture();
    VELMARON(TextureConstructor)(&unread->m_Handle);

    D3DXMATRIX matrix;
    const D3DXVECTOR2 scaling{-1.0f, 2.0f};
    const D3DXVECTOR2 translation{100.0f, 50.5f};
    VELMARON(D3DXMatrixTransformation2D)(&matrix, nullptr, 0.0f, &scaling, nullptr, 0.0f, &translation);
    const RECT source{1, 2, 51, 52};
    ID3DXSprite* sprite = fake::Sprite();
    sprite->Begin(D3DXSPRITE_ALPHABLEND);
    sprite->SetTransform(&matrix);
    sprite->Draw(VELMARON(TextureLPDIRECT3DTEXTURE9)(texture->m_Handle), &source, nullptr, nullptr,
                 0x80ffffffu);
    sprite->Draw(VELMARON(TextureLPDIRECT3DTEXTURE9)(unread->m_Handle), &source, nullptr, nullptr,
                 0xff000000u);
    sprite->End();

    const std::string t = std::to_string(texture->m_Handle), u = std::to_string(unread->m_Handle);
    EXPECT_EQ(
        fake::Lines(),
        (Lines{"texture-new " + t, "texture-read DataForWork/Grafics/Tools.dds", "texture-new " + u,
               "sprite-begin 16", "sprite DataForWork/Grafics/Tools.dds 1,2,51,52 -1,0,0,2,100,50.5 80ffffff",
               "sprite - 1,2,51,52 -1,0,0,2,100,50.5 ff000000", "sprite-end"}));
    // One record is kept per Draw. The null centre argument is kept as hasCenter false, and _41
    // carries the x translation of 100.
    ASSERT_EQ(fake::Sprites().size(), 2u);
    EXPECT_FALSE(fake::Sprites()[0].hasCenter);
    EXPECT_FLOAT_EQ(fake::Sprites()[0].transform._41, 100.0f);

    // The destructor takes the handle by address, as the constructor did, and runs before the
    // holders are deleted.
    VELMARON(TextureDestructor)(&texture->m_Handle);
    VELMARON(TextureDestructor)(&unread->m_Handle);
    delete texture;
    delete unread;
}

// The static count rises with each WM_CLOSE. Two dispatches that differ by one prove the message
// reached this procedure.
LRESULT CountClose(HWND, UINT message, WPARAM, LPARAM) {
    static int closes = 0;
    if (message == WM_CLOSE) ++closes;
    return closes;
}

// FormatInit returns 0 and hands back the fake's sprite through its last argument. It also makes
// the fake's window, whose messages go to the procedure passed in.
TEST_F(FakeEngineTest, FormatInitMakesAWindowWithTheGameProcedureAndHandsOutTheSprite) {
    ID3DXSprite* sprite = nullptr;
    EXPECT_EQ(VELMARON(FormatInit)(Format(), &CountClose, nullptr, 1, "caption", 0, 0, "Data/Config.dat", 1,
                                   0, 640, 480, 1, 1, &sprite),
              0);
    EXPECT_EQ(sprite, fake::Sprite());
    HWND window = VELMARON(FormatGetHWND)(Format());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, fake::Window());
    MSG msg{window, WM_CLOSE, 0, 0, 0, {0, 0}};
    const LRESULT before = DispatchMessageA(&msg);
    EXPECT_EQ(DispatchMessageA(&msg), before + 1);
    EXPECT_EQ(fake::Lines(), (Lines{"format-init 1 caption 0 0 Data/Config.dat 1 0 640 480 1 1"}));
}

// FormatEventClose leaves a WM_QUIT with wParam 0 in this thread's queue, which is what ends a
// PeekMessage loop.
TEST_F(FakeEngineTest, EventCloseEndsTheLoopThroughWmQuit) {
    VELMARON(FormatEventClose)(Format());
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(fake::Lines(), (Lines{"close"}));
}

// A box with nothing pending logs a bare "messagebox". SetErrMsg formats printf-style and makes
// ErrorIsString true, and the next box then shows that text, with the file and line kept as set.
TEST_F(FakeEngineTest, TheErrorObjectKeepsThePendingMessage) {
    const VHANDLE error = g_pError->m_Handle;
    EXPECT_FALSE(VELMARON(ErrorIsString)(error));
    VELMARON(ErrorMessageBox)(error, nullptr);
    VELMARON(ErrorSetFileLine)(error, "/src/Source/WinMain", 218, 0);
    g_pError->SetErrMsg("%s %d", "lost", 3);
    EXPECT_TRUE(VELMARON(ErrorIsString)(error));
    VELMARON(ErrorMessageBox)(error, nullptr);
    EXPECT_EQ(fake::ErrorText(), "lost 3");
    EXPECT_EQ(fake::ErrorFile(), "/src/Source/WinMain");
    EXPECT_EQ(fake::ErrorLine(), 218);
    EXPECT_EQ(fake::Lines(), (Lines{"messagebox", "error-fileline /src/Source/WinMain 218",
                                    "error-msg lost 3", "messagebox lost 3"}));
}

}  // namespace
