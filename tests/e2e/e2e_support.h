// Runs the built game headless on the virtual clock with the real engine and the stand-in
// packs in a scratch folder, with an input script, and reads back its trace.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "built_game.h"

namespace e2e {

#define E2E_REQUIRE_BUILD()                                                                 \
    do {                                                                                    \
        const std::string missing_ = ::e2e::Missing();                                      \
        if (!missing_.empty())                                                              \
            GTEST_SKIP() << "the game, the engine or the packs are not built:" << missing_; \
    } while (0)

// One trace line split into its frame and the rest ("play 206").
struct Event {
    int frame = 0;
    std::string what;
};

struct GameRun {
    int exitCode = -1;   // -1 when the game did not exit normally
    std::string output;  // stdout and stderr
    std::string trace;   // the trace file, byte for byte
    std::vector<Event> events;
    fs::path folder;

    // The first frame >= `from` with exactly this event, or 0.
    int Find(const std::string& what, int from = 0) const {
        for (const Event& e : events)
            if (e.frame >= from && e.what == what) return e.frame;
        return 0;
    }
    // The first frame >= `from` with an event starting with `prefix`, or 0.
    int FindPrefix(const std::string& prefix, int from = 0) const {
        for (const Event& e : events)
            if (e.frame >= from && e.what.compare(0, prefix.size(), prefix) == 0) return e.frame;
        return 0;
    }
    // Every event of one frame, in order.
    std::vector<std::string> At(int frame) const {
        std::vector<std::string> out;
        for (const Event& e : events)
            if (e.frame == frame) out.push_back(e.what);
        return out;
    }
    // The events of one frame that start with `prefix`.
    std::vector<std::string> At(int frame, const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& what : At(frame))
            if (what.compare(0, prefix.size(), prefix) == 0) out.push_back(what);
        return out;
    }
    int Count(const std::string& what, int from = 0, int to = 1 << 30) const {
        int n = 0;
        for (const Event& e : events)
            if (e.frame >= from && e.frame <= to && e.what == what) ++n;
        return n;
    }
    // The number of sprite draws that frame presented, or -1 when it presented nothing.
    int Presented(int frame) const {
        for (const std::string& what : At(frame, "present ")) return std::stoi(what.substr(8));
        return -1;
    }
};

// The options of one run beyond the input script.
struct Options {
    std::string extraConfig;                                 // more lines for [automation]
    std::vector<std::pair<std::string, std::string>> files;  // relative path, bytes
    bool underXvfb = false;                                  // a real window on a virtual display
    int timeoutSeconds = 300;                                // the game is stopped after this
    bool inputScript = true;       // false: no input script, the game reads the keyboard and pads
    std::string environment = {};  // VAR=value words for the game's own environment (shell-quoted)
    std::string preload = {};      // a library preloaded into the game (LD_PRELOAD), under Xvfb only
    // The virtual display runner's options, under Xvfb only: "--screen 1366x768 --window-manager".
    std::string xvfbOptions = {};
};

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "tolvan-e2e-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) m_path = buffer.data();
    }
    ~Folder() {
        std::error_code ignored;
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// Runs the game in `folder` (made ready here) with the script; quit_after ends it unless
// the script makes it end first.
inline GameRun RunGame(const Folder& folder, const std::string& script, int quitAfter,
                       const Options& options = {}) {
    GameRun run;
    run.folder = folder.Path();
    const fs::path dir = folder.Path();
    fs::create_directories(dir / "Data");
    std::error_code ignored;
    fs::create_symlink(kData / "Velmaron.so", dir / "Data" / "Velmaron.so", ignored);
    for (const char* pack : kPacks) fs::create_symlink(kData / pack, dir / "Data" / pack, ignored);
    for (const auto& [relative, bytes] : options.files) {
        fs::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative, std::ios::binary) << bytes;
    }
    fs::remove(dir / "trace.txt", ignored);
    {
        std::ofstream(dir / "input.txt") << script;
        std::ofstream config(dir / "Data" / "Config.dat");
        config << "[automation]\nheadless=" << (options.underXvfb ? 0 : 1) << "\nfast=1\n"
               << (options.inputScript ? "input=input.txt\n" : "")
               << "trace=trace.txt\nquit_after=" << quitAfter << "\n"
               << options.extraConfig;
    }
    std::string command = "cd '" + dir.string() + "' && ";
    // A real window loads the X11 and GL driver libraries, which unload before exit and leave
    // allocations that cannot even be told by library name; the leak check of the game's own
    // run is every headless run, so the windowed one leaves it off.
    const std::string windowAsan = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";
    if (options.underXvfb)
        command += "env SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0 " + windowAsan +
                   " '" TOLVAN_XVFB_RUNNER "' " + options.xvfbOptions + " ";
    else
        command += "env " + std::string(kHeadlessEnvironment) + " ";
    command += "timeout " + std::to_string(options.timeoutSeconds) + " env " + options.environment + " ";
    // AddressSanitizer's runtime (GCC's is a library of its own) wants to come first among the
    // game's libraries; a preloaded one comes before it, harmless while it replaces none of
    // the runtime's functions.
    if (options.underXvfb && !options.preload.empty())
        command += "LD_PRELOAD='" + options.preload + "' " + windowAsan + ":verify_asan_link_order=0 ";
    // Appended piece by piece: "'" + a temporary string makes GCC 12 at -O3 warn of an overlap.
    command += '\'';
    command += kGame.string();
    command += "' > output.txt 2>&1";
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.output = ReadAll(dir / "output.txt");
    run.trace = ReadAll(dir / "trace.txt");
    std::istringstream lines(run.trace);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        run.events.push_back({std::atoi(line.substr(0, space).c_str()), line.substr(space + 1)});
    }
    return run;
}

// The frames of the way from the boot to a stage with the select's first entry (ALPHA):
// frame 1 boots, 2 starts the opening music, 3 is the first story frame; engine button 8
// skips it at 5; 6 starts the title music; 7 is the menu's first frame; "NEW GAME" at 8;
// 9 sleeps; 10 enters the select; 11 is its first white frame; the confirmation at 13; 14
// decides and starts the stage; 15 is the first stage frame.
inline constexpr int kSkipFrame = 5;
inline constexpr int kTitleMusicFrame = 6;
inline constexpr int kMenuFrame = 7;
inline constexpr int kNewGameFrame = 8;
inline constexpr int kSelectFrame = 11;
inline constexpr int kConfirmFrame = 13;
inline constexpr int kStageFrame = 15;
inline const std::string kToStage = "5: b8\n6:\n8: b8\n9:\n13: b8\n14:\n";

}  // namespace e2e
