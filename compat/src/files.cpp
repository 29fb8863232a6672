// Files of the player's or the working directory's: only regular files, within their bound.
#include "compat/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// What a file that is not regular is, for the note that names it.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

}  // namespace

CompatFileRead CompatOpenRegularFile(const std::string& path, uint64_t bound, int* fd, uint64_t* size,
                                     std::string* why) {
    *fd = -1;
    *size = 0;
    // O_NONBLOCK: a FIFO opens at once, with or without a writer; nothing is read from it.
    const int opened = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (opened < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) return CompatFileRead::Missing;
        *why = std::strerror(error);
        return CompatFileRead::Refused;
    }
    struct stat st;
    if (::fstat(opened, &st) != 0) {
        *why = std::strerror(errno);
        ::close(opened);
        return CompatFileRead::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        *why = std::string(KindOf(st.st_mode)) + ", not a regular file";
        ::close(opened);
        return CompatFileRead::Refused;
    }
    if (static_cast<uint64_t>(st.st_size) > bound) {
        *why = std::to_string(st.st_size) + " bytes, past the " + std::to_string(bound) + " of its kind";
        ::close(opened);
        return CompatFileRead::Refused;
    }
    // A regular file: its reads wait for the disk as every file's do.
    const int flags = ::fcntl(opened, F_GETFL);
    if (flags >= 0) ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
    *fd = opened;
    *size = static_cast<uint64_t>(st.st_size);
    return CompatFileRead::Read;
}

FILE* CompatOpenRegularStream(const std::string& path, uint64_t bound, std::string* why) {
    int fd = -1;
    uint64_t size = 0;
    switch (CompatOpenRegularFile(path, bound, &fd, &size, why)) {
        case CompatFileRead::Read:
            break;
        case CompatFileRead::Missing:
            *why = "not found";
            return nullptr;
        case CompatFileRead::Refused:
            return nullptr;
    }
    FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        *why = std::strerror(errno);
        ::close(fd);
    }
    return stream;
}

CompatFileRead CompatReadFile(const std::string& path, uint64_t bound, CompatContent content,
                              std::vector<uint8_t>* bytes, std::string* why) {
    bytes->clear();
    int fd = -1;
    uint64_t size = 0;
    const CompatFileRead opened = CompatOpenRegularFile(path, bound, &fd, &size, why);
    if (opened != CompatFileRead::Read) return opened;
    // The size the file had when opened; one that grows meanwhile is read to its bound, no further.
    bytes->reserve(static_cast<size_t>(size));
    uint8_t chunk[65536];
    CompatFileRead result = CompatFileRead::Read;
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            *why = std::strerror(errno);
            result = CompatFileRead::Refused;
            break;
        }
        if (n == 0) break;
        if (bytes->size() + static_cast<uint64_t>(n) > bound) {
            *why = "grew past the " + std::to_string(bound) + " bytes of its kind while read";
            result = CompatFileRead::Refused;
            break;
        }
        bytes->insert(bytes->end(), chunk, chunk + n);
    }
    ::close(fd);
    if (result != CompatFileRead::Read) {
        bytes->clear();
        return result;
    }
    static const uint8_t kByteOrderMark[] = {0xEF, 0xBB, 0xBF};
    if (content == CompatContent::Text && bytes->size() >= sizeof kByteOrderMark &&
        std::memcmp(bytes->data(), kByteOrderMark, sizeof kByteOrderMark) == 0)
        bytes->erase(bytes->begin(), bytes->begin() + sizeof kByteOrderMark);
    return CompatFileRead::Read;
}
