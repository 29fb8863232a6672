/*
 * Runs the title part as a state machine that Frame advances once per call. It starts the opening
 * music, scrolls the story until the menu key is pushed, switches to the title music and shows a
 * two-entry menu. The menu leads either to NewGame, which plays a sound, pauses and clears
 * m_bActive, or into the embedded button configuration, which returns to the menu when its own
 * m_bActive drops to 0. Drawing states draw a whole frame on each call, while transition states do
 * their one action and hand over on the next call. Music changes go through SwitchMusic, which
 * keeps m_nMusic as the last id it started.
 */
#include "screens/TitleManager.h"

#include "framework/AnimationBase.h"
#include "framework/InputManager.h"
#include "platform/Application.h"
#include "screens/ScreenStage.h"

namespace {

// D3DCOLOR values in ARGB order, all with full alpha. kSpeech colours the story lines drawn at x
// 80.
constexpr D3DCOLOR kBlack = 0xff000000;
constexpr D3DCOLOR kWhite = 0xffffffff;
constexpr D3DCOLOR kRed = 0xffff0000;
constexpr D3DCOLOR kSpeech = 0xff99ffff;

constexpr int32_t kTitleFontHeight = 14;

// The picture is placed at (340, 130) once the scroll has stopped. The cursor sprite is drawn at
// half scale at x 10 and moves kCursorStep per menu entry.
constexpr int32_t kStoryPictureKind = 90;
constexpr int32_t kStoryPictureX = 340;
constexpr int32_t kStoryPictureY = 130;
constexpr int32_t kCursorKind = 120;
constexpr int32_t kCursorX = 10;
constexpr int32_t kCursorStep = 30;
// The highest cursor index, so the menu has entries 0 and 1.
constexpr int32_t kLastMenuEntry = 1;

// The story scrolls until it stands at 45 or less: 0.4 a frame, or 1.6 while one of the
// engine buttons 0 to 5 is held.
constexpr float kScrollEnd = 45.0f;
constexpr float kScrollSlow = 0.4f;
constexpr float kScrollFast = 1.6f;
constexpr int kScrollButtons = 6;

// Passed to FormatSleep right after the new-game sound starts.
constexpr DWORD kNewGameSleep = 1000;

// A line's y is m_fScroll plus nOffset, truncated to an integer, so all lines move together as the
// scroll drops.
struct StoryLine {
    int32_t nX;
    int32_t nOffset;  // below the scroll position
    D3DCOLOR dwColor;
    const char* pszText;  // code page 932
};

// Every Story frame draws these in this order. With the scroll at its start of 480, the first line
// is at y 480 and the last at 835. When the scroll stops near 45, they stand from about y 44 to
// 399.
const StoryLine kStory[] = {
    // "英国情報局の科学者が、伝説の格闘家の力を持つ男を造り出した。"
    {40, 0, kWhite,
     "\x89\x70\x8d\x91\x8f\xee\x95\xf1\x8b\xc7\x82\xcc\x89\xc8\x8a\x77\x8e\xd2\x82\xaa\x81\x41\x93\x60\x90"
     "\xe0\x82\xcc"
     "\x8a\x69\x93\xac\x89\xc6\x82\xcc\x97\xcd\x82\xf0\x8e\x9d\x82\xc2\x92\x6a\x82\xf0\x91\xa2\x82\xe8\x8f"
     "\x6f\x82\xb5"
     "\x82\xbd\x81\x42"},
    // "その男の名は、ALPHA。"
    {40, 35, kWhite,
     "\x82\xbb\x82\xcc\x92\x6a\x82\xcc\x96\xbc\x82\xcd\x81\x41"
     "ALPHA\x81\x42"},
    // "ALPHAは、自らを造った科学者から、ひとつの命令を受ける。"
    {40, 70, kWhite,
     "ALPHA\x82\xcd\x81\x41\x8e\xa9\x82\xe7\x82\xf0\x91\xa2\x82\xc1\x82\xbd\x89\xc8\x8a\x77\x8e\xd2\x82\xa9"
     "\x82\xe7\x81"
     "\x41\x82\xd0\x82\xc6\x82\xc2\x82\xcc\x96\xbd\x97\xdf\x82\xf0\x8e\xf3\x82\xaf\x82\xe9\x81\x42"},
    // "ALPHAが生まれる前、同じ方法で培養された男がいた……"
    {40, 140, kWhite,
     "ALPHA\x82\xaa\x90\xb6\x82\xdc\x82\xea\x82\xe9\x91\x4f\x81\x41\x93\xaf\x82\xb6\x95\xfb\x96\x40\x82\xc5"
     "\x94\x7c\x97"
     "\x7b\x82\xb3\x82\xea\x82\xbd\x92\x6a\x82\xaa\x82\xa2\x82\xbd\x81\x63\x81\x63"},
    // "……ALPHAの兄にあたるクローンが、研究所から脱走したのだ。"
    {40, 175, kWhite,
     "\x81\x63\x81\x63"
     "ALPHA\x82\xcc\x8c\x5a\x82\xc9\x82\xa0\x82\xbd\x82\xe9\x83\x4e\x83\x8d\x81\x5b\x83\x93\x82\xaa"
     "\x81\x41\x8c\xa4\x8b\x86\x8f\x8a\x82\xa9\x82\xe7\x92\x45\x91\x96\x82\xb5\x82\xbd\x82\xcc\x82\xbe\x81"
     "\x42"},
    // "命令は、脱走したそのクローンを抹殺すること。"
    {40, 210, kWhite,
     "\x96\xbd\x97\xdf\x82\xcd\x81\x41\x92\x45\x91\x96\x82\xb5\x82\xbd\x82\xbb\x82\xcc\x83\x4e\x83\x8d\x81"
     "\x5b\x83\x93"
     "\x82\xf0\x96\x95\x8e\x45\x82\xb7\x82\xe9\x82\xb1\x82\xc6\x81\x42"},
    // "ハーグレイヴ博士" (Dr. Hargreave)
    {40, 280, kWhite, "\x83\x6e\x81\x5b\x83\x4f\x83\x8c\x83\x43\x83\x94\x94\x8e\x8e\x6d"},
    // "「行け、ALPHA型……いや、クローン・ケインよ。」"
    {80, 315, kSpeech,
     "\x81\x75\x8d\x73\x82\xaf\x81\x41"
     "ALPHA\x8c\x5e\x81\x63\x81\x63\x82\xa2\x82\xe2\x81\x41\x83\x4e\x83\x8d\x81\x5b\x83"
     "\x93\x81\x45\x83\x50\x83\x43\x83\x93\x82\xe6\x81\x42\x81\x76"},
    // "「失敗作を葬り去るのだ。」"
    {80, 335, kSpeech,
     "\x81\x75\x8e\xb8\x94\x73\x8d\xec\x82\xf0\x91\x92\x82\xe8\x8b\x8e\x82\xe9\x82\xcc\x82\xbe\x81\x42\x81"
     "\x76"},
    // "「遺伝子に眠る力を解き放て。」"
    {80, 355, kSpeech,
     "\x81\x75\x88\xe2\x93\x60\x8e\x71\x82\xc9\x96\xb0\x82\xe9\x97\xcd\x82\xf0\x89\xf0\x82\xab\x95\xfa\x82"
     "\xc4\x81\x42\x81\x76"},
};

// Fixed screen positions that do not depend on the scroll. The first line is the title in red and
// is not selectable.
struct MenuLine {
    int32_t nX;
    int32_t nY;
    D3DCOLOR dwColor;
    const char* pszText;
};

const MenuLine kMenu[] = {
    {200, 100, kRed, "TOLVAN -THE IRON LANTERN ROAD-"},
    {265, 260, kWhite, "NEW GAME"},
    {265, 290, kWhite, "BUTTON CONFIG"},
};

// Checks buttons 0 to 5 in turn through InputIsKeyDirect and returns at the first one that reports
// true. It is called every scrolling frame, so the speed can change from frame to frame.
bool IsScrollButtonHeld() {
    for (int b = 0; b < kScrollButtons; ++b)
        if (VELMARON(InputIsKeyDirect)(g_pInput->m_Handle, b, 0)) return true;
    return false;
}

}  // namespace

CTitleManager::CTitleManager()
    : m_nState(kTitleOpening),
      m_nMusic(kMusicOpening),
      m_pStoryPicture(nullptr),
      m_pCursor(nullptr),
      m_nCursor(0),
      m_bActive(1),
      m_fScroll(kStoryScrollStart) {
    MakeScreenFont(m_Text, kTitleFontHeight);
    // Both objects are owned here and deleted in the destructor. With copying deleted, each object
    // is deleted once.
    m_pStoryPicture = MakeScreenObject(kStoryPictureKind, kStoryPictureX, kStoryPictureY, 1.0f, 1.0f, 1);
    m_pCursor = MakeScreenObject(kCursorKind, 0.0f, 0.0f, 0.5f, 0.5f, 1);
    m_nState = kTitleOpening;
    m_nCursor = 0;
    m_bActive = 1;
    m_fScroll = kStoryScrollStart;
    m_nMusic = kMusicOpening;
}

CTitleManager::~CTitleManager() {
    delete m_pStoryPicture;
    delete m_pCursor;
}

// The previous id is stopped only when the engine reports it playing. A call with the id already
// in m_nMusic, as on the first Opening frame, stops that music if it plays and starts it again.
void CTitleManager::SwitchMusic(int32_t id) {
    if (VELMARON(MusicIsPlayingWav)(g_pMusic->m_Handle, m_nMusic))
        VELMARON(MusicStopWav)(g_pMusic->m_Handle, m_nMusic);
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, id, 0);
    m_nMusic = id;
}

// Opening, Music and EnterConfig each act once and set the next state, which runs on the following
// call. Any other value of m_nState does nothing.
void CTitleManager::Frame() {
    switch (m_nState) {
        case kTitleOpening:
            SwitchMusic(kMusicOpening);
            m_nState = kTitleStory;
            break;
        case kTitleStory:
            Story();
            break;
        case kTitleMusic:
            SwitchMusic(kMusicTitle);
            m_nState = kTitleMenu;
            break;
        case kTitleMenu:
            Menu();
            break;
        case kTitleNewGame:
            NewGame();
            break;
        case kTitleEnterConfig:
            // Enter runs once per visit, before the first configuration frame.
            m_ButtonConfig.Enter();
            m_nState = kTitleConfig;
            break;
        case kTitleConfig:
            m_ButtonConfig.Frame();
            // The cursor keeps its value, so the menu comes back with BUTTON CONFIG selected.
            if (!m_ButtonConfig.m_bActive) m_nState = kTitleMenu;
            break;
        default:
            break;
    }
}

void CTitleManager::Story() {
    BeginDrawingFrame(kBlack);
    // From 480, the scroll drops 435 to reach 45 or less: about 1088 frames at 0.4, or about 272
    // at 1.6. After that the text stays still and the picture is drawn each frame.
    if (m_fScroll > kScrollEnd) {
        m_fScroll = m_fScroll - (IsScrollButtonHeld() ? kScrollFast : kScrollSlow);
    } else {
        ShowAtCamera(m_pStoryPicture, kStoryPictureX, kStoryPictureY);
    }
    // The picture is submitted and the sprite pass closed before any text is drawn in this frame.
    EndDrawingSprites();
    for (const StoryLine& line : kStory) {
        // For example, a scroll of 44.8 and an offset of 355 give 399.8, which becomes y 399.
        const int32_t y = static_cast<int32_t>(m_fScroll + static_cast<float>(line.nOffset));
        DrawScreenText(m_Text, line.nX, y, line.dwColor, line.pszText);
    }
    EndDrawingFrame();

    // The check comes after drawing, so the menu key can leave the story at any point of the
    // scroll and the current frame is still shown.
    if (CInputManager::IsMenuKeyPushedOnce()) m_nState = kTitleMusic;
}

void CTitleManager::Menu() {
    BeginDrawingFrame(kBlack);
    // The cursor stands at y 0 for NEW GAME and y 30 for BUTTON CONFIG.
    ShowAtCamera(m_pCursor, kCursorX, kCursorStep * m_nCursor);
    EndDrawingSprites();
    for (const MenuLine& line : kMenu) DrawScreenText(m_Text, line.nX, line.nY, line.dwColor, line.pszText);
    EndDrawingFrame();

    // Both stick checks run in the same frame. The bounds keep the cursor at 0 or 1, and the
    // cursor sound plays only when the cursor actually moves.
    if (CInputManager::IsStickUpOnce() && m_nCursor > 0) {
        --m_nCursor;
        VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundCursor, 0);
    }
    if (CInputManager::IsStickDownOnce() && m_nCursor < kLastMenuEntry) {
        ++m_nCursor;
        VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundCursor, 0);
    }
    if (CInputManager::IsMenuKeyPushedOnce()) {
        // Cursor 0 starts a new game. Any other value, which can only be 1, enters the
        // configuration.
        if (m_nCursor == 0) {
            m_nState = kTitleNewGame;
        } else {
            m_nState = kTitleEnterConfig;
            // Raised here so that the kTitleConfig check of m_bActive finds the configuration
            // active. Enter runs on the next Frame call.
            m_ButtonConfig.m_bActive = 1;
        }
    }
}

// Stops the last music if it plays, starts kSoundNewGame, calls FormatSleep with 1000 and then
// clears m_bActive. m_nState stays kTitleNewGame, and m_nMusic is not updated.
void CTitleManager::NewGame() {
    if (VELMARON(MusicIsPlayingWav)(g_pMusic->m_Handle, m_nMusic))
        VELMARON(MusicStopWav)(g_pMusic->m_Handle, m_nMusic);
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundNewGame, 0);
    VELMARON(FormatSleep)(g_pFormat->m_Handle, kNewGameSleep);
    m_bActive = 0;
}
