// Image decoding by content: PNG through libpng straight into the surface, BMP and JPEG through
// SDL2_image, uncompressed 32-bit DDS here;
// and the check of a whole file that a texture read makes before the first draw decodes it.
#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>
#include <png.h>
#include <sys/mman.h>
#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine.h"

namespace velmaron {

namespace {

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// Value of one channel scaled to 0..255; `fallback` when the mask is empty.
uint8_t Channel(uint32_t pixel, uint32_t mask, uint8_t fallback) {
    if (mask == 0) return fallback;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const uint32_t max = mask >> shift;
    const uint32_t v = (pixel & mask) >> shift;
    return static_cast<uint8_t>(max == 255 ? v : (v * 255 + max / 2) / max);
}

bool StartsWith(const uint8_t* data, size_t size, const void* magic, size_t length) {
    return size >= length && std::memcmp(data, magic, length) == 0;
}

constexpr size_t kDdsHeaderSize = 128;  // "DDS " and the 124-byte header
constexpr uint32_t kDdsdPitch = 0x8;
constexpr uint32_t kDdpfAlphaPixels = 0x1;
constexpr uint32_t kDdpfFourCC = 0x4;
constexpr uint32_t kDdpfRgb = 0x40;
constexpr uint32_t kD3dFmtA8R8G8B8 = 21;
constexpr uint32_t kD3dFmtX8R8G8B8 = 22;

uint32_t Be32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// The width and height a PNG, BMP or JPEG header declares, read before any decoder sees the
// image, so that a tiny damaged file cannot make the decoder ask for a huge surface. False
// when the header does not say (the decoder then fails on its own).
bool DeclaredSize(const uint8_t* data, size_t size, uint64_t* width, uint64_t* height) {
    if (size >= 24 && data[0] == 0x89 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        *width = Be32(data + 16), *height = Be32(data + 20);
        return true;
    }
    if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
        const uint32_t info = Le32(data + 14);
        if (info == 12) {  // the old core header: 16-bit sizes
            *width = static_cast<uint64_t>(data[18] | (data[19] << 8));
            *height = static_cast<uint64_t>(data[20] | (data[21] << 8));
        } else {
            const int32_t w = static_cast<int32_t>(Le32(data + 18)),
                          h = static_cast<int32_t>(Le32(data + 22));
            *width = w < 0 ? 0 - static_cast<int64_t>(w) : w;
            *height = h < 0 ? 0 - static_cast<int64_t>(h) : h;
        }
        return true;
    }
    if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8) {
        // Markers up to the first start-of-frame (C0-CF but C4, C8 and CC).
        size_t i = 2;
        while (i + 4 <= size) {
            if (data[i] != 0xFF) return false;
            const uint8_t marker = data[i + 1];
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            const size_t length = static_cast<size_t>(data[i + 2] << 8 | data[i + 3]);
            if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
                if (i + 9 > size) return false;
                *height = static_cast<uint64_t>(data[i + 5] << 8 | data[i + 6]);
                *width = static_cast<uint64_t>(data[i + 7] << 8 | data[i + 8]);
                return true;
            }
            if (length < 2) return false;
            i += 2 + length;
        }
    }
    return false;
}

// What a DDS header says, once checked: the layout of its pixel rows.
struct DdsLayout {
    uint32_t width = 0, height = 0;
    uint64_t pitch = 0;
    uint32_t rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    bool hasAlpha = false;
};

// Reads and checks a DDS header and that its pixel data is all there.
bool ReadDdsLayout(const uint8_t* data, size_t size, DdsLayout* layout, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (size < kDdsHeaderSize || std::memcmp(data, "DDS ", 4) != 0) return fail("not a DDS file");
    const uint8_t* h = data + 4;
    if (Le32(h + 0) != 124) return fail("DDS header size is not 124");
    const uint32_t flags = Le32(h + 4);
    const uint32_t height = Le32(h + 8);
    const uint32_t width = Le32(h + 12);
    const uint32_t pitchOrSize = Le32(h + 16);
    const uint8_t* pf = h + 72;
    if (Le32(pf + 0) != 32) return fail("DDS pixel format size is not 32");
    const uint32_t pfFlags = Le32(pf + 4);
    const uint32_t fourCC = Le32(pf + 8);
    const uint32_t bits = Le32(pf + 12);
    uint32_t rMask = Le32(pf + 16), gMask = Le32(pf + 20), bMask = Le32(pf + 24), aMask = Le32(pf + 28);
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide)
        return fail("DDS size out of range");
    bool hasAlpha = (pfFlags & kDdpfAlphaPixels) != 0 && aMask != 0;
    if (pfFlags & kDdpfFourCC) {
        // Only the two uncompressed 32-bit formats written by their D3DFORMAT number.
        if (fourCC == kD3dFmtA8R8G8B8 || fourCC == kD3dFmtX8R8G8B8) {
            rMask = 0x00FF0000u, gMask = 0x0000FF00u, bMask = 0x000000FFu;
            aMask = fourCC == kD3dFmtA8R8G8B8 ? 0xFF000000u : 0;
            hasAlpha = aMask != 0;
        } else {
            return fail("compressed DDS is not supported");
        }
    } else {
        if (!(pfFlags & kDdpfRgb) || bits != 32) return fail("DDS is not uncompressed 32-bit RGB");
        if (rMask == 0 && gMask == 0 && bMask == 0) return fail("DDS has no colour masks");
    }
    uint64_t pitch = static_cast<uint64_t>(width) * 4;
    if ((flags & kDdsdPitch) && pitchOrSize >= pitch) pitch = pitchOrSize;
    const uint64_t needed = kDdsHeaderSize + pitch * (height - 1) + static_cast<uint64_t>(width) * 4;
    if (needed > size) return fail("DDS pixel data cut short");
    *layout = DdsLayout{width, height, pitch, rMask, gMask, bMask, aMask, hasAlpha};
    return true;
}

// The PNG's chunks in order, each whole and with its checksum, up to IEND.
bool PngChunksComplete(const uint8_t* data, size_t size, std::string* why) {
    size_t at = 8;
    while (at + 12 <= size) {
        const uint64_t length = Be32(data + at);
        if (at + 12 + length > size) break;
        const uint8_t* type = data + at + 4;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(4 + length));
        if (crc != Be32(data + at + 8 + length)) {
            if (why) *why = "PNG chunk checksum does not match";
            return false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    if (why) *why = "PNG cut short";
    return false;
}

enum class ImageKind { Unknown, Dds, Png, Jpeg, Bmp };

ImageKind KindOf(const uint8_t* data, size_t size) {
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
    if (StartsWith(data, size, "DDS ", 4)) return ImageKind::Dds;
    if (StartsWith(data, size, kPng, sizeof kPng)) return ImageKind::Png;
    if (StartsWith(data, size, kJpeg, sizeof kJpeg)) return ImageKind::Jpeg;
    if (StartsWith(data, size, "BM", 2)) return ImageKind::Bmp;
    return ImageKind::Unknown;
}

// A BMP's pixel data: uncompressed rows all there; compressed data at least begun.
bool BmpRowsComplete(const uint8_t* data, size_t size, uint64_t width, uint64_t height) {
    const uint64_t offset = Le32(data + 10);
    const uint32_t info = Le32(data + 14);
    const uint32_t bits = info == 12 ? static_cast<uint32_t>(data[24] | (data[25] << 8))
                                     : (size >= 32 ? static_cast<uint32_t>(data[28] | (data[29] << 8)) : 0);
    const uint32_t compression = info >= 40 && size >= 34 ? Le32(data + 30) : 0;
    if (bits == 0 || offset >= size) return false;
    if (compression != 0 && compression != 3) return true;  // run-length data: the decoder reads it
    const uint64_t row = (width * bits + 31) / 32 * 4;
    return offset + row * height <= size;
}

// A JPEG's end-of-image marker near its end.
bool JpegEnds(const uint8_t* data, size_t size) {
    const size_t from = size > 1024 ? size - 1024 : 0;
    for (size_t i = size - 1; i > from; --i)
        if (data[i - 1] == 0xFF && data[i] == 0xD9) return true;
    return false;
}

// SDL_image keeps state of its own that its calls change without a lock: IMG_Init's set of
// formats made ready, which its JPEG loader and its PNG writer update at every call. Every call
// into it takes this lock, whichever thread makes it: the worker threads' JPEG and BMP decodes
// and the main thread's screenshots.
std::mutex& ImageLibrary() {
    static std::mutex lock;
    return lock;
}

constexpr size_t kHugePage = size_t{2} << 20;

// Large images still to find no memory (FailImageMemory).
std::atomic<int> g_FailImageMemory{0};

// The bytes mapped for `size` bytes of pixels: whole huge pages.
size_t MappedSize(size_t size) {
    return (size + kHugePage - 1) / kHugePage * kHugePage;
}

// A surface for a decoded image of w x h, its pixels left as they come. A large one lies in
// memory mapped for it alone, aligned to the huge page, that the kernel may back with huge
// pages: the first touch of a fresh 16 MiB sheet then takes a few dozen page faults instead of
// four thousand, about half the time on a virtual machine. Unmapped when the image goes, it is
// given back to the system at once: the allocator would keep a large block once freed (and
// then serve blocks of that size from its heaps, which it seldom gives back), so that a device
// reset, which decodes every sheet again, would leave the process that much larger.
SDL_Surface* NewImage(uint32_t w, uint32_t h) {
    const size_t pitch = static_cast<size_t>(w) * 4, size = pitch * h;
    if (size < kHugePage)
        return SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    for (int left = g_FailImageMemory.load(); left > 0;)
        if (g_FailImageMemory.compare_exchange_weak(left, left - 1)) return nullptr;
    const size_t mapped = MappedSize(size);
    // One huge page more than needed, the unaligned ends unmapped again.
    void* area =
        mmap(nullptr, mapped + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(area);
    const uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > start) munmap(area, aligned - start);
    munmap(reinterpret_cast<void*>(aligned + mapped), start + kHugePage - aligned);  // never empty
    void* memory = reinterpret_cast<void*>(aligned);
    madvise(memory, mapped, MADV_HUGEPAGE);  // only advice: without huge pages, plain pages
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(memory, static_cast<int>(w), static_cast<int>(h), 32,
                                           static_cast<int>(pitch), SDL_PIXELFORMAT_ARGB8888);
    if (!surface) munmap(memory, mapped);
    return surface;
}

}  // namespace

void KeepLargeBlocksMapped() {
    // glibc maps a block of this size or more on its own and unmaps it when freed, as our
    // sheets' pixels are. Set, the threshold stays: left to itself, it rises to the size of the
    // largest mapped block freed, after which blocks that large (the renderer's own copies of
    // the sheets, when it keeps them in our memory) come from heaps that seldom shrink, and a
    // device reset, which makes every texture again, leaves the process that much larger.
    constexpr int kThreshold = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, kThreshold);
}

void FailImageMemory(int count) {
    g_FailImageMemory = count;
}

bool ForWantOfMemory(const char* why) {
    return why && strcasestr(why, "out of memory") != nullptr;
}

void FreeImage(SDL_Surface* image) {
    if (!image) return;
    // Pixels of their own are those NewImage mapped.
    void* own = (image->flags & SDL_PREALLOC) ? image->pixels : nullptr;
    const size_t size = static_cast<size_t>(image->pitch) * static_cast<size_t>(image->h);
    SDL_FreeSurface(image);
    if (own) munmap(own, MappedSize(size));
}

SDL_Surface* DecodeDds(const uint8_t* data, size_t size, std::string* why) {
    DdsLayout d;
    if (!ReadDdsLayout(data, size, &d, why)) return nullptr;
    SDL_Surface* surface = NewImage(d.width, d.height);
    if (!surface) {
        if (why) *why = "out of memory";
        return nullptr;
    }
    // The common layouts are the surface's own (little-endian ARGB, with or without alpha):
    // whole rows at a time. Anything else goes through the masks pixel by pixel.
    const bool argb = d.rMask == 0x00FF0000u && d.gMask == 0x0000FF00u && d.bMask == 0x000000FFu &&
                      (!d.hasAlpha || d.aMask == 0xFF000000u);
    for (uint32_t y = 0; y < d.height; ++y) {
        const uint8_t* row = data + kDdsHeaderSize + d.pitch * y;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + surface->pitch * y);
        if (argb && SDL_BYTEORDER == SDL_LIL_ENDIAN) {
            std::memcpy(out, row, static_cast<size_t>(d.width) * 4);
            if (!d.hasAlpha)
                for (uint32_t x = 0; x < d.width; ++x) out[x] |= 0xFF000000u;
            continue;
        }
        for (uint32_t x = 0; x < d.width; ++x) {
            const uint32_t p = Le32(row + x * 4);
            const uint32_t a = d.hasAlpha ? Channel(p, d.aMask, 255) : 255;
            out[x] = (a << 24) | (static_cast<uint32_t>(Channel(p, d.rMask, 0)) << 16) |
                     (static_cast<uint32_t>(Channel(p, d.gMask, 0)) << 8) | Channel(p, d.bMask, 0);
        }
    }
    return surface;
}

namespace {

// PNG straight into an ARGB8888 surface: libpng writes the surface's own byte order, so no
// conversion pass and no second 16 MiB buffer for a large sheet.
SDL_Surface* DecodePng(const uint8_t* data, size_t size, std::string* why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        if (why) *why = std::string("undecodable image: ") + image.message;
        return nullptr;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxImageSide ||
        image.height > kMaxImageSide) {
        png_image_free(&image);
        if (why) *why = "image size out of range";
        return nullptr;
    }
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SDL_Surface* surface = NewImage(image.width, image.height);
    if (!surface) {
        png_image_free(&image);
        if (why) *why = "out of memory";
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        if (why) *why = std::string("undecodable image: ") + image.message;
        png_image_free(&image);
        FreeImage(surface);
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    return surface;
}

}  // namespace

SDL_Surface* DecodeImage(const uint8_t* data, size_t size, std::string* why) {
    if (!data || size == 0) {
        if (why) *why = "empty file";
        return nullptr;
    }
    SDL_Surface* (*loader)(SDL_RWops*) = nullptr;
    switch (KindOf(data, size)) {
        case ImageKind::Dds:
            return DecodeDds(data, size, why);
        case ImageKind::Png:
            return DecodePng(data, size, why);
        case ImageKind::Jpeg:
            loader = IMG_LoadJPG_RW;
            break;
        case ImageKind::Bmp:
            loader = IMG_LoadBMP_RW;
            break;
        case ImageKind::Unknown:
            if (why) *why = "not a PNG, BMP, JPEG or DDS image";
            return nullptr;
    }
    uint64_t width = 0, height = 0;
    if (DeclaredSize(data, size, &width, &height) && (width > kMaxImageSide || height > kMaxImageSide)) {
        if (why) *why = "image size out of range";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* decoded = nullptr;
    {
        std::lock_guard<std::mutex> lock(ImageLibrary());
        decoded = loader(rw);
    }
    SDL_RWclose(rw);
    if (!decoded) {
        if (why) *why = std::string("undecodable image: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    if (!argb && why) *why = SDL_GetError();
    if (argb) SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    return argb;
}

bool SavePng(SDL_Surface* image, const std::string& path) {
    std::string why;
    FILE* file = CompatOpenWritableStream(path, CompatWrite::Replace, &why);
    if (!file) {
        SDL_SetError("%s", why.c_str());
        return false;
    }
    SDL_RWops* rw = SDL_RWFromFP(file, SDL_TRUE);
    if (!rw) {
        std::fclose(file);
        return false;
    }
    std::lock_guard<std::mutex> lock(ImageLibrary());
    return IMG_SavePNG_RW(image, rw, 1) == 0;
}

bool CheckImage(const uint8_t* data, size_t size, int* width, int* height, std::string* why) {
    auto fail = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (!data || size == 0) return fail("empty file");
    const ImageKind kind = KindOf(data, size);
    if (kind == ImageKind::Unknown) return fail("not a PNG, BMP, JPEG or DDS image");
    if (kind == ImageKind::Dds) {
        DdsLayout layout;
        if (!ReadDdsLayout(data, size, &layout, why)) return false;
        *width = static_cast<int>(layout.width);
        *height = static_cast<int>(layout.height);
        return true;
    }
    uint64_t w = 0, h = 0;
    if (!DeclaredSize(data, size, &w, &h)) return fail("image header unreadable");
    if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide) return fail("image size out of range");
    if (kind == ImageKind::Png && !PngChunksComplete(data, size, why)) return false;
    if (kind == ImageKind::Jpeg && !JpegEnds(data, size)) return fail("JPEG cut short");
    if (kind == ImageKind::Bmp && !BmpRowsComplete(data, size, w, h)) return fail("BMP cut short");
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace velmaron
