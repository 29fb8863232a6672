#include "framework/InputManager.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "compat/files.h"
#include "compat/folders.h"
#include "platform/Application.h"

namespace {

constexpr int kButtons = 10;
constexpr int kMenuButton = 8;
constexpr int kStickThreshold = 500;

bool g_bMenuKeyLatch = false;
bool g_bStickUpLatch = false;
bool g_bStickDownLatch = false;
bool g_bStickLeftLatch = false;
bool g_bStickRightLatch = false;

// One rule for all five edge tests.
bool Once(bool holds, bool& latch) {
    if (!holds) {
        latch = false;
        return false;
    }
    if (latch) return false;
    latch = true;
    return true;
}

// The damaged word last named in a note; empty when the last read found nothing to name.
std::string g_ReportedDamage;

bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The first ten characters of the text's first word. Every byte but a blank belongs to the
// word, a NUL as much as a letter: it is a damaged entry, not the end of the file.
std::string FirstWord(const std::vector<uint8_t>& text) {
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) ++at;
    std::string word;
    for (; at < text.size() && !IsBlank(text[at]) && word.size() < static_cast<size_t>(kButtons); ++at)
        word += static_cast<char>(text[at]);
    return word;
}

int StickX() {
    return VELMARON(InputGetXPosDirect)(g_pInput->m_Handle, 0);
}
int StickY() {
    return VELMARON(InputGetYPosDirect)(g_pInput->m_Handle, 0);
}

}  // namespace

CInputManager* g_pInputManager = nullptr;

CInputManager::CInputManager() : m_pMap(new int32_t[kButtons]{0, 1, 2, 3, 4, 5, 7, 7, 8, 9}) {}

CInputManager::~CInputManager() {
    delete[] m_pMap;
}

bool CInputManager::IsPushed(int32_t action) const {
    for (int b = 0; b < kButtons; ++b) {
        if (m_pMap[b] == action && VELMARON(InputIsKeyPush)(g_pInput->m_Handle, b, 0)) return true;
    }
    return false;
}

bool CInputManager::IsMenuKeyPushedOnce() {
    return Once(VELMARON(InputIsKeyPush)(g_pInput->m_Handle, kMenuButton, 0) != 0, g_bMenuKeyLatch);
}

bool CInputManager::IsStickUpOnce() {
    return Once(StickY() < -kStickThreshold, g_bStickUpLatch);
}

bool CInputManager::IsStickDownOnce() {
    return Once(StickY() > kStickThreshold, g_bStickDownLatch);
}

bool CInputManager::IsStickLeftOnce() {
    return Once(StickX() < -kStickThreshold, g_bStickLeftLatch);
}

bool CInputManager::IsStickRightOnce() {
    return Once(StickX() > kStickThreshold, g_bStickRightLatch);
}

int32_t* ReadButtonConfig() {
    std::string word = "0123456789";
    std::vector<uint8_t> text;
    std::string why;
    bool refused = false;
    switch (CompatReadFile(CompatFilePath(CompatFile::Player, kButtonConfigFile), kCompatSettingsBound,
                           CompatContent::Text, &text, &why)) {
        case CompatFileRead::Read:
            word = FirstWord(text);
            break;
        case CompatFileRead::Missing:
            break;
        case CompatFileRead::Refused:
            // Not read, as a missing one: the default map, named once as a damaged one is.
            refused = true;
            if (g_ReportedDamage != why) {
                g_ReportedDamage = why;
                TraceNote(std::string(kButtonConfigFile) + ": " + why + "; the default actions are used");
            }
            break;
    }
    // An entry that is not a digit (a hand edit gone wrong, a file from elsewhere) takes the
    // button's own number, as a missing one does: no button is left without its action.
    const int length = static_cast<int>(word.size());
    int32_t* map = new int32_t[kButtons];
    std::string damaged;  // the buttons, counted from 1 as the configuration shows them
    int damagedCount = 0;
    for (int b = 0; b < kButtons; ++b) {
        const bool digit = b < length && word[b] >= '0' && word[b] <= '9';
        map[b] = digit ? word[b] - '0' : b;
        if (b < length && !digit) {
            damaged += (damaged.empty() ? "" : ", ") + std::to_string(b + 1);
            ++damagedCount;
        }
    }
    // The file is read again on each visit to BUTTON CONFIG; the player hears of the damage
    // once, not at every visit, until the file changes (saving it makes it sound).
    if (damagedCount == 0) {
        if (!refused) g_ReportedDamage.clear();
    } else if (word != g_ReportedDamage) {
        g_ReportedDamage = word;
        TraceNote(std::string(kButtonConfigFile) + ": not a digit for " +
                  (damagedCount == 1 ? "button " : "buttons ") + damaged +
                  "; the default actions are used for " +
                  (damagedCount == 1 ? "that button" : "those buttons"));
    }
    return map;
}

void ResetButtonConfigNote() {
    g_ReportedDamage.clear();
}

void ResetMenuLatches() {
    g_bMenuKeyLatch = false;
    g_bStickUpLatch = false;
    g_bStickDownLatch = false;
    g_bStickLeftLatch = false;
    g_bStickRightLatch = false;
}
