// The texture decoder: any bytes checked as a whole file and decoded by content (PNG, BMP,
// JPEG, DDS), and the same bytes behind a "DDS " magic so that every input reaches the DDS
// header checks. A file the check takes declares the size the decoder then gives.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine.h"

namespace {

void Check(SDL_Surface* surface) {
    if (!surface) return;
    if (surface->w <= 0 || surface->h <= 0 || surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        std::abort();
    // Touch the first and the last pixel: the decoder must have filled what it claims.
    const auto* first = static_cast<const uint8_t*>(surface->pixels);
    const uint8_t* last =
        first + static_cast<size_t>(surface->pitch) * (surface->h - 1) + (surface->w - 1) * 4;
    volatile uint32_t sum = 0;
    for (int i = 0; i < 4; ++i) sum = sum + first[i] + last[i];
    velmaron::FreeImage(surface);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    int width = 0, height = 0;
    const bool whole = velmaron::CheckImage(data, size, &width, &height, &why);
    const int most = static_cast<int>(velmaron::kMaxImageSide);
    if (whole && (width <= 0 || height <= 0 || width > most || height > most)) std::abort();
    SDL_Surface* decoded = velmaron::DecodeImage(data, size, &why);
    if (decoded && whole && (decoded->w != width || decoded->h != height)) std::abort();
    Check(decoded);
    std::vector<uint8_t> dds(4 + size);
    std::memcpy(dds.data(), "DDS ", 4);
    if (size) std::memcpy(dds.data() + 4, data, size);
    Check(velmaron::DecodeDds(dds.data(), dds.size(), &why));
    return 0;
}
