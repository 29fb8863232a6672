/*
 * Implements the test screen and the helpers declared in test_screen.h. A ScreenScriptScope points
 * a file-level script pointer at the caller's ScreenScript and swaps the game screen factory for
 * one that builds a CTestScreen on that script. The previous factory comes back when the scope
 * ends. CTestScreen counts frames, releases, restores and its own deletion, and tags each event
 * with the fake log's current size so that Merged can slot it into the log. MainEntryTest starts
 * the virtual clock, holds the scope, and after the run frees what the game leaves alive.
 */
#include "test_screen.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "WinMain.h"
#include "framework/AnimationBase.h"
#include "platform/Application.h"
#include "screens/ScreenInit.h"

namespace mainloop {

namespace {

ScreenScript* g_pScript = nullptr;
char g_InstanceTag;

// Tags the event with the log's current length, so Merged puts it just before whatever log line is
// written next.
void Note(ScreenScript& script, const char* what) {
    script.events.emplace_back(fake::Log().size(), what);
}

class CTestScreen : public CScreen {
public:
    explicit CTestScreen(ScreenScript& script) : m_Script(script) {}
    ~CTestScreen() override {
        ++m_Script.destroyed;
        Note(m_Script, "screen-deleted");
    }
    void Frame() override {
        const int n = ++m_Script.frames;
        if (n == 1) m_Script.windowSeen = g_hWnd;
        m_Script.frameTimes.push_back(timeGetTime());
        Note(m_Script, "frame");
        if (m_Script.onFrame) m_Script.onFrame(n);
        // The quit is posted from inside the frame, so the loop finds WM_QUIT on a later pass; a
        // quitAfterFrames of 0 never matches because n starts at 1.
        if (m_Script.quitAfterFrames == n) PostQuitMessage(m_Script.exitCode);
    }
    void Release() override {
        ++m_Script.releases;
        Note(m_Script, "screen-release");
    }
    void Restore() override {
        ++m_Script.restores;
        Note(m_Script, "screen-restore");
    }

private:
    ScreenScript& m_Script;
};

CScreen* MakeTestScreen() {
    // With no scope alive the factory gives null and no test screen is made.
    return g_pScript ? new CTestScreen(*g_pScript) : nullptr;
}

GameScreenFactory g_pfnPrevious = nullptr;

std::string FirstWord(const std::string& line) {
    return line.substr(0, line.find(' '));
}

}  // namespace

ScreenScriptScope::ScreenScriptScope(ScreenScript& script) {
    g_pScript = &script;
    g_pfnPrevious = GetGameScreenFactory();
    SetGameScreenFactory(&MakeTestScreen);
}

ScreenScriptScope::~ScreenScriptScope() {
    SetGameScreenFactory(g_pfnPrevious);
    g_pScript = nullptr;
}

std::vector<std::string> Merged(const ScreenScript& script) {
    const std::vector<std::string> lines = fake::Lines();
    std::vector<std::string> merged;
    size_t next = 0;
    // Runs to lines.size() inclusive so that events noted after the last log line still come out;
    // with 3 log lines, an event at position 3 lands at the very end.
    for (size_t i = 0; i <= lines.size(); ++i) {
        while (next < script.events.size() && script.events[next].first == i)
            merged.push_back(script.events[next++].second);
        if (i < lines.size()) merged.push_back(lines[i]);
    }
    return merged;
}

std::vector<std::string> Filter(const std::vector<std::string>& lines, const std::vector<std::string>& kinds,
                                const std::vector<std::string>& keepArguments) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        const std::string word = FirstWord(line);
        if (std::find(kinds.begin(), kinds.end(), word) == kinds.end()) continue;
        const bool keep = std::find(keepArguments.begin(), keepArguments.end(), word) != keepArguments.end();
        out.push_back(keep ? line : word);
    }
    return out;
}

std::vector<DWORD> CaptionTimes() {
    std::vector<DWORD> times;
    for (const std::string& line : fake::Lines("caption"))
        times.push_back(static_cast<DWORD>(std::stoul(line.substr(line.find(' ') + 1))));
    return times;
}

std::vector<DWORD> Spacing(const std::vector<DWORD>& times) {
    std::vector<DWORD> spacing;
    // Unsigned subtraction wraps, so going from 0xFFFFFFF8 to 16 gives a spacing of 24.
    for (size_t i = 1; i < times.size(); ++i) spacing.push_back(times[i] - times[i - 1]);
    return spacing;
}

HINSTANCE TestInstance() {
    // The address of a file-level char gives a non-null handle that no other object shares.
    return reinterpret_cast<HINSTANCE>(&g_InstanceTag);
}

MainEntryTest::MainEntryTest(ScreenScript& script, DWORD clockStart) : m_scope(script) {
    CompatSetVirtualClock(TRUE, clockStart);
}

MainEntryTest::~MainEntryTest() {
    // The game keeps these to the end of the process; a test frees them before unbinding.
    fake::FreeTextureTable();
    // Clears the global before the delete, so nothing that runs during the screen's destruction
    // sees it through g_pScreen.
    if (CScreen* screen = g_pScreen) {
        g_pScreen = nullptr;
        delete screen;
    }
}

int MainEntryTest::Run() {
    return WinMain(TestInstance(), nullptr, "", 1);
}

}  // namespace mainloop
