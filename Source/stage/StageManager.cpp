/*
 * Owns the stage's fighters and interface sprites and runs one stage frame. Frame clears the
 * target, opens the scene and an alpha-blended sprite batch, and checks pick-ups. It then runs
 * either the freeze step or the simulation steps. Next it draws the item pop-up, items, shadows
 * and fighters, removes the defeated, and draws effects, battle info and any game-over band or
 * balloon. It closes with the queued texts and Present. CCharacterList owns its fighters and
 * deletes them along with itself.
 */
#include "stage/StageManager.h"

#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"
#include "framework/GrobalObject.h"
#include "platform/Application.h"

namespace {

constexpr D3DCOLOR kClearColor = 0xff000000u;

// The interface sprites the stage keeps for its whole life.
constexpr int32_t kGoArrowKind = 100;
constexpr int32_t kBoxKind = 12;
constexpr int32_t kPauseCursorKind = 120;

// Where the frame's own overlays sit relative to the camera point.
constexpr int32_t kGameOverBandX = -250;
constexpr int32_t kGameOverBandY = -100;
constexpr float kGameOverBandScaleX = 16.0f;
constexpr float kGameOverBandScaleY = 1.0f;
constexpr int32_t kBalloonFaceX = 120;
constexpr int32_t kBalloonFaceY = 20;
constexpr float kBalloonFaceScale = 0.5f;

// The caller owns the returned object.
CObject* MakeObject(int32_t kind, float scaleX, float scaleY) {
    CObject* object = new CObject(kind);
    object->m_pAnimation->m_fScaleX = scaleX;
    object->m_pAnimation->m_fScaleY = scaleY;
    return object;
}

void StepAndDraw(CObject* object) {
    object->m_pAnimation->Update();
    object->Draw();
}

// Places a sprite object at the camera point + (a, b).
template <typename Object>
void PlaceAtCamera(Object* object, int32_t a, int32_t b) {
    // Example: camera (100, 300) with offset (-250, -100) gives (-150, 200).
    object->m_fX = static_cast<float>(g_GrobalObject.CameraX + a);
    object->m_fY = static_cast<float>(g_GrobalObject.CameraY + b);
}

}  // namespace

CCharacterList::~CCharacterList() {
    DeleteAll();
}

// Clearing after the deletes leaves no pointer to a deleted fighter in the list. A fighter that
// must survive has to be removed first, as EnterArea does with the player.
void CCharacterList::DeleteAll() {
    for (CCharacter* fighter : *this) {
        delete fighter;
    }
    clear();
}

CCharacterManager::CCharacterManager() : m_nNextId(0) {}

// The members go in reverse order: the battle HUD, then the list with its fighters.
CCharacterManager::~CCharacterManager() = default;

CStageManager::CStageManager()
    : m_nMusicId(kNoMusic),
      m_nArea(0),
      m_nStep(0),
      m_nStepTimer(0),
      m_pGoArrow(nullptr),
      m_pOverlay(nullptr),
      m_pPauseCursor(nullptr),
      m_nPauseCursor(0),
      m_nPauseChoice(0),
      m_bPause(0),
      m_bGameOver(0),
      m_pBalloon(nullptr),
      m_pBalloonFace(nullptr),
      m_nBalloonX(0),
      m_nBalloonY(0),
      m_bBalloon(0) {
    // The balloon face is not made here; it stays null until assigned, and DrawBalloon skips it
    // while it is null.
    m_pGoArrow = MakeObject(kGoArrowKind, 2.0f, 2.0f);
    m_pOverlay = MakeObject(kBoxKind, 1.0f, 1.0f);
    m_pPauseCursor = MakeObject(kPauseCursorKind, 0.5f, 0.5f);
    m_pBalloon = MakeObject(kBoxKind, 8.0f, 4.0f);
    m_bBalloon = 0;
    m_nArea = 0;
    m_nStep = 0;
    m_nStepTimer = 0;
}

CStageManager::~CStageManager() {
    delete m_pGoArrow;
    delete m_pOverlay;
    delete m_pPauseCursor;
    delete m_pBalloon;
}

CCharacter* CStageManager::FindPlayer() {
    return FindCharacter(0);
}

// Returns the first fighter with the id in list order, or null.
CCharacter* CStageManager::FindCharacter(int32_t id) {
    for (CCharacter* fighter : m_CharacterManager.m_Characters) {
        if (fighter->m_nId == id) return fighter;
    }
    return nullptr;
}

void CStageManager::Frame() {
    g_pD3DDevice->Clear(0, nullptr, VELMARON(FormatGetFlags)(g_pFormat->m_Handle), kClearColor, 1.0f, 0);
    g_pD3DDevice->BeginScene();
    g_pSprite->Begin(D3DXSPRITE_ALPHABLEND);

    m_ItemManager.CheckPickup(FindPlayer());

    // During a freeze, the input history, push waves, separation, attacks, background, motion,
    // behaviours, animation steps and hit timers all stand still. Items, shadows and fighters are
    // still drawn.
    if (IsFreezeActive()) {
        UpdateFreeze();
    } else {
        RecordStickHistory();
        ApplyPushWaves();
        SeparateCharacters();
        ResolveAttacks();
        m_BackGround.m_pAnimation->Update();
        m_BackGround.m_pAnimation->Draw(m_BackGround.m_fX, m_BackGround.m_fY);
        UpdateMotion();
        UpdateBehaviours();
        StepAnimations();
        TickHitTimers();
    }

    if (m_ItemManager.m_bPopupShown) m_ItemManager.DrawPopup();

    m_ItemManager.SeparateItems();
    m_ItemManager.UpdateAndDraw();
    DrawShadows();
    DrawCharacters();
    // Defeated fighters are removed only after this frame has drawn them.
    RemoveDefeated(&m_ItemManager);
    DrawAttackEffects();

    DrawBattleInfo();
    if (m_bGameOver) DrawGameOverBand();
    if (m_bBalloon) DrawBalloon();

    // The sprite batch closes before the queued texts, such as the game-over line, are drawn.
    g_pSprite->End();
    m_DrawText.DrawQueuedTexts();
    g_pD3DDevice->EndScene();
    g_pD3DDevice->Present(nullptr, nullptr, nullptr, nullptr);
}

void CStageManager::DrawGameOverBand() {
    // The overlay's scale is set on every call, stretching the box sprite into a 16-to-1 band.
    m_pOverlay->m_pAnimation->m_fScaleX = kGameOverBandScaleX;
    m_pOverlay->m_pAnimation->m_fScaleY = kGameOverBandScaleY;
    PlaceAtCamera(m_pOverlay, kGameOverBandX, kGameOverBandY);
    StepAndDraw(m_pOverlay);
}

void CStageManager::DrawBalloon() {
    PlaceAtCamera(m_pBalloon, m_nBalloonX, m_nBalloonY);
    StepAndDraw(m_pBalloon);
    // The ending points the face at a fighter's label before it shows the balloon.
    if (m_pBalloonFace == nullptr) return;
    PlaceAtCamera(m_pBalloonFace, m_nBalloonX + kBalloonFaceX, m_nBalloonY + kBalloonFaceY);
    m_pBalloonFace->m_pAnimation->m_fScaleX = kBalloonFaceScale;
    m_pBalloonFace->m_pAnimation->m_fScaleY = kBalloonFaceScale;
    m_pBalloonFace->m_pAnimation->Update();
    m_pBalloonFace->Draw();
}
