// Benchmarks of the built game (the real engine, the stand-in packs, headless), each figure
// against the 60 fps budget and measured in this run:
//   boot      process start to the first story frame (fast), and the engine alone opening the
//             same packs and decoding every image and sound in them; the ratio of the two
//   stage     the whole stage frame, game and engine, drawn into the 640 x 480 target and
//             presented, on the virtual clock (fast)
//   pacing    600 frames on the real clock: the mean interval and catch-up bursts
//   stalls    every recorded whole road (fast), twice: the frames of play whose work passes
//             the budget in both runs, and the longest frame of play
//   memory    the peak resident size of a long seeded run through the game, headless, and of
//             the same run in a real window on a virtual display (Xvfb), SDL's own choice of
//             renderer
// Frame times come from a preloaded library that stamps every present (frame_clock.c).
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "budget.h"
#include "engine.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = TOLVAN_GAME_BINARY;
const fs::path kData = TOLVAN_DATA_FOLDER;
const fs::path kFrameClock = TOLVAN_FRAME_CLOCK_LIBRARY;
const fs::path kRoads = TOLVAN_WHOLE_ROAD_DIR;
const fs::path kXvfbRunner = TOLVAN_XVFB_RUNNER;
const fs::path kPeakRss = TOLVAN_PEAK_RSS;
const fs::path kRendererName = TOLVAN_RENDERER_NAME_LIBRARY;

const char* const kPacks[] = {"BG.dat",           "TOOLS.dat",     "CharacterNamePanel.dat",
                              "AttackEffect.dat", "TOLVANBOY.dat", "TOLVANBOY2.dat",
                              "NANGIEF.dat",      "NANGIEF2.dat",  "HONEKAWA.dat",
                              "HONEKAWA2.dat",    "BURI.dat",      "KURIBO.dat",
                              "ALPHA.dat",        "ALPHA2.dat",    "KUROFUKU.dat",
                              "NOKONOKO.dat",     "CONTAC.dat",    "SOUND.dat"};

// Boot, story skipped at 5, "NEW GAME" at 8, the first fighter at 13: the stage from 15.
const std::string kToStage = "5: b8\n6:\n8: b8\n9:\n13: b8\n14:\n";

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "tolvan-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_path = pattern;
        fs::create_directories(m_path / "Data");
        std::error_code ignored;
        fs::create_symlink(kData / "Velmaron.so", m_path / "Data" / "Velmaron.so", ignored);
        for (const char* pack : kPacks) fs::create_symlink(kData / pack, m_path / "Data" / pack, ignored);
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

struct Run {
    bool ok = false;
    double seconds = 0;
    long peakRssKiB = 0;
    std::vector<double> presentsMs;  // since the first present
    std::vector<double> startsMs;    // frame starts (the first clear of a drawn frame)
    std::string trace;               // when asked for
};

// The input script and the settings of a run in `dir`.
void WriteRun(const Folder& dir, const std::string& script, const std::string& settings) {
    std::ofstream(dir.Path() / "input.txt") << script;
    std::ofstream(dir.Path() / "Data" / "Config.dat") << settings;
}

// Starts `command` in `dir` (the game, or what runs it), its output in output.txt, with SDL's
// dummy audio device and `environment` added. Returns its process id.
pid_t StartGame(const Folder& dir, const std::vector<std::pair<std::string, std::string>>& environment,
                std::vector<std::string> command) {
    std::vector<char*> argv;
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.Path().c_str()) != 0) _exit(126);
        const int out = open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) dup2(out, 1), dup2(out, 2), close(out);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// The presents frame_clock.c stamped in `clock`, in ms since the first.
std::vector<double> PresentsMs(const fs::path& clock) {
    std::ifstream in(clock);
    std::vector<unsigned long long> ns;
    for (unsigned long long v; in >> v;) ns.push_back(v);
    std::vector<double> ms;
    for (unsigned long long v : ns) ms.push_back((v - ns.front()) / 1e6);
    return ms;
}

Run RunGame(const std::string& script, int quitAfter, bool fast, bool stamps, bool trace = false) {
    Folder dir;
    const fs::path clock = dir.Path() / "clock.txt";
    std::vector<std::pair<std::string, std::string>> environment;
    if (stamps) environment = {{"LD_PRELOAD", kFrameClock.string()}, {"TOLVAN_FRAME_CLOCK", clock.string()}};
    WriteRun(dir, script,
             "[automation]\nheadless=1\nfast=" + std::to_string(fast ? 1 : 0) +
                 "\ninput=input.txt\nquit_after=" + std::to_string(quitAfter) + "\n" +
                 (trace ? "trace=trace.txt\n" : ""));
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = StartGame(dir, environment, {kGame.string()});
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakRssKiB = usage.ru_maxrss;
    if (stamps) {
        run.presentsMs = PresentsMs(clock);
        std::ifstream starts(clock.string() + ".start");
        std::vector<unsigned long long> sn;
        for (unsigned long long v; starts >> v;) sn.push_back(v);
        for (unsigned long long v : sn) run.startsMs.push_back((v - sn.front()) / 1e6);
    }
    if (trace) {
        std::ifstream in(dir.Path() / "trace.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        run.trace = text.str();
    }
    return run;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// ---- boot ---------------------------------------------------------------------------------

void BM_Boot(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        const Run run = RunGame("", 3, true, false);  // the first story frame is frame 3
        if (!run.ok) state.SkipWithError("the game did not boot");
        state.SetIterationTime(run.seconds);
        times.push_back(run.seconds * 1000);
    }
    const double ms = Median(times);
    state.counters["ms"] = ms;
    bench::Record(
        {"boot", ms, "ms", "<= 1000 ms", ms <= 1000, "process start to the first story frame, median"});
}

// The engine alone: open every pack, read every entry, decode every image, and load every
// sound as the engine does for playing it (into the mixer's format, on the headless runs'
// dummy audio device).
void BM_EngineOpenDecode(benchmark::State& state) {
    std::vector<double> times;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SDL_Init(SDL_INIT_AUDIO);
    const bool mixer = velmaron::OpenMixer() == 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        size_t decoded = 0;
        for (const char* name : kPacks) {
            velmaron::Pack pack;
            if (!pack.Open((kData / name).string())) continue;
            int error = 0;
            zip_t* archive = zip_open((kData / name).c_str(), ZIP_RDONLY, &error);
            const zip_int64_t count = archive ? zip_get_num_entries(archive, 0) : 0;
            for (zip_int64_t i = 0; i < count; ++i) {
                const char* entry = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
                std::vector<uint8_t> bytes;
                if (!entry || !pack.Read(entry, &bytes) || bytes.empty()) continue;
                if (SDL_Surface* s = velmaron::DecodeImage(bytes.data(), bytes.size(), nullptr)) {
                    velmaron::FreeImage(s);
                    ++decoded;
                } else if (SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))) {
                    if (mixer) {
                        if (Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1)) {
                            Mix_FreeChunk(chunk);
                            ++decoded;
                        }
                        continue;
                    }
                    SDL_AudioSpec spec;
                    Uint8* buffer = nullptr;
                    Uint32 length = 0;
                    if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
                        SDL_FreeWAV(buffer);
                        ++decoded;
                    }
                }
            }
            if (archive) zip_discard(archive);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds * 1000);
        state.counters["files"] = static_cast<double>(decoded);
    }
    if (mixer) Mix_CloseAudio();
    const double ms = Median(times);
    state.counters["ms"] = ms;
    bench::Record({"engine open+decode packs", ms, "ms", "(reference for the boot)", true, "median"});
    for (const bench::Figure& f : bench::Figures()) {
        if (f.name != "boot") continue;
        const double ratio = f.value / ms;
        bench::Record({"boot / engine open+decode", ratio, "x", "<= 1.5 x", ratio <= 1.5, "same run"});
    }
}

// ---- the whole stage frame ----------------------------------------------------------------

constexpr int kStageFrames = 3000;

// Area 1, the player fighting: attack buttons held in turn.
std::string StageScript() {
    std::string script = kToStage;
    for (int f = 20; f < kStageFrames; f += 40) {
        script += std::to_string(f) + ": b3 right\n" + std::to_string(f + 10) + ":\n" +
                  std::to_string(f + 20) + ": b0 left\n" + std::to_string(f + 30) + ":\n";
    }
    return script;
}

// From this present on, a stage run is the stage alone, boot and loading excluded.
constexpr size_t kStageFrom = 100;

// The mean time of a stage frame from the presents' stamps, from kStageFrom on; 0 when there
// are too few.
double StageFrameMs(const std::vector<double>& presentsMs) {
    if (presentsMs.size() < 1000) return 0;
    return (presentsMs.back() - presentsMs[kStageFrom]) /
           static_cast<double>(presentsMs.size() - 1 - kStageFrom);
}

void BM_StageFrameWhole(benchmark::State& state) {
    const std::string script = StageScript();
    double perFrameMs = 0;
    for (auto _ : state) {
        const Run run = RunGame(script, kStageFrames, true, true);
        perFrameMs = run.ok ? StageFrameMs(run.presentsMs) : 0;
        if (perFrameMs <= 0) {
            state.SkipWithError("the stage run failed");
            break;
        }
        state.SetIterationTime((run.presentsMs.back() - run.presentsMs[kStageFrom]) / 1000.0);
    }
    state.counters["ms_per_frame"] = perFrameMs;
    state.counters["fps"] = 1000.0 / perFrameMs;
    bench::Record({"stage frame, whole (fast)", perFrameMs, "ms", "<= 4 ms", perFrameMs <= 4.0,
                   bench::OfBudget(perFrameMs) + ", " +
                       std::to_string(static_cast<int>(1000.0 / perFrameMs)) + " frames/s"});
}

// ---- pacing -------------------------------------------------------------------------------

void BM_Pacing(benchmark::State& state) {
    // 600 frames of the stage: the boot, the story skip and the menu's and the select's own
    // one-second waits all lie before the last 600.
    constexpr int kFrames = 720;
    double mean = 0;
    int bursts = 0, late = 0;
    double shortest = 1e9;
    for (auto _ : state) {
        const Run run = RunGame(kToStage, kFrames, false, true);
        if (!run.ok || run.startsMs.size() < 600) {
            state.SkipWithError("the paced run failed");
            break;
        }
        // The last 600 frame starts.
        const auto& p = run.startsMs;
        const size_t first = p.size() - 600;
        mean = (p.back() - p[first]) / 599.0;
        bursts = late = 0;
        for (size_t i = first + 1; i < p.size(); ++i) {
            const double interval = p[i] - p[i - 1];
            shortest = std::min(shortest, interval);
            if (interval > 17.5) ++late;
            if (interval < 15.0) ++bursts;  // a start too soon, after a late frame or not
        }
        state.SetIterationTime((p.back() - p[first]) / 1000.0);
    }
    const double off = 100.0 * (mean - bench::kBudgetMs) / bench::kBudgetMs;
    state.counters["mean_ms"] = mean;
    state.counters["late"] = late;
    state.counters["bursts"] = bursts;
    char note[160];
    std::snprintf(note, sizeof note, "%+.3f %% from 16.667 ms; %d late frames, shortest interval %.2f ms",
                  off, late, shortest);
    bench::Record(
        {"pacing: mean frame interval", mean, "ms", "within 0.5 % of 16.667 ms", std::abs(off) <= 0.5, note});
    bench::Record({"pacing: catch-up bursts", static_cast<double>(bursts), "", "0 intervals < 15 ms",
                   bursts == 0, "600 frames on the real clock"});
}

// ---- stalls on the whole road -------------------------------------------------------------

// The work of every frame of play of one run: from its start (its clear) to the next frame's
// start, in ms, by frame number. Frames count from the first story frame; the boot screen's
// frame, whose time holds every load, does not, nor do the few frames at each change of
// screen or start of an area: the frame that starts its music (ids 200 to 209) and the two
// after it, where a screen's first texts are laid out (the story's first frame sets ten
// lines of text at once). A frame that draws nothing counts with the one drawn before it.
// Empty when the stamps and the trace do not match.
struct FrameWork {
    std::map<int, double> play;
    int changes = 0;  // frames left out at the changes of screen
};

FrameWork FramesOfPlay(const Run& run) {
    constexpr int kFirstStoryFrame = 3;
    constexpr int kChangeFrames = 3;
    std::vector<int> drawn;  // the frame of each clear after the device's own first one
    std::vector<int> music;  // the frames that start a screen's or an area's music
    std::istringstream lines(run.trace);
    for (std::string line; std::getline(lines, line);) {
        int frame = 0, id = 0;
        char what[16] = {};
        if (std::sscanf(line.c_str(), "%d %15s %d", &frame, what, &id) < 2) continue;
        if (std::strcmp(what, "clear") == 0) drawn.push_back(frame);
        if (std::strcmp(what, "play") == 0 && id >= 200 && id <= 209) music.push_back(frame);
    }
    FrameWork work;
    if (run.startsMs.size() != drawn.size() + 1) return work;
    for (size_t i = 0; i + 1 < drawn.size(); ++i) {
        const int frame = drawn[i];
        if (frame < kFirstStoryFrame) continue;
        if (std::any_of(music.begin(), music.end(),
                        [frame](int start) { return frame >= start && frame < start + kChangeFrames; })) {
            ++work.changes;
            continue;
        }
        work.play[frame] = run.startsMs[i + 2] - run.startsMs[i + 1];
    }
    return work;
}

struct Road {
    std::string name;
    std::string script;
    int frames = 0;
};

std::vector<Road> RecordedRoads() {
    std::vector<Road> roads;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(kRoads, ignored)) {
        if (entry.path().extension() != ".txt") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        Road road{entry.path().stem().string(), text.str(), 0};
        const std::string marker = "# frames: ";
        const size_t at = road.script.find(marker);
        if (at != std::string::npos) road.frames = std::atoi(road.script.c_str() + at + marker.size());
        if (road.frames > 0) roads.push_back(road);
    }
    std::sort(roads.begin(), roads.end(), [](const Road& a, const Road& b) { return a.name < b.name; });
    return roads;
}

// Each recorded road twice, headless and fast. A frame of play over the budget in both runs is
// a stall of the game's own making; one over it in a single run is the machine's (another
// process, the host). The longest frame of play is the longest such frame, taken at the
// shorter of its two runs.
void BM_WholeRoadStalls(benchmark::State& state) {
    const std::vector<Road> roads = RecordedRoads();
    int over = 0, changes = 0;
    size_t frames = 0;
    double longest = 0;
    std::string longestAt, where, perRoad;
    for (auto _ : state) {
        double seconds = 0;
        for (const Road& road : roads) {
            std::map<int, double> both;
            for (int pass = 0; pass < 2; ++pass) {
                const Run run = RunGame(road.script, road.frames, true, true, true);
                const FrameWork frameWork = FramesOfPlay(run);
                const std::map<int, double>& work = frameWork.play;
                if (!run.ok || work.empty()) {
                    state.SkipWithError(("the road of " + road.name + " did not run through").c_str());
                    return;
                }
                seconds += run.seconds;
                if (pass == 0) {
                    both = work;
                    changes += frameWork.changes;
                    continue;
                }
                for (auto& [frame, ms] : both) {
                    const auto again = work.find(frame);
                    ms = again == work.end() ? 0 : std::min(ms, again->second);
                }
            }
            int roadOver = 0;
            double roadLongest = 0;
            for (const auto& [frame, ms] : both) {
                if (ms > bench::kBudgetMs) {
                    ++roadOver;
                    if (where.size() < 200) where += " " + road.name + "@" + std::to_string(frame);
                }
                if (ms > roadLongest) roadLongest = ms;
                if (ms > longest) longest = ms, longestAt = road.name + " frame " + std::to_string(frame);
            }
            over += roadOver;
            frames += both.size();
            char text[96];
            std::snprintf(text, sizeof text, "%s%s %d over, longest %.1f ms", perRoad.empty() ? "" : "; ",
                          road.name.c_str(), roadOver, roadLongest);
            perRoad += text;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["over_budget"] = over;
    state.counters["longest_ms"] = longest;
    bench::Record(
        {"whole roads: frames over budget", static_cast<double>(over), "", "0", over == 0 && frames > 0,
         std::to_string(frames) + " frames of play in " + std::to_string(roads.size()) + " roads (" +
             std::to_string(changes) + " more at changes of screen), over 16.7 ms in both runs: " + perRoad +
             (where.empty() ? "" : ";" + where)});
    bench::Record({"whole roads: longest frame of play", longest, "ms", "(reported)", true,
                   bench::OfBudget(longest) + ", " + longestAt});
}

// ---- memory -------------------------------------------------------------------------------

constexpr int kLongRunFrames = 12000;

// Every screen: the story, the menu, the select, area 1 fought and lost, the title again.
std::string LongRunScript() {
    std::string script = kToStage;
    for (int f = 20; f < kLongRunFrames; f += 30)
        script += std::to_string(f) + ": b" + std::to_string((f / 30) % 6) +
                  (f % 60 ? " right\n" : " left\n") + std::to_string(f + 15) + ":\n";
    return script;
}

void BM_PeakMemory(benchmark::State& state) {
    const std::string script = LongRunScript();
    long peak = 0;
    for (auto _ : state) {
        const Run run = RunGame(script, kLongRunFrames, true, false);
        if (!run.ok) state.SkipWithError("the long run failed");
        state.SetIterationTime(run.seconds);
        peak = run.peakRssKiB;
    }
    const double mib = peak / 1024.0;
    state.counters["peak_MiB"] = mib;
    bench::Record({"peak resident size", mib, "MiB", "<= 512 MiB", mib <= 512,
                   "12000 frames, fast; every sheet decoded is 314 MiB of it"});
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A run in a real window on a virtual display of its own (tests/support/run_under_xvfb.sh:
// its own Xvfb, SDL's default video and render drivers), fast. Its peak resident size is the
// game's alone, taken by the program that runs it inside the runner (bench/peak_rss.c): the
// runner and the X server are not the game's children, so they are no part of it. A preloaded
// library names the renderer SDL made (bench/renderer_name.c).
struct WindowRun {
    bool ok = false;
    bool noXvfb = false;  // the runner found no Xvfb
    double seconds = 0;
    long peakRssKiB = 0;
    std::string renderers;  // "opengl accelerated": a line each renderer made
    std::string notes;      // the game's Trace.log
    // With stamps: the time of every present since the first, and the resident size then; the
    // render targets made and the sheets' textures made, as the number of presents before each.
    std::vector<double> presentsMs;
    std::vector<long> residentKiB;
    std::vector<size_t> targetsMade;
    std::vector<size_t> sheetsMade;
};

constexpr const char* kWindowScreen = "1280x1024";

// `faults` goes to the game's fault injection ("notreset@2000,..."); with `stamps` every
// present is stamped with its time and the resident size (bench/frame_clock.c).
// `screen` is the virtual display's size and `display` the [display] settings.
WindowRun RunGameInWindow(const std::string& script, int quitAfter, const std::string& faults = "",
                          bool stamps = false, const std::string& screen = kWindowScreen,
                          const std::string& display = "windowed=1\n") {
    Folder dir;
    const fs::path peak = dir.Path() / "peak.txt";
    const fs::path renderers = dir.Path() / "renderers.txt";
    const fs::path clock = dir.Path() / "clock.txt";
    WriteRun(dir, script,
             "[display]\n" + display + "[automation]\nheadless=0\nfast=1\ninput=input.txt\nquit_after=" +
                 std::to_string(quitAfter) + "\n" + (faults.empty() ? "" : "fault=" + faults + "\n"));
    WindowRun run;
    const auto start = std::chrono::steady_clock::now();
    // The same dummy audio device as the headless runs: the window is what differs. The
    // preloaded libraries are the game's alone, not the runner's or the X server's.
    std::vector<std::string> command = {
        kXvfbRunner.string(), "--screen",    screen,
        kPeakRss.string(),    peak.string(), "TOLVAN_RENDERER_NAME=" + renderers.string()};
    std::string preload = kRendererName.string();
    if (stamps) {
        preload += ':';  // appended to, not ":" + ...: GCC 12 at -O3 warns of an overlap there
        preload += kFrameClock.string();
        command.push_back("TOLVAN_FRAME_CLOCK=" + clock.string());
        command.push_back("TOLVAN_FRAME_RSS=1");
    }
    command.push_back("LD_PRELOAD=" + preload);
    command.push_back(kGame.string());
    const pid_t pid = StartGame(dir, {}, command);
    int status = 0;
    waitpid(pid, &status, 0);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.noXvfb = WIFEXITED(status) && WEXITSTATUS(status) == 77;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::istringstream(ReadText(peak)) >> run.peakRssKiB;
    if (run.peakRssKiB <= 0) run.ok = false;
    run.renderers = ReadText(renderers);
    run.notes = ReadText(dir.Path() / "Trace.log");
    if (stamps) {
        run.presentsMs = PresentsMs(clock);
        std::ifstream rss(clock.string() + ".rss");
        for (long v; rss >> v;) run.residentKiB.push_back(v);
        std::ifstream targets(clock.string() + ".targets");
        for (size_t v; targets >> v;) run.targetsMade.push_back(v);
        std::ifstream sheets(clock.string() + ".sheets");
        for (size_t v; sheets >> v;) run.sheetsMade.push_back(v);
        if (run.presentsMs.empty() || run.residentKiB.size() != run.presentsMs.size()) run.ok = false;
    }
    return run;
}

// What the window ran on, as the game's notes and the renderer's name tell it: "1280 x 960
// window (scale 2), renderer opengl (accelerated)".
std::string WindowAndRenderer(const WindowRun& run) {
    std::string about = "window not confirmed";
    const size_t window = run.notes.find("window: ");
    if (window != std::string::npos) {
        int w = 0, h = 0, scale = 0;
        if (std::sscanf(run.notes.c_str() + window, "window: %d x %d (scale %d)", &w, &h, &scale) == 3)
            about = std::to_string(w) + " x " + std::to_string(h) + " window (scale " +
                    std::to_string(scale) + ")";
    }
    char name[64] = {}, kind[32] = {};
    if (std::sscanf(run.renderers.c_str(), "%63s %31s", name, kind) == 2)
        about += std::string(", renderer ") + name + " (" + kind + ")";
    else if (run.notes.find("no accelerated renderer") != std::string::npos)
        about += ", no accelerated renderer: drawn in software";
    else
        about += ", renderer not confirmed";
    return about;
}

// Whether the run in a window ran to its end; otherwise the benchmark is skipped, saying why.
bool WindowRunDone(benchmark::State& state, const WindowRun& run, const std::string& what) {
    if (run.noXvfb) {
        state.SkipWithError("Xvfb is not installed: the figures in a window are skipped");
        return false;
    }
    if (!run.ok) {
        state.SkipWithError((what + " failed").c_str());
        return false;
    }
    return true;
}

void BM_PeakMemoryWindow(benchmark::State& state) {
    const std::string script = LongRunScript();
    long peak = 0;
    std::string about;
    for (auto _ : state) {
        const WindowRun run = RunGameInWindow(script, kLongRunFrames);
        if (!WindowRunDone(state, run, "the long run in a window")) break;
        state.SetIterationTime(run.seconds);
        peak = run.peakRssKiB;
        about = WindowAndRenderer(run);
    }
    if (peak <= 0) return;
    const double mib = peak / 1024.0;
    state.counters["peak_MiB"] = mib;
    bench::Record({"peak resident size, window", mib, "MiB", "<= 560 MiB", mib <= 560,
                   "12000 frames, fast, under Xvfb: " + about});
}

// The whole stage frame in a real window under Xvfb, fast, as the headless figure's: in the
// 640 x 480 window (a 1280 x 1024 screen, scale 1), and fullscreen on a 1920 x 1080 screen,
// where the present scales the picture to 1440 x 1080 (drawn at 3 x without smoothing, then
// scaled down with linear filtering).
void BM_StageFrameFullscreenWindow(benchmark::State& state) {
    const std::string script = StageScript();
    double windowMs = 0, fullscreenMs = 0;
    std::string aboutWindow, aboutFullscreen;
    for (auto _ : state) {
        const WindowRun window = RunGameInWindow(script, kStageFrames, "", true);
        if (!WindowRunDone(state, window, "the stage run in a 640 x 480 window")) return;
        const WindowRun fullscreen =
            RunGameInWindow(script, kStageFrames, "", true, "1920x1080", "windowed=0\n");
        if (!WindowRunDone(state, fullscreen, "the stage run fullscreen at 1920 x 1080")) return;
        windowMs = StageFrameMs(window.presentsMs);
        fullscreenMs = StageFrameMs(fullscreen.presentsMs);
        if (windowMs <= 0 || fullscreenMs <= 0) {
            state.SkipWithError("the stage runs in a window presented too little");
            return;
        }
        state.SetIterationTime(window.seconds + fullscreen.seconds);
        aboutWindow = WindowAndRenderer(window);
        // The notes name the window's placement out of fullscreen: the renderer is what counts.
        aboutFullscreen = WindowAndRenderer(fullscreen);
        const size_t renderer = aboutFullscreen.find("renderer");
        if (renderer != std::string::npos) aboutFullscreen = aboutFullscreen.substr(renderer);
    }
    state.counters["window_ms"] = windowMs;
    state.counters["fullscreen_ms"] = fullscreenMs;
    bench::Record({"stage frame, 640 x 480 window", windowMs, "ms", "<= 16.667 ms",
                   windowMs <= bench::kBudgetMs,
                   bench::OfBudget(windowMs) + ", fast, under Xvfb: " + aboutWindow});
    char more[96];
    std::snprintf(more, sizeof more, "%+.2f ms on the 640 x 480 window, ", fullscreenMs - windowMs);
    bench::Record({"stage frame, fullscreen 1920 x 1080", fullscreenMs, "ms", "<= 16.667 ms",
                   fullscreenMs <= bench::kBudgetMs,
                   bench::OfBudget(fullscreenMs) + ", " + more +
                       "1440 x 1080 picture, fast, under Xvfb: " + aboutFullscreen});
}

// Device resets in a real window: ALPHA's recorded road, a reset injected every 1000 frames
// from frame 2000 on, of one kind a run: `notreset`, a reset the renderer survived (as
// minimising and restoring the window makes one), which keeps every sheet's texture; or
// `devicereset`, as SDL_RENDER_DEVICE_RESET makes one, after which every texture is made again
// from the kept files. Each reset makes the render target again: the presents before each of
// those after the first (the boot's) place the resets. The time from the last present before
// each reset to the first after it, the sheets' textures made in that time, the
// peak resident size, and the resident size before the first reset and at the end of the run,
// 1000 frames after the last.
constexpr int kResetRunFrames = 9000;
constexpr int kFirstReset = 2000;
constexpr int kResetEvery = 1000;
constexpr int kResets = 7;

struct ResetRun {
    WindowRun run;
    double meanMs = 0, longestMs = 0;
    size_t sheetsMade = 0;               // between the last present before a reset and the first after
    double beforeMiB = 0, afterMiB = 0;  // at the last present before the first reset; at the end
    std::string about;
};

bool RunResets(benchmark::State& state, const char* fault, ResetRun* out) {
    const std::string script = ReadText(kRoads / "ALPHA.txt");
    std::string faults;
    for (int k = 0; k < kResets; ++k) {
        if (k > 0) faults += ',';
        faults += fault;
        faults += '@';
        faults += std::to_string(kFirstReset + k * kResetEvery);
    }
    for (auto _ : state) {
        out->run = RunGameInWindow(script, kResetRunFrames, faults, true);
        if (!WindowRunDone(state, out->run, std::string("the run with ") + fault + " resets in a window"))
            return false;
        state.SetIterationTime(out->run.seconds);
    }
    const WindowRun& run = out->run;
    // The boot's render target, then one a reset, each made between two presents.
    if (run.targetsMade.size() != static_cast<size_t>(kResets) + 1 || run.targetsMade[1] == 0 ||
        run.targetsMade.back() >= run.presentsMs.size()) {
        state.SkipWithError("the resets were not found among the presents");
        return false;
    }
    double sumMs = 0;
    for (size_t k = 1; k < run.targetsMade.size(); ++k) {
        const size_t after = run.targetsMade[k];
        const double ms = run.presentsMs[after] - run.presentsMs[after - 1];
        out->longestMs = std::max(out->longestMs, ms);
        sumMs += ms;
    }
    out->meanMs = sumMs / kResets;
    const std::set<size_t> resets(run.targetsMade.begin() + 1, run.targetsMade.end());
    out->sheetsMade =
        static_cast<size_t>(std::count_if(run.sheetsMade.begin(), run.sheetsMade.end(),
                                          [&](size_t presents) { return resets.count(presents); }));
    const size_t first = run.targetsMade[1];
    out->beforeMiB = run.residentKiB[first - 1] / 1024.0;
    out->afterMiB = run.residentKiB.back() / 1024.0;
    out->about = std::to_string(kResets) + " " + fault + " resets in " + std::to_string(kResetRunFrames) +
                 " frames of ALPHA's road, fast, under Xvfb: " + WindowAndRenderer(run);
    state.counters["mean_ms"] = out->meanMs;
    state.counters["longest_ms"] = out->longestMs;
    state.counters["sheets_made"] = static_cast<double>(out->sheetsMade);
    state.counters["peak_MiB"] = run.peakRssKiB / 1024.0;
    state.counters["before_MiB"] = out->beforeMiB;
    state.counters["after_MiB"] = out->afterMiB;
    return true;
}

void BM_ResetsSurvivedWindow(benchmark::State& state) {
    ResetRun r;
    if (!RunResets(state, "notreset", &r)) return;
    const std::string what = "resets the renderer survived, window: ";
    char longest[64];
    std::snprintf(longest, sizeof longest, "; the longest %.1f ms", r.longestMs);
    bench::Record({what + "the last present before one to the first after, on average", r.meanMs, "ms",
                   "<= 33 ms", r.meanMs <= 33, r.about + longest});
    bench::Record({what + "the longest of them", r.longestMs, "ms", "<= 50 ms", r.longestMs <= 50, r.about});
    bench::Record(
        {what + "sheet textures made", static_cast<double>(r.sheetsMade), "", "0", r.sheetsMade == 0,
         "textures of 1024 x 1024 or more, between the last present before a reset and the first after"});
}

void BM_DeviceResetsWindow(benchmark::State& state) {
    ResetRun r;
    if (!RunResets(state, "devicereset", &r)) return;
    const std::string what = "device resets, window: ";
    const double peak = r.run.peakRssKiB / 1024.0;
    bench::Record({what + "peak resident size", peak, "MiB", "<= 600 MiB", peak <= 600, r.about});
    char change[160];
    std::snprintf(change, sizeof change,
                  "%.0f MiB before the first reset, %.0f MiB 1000 frames after the last", r.beforeMiB,
                  r.afterMiB);
    bench::Record({what + "resident size after the last less before the first", r.afterMiB - r.beforeMiB,
                   "MiB", "<= 40 MiB", r.afterMiB - r.beforeMiB <= 40, change});
    char mean[128];
    std::snprintf(mean, sizeof mean, "the longest of %d; their mean %.1f ms; %zu sheet textures made",
                  kResets, r.meanMs, r.sheetsMade);
    bench::Record({what + "the last present before one to the first after", r.longestMs, "ms", "(reported)",
                   true, mean});
}

BENCHMARK(BM_Boot)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOpenDecode)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFrameWhole)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pacing)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRoadStalls)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemoryWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFrameFullscreenWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResetsSurvivedWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeviceResetsWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::PrintFigures();  // a missed target is a figure to read, not a failed build
    return 0;
}
