// Files of the player's or the working directory's: only regular files, within their bound,
// and written only where a regular file or none stands.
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
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a file";
}

std::string NotRegular(mode_t mode) {
    return std::string(KindOf(mode)) + ", not a regular file";
}

// A regular file's reads and writes wait for the disk as every file's do.
void Block(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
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
        *why = NotRegular(st.st_mode);
        ::close(opened);
        return CompatFileRead::Refused;
    }
    if (static_cast<uint64_t>(st.st_size) > bound) {
        *why = std::to_string(st.st_size) + " bytes, past the " + std::to_string(bound) + " of its kind";
        ::close(opened);
        return CompatFileRead::Refused;
    }
    Block(opened);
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

int CompatOpenWritableFile(const std::string& path, CompatWrite how, std::string* why) {
    // What stands in the place is looked at first: a device or a FIFO is not even opened. A link
    // is written through as the reader reads through it, where it leads to a regular file; one that
    // leads nowhere is not followed to make a file elsewhere.
    struct stat st;
    const bool stands = ::lstat(path.c_str(), &st) == 0;
    if (stands && S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
        *why = NotRegular(S_IFLNK);
        return -1;
    }
    if (stands && !S_ISREG(st.st_mode)) {
        *why = NotRegular(st.st_mode);
        return -1;
    }
    // Should anything else take the place meanwhile: a file is made only where nothing stood, and
    // then never through a link (O_EXCL); O_NONBLOCK opens a FIFO at once (or fails with no
    // reader), and the file opened is looked at again.
    int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (!stands) flags |= O_CREAT | O_EXCL;
    if (how == CompatWrite::Append) flags |= O_APPEND;
    const int fd = ::open(path.c_str(), flags, 0666);
    const auto refuse = [fd, why](const std::string& reason) {
        *why = reason;
        if (fd >= 0) ::close(fd);
        return -1;
    };
    if (fd < 0) return refuse(std::strerror(errno));
    if (::fstat(fd, &st) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return refuse(NotRegular(st.st_mode));
    // Emptied only once known to be a regular file.
    if (how == CompatWrite::Replace && ::ftruncate(fd, 0) != 0) return refuse(std::strerror(errno));
    Block(fd);
    return fd;
}

FILE* CompatOpenWritableStream(const std::string& path, CompatWrite how, std::string* why) {
    const int fd = CompatOpenWritableFile(path, how, why);
    if (fd < 0) return nullptr;
    FILE* stream = ::fdopen(fd, how == CompatWrite::Append ? "ab" : "wb");
    if (!stream) {
        *why = std::strerror(errno);
        ::close(fd);
    }
    return stream;
}
