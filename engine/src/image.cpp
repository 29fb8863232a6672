// Image decoding by content: PNG, BMP and JPEG through SDL2_image, uncompressed 32-bit DDS here.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine.h"

namespace velmaron {

namespace {

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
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
constexpr uint32_t kMaxSide = 16384;

}  // namespace

SDL_Surface* DecodeDds(const uint8_t* data, size_t size, std::string* why) {
    auto fail = [why](const char* reason) -> SDL_Surface* {
        if (why) *why = reason;
        return nullptr;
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
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return fail("DDS size out of range");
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

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail("out of memory");
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* row = data + kDdsHeaderSize + pitch * y;
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + surface->pitch * y);
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t p = Le32(row + x * 4);
            const uint32_t a = hasAlpha ? Channel(p, aMask, 255) : 255;
            out[x] = (a << 24) | (static_cast<uint32_t>(Channel(p, rMask, 0)) << 16) |
                     (static_cast<uint32_t>(Channel(p, gMask, 0)) << 8) | Channel(p, bMask, 0);
        }
    }
    return surface;
}

SDL_Surface* DecodeImage(const uint8_t* data, size_t size, std::string* why) {
    static const uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const uint8_t kJpeg[] = {0xFF, 0xD8, 0xFF};
    if (!data || size == 0) {
        if (why) *why = "empty file";
        return nullptr;
    }
    if (StartsWith(data, size, "DDS ", 4)) return DecodeDds(data, size, why);

    SDL_Surface* (*loader)(SDL_RWops*) = nullptr;
    if (StartsWith(data, size, kPng, sizeof kPng)) {
        static const bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
        (void)pngReady;
        loader = IMG_LoadPNG_RW;
    } else if (StartsWith(data, size, kJpeg, sizeof kJpeg)) {
        static const bool jpegReady = (IMG_Init(IMG_INIT_JPG) & IMG_INIT_JPG) != 0;
        (void)jpegReady;
        loader = IMG_LoadJPG_RW;
    } else if (StartsWith(data, size, "BM", 2)) {
        loader = IMG_LoadBMP_RW;
    } else {
        if (why) *why = "not a PNG, BMP, JPEG or DDS image";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* decoded = loader(rw);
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

}  // namespace velmaron
