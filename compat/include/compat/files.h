// Reading the files a player (or whoever starts the game) may have put anything in: the
// settings, the button map, the pad layouts, input scripts, the packs, a font. Each is opened
// without waiting (a FIFO with no writer does not hold the game), taken only when it is a
// regular file, and only up to a bound its kind needs, so a link to /dev/zero or a file of
// gigabytes costs nothing. The files the game writes (the logs, the automation's trace, the
// button map, the screenshots) are opened by the same rule: only where a regular file or
// nothing stands, never waited on.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The bounds of the kinds of files, in bytes: each far above what the game's own files hold.
inline constexpr uint64_t kCompatSettingsBound = 1ull << 20;      // Config.dat, conf.dat
inline constexpr uint64_t kCompatPadLayoutsBound = 4ull << 20;    // gamecontrollerdb.txt (0.6 MB)
inline constexpr uint64_t kCompatIconBound = 16ull << 20;         // the window's icon
inline constexpr uint64_t kCompatInputScriptBound = 64ull << 20;  // an automation's input script
inline constexpr uint64_t kCompatPackBound = 512ull << 20;        // a pack, or a file of the data
inline constexpr uint64_t kCompatFontBound = 256ull << 20;        // a font file

enum class CompatFileRead {
    Read,     // taken
    Missing,  // no such file: the caller goes on as it always did without it
    Refused,  // something else (a FIFO, a device, a folder, past its bound, unreadable): *why says
              // what, and the caller goes on as without it
};

// Opens `path` for reading, without waiting, and keeps it only when it is a regular file of at
// most `bound` bytes: Read with *fd open (the caller closes it) and *size its size. *why, for
// Refused, says what the file is instead ("a FIFO, not a regular file", "5242880 bytes, past
// the 4194304 of its kind", or the system's reason).
CompatFileRead CompatOpenRegularFile(const std::string& path, uint64_t bound, int* fd, uint64_t* size,
                                     std::string* why);

// CompatOpenRegularFile as a stdio stream ("rb"), for a library that reads from one: the
// caller's to close; null with *why ("not found" for a missing file).
FILE* CompatOpenRegularStream(const std::string& path, uint64_t bound, std::string* why);

enum class CompatContent {
    Bytes,
    Text,  // a UTF-8 byte order mark at the start is dropped
};

// The whole file `path`, opened by CompatOpenRegularFile, into *bytes (emptied unless Read).
CompatFileRead CompatReadFile(const std::string& path, uint64_t bound, CompatContent content,
                              std::vector<uint8_t>* bytes, std::string* why);

enum class CompatWrite {
    Replace,  // emptied first
    Append,   // written after what it holds
};

// Opens `path` for writing without waiting, only where a regular file stands or nothing does
// (then made, 0666 less the umask): the descriptor (the caller closes it), or -1 with *why
// saying what stands there instead, which is left as it is ("a FIFO, not a regular file"), or
// the system's reason. A link is followed as the reader follows it, to a regular file only; one
// that leads nowhere ("a symbolic link, not a regular file") makes no file elsewhere.
int CompatOpenWritableFile(const std::string& path, CompatWrite how, std::string* why);

// CompatOpenWritableFile as a stdio stream ("wb" or "ab"): the caller's to close; null with *why.
FILE* CompatOpenWritableStream(const std::string& path, CompatWrite how, std::string* why);
