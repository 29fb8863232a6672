// The battle HUD: the player's and the target's gauges, levels and combo counts. Every piece
// is a sprite object built once and placed relative to the camera point each frame.
#pragma once

#include <cstdint>

class CObject;
class CCharacter;

// Up to four stacked rows of 256 points with the last-damage and combo-damage segments.
class CVitalityGauge {
public:
    explicit CVitalityGauge(float scaleY);  // every object gets this vertical scale
    ~CVitalityGauge();
    CVitalityGauge(const CVitalityGauge&) = delete;
    CVitalityGauge& operator=(const CVitalityGauge&) = delete;

    void Draw(const CCharacter& fighter, int32_t gx, int32_t gy);

    CObject* m_pBack;
    CObject* m_pRow1;
    CObject* m_pRow2;
    CObject* m_pRow3;
    CObject* m_pRow4;
    CObject* m_pLastDamage;
    CObject* m_pComboDamage;
    CObject* m_pFull;
};

class CStunGauge {
public:
    explicit CStunGauge(float scaleY);  // the back and the bar get this vertical scale
    ~CStunGauge();
    CStunGauge(const CStunGauge&) = delete;
    CStunGauge& operator=(const CStunGauge&) = delete;

    // The back and bar at (x, barY), the stunned mark at (x, markY) while stunned.
    void Draw(const CCharacter& fighter, int32_t x, int32_t barY, int32_t markY);

    CObject* m_pBack;
    CObject* m_pBar;
    CObject* m_pStunned;
};

class CComboCountPanel {
public:
    CComboCountPanel();
    ~CComboCountPanel();
    CComboCountPanel(const CComboCountPanel&) = delete;
    CComboCountPanel& operator=(const CComboCountPanel&) = delete;

    // A hit count at (x, y); nothing below 2.
    void Draw(int32_t count, int32_t x, int32_t y);

    CObject* m_pOnes;
    CObject* m_pTens;
    CObject* m_pHundreds;
    CObject* m_pLabel;
};

class CSpacornGauge {
public:
    CSpacornGauge();
    ~CSpacornGauge();
    CSpacornGauge(const CSpacornGauge&) = delete;
    CSpacornGauge& operator=(const CSpacornGauge&) = delete;

    void Draw(const CCharacter& fighter, int32_t cx, int32_t cy);

    CObject* m_pBack;
    CObject* m_pBar;
    CObject* m_pStock;
    CObject* m_pFull1;
    CObject* m_pFull2;
    CObject* m_pFull3;
};

// Indexes of a level display's three objects.
enum LevelDisplayPart { kLevelOnes = 0, kLevelTens = 1, kLevelLabel = 2 };

class CBattleInfoPanel {
public:
    CBattleInfoPanel();
    ~CBattleInfoPanel();
    CBattleInfoPanel(const CBattleInfoPanel&) = delete;
    CBattleInfoPanel& operator=(const CBattleInfoPanel&) = delete;

    // The player's part, then the target's part when there is a target (may be null).
    void Draw(CCharacter* player, CCharacter* target, int32_t cx, int32_t cy);

    CVitalityGauge m_PlayerVitality;
    CVitalityGauge m_TargetVitality;
    CStunGauge m_PlayerStun;
    CStunGauge m_TargetStun;
    CComboCountPanel m_PlayerCombo;
    CComboCountPanel m_TargetCombo;
    CObject* m_pPlayerLevel[3];  // ones digit, tens digit, label
    CObject* m_pTargetLevel[3];
    CSpacornGauge m_Spacorn;
};
