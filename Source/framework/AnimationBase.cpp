#include "framework/AnimationBase.h"

#include "framework/GenericFrameTables.h"
#include "framework/GrobalObject.h"
#include "platform/Application.h"

CTextureManager* g_pTextureManager = nullptr;

namespace {

// pi / 180 in single precision.
constexpr float kDegreesToRadians = 0.0174532924f;

IDirect3DTexture9* Direct3DTexture(const VelmaronDll::CTexture* texture) {
    if (texture == nullptr) {
        return nullptr;
    }
    return VELMARON(TextureLPDIRECT3DTEXTURE9)(texture->m_Handle);
}

// Sheet 1 of texture slot `slot`, or none while the table is not there.
VelmaronDll::CTexture* FirstSheet(int slot) {
    if (g_pTextureManager == nullptr || g_pTextureManager->m_pTextures[slot] == nullptr) {
        return nullptr;
    }
    return &g_pTextureManager->m_pTextures[slot]->m_Texture1;
}

// Puts a new sprite on sheet 1 of `slot` with cells of w x h, requests frame `kind`.
void SetUpHolderSprite(CAnimationBase& sprite, int slot, int32_t w, int32_t h, int32_t kind) {
    sprite.m_pTexture = FirstSheet(slot);
    sprite.m_nCellWidth = w;
    sprite.m_nCellHeight = h;
    sprite.m_fScaleX = 1.0f;
    sprite.m_fScaleY = 1.0f;
    sprite.GotoFrame(kind);
    sprite.m_nDirection = 1;
}

}  // namespace

RECT CellRect(int32_t w, int32_t h, int32_t col, int32_t row) {
    RECT rc;
    rc.left = w * col + 1;
    rc.top = h * row + 1;
    rc.right = w * col + w;
    rc.bottom = h * row + h;
    return rc;
}

// ---- CAnimationBase ----------------------------------------------------------------

CAnimationBase::CAnimationBase()
    : m_pTexture(nullptr),
      m_pTexture2(nullptr),
      m_nSheet(1),
      m_nCellWidth(0),
      m_nCellHeight(0),
      m_nBaseWait(2),
      m_nWait(0),
      m_nFrame(0),
      m_nNextFrame(0),
      m_bChanged(0),
      m_rcSource{0, 0, 0, 0},
      m_fScaleX(1.0f),
      m_fScaleY(1.0f),
      m_nDirection(1),
      m_dwAlpha(0xff000000u),
      m_dwColor(0x00ffffffu),
      m_nPose(0),
      m_mTransform{},
      m_nAngle(0) {}

CAnimationBase::~CAnimationBase() = default;

void CAnimationBase::SetFrame(int32_t) {}

bool CAnimationBase::Update() {
    const int32_t old = m_nWait;
    m_nWait = old - 1;
    if (old <= 0) {
        m_nFrame = m_nNextFrame;
        SetFrame(m_nNextFrame);
        return true;
    }
    return false;
}

void CAnimationBase::GotoFrame(int32_t id) {
    m_nWait = 0;
    m_nNextFrame = id;
    m_nFrame = id;
    m_bChanged = 1;
}

void CAnimationBase::SetCell(int32_t col, int32_t row) {
    m_rcSource = CellRect(m_nCellWidth, m_nCellHeight, col, row);
}

void CAnimationBase::Draw(float x, float y) {
    if (m_nFrame == -1) {
        return;
    }
    // The camera point lands on screen (240, 256); x is the cell's centre line, so the cell
    // starts half a cell to the left, or, mirrored, half a cell to the right.
    D3DXVECTOR2 translation;
    translation.x = x - static_cast<float>((m_nCellWidth * m_nDirection) / 2) -
                    static_cast<float>(g_GrobalObject.CameraX - 240);
    translation.y = y - static_cast<float>(g_GrobalObject.CameraY - 256);

    const D3DXVECTOR2 scaling{static_cast<float>(m_nDirection) * m_fScaleX, m_fScaleY};
    const float rotation = static_cast<float>(m_nAngle % 360) * kDegreesToRadians;

    // Scale about the cell's top-left corner, not its centre: the translation above already
    // places the mirrored cell, and scaling about the centre would push a left-facing sprite
    // a whole cell to the right and make scaled bars grow both ways from their anchor.
    // Rotation turns about the centre of the cell as drawn, that is after the scaling (and
    // the mirroring): where the unrotated draw puts the cell's centre, whichever way the
    // sprite faces. Without a rotation the centre cancels out of the matrix exactly.
    const D3DXVECTOR2 centre{scaling.x * static_cast<float>(m_nCellWidth / 2),
                             scaling.y * static_cast<float>(m_nCellHeight / 2)};
    const auto transformation2D = VELMARON(D3DXMatrixTransformation2D);
    transformation2D(&m_mTransform, nullptr, 0.0f, &scaling, &centre, rotation, &translation);

    g_pSprite->SetTransform(&m_mTransform);
    const VelmaronDll::CTexture* sheet = (m_nSheet == 2) ? m_pTexture2 : m_pTexture;
    g_pSprite->Draw(Direct3DTexture(sheet), &m_rcSource, nullptr, nullptr, m_dwAlpha + m_dwColor);
}

// ---- CObject, CCharacterNamePanel ----------------------------------------------------

CObject::CObject(int32_t kind) : m_nKind(kind), m_pAnimation(nullptr), m_fX(0.0f), m_fY(0.0f) {
    CAnimationObject* sprite = new CAnimationObject();
    m_pAnimation = sprite;
    SetUpHolderSprite(*sprite, 8, 50, 50, kind);
}

CObject::~CObject() {
    delete m_pAnimation;
}

void CObject::Draw() {
    m_pAnimation->Draw(m_fX, m_fY);
}

CCharacterNamePanel::CCharacterNamePanel(int32_t fighterType)
    : m_nKind(fighterType), m_pAnimation(nullptr), m_fX(0.0f), m_fY(0.0f) {
    CAnimationCharacterNamePanel* sprite = new CAnimationCharacterNamePanel();
    m_pAnimation = sprite;
    SetUpHolderSprite(*sprite, 9, 250, 60, fighterType);
}

CCharacterNamePanel::~CCharacterNamePanel() {
    delete m_pAnimation;
}

void CCharacterNamePanel::Draw() {
    m_pAnimation->Draw(m_fX, m_fY);
}

// ---- Texture table ---------------------------------------------------------------------

CDoubleTexture::CDoubleTexture() {}

CDoubleTexture::~CDoubleTexture() {
    VELMARON(TextureDestructor)(&m_Texture2.m_Handle);
    VELMARON(TextureDestructor)(&m_Texture1.m_Handle);
}
