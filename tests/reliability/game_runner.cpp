/*
 * Runs the built game as a child process in a scratch folder and gathers what it leaves behind.
 * Folder makes a unique temporary directory and deletes it when destroyed, and LinkGameData links
 * the engine library and the packs into its Data/. RunGame writes the input script and an
 * automation Config.dat, forks, prepares the child's environment and execs the game. It then polls
 * until the game exits or the deadline passes, sampling memory if asked, and reads back
 * output.txt, trace.txt and Trace.log. ParseTrace and FaultLines turn the trace and the output
 * into frame events and crash or sanitizer lines.
 */
#include "game_runner.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace reliability {

namespace {

using e2e::kData;
using e2e::kGame;

// Returns the number after `key` in /proc/<pid>/status, so "VmRSS:    1234 kB" gives 1234 because
// strtoull skips the spaces; it returns 0 when the key is absent or the file cannot be read, as
// after the process is gone.
uint64_t StatusKiB(pid_t pid, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0)
            return std::strtoull(line.c_str() + std::string(key).size(), nullptr, 10);
    }
    return 0;
}

}  // namespace

// mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable NUL-terminated copy; on
// failure m_path stays empty and the destructor does nothing.
Folder::Folder() {
    std::string pattern = (fs::temp_directory_path() / "tolvan-reliability-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data())) m_path = buffer.data();
}

Folder::~Folder() {
    std::error_code ignored;
    if (m_path.empty()) return;
    // Write permission returns to Data/ first, since a read-only Data/ left by a run would stop
    // remove_all from deleting its entries.
    fs::permissions(m_path / "Data", fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_path, ignored);
}

void LinkGameData(const fs::path& folder, bool packs) {
    std::error_code ignored;
    fs::create_directories(folder / "Data");
    // The error code keeps an existing link from throwing, so RunGame may link again into a folder
    // a test already linked.
    fs::create_symlink(kData / "Velmaron.so", folder / "Data" / "Velmaron.so", ignored);
    if (!packs) return;
    for (const char* pack : kPacks) fs::create_symlink(kData / pack, folder / "Data" / pack, ignored);
}

RunResult RunGame(const Folder& folder, const RunOptions& options) {
    RunResult result;
    const fs::path dir = folder.Path();
    LinkGameData(dir, options.linkPacks);
    std::error_code ignored;
    // Stale outputs are removed, so a run that writes none reads back as empty and not as an
    // earlier run's.
    fs::remove(dir / "trace.txt", ignored);
    fs::remove(dir / "Trace.log", ignored);
    std::ofstream(dir / "input.txt") << options.script;
    {
        const fs::path config = dir / "Data" / "Config.dat";
        fs::remove(config, ignored);
        std::ofstream out(config);
        out << "[automation]\nheadless=1\nfast=" << (options.fast ? 1 : 0)
            << "\ninput=input.txt\ntrace=trace.txt\nquit_after=" << options.quitAfter << "\n"
            << options.extraAutomation;
    }
    if (options.readOnlyData)
        fs::permissions(dir / "Data", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
    if (options.beforeStart) options.beforeStart(dir);
    // The child's word when it cannot start the game; nothing once it runs the game, whose exec
    // closes the pipe.
    int said[2];
    // O_CLOEXEC closes the child's write end at exec, so the parent's read ends as soon as the
    // game starts, or after the child writes why it could not.
    if (pipe2(said, O_CLOEXEC) != 0) {
        result.notStarted = std::string("no pipe: ") + std::strerror(errno);
        return result;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(said[0]);
        if (chdir(dir.c_str()) != 0) _exit(126);
        if (options.readOnlyData) {
            // Root writes past permission bits, and gets the capability back with the exec
            // unless its bounding set has lost it; an ambient one would pass it on too.
            prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_LOWER, CAP_DAC_OVERRIDE, 0, 0);
            prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
            // PR_CAPBSET_READ returns 1 while the capability is still bounded; the message then
            // goes through the pipe into notStarted, which the read-only test turns into a skip.
            if (geteuid() == 0 && prctl(PR_CAPBSET_READ, CAP_DAC_OVERRIDE, 0, 0, 0) != 0) {
                const char why[] = "root cannot give up the capability to write past permission bits here";
                const ssize_t written = write(said[1], why, sizeof why - 1);
                _exit(written >= 0 ? 125 : 124);
            }
        }
        // Standard output and standard error share one file, so `output` holds both in order; if
        // it cannot be opened, the inherited streams stay.
        const int out = open("output.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
            close(out);
        }
        // Headless, the engine picks SDL's drivers itself: none named by whoever runs the test
        // (SDL lets those win over the engine's choice).
        unsetenv("SDL_VIDEODRIVER");
        unsetenv("SDL_AUDIODRIVER");
        // A stop at start shows its message in a box where a display is there, and waits.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        // The resident size is the game's own, whatever the machine's transparent huge page
        // policy: with "always", the kernel may back the heap's sparse regions with whole
        // 2 MiB pages at any time, and the size would grow with no allocation of the game's.
        prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0);
        // The last argument 0 keeps an LSAN_OPTIONS already set by whoever runs the test.
        setenv("LSAN_OPTIONS", "suppressions=" TOLVAN_LSAN_SUPPRESSIONS ":print_suppressions=0", 0);
        execl(kGame.c_str(), kGame.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(said[1]);
    char word[256];
    // This read blocks until the write end closes at exec or at the child's exit, so polling
    // starts only once the game runs or has failed to start.
    for (ssize_t n; (n = read(said[0], word, sizeof word)) > 0;)
        result.notStarted.append(word, static_cast<size_t>(n));
    close(said[0]);
    int status = 0;
    const auto deadline = start + std::chrono::seconds(options.timeoutSeconds);
    const int pollMs = options.rssSampleMs > 0 ? options.rssSampleMs : 20;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (options.rssSampleMs > 0) {
            const uint64_t rss = StatusKiB(pid, "VmRSS:");
            if (rss) result.rssKiB.push_back(rss);
            const uint64_t peak = StatusKiB(pid, "VmHWM:");
            if (peak) result.peakRssKiB = peak;
        }
        // After SIGKILL, the blocking waitpid reaps the child; a killed run leaves exitCode unset.
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pollMs));
    }
    // Write permission is restored so the test and Folder's destructor can still change Data/.
    if (options.readOnlyData) fs::permissions(dir / "Data", fs::perms::owner_all, fs::perm_options::add);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    const auto readFile = [](const fs::path& path) {
        // Only regular files are read; a FIFO placed at a log or trace path would block the read.
        return fs::is_regular_file(path) ? ReadAll(path) : std::string();
    };
    result.output = readFile(dir / "output.txt");
    result.trace = readFile(dir / "trace.txt");
    result.traceLog = readFile(dir / "Trace.log");
    return result;
}

// Each line is "frame text": "15 clear ff000000" gives {15, "clear ff000000"}; a line without a
// space is dropped, and a non-numeric frame becomes 0.
std::vector<Event> ParseTrace(const std::string& trace) {
    std::vector<Event> events;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        events.push_back({std::atoi(line.substr(0, space).c_str()), line.substr(space + 1)});
    }
    return events;
}

std::vector<std::string> FaultLines(const std::string& output) {
    static const char* const kMarks[] = {"AddressSanitizer",   "LeakSanitizer",
                                         "runtime error:",     "UndefinedBehaviorSanitizer",
                                         "Segmentation fault", "terminate called"};
    std::vector<std::string> found;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        for (const char* mark : kMarks)
            if (line.find(mark) != std::string::npos) {
                found.push_back(line);
                // A line carrying several marks is still listed once.
                break;
            }
    }
    return found;
}

}  // namespace reliability
