#include "screens/ButtonConfig.h"

#include <cstdio>
#include <cstring>

#include "compat/files.h"
#include "compat/folders.h"
#include "framework/AnimationBase.h"
#include "framework/InputManager.h"
#include "platform/Application.h"
#include "screens/ScreenStage.h"

namespace {

constexpr D3DCOLOR kBlack = 0xff000000;
constexpr D3DCOLOR kWhite = 0xffffffff;
constexpr D3DCOLOR kHeading = 0xff99ffff;

constexpr int32_t kConfigFontHeight = 14;

// The row bar and the arrows beside the selected row.
constexpr int32_t kBarKind = 63;
constexpr int32_t kArrowKind = 70;
constexpr int32_t kBarX = 120;
constexpr int32_t kBarTop = -157;
constexpr int32_t kArrowLeftX = 67;
constexpr int32_t kArrowRightX = 320;
constexpr int32_t kArrowTop = -175;
constexpr int32_t kRowStep = 30;

constexpr int32_t kLabelX = 100;
constexpr int32_t kNameX = 380;
constexpr int32_t kRowTop = 100;

// "　－　": the name of an action that does nothing.
const char kNoAction[] = "\x81\x40\x81\x7c\x81\x40";

// Display names of the actions 0 to 9.
const char* const kActionNames[kButtonCount] = {
    "\x8e\xe3\x83\x4c\x83\x62\x83\x4e",                          // "弱キック" weak kick
    "\x92\x86\x83\x4c\x83\x62\x83\x4e",                          // "中キック" middle kick
    "\x8b\xad\x83\x4c\x83\x62\x83\x4e",                          // "強キック" strong kick
    "\x8e\xe3\x83\x70\x83\x93\x83\x60",                          // "弱パンチ" weak punch
    "\x92\x86\x83\x70\x83\x93\x83\x60",                          // "中パンチ" middle punch
    "\x8b\xad\x83\x70\x83\x93\x83\x60",                          // "強パンチ" strong punch
    kNoAction,                                                   // 6: nothing
    kNoAction,                                                   // 7: nothing
    "\x83\x58\x83\x5e\x81\x5b\x83\x67\x83\x7b\x83\x5e\x83\x93",  // "スタートボタン" start
    "\x83\x4b\x81\x5b\x83\x68",                                  // "ガード" guard
};

// Row labels of the engine buttons 0 to 9.
const char* const kRowLabels[kButtonCount] = {
    // "ジョイパッド　ボタン１"
    "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x81\x40\x83\x7b\x83\x5e\x83\x93\x82\x50",
    // "ジョイパッド　ボタン２"
    "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x81\x40\x83\x7b\x83\x5e\x83\x93\x82\x51",
    // "ジョイパッド　ボタン３"
    "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x81\x40\x83\x7b\x83\x5e\x83\x93\x82\x52",
    // "ジョイパッド　ボタン４"
    "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x81\x40\x83\x7b\x83\x5e\x83\x93\x82\x53",
    // "ジョイパッド　ボタン５"
    "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x81\x40\x83\x7b\x83\x5e\x83\x93\x82\x54",
    // "ジョイパッド　ボタン６"
    "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x81\x40\x83\x7b\x83\x5e\x83\x93\x82\x55",
    // "ジョイパッド　ボタン７"
    "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x81\x40\x83\x7b\x83\x5e\x83\x93\x82\x56",
    // "ジョイパッド　ボタン８"
    "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x81\x40\x83\x7b\x83\x5e\x83\x93\x82\x57",
    // "ジョイパッド　ボタン９"
    "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x81\x40\x83\x7b\x83\x5e\x83\x93\x82\x58",
    // "ジョイパッド　ボタン１０"
    "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x81\x40\x83\x7b\x83\x5e\x83\x93\x82\x50\x82\x4f",
};

// "BACK　TITLE"
const char kBackTitle[] = "BACK\x81\x40TITLE";

bool IsAction(int32_t value) {
    return value >= 0 && value < kButtonCount;
}

// The action a button gets from its map entry when the map is saved or put in place.
int32_t SavedAction(int32_t button, int32_t entry) {
    return IsAction(entry) ? entry : button;
}

}  // namespace

CButtonConfig::CButtonConfig()
    : m_bActive(0),
      m_nRow(0),
      m_pBar(nullptr),
      m_pArrowLeft(nullptr),
      m_pArrowRight(nullptr),
      m_pMap(nullptr) {
    MakeScreenFont(m_Text, kConfigFontHeight);
    m_pBar =
        MakeScreenObject(kBarKind, kBarX, static_cast<float>(kRowStep * m_nRow + kBarTop), 4.0f, 0.3f, 1);
    m_pArrowLeft = MakeScreenObject(kArrowKind, kArrowLeftX, 0.0f, 0.5f, 1.0f, -1);
    m_pArrowRight = MakeScreenObject(kArrowKind, kArrowRightX, 0.0f, 0.5f, 1.0f, 1);
    // Never read: entering replaces it with the file's map. It is a block of the same kind
    // as the ones that replace it, so that every block is released the same way.
    m_pMap = new int32_t[kButtonCount]();
}

CButtonConfig::~CButtonConfig() {
    delete m_pBar;
    delete m_pArrowLeft;
    delete m_pArrowRight;
    delete[] m_pMap;
}

const char* CButtonConfig::ActionName(int32_t action) {
    return IsAction(action) ? kActionNames[action] : kNoAction;
}

std::string CButtonConfig::SaveText(const int32_t* map) {
    std::string text;
    for (int32_t b = 0; b < kButtonCount; ++b) text += static_cast<char>('0' + SavedAction(b, map[b]));
    return text;
}

bool CButtonConfig::Save(const int32_t* map) {
    const std::string text = SaveText(map);
    std::string why;
    FILE* file = CompatOpenWritableStream(CompatFilePath(CompatFile::Player, kButtonConfigFile),
                                          CompatWrite::Replace, &why);
    if (!file) {
        TraceNote(std::string("The button configuration could not be saved to ") + kButtonConfigFile + ": " +
                  why);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        TraceNote(std::string("The button configuration could not be written completely to ") +
                  kButtonConfigFile);
        return false;
    }
    return true;
}

void CButtonConfig::Enter() {
    m_nRow = 0;
    int32_t* map = ReadButtonConfig();
    delete[] m_pMap;
    m_pMap = map;
}

void CButtonConfig::Draw() {
    for (int32_t i = 0; i < kButtonCount; ++i)
        DrawScreenText(m_Text, kNameX, kRowTop + kRowStep * i, kWhite, ActionName(m_pMap[i]));
}

void CButtonConfig::Frame() {
    BeginDrawingFrame(kBlack);
    ShowAtCamera(m_pBar, kBarX, kRowStep * m_nRow + kBarTop);
    if (m_nRow != kBackTitleRow) {
        ShowAtCamera(m_pArrowLeft, kArrowLeftX, kRowStep * m_nRow + kArrowTop);
        ShowAtCamera(m_pArrowRight, kArrowRightX, kRowStep * m_nRow + kArrowTop);
    }
    EndDrawingSprites();
    DrawScreenText(m_Text, 60, 40, kHeading, "BUTTON CONFIG");
    for (int32_t i = 0; i < kButtonCount; ++i)
        DrawScreenText(m_Text, kLabelX, kRowTop + kRowStep * i, kWhite, kRowLabels[i]);
    DrawScreenText(m_Text, 380, 400, kWhite, kBackTitle);
    Draw();
    EndDrawingFrame();

    if (CInputManager::IsStickUpOnce() && m_nRow > 0) {
        --m_nRow;
        VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundCursor, 0);
    }
    if (CInputManager::IsStickDownOnce() && m_nRow < kBackTitleRow) {
        ++m_nRow;
        VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSoundCursor, 0);
    }

    if (m_nRow != kBackTitleRow) {
        int32_t& entry = m_pMap[m_nRow];
        if (CInputManager::IsStickLeftOnce()) {
            --entry;
            if (entry == -1) entry = kButtonCount - 1;
        } else if (CInputManager::IsStickRightOnce()) {
            ++entry;
            if (entry == kButtonCount) entry = 0;
        }
    }

    if (CInputManager::IsMenuKeyPushedOnce() && m_nRow == kBackTitleRow) {
        if (Save(m_pMap)) {
            int32_t* saved = ReadButtonConfig();
            std::memcpy(g_pInputManager->m_pMap, saved, sizeof(int32_t) * kButtonCount);
            delete[] saved;
        } else {
            // The file keeps what it had; the edited map still holds for this run.
            for (int32_t b = 0; b < kButtonCount; ++b) g_pInputManager->m_pMap[b] = SavedAction(b, m_pMap[b]);
        }
        m_bActive = 0;
    }
}
