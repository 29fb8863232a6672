// A screen for driving the main loop in tests, installed by the boot frame in place of the
// game screen, and a fixture that runs the main entry against the recording fake engine.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "compat/win32.h"
#include "fake_engine.h"
#include "framework/Screen.h"

namespace mainloop {

// Where the virtual clock starts: it counts from the start of the system.
inline constexpr DWORD kStart = 100000;
#ifdef TOLVAN_TEST_WINMAIN_PATH
// The main entry's file as an error report names it.
inline const std::string kWinMainPath = TOLVAN_TEST_WINMAIN_PATH;
#endif

// What the test screen does and what it saw. Its events are kept with the position in the
// fake engine's log at which they happened, so that both can be read as one sequence.
struct ScreenScript {
    int quitAfterFrames = 0;  // PostQuitMessage(exitCode) in this frame (0: never)
    int exitCode = 0;
    // Called at the start of frame n (counted from 1) with n.
    std::function<void(int)> onFrame;

    int frames = 0;
    int releases = 0;
    int restores = 0;
    int destroyed = 0;
    HWND windowSeen = nullptr;  // g_hWnd in the first frame
    std::vector<DWORD> frameTimes;
    std::vector<std::pair<size_t, std::string>> events;  // (log position, "frame" ...)
};

// The script the next test screen follows; installs the factory while alive.
class ScreenScriptScope {
public:
    explicit ScreenScriptScope(ScreenScript& script);
    ~ScreenScriptScope();
    ScreenScriptScope(const ScreenScriptScope&) = delete;
    ScreenScriptScope& operator=(const ScreenScriptScope&) = delete;
};

// The fake's log with the test screen's events ("frame", "screen-release",
// "screen-restore", "screen-deleted") in their places.
std::vector<std::string> Merged(const ScreenScript& script);
// Only the lines whose first word is one of `kinds`, with everything after the first word
// dropped unless the kind is in `keepArguments`.
std::vector<std::string> Filter(const std::vector<std::string>& lines, const std::vector<std::string>& kinds,
                                const std::vector<std::string>& keepArguments = {});
// The times of the due frames, from the engine's caption calls.
std::vector<DWORD> CaptionTimes();
// Differences between successive values, modulo 2^32.
std::vector<DWORD> Spacing(const std::vector<DWORD>& times);

HINSTANCE TestInstance();

// A fresh binding to the fake engine with the virtual clock at `clockStart`, the test
// screen installed for `script`, and the main entry one call away.
class MainEntryTest {
public:
    MainEntryTest(ScreenScript& script, DWORD clockStart);
    ~MainEntryTest();
    MainEntryTest(const MainEntryTest&) = delete;
    MainEntryTest& operator=(const MainEntryTest&) = delete;

    int Run();  // the main entry with the test instance and show command 1
    fake::ScratchDir& Dir() { return m_fixture.Dir(); }

private:
    fake::GameFixture m_fixture;
    ScreenScriptScope m_scope;
};

}  // namespace mainloop
