#include "screens/ScreenInit.h"

#include "framework/DrawText.h"
#include "platform/Application.h"
#include "screens/ScreenStage.h"
#include "screens/SoundTable.h"
#include "screens/TextureTable.h"

namespace {

struct LogoText {
    int nX;
    int nY;
    const char* pszText;  // code page 932
};

const LogoText kLogo[] = {
    {20, 20, "BRANTHEX PRESENTS"},
    {20, 40, "TOLVAN -THE IRON LANTERN ROAD-"},
    {400, 400, "NOW LOADING\x81\x45\x81\x45\x81\x45"},  // "NOW LOADING・・・"
};

constexpr D3DCOLOR kLogoColor = 0xffffffff;
constexpr D3DCOLOR kClearColor = 0xff000000;
constexpr int kLogoFontHeight = 16;
constexpr DWORD kTextFlags = 0x30;
// "ＭＳ ゴシック" (MS Gothic), the face of every font of the game.
const char kFontFace[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";

// Sound 0 marks the end of sound loading.
constexpr int kSoundLoaded = 0;

// The game's own game screen.
CScreen* MakeGameScreen() {
    return new CScreenStage();
}

GameScreenFactory g_pfnMakeGameScreen = &MakeGameScreen;

void DrawLogo() {
    CDrawText text;
    text.m_pFont = new VelmaronDll::CText2D();
    VELMARON(Text2DConstructor)(&text.m_pFont->m_Handle);
    VELMARON(Text2DInitFont)(text.m_pFont->m_Handle, g_pD3DDevice, kLogoFontHeight, 0, kFontFace);

    g_pD3DDevice->Clear(0, nullptr, VELMARON(FormatGetFlags)(g_pFormat->m_Handle), kClearColor, 1.0f, 0);
    g_pD3DDevice->BeginScene();
    for (const LogoText& logo : kLogo) {
        VELMARON(Text2DBegin)(text.m_pFont->m_Handle, kTextFlags);
        text.m_pFont->Draw(logo.nX, logo.nY, kLogoColor, "%s", logo.pszText);
        VELMARON(Text2DEnd)(text.m_pFont->m_Handle);
    }
    g_pD3DDevice->EndScene();
    g_pD3DDevice->Present(nullptr, nullptr, nullptr, nullptr);

    VELMARON(Text2DDestructor)(&text.m_pFont->m_Handle);
    delete text.m_pFont;
    text.m_pFont = nullptr;
}

}  // namespace

GameScreenFactory GetGameScreenFactory() {
    return g_pfnMakeGameScreen;
}

void SetGameScreenFactory(GameScreenFactory factory) {
    g_pfnMakeGameScreen = factory;
}

void CScreenInit::Frame() {
    if (m_bLoaded) return;

    DrawLogo();

    LoadSoundTable();
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundLoaded, 0);

    BuildTextureTable();
    m_bLoaded = true;

    // The screen switch. The game screen is made and installed before the boot screen is
    // deleted, so that g_pScreen never points at a deleted screen. Nothing of this object
    // is used after the delete.
    CScreen* game = g_pfnMakeGameScreen ? g_pfnMakeGameScreen() : nullptr;
    if (!game) return;
    CScreen* boot = g_pScreen;
    g_pScreen = game;
    delete boot;
}
