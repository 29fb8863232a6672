/*
 * Picks a background picture for the stage sprite. SetType chooses the texture and cell size, and
 * it also writes the floor line and stage bounds to the global object, so each SetPicture call
 * resets them.
 */
#include "stage/BackGround.h"

#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"
#include "framework/GrobalObject.h"

namespace {

// Every picture puts the floor and the bounds at the same place.
constexpr int32_t kGroundY = 1770;
constexpr int32_t kLeftBound = -1000;
constexpr int32_t kRightBound = 1000;

constexpr int32_t kFirstPicture = 1;
constexpr int32_t kLastTexturedPicture = 8;

// Pictures 4 and 9 are screen-sized; every other number takes the large cell.
bool IsScreenSized(int32_t picture) {
    return picture == 4 || picture == 9;
}

}  // namespace

void CAnimationBackGround::SetType(int32_t picture) {
    // Pictures 1 to 8 use texture slots 0 to 7; any other number, including the screen-sized 9,
    // gets no texture.
    if (g_pTextureManager && picture >= kFirstPicture && picture <= kLastTexturedPicture) {
        m_pTexture = &g_pTextureManager->m_pTextures[picture - 1]->m_Texture1;
    } else {
        m_pTexture = nullptr;
    }
    if (IsScreenSized(picture)) {
        m_nCellWidth = 640;
        m_nCellHeight = 480;
    } else {
        m_nCellWidth = 2048;
        m_nCellHeight = 2048;
    }
    m_fScaleX = 1.0f;
    m_fScaleY = 1.0f;
    // Every picture writes the same floor and bounds, replacing whatever the global object held.
    g_GrobalObject.GroundY = kGroundY;
    g_GrobalObject.StageLeftBound = kLeftBound;
    g_GrobalObject.StageRightBound = kRightBound;
}

CBackGround::CBackGround()
    : m_nPicture(0), m_pAnimation(new CAnimationBackGround()), m_fX(0.0f), m_fY(0.0f) {}

CBackGround::~CBackGround() {
    delete m_pAnimation;
}

void CBackGround::SetPicture(int32_t picture) {
    m_nPicture = picture;
    m_pAnimation->SetType(picture);
    m_pAnimation->m_nDirection = 1;
}
