/*
 * Draws the battle HUD each frame. The stage manager finds the player and the fighter it last hit,
 * and the panel hands each one to its own vitality, stun, gauge, level and combo pieces. Every
 * piece keeps sprite objects built once in its constructor. On each draw it sets their frame or
 * horizontal scale from the fighter's status and places them at offsets from the camera point;
 * Show steps and draws an object in one call. Bar widths come from scaling a 50-pixel cell by 0.02
 * per point.
 */
#include "stage/BattleInfoPanel.h"

#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "stage/StageManager.h"

namespace {

// Digit sprites use frames 30 to 39; SetDigit adds the digit to this base, so it expects 0 to 9.
constexpr int32_t kDigitZeroFrame = 30;
// Points per vitality row; life above this spills into the next row.
constexpr int32_t kRowPoints = 256;
constexpr DWORD kLevelDigitColour = 0x0077ffffu;

CObject* MakeObject(int32_t kind, float scaleX = 1.0f, float scaleY = 1.0f) {
    CObject* object = new CObject(kind);
    object->m_pAnimation->m_fScaleX = scaleX;
    object->m_pAnimation->m_fScaleY = scaleY;
    return object;
}

// Places the object, steps its animation once and draws it.
void Show(CObject* object, float x, float y) {
    object->m_fX = x;
    object->m_fY = y;
    object->m_pAnimation->Update();
    object->Draw();
}

void Show(CObject* object, int32_t x, int32_t y) {
    Show(object, static_cast<float>(x), static_cast<float>(y));
}

void SetDigit(CObject* object, int32_t digit) {
    object->m_pAnimation->GotoFrame(kDigitZeroFrame + digit);
}

// A bar of `value` points: one pixel per point on the 50-pixel cell.
void SetBar(CObject* object, int32_t value) {
    // For example, 256 points give a scale of 5.12, so the 50-pixel cell is drawn 256 pixels wide.
    object->m_pAnimation->m_fScaleX = static_cast<float>(0.02 * value);
}

int32_t Min(int32_t a, int32_t b) {
    return a < b ? a : b;
}

// The fighter's name label at scale s, placed and shown.
void ShowNamePanel(const CCharacter& fighter, float scale, int32_t x, int32_t y) {
    CCharacterNamePanel* panel = fighter.m_pNamePanel;
    if (panel == nullptr) {
        return;
    }
    panel->m_pAnimation->m_fScaleX = scale;
    panel->m_pAnimation->m_fScaleY = scale;
    panel->m_fX = static_cast<float>(x);
    panel->m_fY = static_cast<float>(y);
    panel->m_pAnimation->Update();
    panel->Draw();
}

void MakeLevelDisplay(CObject* (&level)[3]) {
    // The ones digit is built on frame 0 and gets its real frame from SetDigit before every draw;
    // only the two digits are tinted, not the label.
    level[kLevelOnes] = MakeObject(0, 0.5f, 0.5f);
    level[kLevelTens] = MakeObject(kDigitZeroFrame + 1, 0.5f, 0.5f);
    level[kLevelLabel] = MakeObject(28, 0.5f, 0.5f);
    level[kLevelOnes]->m_pAnimation->m_dwColor = kLevelDigitColour;
    level[kLevelTens]->m_pAnimation->m_dwColor = kLevelDigitColour;
}

void DeleteLevelDisplay(CObject* (&level)[3]) {
    for (CObject*& object : level) {
        delete object;
        object = nullptr;
    }
}

// The ones digit at (lx, ly), the label left of it and, from level 10, the tens digit, which
// still shows the 1 it was built with.
void DrawLevel(CObject* (&level)[3], int32_t value, int32_t lx, int32_t ly) {
    // Only value % 10 is set, so level 27 shows 7 in the ones place.
    SetDigit(level[kLevelOnes], value % 10);
    Show(level[kLevelOnes], lx, ly);
    Show(level[kLevelLabel], lx - 30, ly);
    if (value > 9) {
        Show(level[kLevelTens], lx - 12, ly - 1);
    }
}

}  // namespace

// ---- CVitalityGauge -----------------------------------------------------------------------

CVitalityGauge::CVitalityGauge(float scaleY)
    : m_pBack(MakeObject(12, 1.0f, scaleY)),
      m_pRow1(MakeObject(13, 1.0f, scaleY)),
      m_pRow2(MakeObject(14, 1.0f, scaleY)),
      m_pRow3(MakeObject(15, 1.0f, scaleY)),
      m_pRow4(MakeObject(16, 1.0f, scaleY)),
      m_pLastDamage(MakeObject(17, 1.0f, scaleY)),
      m_pComboDamage(MakeObject(18, 1.0f, scaleY)),
      m_pFull(MakeObject(131, 1.0f, scaleY)) {}

CVitalityGauge::~CVitalityGauge() {
    delete m_pBack;
    delete m_pRow1;
    delete m_pRow2;
    delete m_pRow3;
    delete m_pRow4;
    delete m_pLastDamage;
    delete m_pComboDamage;
    delete m_pFull;
}

void CVitalityGauge::Draw(const CCharacter& fighter, int32_t gx, int32_t gy) {
    const int32_t h = fighter.m_Status.nHp;
    const int32_t m = fighter.m_Status.nMaxHp;

    // The back spans the max HP up to one row: a max of 600 gives 256 points.
    const float back = static_cast<float>(Min(m, kRowPoints));
    m_pBack->m_pAnimation->m_fScaleX = static_cast<float>(0.02 * back);
    Show(m_pBack, gx, gy);

    // Row 1 holds the HP up to 256; rows 2 to 4 are drawn over it at the same point, one for each
    // further 256.
    const int32_t row = Min(h, kRowPoints);
    SetBar(m_pRow1, row);
    Show(m_pRow1, gx, gy);

    // The damage segments show only while the HP fits in the first row.
    if (h < kRowPoints) {
        // A segment starts where the first row ends: its 49 drawn pixels of a 50-pixel cell
        // make 0.98 pixels per point.
        const float segmentX = static_cast<float>(gx + 0.98 * row);
        int32_t w = fighter.m_nComboDamage;
        // Each segment is clipped so it ends at the row's end: HP 200 with 80 combo damage draws
        // 56 points.
        if (h + w > kRowPoints) {
            w = kRowPoints - h;
        }
        SetBar(m_pComboDamage, w);
        Show(m_pComboDamage, segmentX, static_cast<float>(gy));

        // The last-damage segment is drawn after the combo-damage one, and so over it, from the
        // same start.
        w = fighter.m_nLastDamage;
        if (h + w > kRowPoints) {
            w = kRowPoints - h;
        }
        SetBar(m_pLastDamage, w);
        Show(m_pLastDamage, segmentX, static_cast<float>(gy));
    }

    // HP 600 draws row 1 at 256, row 2 at 256 (344 capped) and row 3 at 88.
    if (h > kRowPoints) {
        SetBar(m_pRow2, Min(h - kRowPoints, kRowPoints));
        Show(m_pRow2, gx, gy);
        if (h > 2 * kRowPoints) {
            SetBar(m_pRow3, Min(h - 2 * kRowPoints, kRowPoints));
            Show(m_pRow3, gx, gy);
            if (h > 3 * kRowPoints) {
                SetBar(m_pRow4, Min(h - 3 * kRowPoints, kRowPoints));
                Show(m_pRow4, gx, gy);
            }
        }
    }

    // The full mark takes the back's width and shows only while HP equals the max.
    if (h == m) {
        m_pFull->m_pAnimation->m_fScaleX = static_cast<float>(0.02 * back);
        Show(m_pFull, gx, gy);
    }
}

// ---- CStunGauge ---------------------------------------------------------------------------

CStunGauge::CStunGauge(float scaleY)
    : m_pBack(MakeObject(12, 1.0f, scaleY)),
      m_pBar(MakeObject(18, 1.0f, scaleY)),
      m_pStunned(MakeObject(21)) {}

CStunGauge::~CStunGauge() {
    delete m_pBack;
    delete m_pBar;
    delete m_pStunned;
}

void CStunGauge::Draw(const CCharacter& fighter, int32_t x, int32_t barY, int32_t markY) {
    // The back's width follows the stun maximum and the bar's width follows the current stun,
    // truncated to whole points.
    SetBar(m_pBack, fighter.m_Status.nStunMax);
    Show(m_pBack, x, barY);
    SetBar(m_pBar, static_cast<int32_t>(fighter.m_Status.fStun));
    Show(m_pBar, x, barY);
    if (fighter.m_Status.bStunned) {
        Show(m_pStunned, x, markY);
    }
}

// ---- CComboCountPanel ---------------------------------------------------------------------

CComboCountPanel::CComboCountPanel()
    : m_pOnes(MakeObject(0)), m_pTens(MakeObject(0)), m_pHundreds(MakeObject(0)), m_pLabel(MakeObject(20)) {}

CComboCountPanel::~CComboCountPanel() {
    delete m_pOnes;
    delete m_pTens;
    delete m_pHundreds;
    delete m_pLabel;
}

void CComboCountPanel::Draw(int32_t count, int32_t x, int32_t y) {
    // No count shows for zero or one hit.
    if (count < 2) {
        return;
    }
    SetDigit(m_pOnes, count % 10);
    Show(m_pOnes, x, y);
    Show(m_pLabel, x + 40, y + 2);
    // Digits grow leftward from x in 25-pixel steps; a count of 1234 shows 234, since there are
    // only three digit objects.
    if (count >= 10) {
        SetDigit(m_pTens, (count / 10) % 10);
        Show(m_pTens, x - 25, y);
    }
    if (count >= 100) {
        SetDigit(m_pHundreds, (count / 100) % 10);
        Show(m_pHundreds, x - 50, y);
    }
}

// ---- CSpacornGauge ------------------------------------------------------------------------

CSpacornGauge::CSpacornGauge()
    : m_pBack(MakeObject(50, 1.0f, 0.2f)),
      m_pBar(MakeObject(51, 1.0f, 0.2f)),
      m_pStock(MakeObject(0, 0.75f, 0.75f)),
      m_pFull1(MakeObject(162, 0.75f, 0.75f)),
      m_pFull2(MakeObject(150, 0.75f, 0.75f)),
      m_pFull3(MakeObject(173, 0.75f, 0.75f)) {}

CSpacornGauge::~CSpacornGauge() {
    delete m_pBack;
    delete m_pBar;
    delete m_pStock;
    delete m_pFull1;
    delete m_pFull2;
    delete m_pFull3;
}

void CSpacornGauge::Draw(const CCharacter& fighter, int32_t cx, int32_t cy) {
    const CharacterStatus& status = fighter.m_Status;
    // The gauge starts 200 pixels left of the camera point, and its rows sit 180 to 200 pixels
    // below it.
    const int32_t sx = cx - 200;
    const int32_t unit = status.nGaugeUnit;
    const bool full = status.nGauge == status.nGaugeMax;

    // A unit of 0 would divide by zero; such a gauge shows an empty bar and no stock.
    int32_t v = unit > 0 ? status.nGauge % unit : 0;
    // A full gauge draws the bar at 100 points whatever the unit.
    if (full) {
        v = 100;
    }
    // Bar and back take two pixels per point (scale 0.04 per point). A unit of 100 makes a
    // 200-pixel back, and a gauge of 250 draws a 50-point, 100-pixel bar.
    m_pBar->m_pAnimation->m_fScaleX = static_cast<float>(0.02 * v * 2.0);
    Show(m_pBar, sx, cy + 200);
    m_pBack->m_pAnimation->m_fScaleX = static_cast<float>(0.02 * unit * 2.0);
    Show(m_pBack, sx, cy + 200);

    // Stock counts the whole units filled: 250 with a unit of 100 gives 2, drawn at the back's
    // right end.
    const int32_t stock = unit > 0 ? status.nGauge / unit : 0;
    if (stock > 0) {
        // The sheet has digits 0 to 9 only: ten stocks and more show 9.
        SetDigit(m_pStock, stock > 9 ? 9 : stock);
        Show(m_pStock, sx + 2 * unit, cy + 180);
    }

    if (full) {
        Show(m_pFull1, sx + 51, cy + 180);
        Show(m_pFull2, sx + 84, cy + 180);
        Show(m_pFull3, sx + 113, cy + 180);
    }
}

// ---- CBattleInfoPanel ---------------------------------------------------------------------

CBattleInfoPanel::CBattleInfoPanel()
    : m_PlayerVitality(0.4f),
      m_TargetVitality(0.1f),
      m_PlayerStun(0.1f),
      m_TargetStun(0.05f),
      m_PlayerCombo(),
      m_TargetCombo(),
      m_pPlayerLevel{},
      m_pTargetLevel{},
      m_Spacorn() {
    // Each level display fills its three slots; the destructor frees them through
    // DeleteLevelDisplay.
    MakeLevelDisplay(m_pPlayerLevel);
    MakeLevelDisplay(m_pTargetLevel);
}

CBattleInfoPanel::~CBattleInfoPanel() {
    DeleteLevelDisplay(m_pPlayerLevel);
    DeleteLevelDisplay(m_pTargetLevel);
}

// Every position is relative to (cx, cy); the target's pieces sit in rows below the player's.
void CBattleInfoPanel::Draw(CCharacter* player, CCharacter* target, int32_t cx, int32_t cy) {
    if (player != nullptr) {
        ShowNamePanel(*player, 0.5f, cx - 100, cy - 250);
        m_PlayerVitality.Draw(*player, cx - 200, cy - 220);
        m_PlayerStun.Draw(*player, cx - 200, cy - 195, cy - 215);
        m_Spacorn.Draw(*player, cx, cy);
        DrawLevel(m_pPlayerLevel, player->m_nLevel, cx + 30, cy - 205);
        m_PlayerCombo.Draw(player->m_nComboHits, cx - 40, cy - 255);
    }
    if (target != nullptr) {
        ShowNamePanel(*target, 0.4f, cx - 100, cy - 180);
        m_TargetVitality.Draw(*target, cx - 200, cy - 155);
        m_TargetStun.Draw(*target, cx - 200, cy - 145, cy - 165);
        DrawLevel(m_pTargetLevel, target->m_nLevel, cx + 30, cy - 155);
        m_TargetCombo.Draw(target->m_nComboHits, cx - 40, cy - 200);
    }
}

// ---- The HUD pass of the stage frame ------------------------------------------------------

void CStageManager::DrawBattleInfo() {
    const int32_t cx = g_GrobalObject.CameraX;
    const int32_t cy = g_GrobalObject.CameraY;
    CCharacter* player = FindPlayer();
    // The target is the fighter the player last hit or was guarded by, looked up by id; it is null
    // when there is no player.
    CCharacter* target = player != nullptr ? FindCharacter(player->m_nLastHitId) : nullptr;
    m_CharacterManager.m_BattleInfoPanel.Draw(player, target, cx, cy);

    // The go arrow shows while the stage exit is open, to the right of and above the camera point.
    if (g_GrobalObject.StageExitOpen) {
        Show(m_pGoArrow, g_GrobalObject.CameraX + 280, g_GrobalObject.CameraY - 100);
    }
}
