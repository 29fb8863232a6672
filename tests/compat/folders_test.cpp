// The game's folders: which folders a binary plays from, and where each of the game's names
// lands in them.
#include "compat/folders.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "compat/win32.h"

namespace {

namespace fs = std::filesystem;

class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "tolvan-folders-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(m_Path, ignored);
    }
    std::string Make(const std::string& relative, const std::string& bytes = "x") const {
        const fs::path file = m_Path / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::string Folder(const std::string& relative) const {
        fs::create_directories(m_Path / relative);
        return (m_Path / relative).string();
    }
    std::string operator/(const std::string& relative) const { return (m_Path / relative).string(); }

private:
    fs::path m_Path;
};

std::string g_PlayerFolder;
std::string PlayerFolder(std::string* why) {
    if (g_PlayerFolder.empty()) *why = "neither XDG_DATA_HOME nor HOME is set";
    return g_PlayerFolder;
}

// The installed layout relative to the binary, as this build installs it.
const std::string kLibrary = "prefix/bin/" TOLVAN_BIN_TO_LIBRARY;
const std::string kData = "prefix/bin/" TOLVAN_BIN_TO_DATA;

std::string Normal(const std::string& path) {
    return fs::path(path).lexically_normal().string();
}

TEST(Folders, TheBinaryAndTheWorkingDirectoryChooseTheFolders) {
    Scratch s;
    s.Make("build/Data/Velmaron.so");
    s.Make("portable/Data/Velmaron.so");
    s.Make(kLibrary + "/Velmaron.so");
    s.Make("stranger/Data/Velmaron.so");
    s.Folder("prefix/bin");
    s.Folder("empty");
    const std::string player = s.Folder("home/.local/share/tolvan");

    struct Case {
        const char* binary;
        const char* working;
        bool installed;
        std::string data, library, player;
    };
    const Case cases[] = {
        // A build started in its own folder, in another folder, and in a folder with an engine:
        // it plays from that folder, but its engine is always its own.
        {"build", "build", false, s / "build", s / "build/Data", s / "build"},
        {"build", "empty", false, s / "build", s / "build/Data", s / "build"},
        {"build", "portable", false, s / "portable", s / "build/Data", s / "portable"},
        {"build", "stranger", false, s / "stranger", s / "build/Data", s / "stranger"},
        // Installed: the working directory's engine is never taken.
        {"prefix/bin", "stranger", true, Normal(s / kData), Normal(s / kLibrary), player},
        {"prefix/bin", "empty", true, Normal(s / kData), Normal(s / kLibrary), player},
    };
    g_PlayerFolder = player;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.binary) + " from " + c.working);
        CompatFolderSearch search{s / c.binary, s / c.working, &PlayerFolder};
        CompatFolders folders;
        std::string problem;
        ASSERT_TRUE(CompatFindFolders(search, &folders, &problem)) << problem;
        EXPECT_EQ(folders.installed, c.installed);
        EXPECT_EQ(folders.data, c.data);
        EXPECT_EQ(folders.library, c.library);
        EXPECT_EQ(folders.player, c.player);
    }
}

TEST(Folders, NoFilesOrNoPlayersFolderNamesWhereItLooked) {
    Scratch s;
    s.Folder("lone/bin");
    s.Make("stranger/Data/Velmaron.so");
    g_PlayerFolder.clear();
    CompatFolders folders;
    std::string problem;
    // A binary with no engine beside it nor installed: the working directory's engine is not taken.
    EXPECT_FALSE(CompatFindFolders({s / "lone/bin", s / "stranger", &PlayerFolder}, &folders, &problem));
    EXPECT_NE(problem.find(s / "lone/bin/Data"), std::string::npos) << problem;
    EXPECT_NE(problem.find(Normal(s / "lone/bin/" TOLVAN_BIN_TO_LIBRARY)), std::string::npos) << problem;
    EXPECT_EQ(problem.find("stranger"), std::string::npos) << problem;

    s.Make(kLibrary + "/Velmaron.so");
    problem.clear();
    EXPECT_FALSE(CompatFindFolders({s / "prefix/bin", s / "stranger", &PlayerFolder}, &folders, &problem));
    EXPECT_NE(problem.find("neither XDG_DATA_HOME nor HOME is set"), std::string::npos) << problem;
}

struct Mapping {
    CompatFile use;
    const char* name;
    std::string path;
};

TEST(Folders, EachNameLandsInItsFolder) {
    Scratch s;
    const CompatFolders installed{true, s / "share", s / "lib", s / "player"};
    s.Make("player/Data/sound.DAT");  // the player's own pack, matched as the game's names are
    const Mapping installedCases[] = {
        {CompatFile::Library, "Data/Velmaron.so", s / "lib/Velmaron.so"},
        {CompatFile::Data, "Data/BG.dat", s / "share/BG.dat"},
        {CompatFile::Data, "DATA\\SOUND.dat", s / "player/Data/sound.DAT"},
        {CompatFile::Data, "DataForWork/Grafics/Tools.dds", s / "share/DataForWork/Grafics/Tools.dds"},
        {CompatFile::Player, "Data/conf.dat", s / "player/conf.dat"},
        {CompatFile::Player, "Data\\Config.dat", s / "player/Config.dat"},
        {CompatFile::Player, "Data", s / "player"},
        {CompatFile::Player, "ScreenShot/0001.png", s / "player/ScreenShot/0001.png"},
        {CompatFile::Player, "Trace.log", s / "player/Trace.log"},
        {CompatFile::Player, "input.txt", s / "player/input.txt"},
        {CompatFile::Player, "/tmp/trace.txt", "/tmp/trace.txt"},
        {CompatFile::Data, "/usr/share/fonts/x.ttf", "/usr/share/fonts/x.ttf"},
        // '\' parts a name and never makes it absolute.
        {CompatFile::Player, "\\t.txt", s / "player/t.txt"},
        {CompatFile::Player, "\\Data\\conf.dat", s / "player/conf.dat"},
        {CompatFile::Data, "\\Data\\BG.dat", s / "share/BG.dat"},
        {CompatFile::Library, "\\Data\\Velmaron.so", s / "lib/Velmaron.so"},
        {CompatFile::Player, "/tmp\\trace.txt", "/tmp/trace.txt"},
        // The installed packs, whatever the player has of that name.
        {CompatFile::InstalledData, "DATA\\SOUND.dat", s / "share/SOUND.dat"},
    };
    CompatSetFolders(&installed);
    for (const Mapping& m : installedCases) EXPECT_EQ(CompatFilePath(m.use, m.name), m.path) << m.name;

    // A build playing from another folder: everything there but the engine.
    const CompatFolders build{false, s / "play", s / "build/Data", s / "play"};
    const Mapping buildCases[] = {
        {CompatFile::Library, "Data/Velmaron.so", s / "build/Data/Velmaron.so"},
        {CompatFile::Library, "Data\\Velmaron.so", s / "build/Data/Velmaron.so"},
        {CompatFile::Data, "Data/SOUND.dat", s / "play/Data/SOUND.dat"},
        {CompatFile::Player, "Data\\conf.dat", s / "play/Data/conf.dat"},
        {CompatFile::Player, "Data", s / "play/Data"},
        {CompatFile::Player, "ScreenShot/0001.png", s / "play/ScreenShot/0001.png"},
        {CompatFile::Player, "Error.log", s / "play/Error.log"},
        {CompatFile::Player, "\\t.txt", s / "play/t.txt"},
        {CompatFile::InstalledData, "Data\\SOUND.dat", s / "play/Data/SOUND.dat"},
    };
    CompatSetFolders(&build);
    for (const Mapping& m : buildCases) EXPECT_EQ(CompatFilePath(m.use, m.name), m.path) << m.name;

    // Before a choice every name stays relative to the working directory.
    CompatSetFolders(nullptr);
    EXPECT_EQ(CompatFilePath(CompatFile::Player, "Data/conf.dat"), "Data/conf.dat");
    EXPECT_EQ(CompatFilePath(CompatFile::Library, "Data/Velmaron.so"), "Data/Velmaron.so");
    EXPECT_EQ(CompatFilePath(CompatFile::Player, "\\t.txt"), "t.txt");
}

// A leading '\' is matched, and loaded, in the working directory, not from the root.
TEST(Folders, ALeadingBackslashStaysRelative) {
    std::string resolved;
    ASSERT_TRUE(fs::exists("Sub/CompatProbe.so"));
    EXPECT_TRUE(CompatMatchPath("\\SUB\\compatprobe.so", &resolved));
    EXPECT_EQ(resolved, "Sub/CompatProbe.so");
    HMODULE module = LoadLibraryA("\\Sub\\CompatProbe.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_NE(GetProcAddress(module, "CompatProbeTriple"), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

// The player's folder follows the XDG base directories: XDG_DATA_HOME only when it is an
// absolute path, else HOME's .local/share; made 0700 where missing, and nowhere else.
TEST(Folders, ThePlayersFolderFollowsTheXdgBaseDirectories) {
    Scratch s;
    const std::string home = s.Folder("home");
    const std::string working = s.Folder("working");
    const std::string xdg = s / "xdg";
    const std::string belowFile = s.Make("file") + "/below";
    struct Case {
        const char* dataHome;
        const char* home;
        std::string folder;
        const char* why;
    };
    const Case cases[] = {
        {xdg.c_str(), home.c_str(), xdg + "/tolvan", ""},
        {nullptr, home.c_str(), home + "/.local/share/tolvan", ""},
        {"", home.c_str(), home + "/.local/share/tolvan", ""},
        {"rel", home.c_str(), home + "/.local/share/tolvan", ""},
        {"./", home.c_str(), home + "/.local/share/tolvan", ""},
        {"rel", nullptr, "", "HOME is not set"},
        {nullptr, "", "", "HOME is not set"},
        {nullptr, "home", "", "HOME (home) is not an absolute path"},
        // A folder that cannot be made: a file where a folder should be.
        {belowFile.c_str(), home.c_str(), "", "Not a directory"},
    };
    const fs::path before = fs::current_path();
    fs::current_path(working);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + ", " + (c.home ? c.home : "(unset)"));
        std::string why;
        EXPECT_EQ(CompatMakePlayerFolder(c.dataHome, c.home, &why), c.folder);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        if (!c.folder.empty()) {
            EXPECT_TRUE(fs::is_directory(c.folder));
            EXPECT_EQ(fs::status(c.folder).permissions() & fs::perms::all, fs::perms::owner_all);
        }
    }
    fs::current_path(before);
    EXPECT_TRUE(fs::is_empty(working));
}

// The lock of one running game: held once in a process whatever its name, refused while another
// holds it (naming the lock and the process, and writing nothing), and failed where it cannot
// be made.
TEST(Folders, TheLockIsHeldByOneGameAtATime) {
    Scratch s;
    const std::string lock = s / "game/.lock";
    s.Folder("game");
    int first = -1, second = -1;
    std::string why;
    ASSERT_EQ(CompatHoldLock(lock, &first, &why), CompatLock::Held) << why;
    std::ifstream in(lock);
    std::string pid;
    in >> pid;
    EXPECT_EQ(pid, std::to_string(::getpid()));
    EXPECT_EQ(CompatHoldLock(s / "game/./.lock", &second, &why), CompatLock::Held) << why;
    EXPECT_EQ(second, first);
    // Another game's hold is a lock of another open file.
    const int other = ::open(lock.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    CompatReleaseLock(first);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "let go while held twice";
    CompatReleaseLock(second);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(::ftruncate(other, 0), 0);
    ASSERT_EQ(::write(other, "4242\n", 5), 5);

    int refused = -1;
    EXPECT_EQ(CompatHoldLock(lock, &refused, &why), CompatLock::Refused);
    EXPECT_EQ(why, "The game running as process 4242 holds the lock " + lock);
    std::ifstream again(lock);
    std::string kept((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "4242\n");
    ::close(other);

    fs::create_symlink(s / "nowhere", s / "dangling");
    const std::string file = s.Make("file");
    const std::string tooLong = s / (std::string(PATH_MAX, 'x') + "/.lock");
    for (const std::string& path : {s / "dangling/.lock", file + "/.lock", tooLong}) {
        SCOPED_TRACE(path.substr(0, 80));
        int failed = -1;
        EXPECT_EQ(CompatHoldLock(path, &failed, &why), CompatLock::Failed);
        EXPECT_EQ(why.rfind(path + ": ", 0), 0u) << why.substr(0, 80);
        EXPECT_FALSE(fs::exists(s / "nowhere"));
    }
}

// CompatHoldPlayerLock in a child process of a user that is not root (root writes whatever the
// permission bits say): as this user, or as nobody when the tests run as root. The child's answer
// and its *problem; false when that user cannot reach `reach`.
bool HoldPlayerLockAsUser(const CompatFolders& folders, const std::string& reach, CompatLock* result,
                          std::string* problem) {
    int ends[2];
    if (::pipe(ends) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const uid_t nobody = 65534;
        const gid_t nogroup = 65534;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(nobody) != 0))
            ::_exit(100);
        if (::access(reach.c_str(), R_OK | W_OK) != 0) ::_exit(100);
        CompatSetFolders(&folders);
        std::string why;
        const CompatLock held = CompatHoldPlayerLock(&why);
        const ssize_t written = ::write(ends[1], why.data(), why.size());
        ::_exit(written == static_cast<ssize_t>(why.size()) ? static_cast<int>(held) : 101);
    }
    ::close(ends[1]);
    char buffer[4096];
    ssize_t n;
    problem->clear();
    while ((n = ::read(ends[0], buffer, sizeof buffer)) > 0) problem->append(buffer, static_cast<size_t>(n));
    ::close(ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) >= 100)
        return false;
    *result = static_cast<CompatLock>(WEXITSTATUS(status));
    return true;
}

// A folder of the player's files that cannot be written stops the game, whatever an earlier
// start left in it: the lock there opens and locks, and no file can be made beside it. The
// folder is named, and nothing is left in it.
TEST(Folders, AFolderThatCannotBeWrittenFailsThoughItsLockOpens) {
    Scratch s;
    ::chmod(s.Folder("").c_str(), 0755);  // for nobody
    struct Case {
        const char* what;
        bool installed;
        mode_t folderMode, dataMode;  // the player's folder, and a build's Data/ (the lock's)
        CompatLock result;
        const char* named;  // the folder named, relative to the scratch folder
    };
    const Case cases[] = {
        {"installed, read-only", true, 0555, 0, CompatLock::Failed, "player"},
        {"installed, writable", true, 0777, 0, CompatLock::Held, ""},
        {"a build, its Data/ read-only", false, 0777, 0555, CompatLock::Failed, "player/Data"},
        {"a build, its logs' folder read-only", false, 0555, 0777, CompatLock::Failed, "player"},
        {"a build, writable", false, 0777, 0777, CompatLock::Held, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string player = s.Folder("player");
        const std::string lockFolder = c.installed ? player : s.Folder("player/Data");
        const std::string lock = s.Make(c.installed ? "player/.lock" : "player/Data/.lock", "1\n");
        ::chmod(lock.c_str(), 0666);  // an earlier start's, which this user may write
        ::chmod(player.c_str(), c.folderMode);
        if (!c.installed) ::chmod(lockFolder.c_str(), c.dataMode);
        const CompatFolders folders = c.installed ? CompatFolders{true, s / "share", s / "lib", player}
                                                  : CompatFolders{false, player, lockFolder, player};
        CompatLock result = CompatLock::Held;
        std::string problem;
        const bool ran = HoldPlayerLockAsUser(folders, lock, &result, &problem);
        ::chmod(player.c_str(), 0755);
        ::chmod(lockFolder.c_str(), 0755);
        if (!ran) GTEST_SKIP() << "no user that is not root reaches " << lock;
        EXPECT_EQ(result, c.result) << problem;
        if (c.result == CompatLock::Failed) {
            EXPECT_EQ(problem, "The folder of the player's files, " + (s / c.named) +
                                   ", cannot be written: " + std::strerror(EACCES));
        }
        for (const auto& entry : fs::recursive_directory_iterator(player))
            EXPECT_TRUE(entry.path().filename() == ".lock" || entry.path().filename() == "Data")
                << entry.path();
        fs::remove_all(player);
    }
}

// The engine's name loads the game's own library, installed or a build's, whatever the working
// directory (here also the folder a build plays from) holds.
TEST(Folders, LoadLibraryTakesTheEngineFromTheLibraryFolderOnly) {
    Scratch s;
    const fs::path probe = fs::current_path() / "Sub" / "CompatProbe.so";
    ASSERT_TRUE(fs::exists(probe)) << probe;
    fs::create_directories(s / "lib");
    fs::copy_file(probe, s / "lib/Velmaron.so");
    s.Make("stranger/Data/Velmaron.so", "not a library");
    const CompatFolders cases[] = {
        {true, s / "share", s / "lib", s / "player"},
        {false, s / "stranger", s / "lib", s / "stranger"},
    };
    for (const CompatFolders& folders : cases) {
        SCOPED_TRACE(folders.installed ? "installed" : "a build");
        CompatSetFolders(&folders);
        const fs::path before = fs::current_path();
        fs::current_path(s / "stranger");
        HMODULE module = LoadLibraryA("Data\\Velmaron.dll");
        fs::current_path(before);
        CompatSetFolders(nullptr);
        ASSERT_NE(module, nullptr);
        auto triple = reinterpret_cast<int (*)(int)>(GetProcAddress(module, "CompatProbeTriple"));
        ASSERT_NE(triple, nullptr);
        EXPECT_EQ(triple(5), 15);
        EXPECT_TRUE(FreeLibrary(module));
    }
}

}  // namespace
