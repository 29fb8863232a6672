// The parameter panel the player opens during a stage with the start action.
#pragma once

#include <cstdint>

#include "compat/win32.h"
#include "stage/BackGround.h"

class CObject;
class CCharacter;

constexpr int kStatusPanelIconCount = 16;

// The panel's cursor row, 0 to 12 but never 6; kept between openings and across stages.
extern int32_t g_nStatusPanelCursor;

class CStatusPanel {
public:
    CStatusPanel();
    ~CStatusPanel();
    CStatusPanel(const CStatusPanel&) = delete;
    CStatusPanel& operator=(const CStatusPanel&) = delete;

    // One frame of the open panel for the player, inside a drawing frame the caller opened.
    void Frame(CCharacter* player);

    BYTE m_bOpen;
    CBackGround m_BackGround;
    CObject* m_pBoard;
    CObject* m_pHeader;
    CObject* m_pLabelBar;
    CObject* m_pListBox;
    CObject* m_pArrowLeft;
    CObject* m_pArrowRight;
    CObject* m_pCursorBar;
    CObject* m_pInfoBox;
    CObject* m_pIcons[kStatusPanelIconCount];
    int32_t m_nSlideX;
    CObject* m_pTextBox;

    // The number texts of the frame, owned here so that they outlive the text flush.
    char m_szAttack[32];
    char m_szDefence[32];
    char m_szAirJumps[16];
    char m_szExp[16];
};
