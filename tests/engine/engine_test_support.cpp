/*
 * Builds the files and folders the engine tests feed to the engine. ScratchDir enters a unique
 * temporary folder on construction and removes it on destruction, and the file helpers create any
 * missing parent folders before writing. Zip packs go through libzip, and DDS and WAV bytes are
 * written field by field with Put32. PNG, BMP and JPEG bytes come from an ARGB8888 SDL surface
 * saved into a memory buffer by Saved. WithUndecodablePixels uses IdatChunk to find the compressed
 * data, overwrites it and recomputes that chunk's CRC with zlib.
 */
#include "engine_test_support.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine_test {

// Remembers the current folder, makes a unique folder and enters it. If mkdtemp or chdir fails,
// m_Path ends up empty, so the destructor removes nothing.
ScratchDir::ScratchDir() {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) m_Previous = cwd;
    // In the folder for temporary files of whoever runs the test, as the other scratch
    // folders of the suite are.
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset and falls back to /tmp.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmaron-test-XXXXXX";
    // mkdtemp replaces the XXXXXX in place, so it needs the writable buffer that
    // std::string::data() gives in C++17.
    if (char* dir = mkdtemp(pattern.data())) m_Path = dir;
    if (!m_Path.empty() && chdir(m_Path.c_str()) != 0) m_Path.clear();
}

ScratchDir::~ScratchDir() {
    // The folder is removed only after leaving it; if returning to the previous folder fails, the
    // scratch folder is left in place.
    if (!m_Previous.empty() && chdir(m_Previous.c_str()) != 0) return;
    if (!m_Path.empty()) {
        const std::string command = "rm -rf '" + m_Path + "'";
        if (std::system(command.c_str()) != 0) return;
    }
}

// Creates each prefix that ends before a '/', then the whole path, and ignores mkdir results so
// existing folders are fine: "a/b/c" gives mkdir of "a", "a/b" and "a/b/c". A leading '/' gives an
// empty prefix, which is skipped.
void MakeDirs(const std::string& path) {
    std::string partial;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty()) ::mkdir(partial.c_str(), 0755);
        }
        if (i < path.size()) partial += path[i];
    }
}

void WriteFile(const std::string& path, const std::string& text) {
    WriteFile(path, Bytes(text.begin(), text.end()));
}

// Binary mode keeps line endings and bytes exactly as given; write errors are not reported.
void WriteFile(const std::string& path, const Bytes& bytes) {
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) MakeDirs(path.substr(0, slash));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The whole file as bytes; a file that cannot be opened yields an empty string.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Text mode with newlines stripped; a missing file gives an empty vector.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

const char* Name(Unreadable kind) {
    switch (kind) {
        case Unreadable::Fifo:
            return "a FIFO";
        case Unreadable::DevZero:
            return "a link to /dev/zero";
        case Unreadable::Folder:
            return "a folder";
        case Unreadable::PastBound:
            return "a file past its bound";
    }
    return "";
}

// The returned text is the reason the engine is expected to log for this entry, and callers
// compare it word for word. An empty result means the symlink or the truncate failed.
std::string PlaceUnreadable(const std::string& path, Unreadable kind, uint64_t bound) {
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) MakeDirs(path.substr(0, slash));
    switch (kind) {
        case Unreadable::Fifo:
            ::mkfifo(path.c_str(), 0600);
            return "a FIFO, not a regular file";
        case Unreadable::DevZero:
            if (::symlink("/dev/zero", path.c_str()) != 0) return "";
            return "a character device, not a regular file";
        case Unreadable::Folder:
            ::mkdir(path.c_str(), 0755);
            return "a folder, not a regular file";
        case Unreadable::PastBound:
            // Truncating an empty file up to bound + 1 makes a sparse file just past the bound:
            // with a bound of 100 it is 101 bytes, and the text reads "101 bytes, past the 100 of
            // its kind".
            WriteFile(path, std::string());
            if (::truncate(path.c_str(), static_cast<off_t>(bound + 1)) != 0) return "";
            return std::to_string(bound + 1) + " bytes, past the " + std::to_string(bound) + " of its kind";
    }
    return "";
}

bool MakeZip(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries) {
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) MakeDirs(path.substr(0, slash));
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at the path; nothing is written until zip_close.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return false;
    for (const auto& [name, bytes] : entries) {
        // Each content is copied into malloc'd memory of at least one byte, so empty entries work,
        // and handed to libzip with freep set so libzip frees it.
        void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
        std::memcpy(copy, bytes.data(), bytes.size());
        zip_source_t* src = zip_source_buffer(z, copy, bytes.size(), 1);
        // ZIP_FL_ENC_RAW stores names as given bytes, and ZIP_FL_OVERWRITE lets a repeated name
        // replace the earlier entry. When adding fails, the source is freed here and the archive
        // discarded, so no partial file is written.
        if (!src || zip_file_add(z, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_RAW) < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

namespace {

// Little-endian: 0x12345678 is appended as 78 56 34 12.
void Put32(Bytes* b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Copied row by row because the surface pitch can exceed width * 4; argb must hold width * height
// values.
SDL_Surface* Surface(int width, int height, const std::vector<uint32_t>& argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<uint8_t*>(s->pixels) + s->pitch * y, argb.data() + y * width,
                    static_cast<size_t>(width) * 4);
    }
    return s;
}

// Takes ownership of the surface and frees it. SDL_RWFromMem cannot grow, so the buffer is sized
// up front and trimmed to SDL_RWtell afterwards. For 32x32, a pitch of 128 gives 128 * 32 * 2 +
// 65536 = 73728 bytes reserved.
Bytes Saved(SDL_Surface* s, int (*save)(SDL_Surface*, SDL_RWops*)) {
    // Room for the file whatever its compression: the raw pixels twice over and the headers.
    Bytes out(static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) * 2 + (64 << 10));
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    save(s, rw);
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

// The header after the magic is 124 bytes: seven size and layout fields, 11 reserved, an 8-field
// pixel format, the caps and four zeros. Its masks describe ARGB, so each value is stored as
// given, little-endian.
Bytes MakeDds(int width, int height, const std::vector<uint32_t>& argb) {
    Bytes b = {'D', 'D', 'S', ' '};
    Put32(&b, 124);
    Put32(&b, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
    Put32(&b, static_cast<uint32_t>(height));
    Put32(&b, static_cast<uint32_t>(width));
    Put32(&b, static_cast<uint32_t>(width * 4));
    Put32(&b, 0);
    Put32(&b, 0);
    for (int i = 0; i < 11; ++i) Put32(&b, 0);
    Put32(&b, 32);
    Put32(&b, 0x40 | 0x1);  // RGB with alpha
    Put32(&b, 0);
    Put32(&b, 32);
    Put32(&b, 0x00FF0000);
    Put32(&b, 0x0000FF00);
    Put32(&b, 0x000000FF);
    Put32(&b, 0xFF000000);
    Put32(&b, 0x1000);
    for (int i = 0; i < 4; ++i) Put32(&b, 0);
    for (uint32_t p : argb) Put32(&b, p);
    return b;
}

Bytes MakePng(int width, int height, const std::vector<uint32_t>& argb) {
    return Saved(Surface(width, height, argb),
                 [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

namespace {

uint32_t Be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

}  // namespace

// Starts past the 8-byte signature and jumps over whole chunks: 4 bytes of length, 4 of type, the
// data and 4 of CRC. An IHDR of length 13 moves the offset from 8 to 33. The PNG must contain an
// IDAT chunk.
size_t IdatChunk(const Bytes& png) {
    size_t at = 8;
    while (std::memcmp(png.data() + at + 4, "IDAT", 4) != 0) at += 12 + Be32(png.data() + at);
    return at;
}

Bytes WithUndecodablePixels(Bytes png) {
    const size_t at = IdatChunk(png);
    const uint32_t length = Be32(png.data() + at);
    for (uint32_t i = 0; i < length; ++i) png[at + 8 + i] = 0xFF;
    // The PNG CRC covers the type and the data, 4 + length bytes, and is stored big-endian right
    // after the data. Only the first IDAT is changed.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + at + 4, 4 + length);
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return png;
}

Bytes MakeBmp(int width, int height, const std::vector<uint32_t>& argb) {
    return Saved(Surface(width, height, argb),
                 [](SDL_Surface* s, SDL_RWops* rw) { return SDL_SaveBMP_RW(s, rw, 0); });
}

Bytes MakeJpeg(int width, int height, const std::vector<uint32_t>& argb) {
    return Saved(Surface(width, height, argb),
                 [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, 95); });
}

// Returns the raw 32-bit value, alpha included.
uint32_t PixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + s->pitch * y)[x];
}

Bytes MakeWav(int ms, uint32_t rate, int channels, int bits) {
    // The defaults give 22050 * 80 / 1000 = 1764 frames of 2 bytes, so 3528 data bytes and a RIFF
    // size of 36 + 3528 = 3564.
    const uint32_t frames = rate * static_cast<uint32_t>(ms) / 1000;
    const uint32_t frameBytes = static_cast<uint32_t>(channels * bits / 8);
    const uint32_t dataBytes = frames * frameBytes;
    Bytes b = {'R', 'I', 'F', 'F'};
    // 36 counts "WAVE", "fmt ", its size field, the 16-byte format block, "data" and its size
    // field.
    Put32(&b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    Put32(&b, 16);
    b.push_back(1), b.push_back(0);  // PCM
    b.push_back(static_cast<uint8_t>(channels)), b.push_back(0);
    Put32(&b, rate);
    // The byte rate is rate * block align, and block align is the bytes of one frame across all
    // channels.
    Put32(&b, rate * frameBytes);
    b.push_back(static_cast<uint8_t>(frameBytes)), b.push_back(0);
    b.push_back(static_cast<uint8_t>(bits)), b.push_back(0);
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    Put32(&b, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            // The square wave flips every 25 frames, and each channel is shifted by 7 frames.
            // Eight-bit samples are unsigned around 0x80, others are written as signed 16-bit
            // little-endian ±8000.
            const bool high = ((i + 7 * static_cast<uint32_t>(c)) / 25) % 2 != 0;
            if (bits == 8) {
                b.push_back(high ? 0xC0 : 0x40);  // unsigned
            } else {
                const int16_t v = static_cast<int16_t>(high ? 8000 : -8000);
                b.push_back(static_cast<uint8_t>(v & 0xFF));
                b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
            }
        }
    }
    return b;
}

}  // namespace engine_test
