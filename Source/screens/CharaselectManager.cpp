/*
 * Runs the character select through two calls the game screen makes by state: Update (state 1)
 * draws one frame and moves or confirms the cursor, and Decide (state 2) records the chosen type
 * and clears m_bActive. The constructor builds ten name panels and two arrow sprites that this
 * object owns and deletes. Entries and panels are held in different orders: g_SelectEntries is the
 * order the cursor walks, m_pNamePanel follows kPanelTypes, and PanelOf joins the two through the
 * fighter type.
 */
#include "screens/CharaselectManager.h"

#include "framework/AnimationBase.h"
#include "framework/InputManager.h"
#include "platform/Application.h"
#include "screens/ScreenStage.h"

namespace {

constexpr D3DCOLOR kSelectBackground = 0xffffffff;

constexpr int32_t kArrowKind = 70;
constexpr int32_t kPanelX = 90;
constexpr int32_t kPanelY = -120;
constexpr int32_t kArrowLeftX = -100;
constexpr int32_t kArrowRightX = 270;
constexpr int32_t kArrowY = -115;

constexpr DWORD kDecideSleep = 1000;

// The fighter types of the ten name panels, in the order they are held.
constexpr int32_t kPanelTypes[kSelectEntryCount] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11};
// The order the panels are made in: the ALPHA panel (element 7) first.
constexpr int32_t kPanelMakeOrder[kSelectEntryCount] = {7, 0, 1, 2, 3, 4, 5, 6, 8, 9};

}  // namespace

// The cursor walks this array. bOpen is false on three entries, so only seven can be confirmed;
// the others play the refuse sound.
const SelectEntry g_SelectEntries[kSelectEntryCount] = {
    {9, true},   // ALPHA
    {0, true},   // TOLVANBOY
    {1, false},  // locked
    {2, true},   // NANGIEF
    {3, true},   // HONEKAWA
    {4, false},  // locked
    {5, false},  // locked
    {8, true},   // KURIBO
    {10, true},  // KUROFUKU
    {11, true},  // NOKONOKO
};

CCharaselectManager::CCharaselectManager()
    : m_nState(0),
      m_nCursor(0),
      m_bActive(1),
      m_pArrowLeft(nullptr),
      m_pArrowRight(nullptr),
      m_pNamePanel{},
      m_nType(0) {
    // Each panel lands at its own element of m_pNamePanel, so the loop order only decides which
    // panel is made first. The positions set here are overwritten by ShowAtCamera on every draw.
    for (int32_t element : kPanelMakeOrder) {
        CCharacterNamePanel* panel = new CCharacterNamePanel(kPanelTypes[element]);
        panel->m_pAnimation->m_fScaleX = 1.0f;
        panel->m_pAnimation->m_fScaleY = 1.0f;
        panel->m_pAnimation->m_nDirection = 1;
        panel->m_fX = kPanelX;
        panel->m_fY = kPanelY;
        m_pNamePanel[element] = panel;
    }
    m_pArrowLeft = MakeScreenObject(kArrowKind, kArrowLeftX, kArrowY, 1.0f, 1.0f, -1);
    m_pArrowRight = MakeScreenObject(kArrowKind, kArrowRightX, kArrowY, 1.0f, 1.0f, 1);
    m_nState = 0;
    m_nCursor = 0;
    m_nType = 0;
    m_bActive = 1;
}

CCharaselectManager::~CCharaselectManager() {
    delete m_pArrowLeft;
    delete m_pArrowRight;
    for (CCharacterNamePanel*& panel : m_pNamePanel) {
        delete panel;
        panel = nullptr;
    }
}

// Looks up the entry's type in kPanelTypes. For example, entry 0 has type 9, which is at element
// 7, so m_pNamePanel[7] is shown; entry 7 (type 8) maps to element 6. Returns null for an entry
// outside 0 to 9 or for a type with no panel.
CCharacterNamePanel* CCharaselectManager::PanelOf(int32_t entry) const {
    if (entry < 0 || entry >= kSelectEntryCount) return nullptr;
    const int32_t type = g_SelectEntries[entry].nType;
    for (int32_t element = 0; element < kSelectEntryCount; ++element)
        if (kPanelTypes[element] == type) return m_pNamePanel[element];
    return nullptr;
}

void CCharaselectManager::Draw(int32_t entry) {
    if (CCharacterNamePanel* panel = PanelOf(entry)) ShowAtCamera(panel, kPanelX, kPanelY);
    ShowAtCamera(m_pArrowLeft, kArrowLeftX, kArrowY);
    ShowAtCamera(m_pArrowRight, kArrowRightX, kArrowY);
}

// The frame is drawn before input is read, so a cursor move shows on the next frame.
void CCharaselectManager::Update() {
    BeginDrawingFrame(kSelectBackground);
    Draw(m_nCursor);
    EndDrawingSprites();
    EndDrawingFrame();

    if (CInputManager::IsStickLeftOnce()) {
        // Left and right wrap: left from 0 goes to 9, and right from 9 goes to 0. Only one
        // direction is taken per frame.
        --m_nCursor;
        if (m_nCursor < 0) m_nCursor = kSelectEntryCount - 1;
        VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundSelect, 0);
    } else if (CInputManager::IsStickRightOnce()) {
        ++m_nCursor;
        if (m_nCursor > kSelectEntryCount - 1) m_nCursor = 0;
        VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundSelect, 0);
    }

    bool confirmed = false;
    for (int32_t action : kConfirmActions) {
        if (g_pInputManager->IsPushed(action)) {
            confirmed = true;
            break;
        }
    }
    // Any one of kConfirmActions confirms. On a locked entry it only plays the refuse sound, and
    // the state stays 1.
    if (confirmed) {
        if (g_SelectEntries[m_nCursor].bOpen) {
            m_nState = 2;
        } else {
            VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundRefuse, 0);
        }
    }
}

// Runs in state 2 after the select sound and the FormatSleep call. Clearing m_bActive is what
// RunSelect takes as the signal to start the stage. m_nState stays 2 until ReturnToTitle resets
// it.
void CCharaselectManager::Decide() {
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundSelect, 0);
    VELMARON(FormatSleep)(g_pFormat->m_Handle, kDecideSleep);
    m_nType = g_SelectEntries[m_nCursor].nType;
    m_bActive = 0;
}
