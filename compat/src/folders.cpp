// The game's folders: chosen once at start-up, and the one mapping of the game's relative file
// names onto them.
#include "compat/folders.h"

#include <SDL.h>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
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

std::string PreferenceFolder(std::string* why) {
    char* path = SDL_GetPrefPath("", "tolvan");
    if (!path) {
        *why = SDL_GetError();
        return "";
    }
    std::string folder = Normal(path);
    SDL_free(path);
    return folder;
}

}  // namespace

bool CompatFindFolders(const CompatFolderSearch& search, CompatFolders* out, std::string* problem) {
    const std::string binary = Normal(search.binaryFolder);
    const std::string working = Normal(search.workingDirectory);
    // A build or a portable copy: the binary beside its Data/.
    if (!binary.empty() && IsFile(binary + "/Data/" + kEngineFile)) {
        const std::string folder =
            !working.empty() && IsFile(working + "/Data/" + kEngineFile) ? working : binary;
        *out = CompatFolders{false, folder, folder + "/Data", folder};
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
    search.playerFolder = &PreferenceFolder;
    CompatFolders folders;
    if (!CompatFindFolders(search, &folders, problem)) return false;
    CompatSetFolders(&folders);
    return true;
}

void CompatSetFolders(const CompatFolders* folders) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_folders = folders ? std::make_unique<CompatFolders>(*folders) : nullptr;
}

std::string CompatFilePath(CompatFile use, const std::string& name) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return name;
    CompatFolders folders;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        if (!g_folders) return name;
        folders = *g_folders;
    }
    if (!folders.installed) {
        // A build keeps the game's own layout: everything relative to the folder it plays from.
        return Join(folders.player, Relative(name, false));
    }
    switch (use) {
        case CompatFile::Library:
            return Join(folders.library, Relative(name, true));
        case CompatFile::Data: {
            std::string own;
            if (CompatMatchPath(Join(folders.player, Relative(name, false)), &own)) return own;
            return Join(folders.data, Relative(name, true));
        }
        case CompatFile::Player:
            break;
    }
    return Join(folders.player, Relative(name, true));
}

FILE* CompatOpenFile(CompatFile use, const char* name, const char* mode) {
    if (!name || !mode) return nullptr;
    return std::fopen(CompatFilePath(use, name).c_str(), mode);
}

bool CompatMatchPath(const std::string& path, std::string* resolved) {
    if (path.empty()) return false;
    const bool absolute = path[0] == '/' || path[0] == '\\';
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
               "  This copy is a build: it plays from the working directory when that holds\n"
               "  Data/Velmaron.so, else from\n    " +
               binary +
               "/\n"
               "  and keeps its files in the folder it plays from: Data/conf.dat, Data/Config.dat,\n"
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
           "    $XDG_DATA_HOME/tolvan/ (~/.local/share/tolvan/ when XDG_DATA_HOME is not set)\n"
           "  It holds " +
           files +
           " per player; a pack in\n"
           "  its Data/ is read in place of the installed pack of that name. The folder the game\n"
           "  is started in is never looked in.\n";
}
