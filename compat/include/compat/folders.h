// The game's folders. The game and the engine name their files as they always have, relative to
// the game's folder ("Data\Velmaron.dll", "Data/SOUND.dat", "Data/conf.dat", "ScreenShot/0001.png",
// "Trace.log"); CompatFilePath maps each name to the folder it belongs in. The folders are chosen
// once, at start-up (CompatChooseFolders); until then every name stays relative to the working
// directory, as the unit tests use them.
//
// - A build, or a portable copy: the binary beside its Data/ (Data/Velmaron.so), whose engine is
//   the only one it loads. It plays from the working directory when that holds a Data/Velmaron.so
//   (never loaded: it marks a folder laid out as the game's), else from the binary's own folder,
//   and reads and writes everything else there.
// - Installed (the binary in bin/ with the engine in lib/tolvan/ and the packs in share/tolvan/,
//   whatever the prefix): the engine and the packs come from the installed folders only; the
//   player's files (the settings, the logs, the screenshots, the lock) are in the player's folder,
//   $XDG_DATA_HOME/tolvan/ (XDG_DATA_HOME only when it is an absolute path, else
//   $HOME/.local/share/tolvan/), where a pack in Data/ lies over the installed one (an entry it
//   lacks is the installed pack's). The working directory is never looked in.
//
// A name is absolute only when it begins with '/'; '\' is a separator like '/' and nothing more.
#pragma once

#include <string>

enum class CompatFile {
    Library,        // a library: the game's own engine folder, never the player's
    Data,           // read-only data (the packs): a pack of the player's own first, when installed
    InstalledData,  // the installed packs only, never the player's (a build: as Data)
    Player,         // settings and everything the game writes: the player's folder when installed
};

struct CompatFolders {
    bool installed = false;
    std::string data;     // the packs (a build: the folder it plays from)
    std::string library;  // the engine (a build: the Data/ beside its binary)
    std::string player;   // settings, logs, screenshots, the lock (a build: the folder it plays from)
};

// What the choice looks at; CompatChooseFolders fills it in from the process.
struct CompatFolderSearch {
    std::string binaryFolder;      // the folder of the running binary, absolute
    std::string workingDirectory;  // absolute
    // The player's folder, made when missing; "" with *why set when there is none.
    std::string (*playerFolder)(std::string* why) = nullptr;
};

// The folders of a search, or false with *problem naming every folder looked in.
bool CompatFindFolders(const CompatFolderSearch& search, CompatFolders* out, std::string* problem);

// The player's folder of an installed game, made (0700) where missing: $XDG_DATA_HOME/tolvan
// when XDG_DATA_HOME is an absolute path, else $HOME/.local/share/tolvan. "" with *why set when
// neither is an absolute path or the folder cannot be made.
std::string CompatMakePlayerFolder(const char* dataHome, const char* home, std::string* why);

// Chooses the folders of this process from its binary and working directory, with
// CompatMakePlayerFolder of XDG_DATA_HOME and HOME as the player's. False, with *problem naming the folders
// looked in, when the game's files are in none of them.
bool CompatChooseFolders(std::string* problem);
// Sets the folders directly (tests); null goes back to names relative to the working directory.
void CompatSetFolders(const CompatFolders* folders);

// Where the file `name` is for its use, with its parts parted by '/'. A name beginning with '/'
// stays where it is; "\t.txt" is "t.txt" in the folder of its use.
std::string CompatFilePath(CompatFile use, const std::string& name);

// The lock of one running game: a file that one process at a time holds, with its process id in.
enum class CompatLock {
    Held,     // this process holds it
    Refused,  // another running game holds it
    Failed,   // it cannot be made or locked
};
// Holds the lock file `path`, made when missing. Held also when this process holds it already,
// under another name too; *token is then what CompatReleaseLock lets go of. Refused with *why
// naming the lock and the process that holds it, Failed with *why saying what went wrong. A
// second start opens nothing but the lock, and writes nothing.
CompatLock CompatHoldLock(const std::string& path, int* token, std::string* why);
void CompatReleaseLock(int token);
// The lock of the player's files (CompatFilePath of "Data/.lock"), held until the process ends:
// taken before anything is written. Failed also tells that a folder of the player's files
// cannot be written: the lock's, or once the lock is held, the lock's or the logs' folder in
// which no file can be made (a read-only folder whatever an earlier start left in it; a full
// disk is not one). *problem names the folder and says why.
CompatLock CompatHoldPlayerLock(std::string* problem);

// `path` as it exists on disk, each part matched without regard to case and with '\' and '/'
// alike ("DATA\sub/file.txt" finds "Data/Sub/File.TXT"). False when some part is missing.
bool CompatMatchPath(const std::string& path, std::string* resolved);

// The folders and files of this binary, for --help: what a build and an installed copy use,
// with the installed folders worked out from where this binary lies. Nothing is made.
std::string CompatFoldersHelp();

// A start-up failure before any window: the text on stderr, and in a message box when a display
// is there (message_box.cpp). UTF-8 texts.
void CompatStartupError(const std::string& caption, const std::string& text);

// Whether an SDL video driver's name is one of SDL's drivers that show nothing (dummy,
// offscreen); false for no name.
bool CompatIsHeadlessVideoDriver(const char* name);
