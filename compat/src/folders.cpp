// The game's folders: chosen once at start-up, and the one mapping of the game's relative file
// names onto them.
#include "compat/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#ifndef TOLVAN_BIN_TO_LIBRARY
#define TOLVAN_BIN_TO_LIBRARY "../lib/tolvan"
#endif
#ifndef TOLVAN_BIN_TO_DATA
#define TOLVAN_BIN_TO_DATA "../share/tolvan"
#endif

namespace {

constexpr const char kEngineFile[] = "Velmaron.so";

std::mutex g_lock;
std::unique_ptr<CompatFolders> g_folders;

bool IsFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string Normal(const std::string& path) {
    std::string out = std::filesystem::path(path).lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

std::string Join(const std::string& folder, const std::string& name) {
    if (name.empty()) return folder;
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// The name with '/' between its parts, and without a leading "Data" part when `dropData` is set:
// an installed game keeps the player's settings at the top of the player's folder, and its packs
// at the top of share/tolvan/.
std::string Relative(const std::string& name, bool dropData) {
    std::vector<std::string> parts = SplitPath(name);
    if (dropData && !parts.empty() && ::strcasecmp(parts.front().c_str(), "Data") == 0)
        parts.erase(parts.begin());
    std::string out;
    for (const std::string& p : parts) out = out.empty() ? p : out + "/" + p;
    return out;
}

std::string InstalledLibrary(const std::string& binaryFolder) {
    return Normal(binaryFolder + "/" + TOLVAN_BIN_TO_LIBRARY);
}

std::string InstalledData(const std::string& binaryFolder) {
    return Normal(binaryFolder + "/" + TOLVAN_BIN_TO_DATA);
}

std::string BinaryFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string WorkingDirectory() {
    char cwd[PATH_MAX];
    return ::getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
}

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

// `folder` and the folders above it, each made 0700 where missing; false with *why.
bool MakeFolders(const std::string& folder, std::string* why) {
    std::string made;
    for (const std::string& part : SplitPath(folder)) {
        made += "/" + part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            *why = made + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

std::string PlayerFolderOfProcess(std::string* why) {
    return CompatMakePlayerFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), why);
}

// The locks this process holds, one open file for each lock file however often it is held.
struct HeldLock {
    dev_t device;
    ino_t inode;
    int fd;
    int holds;
};
std::mutex g_locksLock;
std::vector<HeldLock> g_locks;

// Whether a file can be made in `folder`: an empty file of its own made there and removed. False
// with *why (strerror) for a read-only folder or mount, or a missing one. A full file system
// still takes an empty file (an inode, no block); one with no inode or quota left either (ENOSPC,
// EDQUOT) is not read-only, and the game plays there as it always did.
bool TakesFiles(const std::string& folder, std::string* why) {
    const std::string scratch = Join(folder, ".write-test-" + std::to_string(::getpid()));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(scratch.c_str());
            return true;
        }
        // Left by a game of this process id that was killed between the two calls.
        if (errno == EEXIST && attempt == 0 && ::unlink(scratch.c_str()) == 0) continue;
        if (errno == ENOSPC || errno == EDQUOT) return true;
        *why = std::strerror(errno);
        return false;
    }
    *why = std::strerror(EEXIST);
    return false;
}

}  // namespace

bool CompatFindFolders(const CompatFolderSearch& search, CompatFolders* out, std::string* problem) {
    const std::string binary = Normal(search.binaryFolder);
    const std::string working = Normal(search.workingDirectory);
    // A build or a portable copy: the binary beside its Data/, whose engine is the one it runs.
    // It plays from a working directory laid out as the game's folder (a Data/ with an engine:
    // the tests' scratch folders), else from its own; the working directory's engine is never
    // loaded.
    if (!binary.empty() && IsFile(binary + "/Data/" + kEngineFile)) {
        const std::string folder =
            !working.empty() && IsFile(working + "/Data/" + kEngineFile) ? working : binary;
        *out = CompatFolders{false, folder, binary + "/Data", folder};
        return true;
    }
    const std::string library = InstalledLibrary(binary);
    if (!binary.empty() && IsFile(library + "/" + kEngineFile)) {
        std::string why = "no way to find it";
        const std::string player = search.playerFolder ? Normal(search.playerFolder(&why)) : std::string();
        if (player.empty()) {
            *problem =
                "The player's folder ($XDG_DATA_HOME/tolvan/, or ~/.local/share/tolvan/) cannot be made: " +
                why;
            return false;
        }
        *out = CompatFolders{true, InstalledData(binary), library, player};
        return true;
    }
    *problem = std::string("The game's files are missing: its engine ") + kEngineFile +
               " was looked for in these folders, and is in none of them:\n  " +
               (binary.empty() ? std::string("(the binary's own folder is not known)") : binary + "/Data") +
               "\n  " + library;
    return false;
}

bool CompatChooseFolders(std::string* problem) {
    CompatFolderSearch search;
    search.binaryFolder = BinaryFolder();
    search.workingDirectory = WorkingDirectory();
    search.playerFolder = &PlayerFolderOfProcess;
    CompatFolders folders;
    if (!CompatFindFolders(search, &folders, problem)) return false;
    CompatSetFolders(&folders);
    return true;
}

std::string CompatMakePlayerFolder(const char* dataHome, const char* home, std::string* why) {
    std::string folder;
    if (IsAbsolute(dataHome)) {
        folder = Normal(std::string(dataHome) + "/tolvan");
    } else if (IsAbsolute(home)) {
        folder = Normal(std::string(home) + "/.local/share/tolvan");
    } else {
        *why = home && *home ? "HOME (" + std::string(home) + ") is not an absolute path"
                             : std::string("HOME is not set");
        if (dataHome && *dataHome)
            *why += ", and XDG_DATA_HOME (" + std::string(dataHome) + ") is not one either";
        return "";
    }
    return MakeFolders(folder, why) ? folder : std::string();
}

CompatLock CompatHoldLock(const std::string& path, int* token, std::string* why) {
    *token = -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *why = path + ": " + std::strerror(errno);
        return CompatLock::Failed;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        *why = path + ": " + std::strerror(errno);
        ::close(fd);
        return CompatLock::Failed;
    }
    std::lock_guard<std::mutex> hold(g_locksLock);
    for (HeldLock& held : g_locks) {
        if (held.device == st.st_dev && held.inode == st.st_ino) {
            ::close(fd);
            ++held.holds;
            *token = held.fd;
            return CompatLock::Held;
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        ::close(fd);
        if (error != EWOULDBLOCK) {
            *why = path + ": " + std::strerror(error);
            return CompatLock::Failed;
        }
        const int running = n > 0 ? std::atoi(pid) : 0;
        *why = (running > 0 ? "The game running as process " + std::to_string(running)
                            : std::string("Another running game")) +
               " holds the lock " + path;
        return CompatLock::Refused;
    }
    // The holder's process id, for the message of a second start.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        *why = path + ": " + std::strerror(errno);
        ::close(fd);
        return CompatLock::Failed;
    }
    g_locks.push_back({st.st_dev, st.st_ino, fd, 1});
    *token = fd;
    return CompatLock::Held;
}

void CompatReleaseLock(int token) {
    std::lock_guard<std::mutex> hold(g_locksLock);
    for (auto it = g_locks.begin(); it != g_locks.end(); ++it) {
        if (it->fd != token) continue;
        if (--it->holds == 0) {
            ::flock(it->fd, LOCK_UN);
            ::close(it->fd);
            g_locks.erase(it);
        }
        return;
    }
}

CompatLock CompatHoldPlayerLock(std::string* problem) {
    int token = -1;
    std::string why;
    const std::string settings = CompatFilePath(CompatFile::Player, "Data");
    const CompatLock result = CompatHoldLock(CompatFilePath(CompatFile::Player, "Data/.lock"), &token, &why);
    if (result == CompatLock::Failed) {
        *problem = "The folder of the player's files, " + settings + ", cannot be written: " + why;
        return result;
    }
    *problem = why;
    if (result != CompatLock::Held) return result;
    // An earlier start's lock opens in a folder that has since become read-only: the folders
    // the game writes into are tried for real. A build keeps its logs and screenshots above the
    // settings' Data/.
    std::vector<std::string> written = {settings};
    if (CompatFilePath(CompatFile::Player, "") != settings)
        written.push_back(CompatFilePath(CompatFile::Player, ""));
    for (const std::string& folder : written) {
        if (TakesFiles(folder, &why)) continue;
        CompatReleaseLock(token);
        *problem = "The folder of the player's files, " + folder + ", cannot be written: " + why;
        return CompatLock::Failed;
    }
    return result;
}

void CompatSetFolders(const CompatFolders* folders) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_folders = folders ? std::make_unique<CompatFolders>(*folders) : nullptr;
}

std::string CompatFilePath(CompatFile use, const std::string& name) {
    // '\' only ever parts a name: "\t.txt" is "t.txt" in the folder of its use.
    if (!name.empty() && name[0] == '/') {
        std::string absolute(1, '/');  // appended to, not "/" + ...: GCC 12 at -O3 warns of that
        absolute += Relative(name, false);
        return absolute;
    }
    CompatFolders folders;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (!g_folders) return Relative(name, false);
        folders = *g_folders;
    }
    // The engine comes from the game's own library folder, a build's as an installed game's.
    if (use == CompatFile::Library) return Join(folders.library, Relative(name, true));
    if (!folders.installed) {
        // A build keeps the game's own layout: its files relative to the folder it plays from.
        return Join(folders.player, Relative(name, false));
    }
    switch (use) {
        case CompatFile::Data: {
            std::string own;
            if (CompatMatchPath(Join(folders.player, Relative(name, false)), &own)) return own;
            [[fallthrough]];
        }
        case CompatFile::InstalledData:
            return Join(folders.data, Relative(name, true));
        case CompatFile::Library:  // taken above
        case CompatFile::Player:
            break;
    }
    return Join(folders.player, Relative(name, true));
}

bool CompatMatchPath(const std::string& path, std::string* resolved) {
    if (path.empty()) return false;
    const bool absolute = path[0] == '/';
    std::string base = absolute ? "/" : "";
    for (const std::string& part : SplitPath(path)) {
        if (part == ".") continue;
        const std::string exact = base + part;
        if (part == ".." || Exists(exact)) {
            base = exact + "/";
            continue;
        }
        DIR* dir = ::opendir(base.empty() ? "." : base.c_str());
        if (!dir) return false;
        std::string found;
        while (dirent* e = ::readdir(dir)) {
            if (::strcasecmp(e->d_name, part.c_str()) == 0) {
                found = e->d_name;
                break;
            }
        }
        ::closedir(dir);
        if (found.empty()) return false;
        base += found + "/";
    }
    if (base.empty()) return false;
    base.pop_back();
    *resolved = base.empty() ? std::string("/") : base;
    return true;
}

std::string CompatFoldersHelp() {
    const std::string binary = BinaryFolder();
    const std::string files =
        "conf.dat (the button map), Config.dat (settings), ScreenShot/, Trace.log,\n"
        "  Error.log and the lock of one running game";
    if (!binary.empty() && IsFile(binary + "/Data/" + kEngineFile)) {
        return "Folders:\n"
               "  This copy is a build: it runs the engine beside it,\n    " +
               binary +
               "/Data/Velmaron.so\n"
               "  and plays from the working directory when that holds a Data/Velmaron.so (never\n"
               "  run: it marks a folder laid out as the game's), else from its own folder. It\n"
               "  keeps its files in the folder it plays from: Data/conf.dat, Data/Config.dat,\n"
               "  ScreenShot/, Trace.log, Error.log and the lock of one running game.\n"
               "  Installed, the game keeps the player's files in $XDG_DATA_HOME/tolvan/ instead.\n";
    }
    const std::string library = binary.empty() ? "lib/tolvan" : InstalledLibrary(binary);
    const std::string data = binary.empty() ? "share/tolvan" : InstalledData(binary);
    return "Folders:\n"
           "  The game reads its engine from\n    " +
           library + "/\n  and its packs from\n    " + data +
           "/\n"
           "  and keeps the player's files in the player's folder, made on the first start:\n"
           "    $XDG_DATA_HOME/tolvan/, or ~/.local/share/tolvan/ when XDG_DATA_HOME is not an\n"
           "    absolute path\n"
           "  It holds " +
           files +
           " per player; a pack in\n"
           "  its Data/ lies over the installed pack of that name. The folder the game\n"
           "  is started in is never looked in.\n";
}
