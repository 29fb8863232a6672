// Runs the built game (the real engine, the stand-in packs) in a scratch folder, headless,
// with an input script, and reports its exit, output, trace, Trace.log and resident size.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "built_game.h"

namespace reliability {

namespace fs = std::filesystem;

using e2e::kPacks;

class Folder {
public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

struct RunOptions {
    std::string script;           // the input script
    int quitAfter = 100;          // frames
    bool fast = true;             // virtual clock
    std::string extraAutomation;  // more [automation] lines ("fault=...\n")
    bool linkPacks = true;        // link every pack and the engine into Data/
    int timeoutSeconds = 600;
    int rssSampleMs = 0;  // > 0: sample the resident size this often
    // Data/ without write permission while the game runs, for whoever runs the test: the game
    // runs without the capability to write past permission bits (root's).
    bool readOnlyData = false;
    // Called with the folder once it is prepared, before the game starts: what it puts there
    // stays (a FIFO at Trace.log, say).
    std::function<void(const fs::path&)> beforeStart;
};

// The files a run gives back are read only when they are regular files: the game may have been
// given anything in their place, a FIFO that would hold the reader.
struct RunResult {
    int exitCode = -1;  // -1: killed by a signal or timed out
    bool timedOut = false;
    std::string output;  // stdout and stderr
    std::string trace;   // byte for byte
    std::string traceLog;
    std::vector<uint64_t> rssKiB;  // samples, in order
    uint64_t peakRssKiB = 0;       // VmHWM at the last sample
    double seconds = 0;
    std::string notStarted;  // why the game was not started ("" when it was)
};

// Prepares `folder` (Data/ with the engine and the packs unless told otherwise, Config.dat,
// input.txt) and runs the game there.
RunResult RunGame(const Folder& folder, const RunOptions& options);
// Data/ with the engine and every pack linked, nothing else.
void LinkGameData(const fs::path& folder, bool packs = true);

using e2e::Missing;
using e2e::ReadAll;

// Trace helpers: "<frame> <what>" lines.
struct Event {
    int frame;
    std::string what;
};
std::vector<Event> ParseTrace(const std::string& trace);
// Lines of the output that a sanitizer or the game writes on a fault.
std::vector<std::string> FaultLines(const std::string& output);

}  // namespace reliability
