/*
 * Draws one frame of the parameter panel. The board slides in from the right by 40 pixels a frame
 * until its offset reaches -280, and the stick moves the shared cursor row. Each frame it draws
 * the background, the frame pieces and the sixteen icons at that offset, then the player's name
 * panel, stat texts and portrait. The constructor makes every sprite once and the destructor
 * deletes them, so Frame only repositions, steps and draws them. The start action closes the panel
 * only after the slide has finished: it plays a sound and clears m_bOpen.
 */
#include "stage/StatusPanel.h"

#include <cstdio>

#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"
#include "framework/GrobalObject.h"
#include "framework/InputManager.h"
#include "platform/Application.h"

// Row 0 at program start; Frame moves it one row a press within 0 to 12.
int32_t g_nStatusPanelCursor = 0;

namespace {

constexpr int32_t kPanelPicture = 4;
// From the starting offset 0, seven frames reach the end: 0, -40, ..., -280.
constexpr int32_t kSlideStep = 40;
constexpr int32_t kSlideEnd = -280;
constexpr int32_t kCursorLast = 12;
constexpr int32_t kCursorSkipped = 6;
constexpr int32_t kStartAction = 8;
constexpr int32_t kPanelSound = 0;
// Icons start at this faint alpha, and places marked opaque are raised to kOpaqueAlpha each frame.
constexpr DWORD kIconFaintAlpha = 0x11000000u;
constexpr DWORD kOpaqueAlpha = 0xff000000u;
constexpr DWORD kWhite = 0xffffffffu;
constexpr DWORD kCaptionColour = 0xff99ffffu;
// pi / 180 in single precision.
constexpr float kDegreesToRadians = 0.017453292f;

// "パラメータ (暫定版)", "攻撃力:", "防御力:" and "空中ジャンプ可能回数:", code page 932.
const char kHeadingText[] = "\x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e\x20\x28\x8e\x62\x92\xe8\x94\xc5\x29";
const char kAttackLabel[] = "\x8d\x55\x8c\x82\x97\xcd\x3a";
const char kDefenceLabel[] = "\x96\x68\x8c\xe4\x97\xcd\x3a";
const char kAirJumpLabel[] =
    "\x8b\xf3\x92\x86\x83\x57\x83\x83\x83\x93\x83\x76\x89\xc2\x94\x5c\x89\xf1\x90\x94\x3a";
const char kExpLabel[] = "EXP.      ";
const char kNextLabel[] = "NEXT.     100 pts";
const char kCaption[] = "TOLVAN -THE IRON LANTERN ROAD-";

// Where each icon stands, in drawing order: the grid's rows from left to right, top first.
struct IconPlace {
    // Index into m_pIcons, which differs from table order: icons 6 and 7 sit in the first two
    // rows' last column.
    int32_t icon;
    int32_t column;  // added to the slide offset
    int32_t y;
    // Opaque places get full alpha before drawing, and the rest keep the faint alpha.
    bool opaque;
};

// clang-format off
constexpr IconPlace kIconPlaces[kStatusPanelIconCount] = {
    {0, 330, 105, false},  {1, 370, 105, false},  {2, 410, 105, true},   {6, 450, 105, true},
    {3, 330, 135, false},  {4, 370, 135, false},  {5, 410, 135, true},   {7, 450, 135, true},
    {8, 330, 185, false},  {9, 370, 185, false},  {10, 410, 185, true},  {14, 450, 185, false},
    {11, 330, 215, false}, {12, 370, 215, false}, {13, 410, 215, false}, {15, 450, 215, true},
};
// clang-format on

CObject* MakeObject(int32_t kind, float scaleX, float scaleY, float y = 0.0f) {
    // Sets the kind, scale and fixed y; x is left for Frame to set. The caller owns the object.
    CObject* object = new CObject(kind);
    object->m_pAnimation->m_fScaleX = scaleX;
    object->m_pAnimation->m_fScaleY = scaleY;
    object->m_fY = y;
    return object;
}

// The animation steps once per call, so each sprite advances one step per Frame.
void StepAndDraw(CObject* object) {
    object->m_pAnimation->Update();
    object->Draw();
}

// Only x changes, and y stays as MakeObject set it.
void PlaceAndDraw(CObject* object, int32_t x) {
    object->m_fX = static_cast<float>(x);
    StepAndDraw(object);
}

// "value / 10" "." "value modulo 10", as the panel shows attack and defence.
void FormatTenths(char* buffer, size_t size, int32_t value) {
    // For example, 123 shows as "12.3"; snprintf truncates to the buffer size.
    std::snprintf(buffer, size, "%d.%d", value / 10, value % 10);
}

IDirect3DTexture9* Direct3DTexture(const VelmaronDll::CTexture* texture) {
    // A missing texture passes null through without calling the handle lookup.
    if (texture == nullptr) {
        return nullptr;
    }
    return VELMARON(TextureLPDIRECT3DTEXTURE9)(texture->m_Handle);
}

// The fighter's portrait cell mirrored about its own left edge, its right edge at screen
// (x, y): scale (-1, 1) and rotation about the cell's origin, then the translation; the
// camera plays no part.
void DrawMirrored(CAnimationBase* sprite, float x, float y) {
    const D3DXVECTOR2 scaling{-1.0f, 1.0f};
    const D3DXVECTOR2 translation{x, y};
    // The angle is taken modulo 360 before the conversion: 450 becomes 90, about 1.5708 radians.
    const float rotation = static_cast<float>(sprite->m_nAngle % 360) * kDegreesToRadians;
    const auto transformation2D = VELMARON(D3DXMatrixTransformation2D);
    transformation2D(&sprite->m_mTransform, nullptr, 0.0f, &scaling, nullptr, rotation, &translation);
    g_pSprite->SetTransform(&sprite->m_mTransform);
    // The modulate colour is the sum of the sprite's alpha and colour words.
    g_pSprite->Draw(Direct3DTexture(sprite->m_pTexture), &sprite->m_rcSource, nullptr, nullptr,
                    sprite->m_dwAlpha + sprite->m_dwColor);
}

}  // namespace

// The slide offset starts at 0, so the first Frame draws the pieces at -40.
CStatusPanel::CStatusPanel()
    : m_bOpen(0),
      m_BackGround(),
      m_pBoard(MakeObject(61, 12.4f, 9.5f, 5.0f)),
      m_pHeader(MakeObject(19, 7.2f, 1.2f, 15.0f)),
      m_pLabelBar(MakeObject(62, 4.8f, 0.6f, 85.0f)),
      m_pListBox(MakeObject(15, 4.8f, 6.8f, 120.0f)),
      m_pArrowLeft(MakeObject(70, 0.6f, 1.5f, 60.0f)),
      m_pArrowRight(MakeObject(70, 0.6f, 1.5f, 60.0f)),
      m_pCursorBar(MakeObject(16, 4.8f, 0.4f)),
      m_pInfoBox(MakeObject(12, 6.0f, 3.6f, 80.0f)),
      m_pIcons{},
      m_nSlideX(0),
      m_pTextBox(MakeObject(12, 8.0f, 6.0f)),
      m_szAttack{},
      m_szDefence{},
      m_szAirJumps{},
      m_szExp{} {
    m_BackGround.SetPicture(kPanelPicture);
    // The two arrows share kind 70, and only the left one is turned to direction -1.
    m_pArrowLeft->m_pAnimation->m_nDirection = -1;
    for (int i = 0; i < kStatusPanelIconCount; ++i) {
        // Kinds repeat every eight icons: icons 0 and 8 are both kind 80, and icon 13 is kind 85.
        m_pIcons[i] = MakeObject(80 + i % 8, 0.75f, 0.75f);
        m_pIcons[i]->m_pAnimation->m_dwAlpha = kIconFaintAlpha;
    }
}

CStatusPanel::~CStatusPanel() {
    delete m_pBoard;
    delete m_pHeader;
    delete m_pLabelBar;
    delete m_pListBox;
    delete m_pArrowLeft;
    delete m_pArrowRight;
    delete m_pCursorBar;
    delete m_pInfoBox;
    for (CObject*& icon : m_pIcons) {
        delete icon;
        icon = nullptr;
    }
    delete m_pTextBox;
}

void CStatusPanel::Frame(CCharacter* player) {
    // Slide in from the right.
    if (m_nSlideX > kSlideEnd) {
        m_nSlideX -= kSlideStep;
        // Pins the offset exactly to kSlideEnd, because the close check at the end compares with
        // ==.
        if (m_nSlideX < kSlideEnd) {
            m_nSlideX = kSlideEnd;
        }
    }

    // The cursor skips row 6.
    if (CInputManager::IsStickUpOnce() && g_nStatusPanelCursor > 0) {
        g_nStatusPanelCursor -= 1;
        if (g_nStatusPanelCursor == kCursorSkipped) {
            g_nStatusPanelCursor -= 1;
        }
    }
    if (CInputManager::IsStickDownOnce() && g_nStatusPanelCursor < kCursorLast) {
        g_nStatusPanelCursor += 1;
        if (g_nStatusPanelCursor == kCursorSkipped) {
            g_nStatusPanelCursor += 1;
        }
    }

    // The background is drawn first so that every later piece lies on top of it.
    m_BackGround.m_pAnimation->Update();
    m_BackGround.m_pAnimation->Draw(m_BackGround.m_fX, m_BackGround.m_fY);

    // s is negative once sliding starts: at -280 the board is at x -280 and the info box at 15.
    const int32_t s = m_nSlideX;
    PlaceAndDraw(m_pBoard, s);
    PlaceAndDraw(m_pHeader, s + 10);
    PlaceAndDraw(m_pLabelBar, s + 30);
    PlaceAndDraw(m_pListBox, s + 30);
    PlaceAndDraw(m_pArrowLeft, s - 15);
    PlaceAndDraw(m_pArrowRight, s + 260);
    // Row 0 puts the bar at y 150 and row 12 at y 390.
    m_pCursorBar->m_fY = static_cast<float>(20 * g_nStatusPanelCursor + 150);
    PlaceAndDraw(m_pCursorBar, s + 30);
    PlaceAndDraw(m_pInfoBox, s + 295);

    // The alphas are raised before any icon draws. Nothing here lowers them again, so an opaque
    // icon stays opaque.
    for (const IconPlace& place : kIconPlaces) {
        if (place.opaque) {
            m_pIcons[place.icon]->m_pAnimation->m_dwAlpha = kOpaqueAlpha;
        }
    }
    for (const IconPlace& place : kIconPlaces) {
        CObject* icon = m_pIcons[place.icon];
        icon->m_fX = static_cast<float>(s + place.column);
        icon->m_fY = static_cast<float>(place.y);
        StepAndDraw(icon);
    }

    // Scale and position are written every frame because this panel belongs to the player, not to
    // this class.
    if (player->m_pNamePanel != nullptr) {
        CCharacterNamePanel* label = player->m_pNamePanel;
        label->m_pAnimation->m_fScaleX = 1.0f;
        label->m_pAnimation->m_fScaleY = 1.0f;
        label->m_fX = static_cast<float>(s + 120);
        label->m_fY = 15.0f;
        label->m_pAnimation->Update();
        label->Draw();
    }

    // For example, an attack of 57 is shown as "5.7".
    FormatTenths(m_szAttack, sizeof m_szAttack, player->m_Status.nAttack);
    FormatTenths(m_szDefence, sizeof m_szDefence, player->m_Status.nDefence);
    std::snprintf(m_szAirJumps, sizeof m_szAirJumps, "%d", player->m_nAirJumpMax);
    std::snprintf(m_szExp, sizeof m_szExp, "%d", player->m_nExp);

    // The text box follows the camera and not the slide offset, so it does not slide in.
    m_pTextBox->m_fX = static_cast<float>(g_GrobalObject.CameraX - 100);
    m_pTextBox->m_fY = static_cast<float>(g_GrobalObject.CameraY - 160);
    StepAndDraw(m_pTextBox);

    // The labels and values at x 200 and 400 stay fixed. The EXP lines and the caption move with
    // s: at -280 the EXP label sits at x 460.
    g_GrobalObject.QueueText(160, 160, kWhite, kHeadingText);
    g_GrobalObject.QueueText(200, 200, kWhite, kAttackLabel);
    g_GrobalObject.QueueText(400, 200, kWhite, m_szAttack);
    g_GrobalObject.QueueText(200, 240, kWhite, kDefenceLabel);
    g_GrobalObject.QueueText(400, 240, kWhite, m_szDefence);
    g_GrobalObject.QueueText(200, 280, kWhite, kAirJumpLabel);
    g_GrobalObject.QueueText(400, 280, kWhite, m_szAirJumps);
    g_GrobalObject.QueueText(s + 740, 45, kWhite, kExpLabel);
    g_GrobalObject.QueueText(s + 840, 45, kWhite, m_szExp);
    g_GrobalObject.QueueText(s + 740, 60, kWhite, kNextLabel);
    g_GrobalObject.QueueText(s + 660, 450, kCaptionColour, kCaption);

    // The portrait is drawn only when the player has a second animation. At the end of the slide
    // its right edge is at x 560.
    if (player->m_pAnimation2 != nullptr) {
        player->m_pAnimation2->Update();
        DrawMirrored(player->m_pAnimation2, static_cast<float>(s + 840), 250.0f);
    }

    // Input is ignored until the slide ends. Clearing m_bOpen is the panel's only way to close
    // from here.
    if (m_nSlideX == kSlideEnd && g_pInputManager->IsPushed(kStartAction)) {
        VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kPanelSound, 0);
        m_bOpen = 0;
    }
}
