// Helpers of the engine tests: scratch folders, zip packs and small images and sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SDL_Surface;

namespace engine_test {

using Bytes = std::vector<uint8_t>;

// A fresh folder that is the current folder while the object lives.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
    std::string m_Previous;
};

void MakeDirs(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
void WriteFile(const std::string& path, const Bytes& bytes);
std::string ReadText(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);

// What a player might leave where the game reads a file: none a regular file within its bound.
enum class Unreadable { Fifo, DevZero, Folder, PastBound };
inline constexpr Unreadable kUnreadables[] = {Unreadable::Fifo, Unreadable::DevZero, Unreadable::Folder,
                                              Unreadable::PastBound};
const char* Name(Unreadable kind);
// Puts one at `path` (its folder made; a file past `bound` is sparse) and returns the reason a
// read of it gives.
std::string PlaceUnreadable(const std::string& path, Unreadable kind, uint64_t bound);

// A zip archive at `path` with the given (entry name, content) pairs.
bool MakeZip(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries);

// ARGB pixels, row by row.
Bytes MakeDds(int width, int height, const std::vector<uint32_t>& argb);
Bytes MakePng(int width, int height, const std::vector<uint32_t>& argb);
Bytes MakeBmp(int width, int height, const std::vector<uint32_t>& argb);
Bytes MakeJpeg(int width, int height, const std::vector<uint32_t>& argb);
// The pixel at column x of row y of a 32-bit surface.
uint32_t PixelAt(const SDL_Surface* s, int x, int y);
// The offset of a PNG's first IDAT chunk (its length field).
size_t IdatChunk(const Bytes& png);
// The PNG with its compressed pixel data replaced by bytes that do not inflate, under a
// correct checksum: the file is whole, the picture is not.
Bytes WithUndecodablePixels(Bytes png);
// PCM WAV of `ms` milliseconds: a square wave, 16-bit mono at 22050 Hz unless told.
Bytes MakeWav(int ms, uint32_t rate = 22050, int channels = 1, int bits = 16);

}  // namespace engine_test
