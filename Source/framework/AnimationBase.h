// The animated sprite every picture of the game is drawn with, the small sprite holders
// built on it, and the texture table the sprites cut their cells from.
#pragma once

#include <cstdint>

#include "compat/d3d9.h"
#include "platform/VelmaronDll.h"

// The source rectangle of cell (col, row) in cells of w x h pixels. The first pixel row and
// column of every cell are left out.
RECT CellRect(int32_t w, int32_t h, int32_t col, int32_t row);

class CAnimationBase {
public:
    CAnimationBase();
    // Sprites are owned and deleted through CAnimationBase pointers (CObject, the fighters),
    // so the destructor is virtual.
    virtual ~CAnimationBase();

    CAnimationBase(const CAnimationBase&) = delete;
    CAnimationBase& operator=(const CAnimationBase&) = delete;

    // The frame table: loads countdown, next frame and cell (and, where the table says so,
    // sheet, pose and alpha) of frame `id`. The base class lists no frame.
    virtual void SetFrame(int32_t id);

    // One animation step; true when it loaded a frame.
    bool Update();
    // Requests frame `id`; the next step loads it.
    void GotoFrame(int32_t id);
    // Draws the current cell with its centre line at world x and its top edge at world y.
    void Draw(float x, float y);

    // m_rcSource = the cell (col, row) in this sprite's cell size.
    void SetCell(int32_t col, int32_t row);

    VelmaronDll::CTexture* m_pTexture;
    VelmaronDll::CTexture* m_pTexture2;
    int32_t m_nSheet;
    int32_t m_nCellWidth;
    int32_t m_nCellHeight;
    int32_t m_nBaseWait;
    int32_t m_nWait;
    int32_t m_nFrame;
    int32_t m_nNextFrame;
    BYTE m_bChanged;
    RECT m_rcSource;
    float m_fScaleX;
    float m_fScaleY;
    int32_t m_nDirection;
    DWORD m_dwAlpha;
    DWORD m_dwColor;
    int32_t m_nPose;
    D3DXMATRIX m_mTransform;
    int32_t m_nAngle;
};

// A sprite with a kind and a position: HUD pieces, icons, shadows, cursors, arrows, digits.
class CObject {
public:
    // A CAnimationObject on the tools sheet, 50 x 50 cells, with frame `kind` requested.
    explicit CObject(int32_t kind);
    ~CObject();

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // Draws the sprite at (m_fX, m_fY); the owner steps it first.
    void Draw();

    int32_t m_nKind;
    CAnimationBase* m_pAnimation;
    float m_fX;
    float m_fY;
};

// A fighter's name label: a CAnimationCharacterNamePanel on the label sheet, 250 x 60 cells.
class CCharacterNamePanel {
public:
    explicit CCharacterNamePanel(int32_t fighterType);
    ~CCharacterNamePanel();

    CCharacterNamePanel(const CCharacterNamePanel&) = delete;
    CCharacterNamePanel& operator=(const CCharacterNamePanel&) = delete;

    void Draw();

    int32_t m_nKind;
    CAnimationBase* m_pAnimation;
    float m_fX;
    float m_fY;
};

// One slot of the texture table: a sheet and, for two-sheet fighters, a second sheet.
class CDoubleTexture {
public:
    // Both handles start empty; the table's builder makes the engine textures (m_Texture1
    // first) and reads them.
    CDoubleTexture();
    // Destroys m_Texture2, then m_Texture1.
    ~CDoubleTexture();

    CDoubleTexture(const CDoubleTexture&) = delete;
    CDoubleTexture& operator=(const CDoubleTexture&) = delete;

    VelmaronDll::CTexture m_Texture1;
    VelmaronDll::CTexture m_Texture2;
};

constexpr int kTextureSlotCount = 20;

// Slots: 0-7 backgrounds, 8 tools, 9 name labels, 10 sparks, 11-19 fighters.
class CTextureManager {
public:
    CDoubleTexture* m_pTextures[kTextureSlotCount] = {};
};

extern CTextureManager* g_pTextureManager;
