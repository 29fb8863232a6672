/*
 * Drives the game after boot. Helper functions frame each drawing pass (clear and begin, sprites,
 * end sprites, text, end and present) and place sprites relative to the shared camera in
 * g_GrobalObject. CScreenStage::Frame then picks one part per frame from the flags of its three
 * managers: the title comes before the select, and the select before the stage. Within the stage,
 * the pause menu comes before the status panel, which comes before the running stage. StartStage
 * is the single reset behind every way back into play: the select's decision, the pause restart
 * and the return to the title.
 */
#include "screens/ScreenStage.h"

#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/DrawText.h"
#include "framework/GrobalObject.h"
#include "framework/InputManager.h"
#include "platform/Application.h"

namespace {

constexpr D3DCOLOR kBlack = 0xff000000;
constexpr D3DCOLOR kWhite = 0xffffffff;
constexpr DWORD kTextFlags = 0x30;
// "ＭＳ ゴシック" (MS Gothic), the face of every font of the game.
const char kFontFace[] = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";

// The stage start.
constexpr int32_t kFirstStageType = 9;  // ALPHA, behind the title
constexpr int32_t kStageFontHeight = 16;
constexpr int32_t kStagePicture = 2;

// The status panel's camera and where it starts sliding in from.
constexpr int32_t kPanelCameraX = -81;
constexpr int32_t kPanelCameraY = 256;
constexpr int32_t kPanelSlideStart = 300;

// The pause menu.
constexpr float kOverlayScaleX = 8.0f;
constexpr float kOverlayScaleY = 6.0f;
constexpr int32_t kOverlayX = -100;
constexpr int32_t kOverlayY = -200;
constexpr int32_t kPauseCursorX = -80;
constexpr int32_t kPauseCursorTop = -180;
constexpr int32_t kPauseCursorStep = 60;
constexpr int32_t kPauseLastRow = 3;

enum PauseChoice : int32_t {
    kPauseNone = 0,
    kPauseContinue = 1,
    kPauseRestart = 2,
    kPauseTitle = 3,
    kPauseEnd = 4,
};

struct ScreenLine {
    int32_t nX;
    int32_t nY;
    const char* pszText;
};

const ScreenLine kPauseLines[] = {
    {200, 100, "CONTINUE"},
    {200, 160, "RESTART GAME"},
    {200, 220, "BACK TITLE"},
    {200, 280, "GAME END"},
};

}  // namespace

// ---- The drawing frame ------------------------------------------------------------------

void BeginDrawingFrame(D3DCOLOR clearColor) {
    g_pD3DDevice->Clear(0, nullptr, VELMARON(FormatGetFlags)(g_pFormat->m_Handle), clearColor, 1.0f, 0);
    g_pD3DDevice->BeginScene();
    // Sprites are batched between this Begin and EndDrawingSprites; the callers here draw text
    // only after the batch has ended.
    g_pSprite->Begin(D3DXSPRITE_ALPHABLEND);
}

void EndDrawingSprites() {
    g_pSprite->End();
}

void DrawScreenText(CDrawText& font, int32_t x, int32_t y, D3DCOLOR color, const char* text) {
    if (!font.m_pFont) return;
    VELMARON(Text2DBegin)(font.m_pFont->m_Handle, kTextFlags);
    font.m_pFont->Draw(x, y, color, "%s", text);
    VELMARON(Text2DEnd)(font.m_pFont->m_Handle);
}

void EndDrawingFrame() {
    g_pD3DDevice->EndScene();
    g_pD3DDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

// Overwrites any position the object had and steps its animation on every call, so showing the
// same object twice in one frame steps it twice.
void ShowAtCamera(CObject* object, int32_t dx, int32_t dy) {
    object->m_fX = static_cast<float>(g_GrobalObject.CameraX + dx);
    object->m_fY = static_cast<float>(g_GrobalObject.CameraY + dy);
    object->m_pAnimation->Update();
    object->Draw();
}

void ShowAtCamera(CCharacterNamePanel* panel, int32_t dx, int32_t dy) {
    panel->m_fX = static_cast<float>(g_GrobalObject.CameraX + dx);
    panel->m_fY = static_cast<float>(g_GrobalObject.CameraY + dy);
    panel->m_pAnimation->Update();
    panel->Draw();
}

// Allocates without checking what `text` already holds, so callers first release or test for an
// existing font, as StartStage and Restore do.
void MakeScreenFont(CDrawText& text, int32_t height) {
    text.m_pFont = new VelmaronDll::CText2D();
    VELMARON(Text2DConstructor)(&text.m_pFont->m_Handle);
    VELMARON(Text2DInitFont)(text.m_pFont->m_Handle, g_pD3DDevice, height, 0, kFontFace);
}

void ReleaseScreenFont(CDrawText& text) {
    if (!text.m_pFont) return;
    VELMARON(Text2DDestructor)(&text.m_pFont->m_Handle);
    delete text.m_pFont;
    text.m_pFont = nullptr;
}

// The caller owns the returned object and must delete it, as the select's destructor does with its
// arrows.
CObject* MakeScreenObject(int32_t kind, float x, float y, float scaleX, float scaleY, int32_t direction) {
    CObject* object = new CObject(kind);
    object->m_pAnimation->m_fScaleX = scaleX;
    object->m_pAnimation->m_fScaleY = scaleY;
    object->m_pAnimation->m_nDirection = direction;
    object->m_fX = x;
    object->m_fY = y;
    return object;
}

// ---- The game screen --------------------------------------------------------------------

CScreenStage::CScreenStage() : m_nPlayerType(0) {
    StartStage(kFirstStageType);
    // The first stage only stands behind the title; its type is not recorded.
    m_nPlayerType = 0;
}

CScreenStage::~CScreenStage() {
    Release();
}

void CScreenStage::Restore() {
    if (!m_StageManager.m_DrawText.m_pFont) MakeScreenFont(m_StageManager.m_DrawText, kStageFontHeight);
}

void CScreenStage::Release() {
    ReleaseScreenFont(m_StageManager.m_DrawText);
}

void CScreenStage::Quit() {
    PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
}

void CScreenStage::StartStage(int32_t type) {
    CStageManager& stage = m_StageManager;
    stage.m_nArea = 0;
    stage.m_nStep = 0;
    stage.m_nStepTimer = 0;

    // The old characters and items are removed before CreatePlayer, so the player is created into
    // an emptied stage.
    stage.m_CharacterManager.m_Characters.DeleteAll();
    stage.m_ItemManager.Clear();

    stage.CreatePlayer(type);

    // The font is released first because MakeScreenFont needs an empty holder.
    ReleaseScreenFont(stage.m_DrawText);
    MakeScreenFont(stage.m_DrawText, kStageFontHeight);

    stage.m_StatusPanel.m_bOpen = 0;
    stage.m_bPause = 0;
    stage.m_bGameOver = 0;
    stage.m_bBalloon = 0;

    if (VELMARON(MusicIsPlayingWav)(g_pMusic->m_Handle, stage.m_nMusicId))
        VELMARON(MusicStopWav)(g_pMusic->m_Handle, stage.m_nMusicId);

    stage.m_nPauseCursor = 0;
    stage.m_nPauseChoice = kPauseNone;

    stage.m_BackGround.SetPicture(kStagePicture);
}

void CScreenStage::Frame() {
    if (m_TitleManager.m_bActive) {
        m_TitleManager.Frame();
        return;
    }
    if (m_CharaselectManager.m_bActive) {
        RunSelect();
        return;
    }
    // The stage font is back after every device reset (Restore); should a reset ever have
    // gone by without it, it is made here before any stage text is drawn.
    Restore();
    if (m_StageManager.m_bPause) {
        RunPauseMenu();
        return;
    }
    if (m_StageManager.m_StatusPanel.m_bOpen) {
        RunStatusPanel();
    } else {
        RunStage();
    }
    // Checked after the stage or panel frame has been drawn, so the pause shows from the next
    // frame. The low bit of GetAsyncKeyState reports a press since the previous query. A press
    // during the pause is not read here, because the pause branch returns earlier.
    if (GetAsyncKeyState(VK_F1) & 1) {
        m_StageManager.m_nPauseCursor = 0;
        m_StageManager.m_nPauseChoice = kPauseNone;
        m_StageManager.m_bPause = 1;
    }
}

// State 0 spends one frame becoming 1, with nothing drawn. In state 2, Decide clears m_bActive,
// and this same call then stores the type and starts the stage, so the next Frame runs the stage.
void CScreenStage::RunSelect() {
    CCharaselectManager& select = m_CharaselectManager;
    switch (select.m_nState) {
        case 0:
            select.m_nState = 1;
            break;
        case 1:
            select.Update();
            break;
        case 2:
            select.Decide();
            break;
        default:
            break;
    }
    if (!select.m_bActive) {
        m_nPlayerType = select.m_nType;
        StartStage(m_nPlayerType);
    }
}

void CScreenStage::RunStatusPanel() {
    // Sets the shared camera to the panel's fixed place, where it stays until something else sets
    // it.
    g_GrobalObject.CameraX = kPanelCameraX;
    g_GrobalObject.CameraY = kPanelCameraY;
    BeginDrawingFrame(kBlack);
    CCharacter* player = m_StageManager.FindPlayer();
    if (player) {
        m_StageManager.m_StatusPanel.Frame(player);
    } else {
        // Without a player there is nothing to show: the panel closes.
        m_StageManager.m_StatusPanel.m_bOpen = 0;
    }
    EndDrawingSprites();
    m_StageManager.m_DrawText.DrawQueuedTexts();
    EndDrawingFrame();
}

void CScreenStage::RunStage() {
    m_StageManager.Frame();
    m_StageManager.UpdateStageFlow();
    // Start opens the status panel only for a player under player input. The panel then slides in
    // from an offset of 300.
    if (g_pInputManager->IsPushed(kActionStart)) {
        CCharacter* player = m_StageManager.FindPlayer();
        if (player && player->m_bPlayerInput) {
            VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundSelect, 0);
            m_StageManager.m_StatusPanel.m_bOpen = 1;
            m_StageManager.m_StatusPanel.m_nSlideX = kPanelSlideStart;
        }
    }
}

void CScreenStage::RunPauseMenu() {
    CStageManager& stage = m_StageManager;

    BeginDrawingFrame(kBlack);
    stage.m_pOverlay->m_pAnimation->m_fScaleX = kOverlayScaleX;
    stage.m_pOverlay->m_pAnimation->m_fScaleY = kOverlayScaleY;
    ShowAtCamera(stage.m_pOverlay, kOverlayX, kOverlayY);
    // Row r is drawn at y = 60r - 180 from the camera: row 0 at -180, row 3 (GAME END) at 0.
    ShowAtCamera(stage.m_pPauseCursor, kPauseCursorX,
                 kPauseCursorStep * stage.m_nPauseCursor + kPauseCursorTop);
    EndDrawingSprites();
    for (const ScreenLine& line : kPauseLines)
        DrawScreenText(stage.m_DrawText, line.nX, line.nY, kWhite, line.pszText);
    EndDrawingFrame();

    // Up and down stop at rows 0 and 3 instead of wrapping; pressing both in one frame cancels
    // out.
    if (CInputManager::IsStickUpOnce() && stage.m_nPauseCursor > 0) {
        --stage.m_nPauseCursor;
        VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundCursor, 0);
    }
    if (CInputManager::IsStickDownOnce() && stage.m_nPauseCursor < kPauseLastRow) {
        ++stage.m_nPauseCursor;
        VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundCursor, 0);
    }
    // The choice is the row plus one, so row 2 gives kPauseTitle (3). Without Start, the earlier
    // choice stays.
    if (g_pInputManager->IsPushed(kActionStart)) stage.m_nPauseChoice = stage.m_nPauseCursor + 1;

    switch (stage.m_nPauseChoice) {
        case kPauseContinue:
            // Only the pause flag is cleared here; the choice stays 1 until F1 resets it when the
            // next pause opens.
            stage.m_bPause = 0;
            break;
        case kPauseRestart:
            // StartStage clears both the pause flag and the choice, so the restart happens once.
            StartStage(m_nPlayerType);
            break;
        case kPauseTitle:
            ReturnToTitle();
            break;
        case kPauseEnd:
            // Neither the pause flag nor the choice is cleared here, so WM_CLOSE is posted again
            // on each frame until the window closes.
            PostMessageA(g_hWnd, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
}

// Starts a fresh stage for the last chosen type to stand behind the title, then re-arms the title
// and the select, so Frame runs the title first and the select after it.
void CScreenStage::ReturnToTitle() {
    StartStage(m_nPlayerType);

    m_TitleManager.m_nState = kTitleOpening;
    m_TitleManager.m_nCursor = 0;
    m_TitleManager.m_bActive = 1;
    m_TitleManager.m_fScroll = kStoryScrollStart;

    m_CharaselectManager.m_nState = 0;
    m_CharaselectManager.m_nCursor = 0;
    m_CharaselectManager.m_nType = 0;
    m_CharaselectManager.m_bActive = 1;
}
