/*
 * Draws shapes and text into an in-memory RGBA image and encodes it as a PNG. Image keeps
 * row-major pixels of four bytes each. Canvas holds a reference to one image and adds its origin
 * to every float coordinate. Each shape limits itself to the pixel box it can touch inside the
 * clip, tests pixel centres and passes hits to Plot, which clips again and blends. Text builds
 * glyphs from the 5x7 table out of FillRect blocks, and EncodePng deflates unfiltered rows with
 * zlib into IHDR, IDAT and IEND chunks.
 */
#include "canvas.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace standin {

namespace {

// Rounds to nearest by adding 0.5 before truncating, so 127.5 gives 128 and 127.4 gives 127.
// Out-of-range values saturate at 0 or 255 instead of wrapping.
uint8_t Clamp255(float v) {
    if (v <= 0.0f) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint8_t>(v + 0.5f);
}

// The 5x7 glyphs: seven rows of five bits, the leftmost pixel in the highest bit.
struct Glyph {
    char ch;
    std::array<uint8_t, 7> rows;
};

// Covers capital letters, digits, a few punctuation marks and a separate lowercase 'x'; no other
// character has a glyph.
constexpr Glyph kGlyphs[] = {
    {'A', {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'B', {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110}},
    {'C', {0b01110, 0b10001, 0b10000, 0b10000, 0b10000, 0b10001, 0b01110}},
    {'D', {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110}},
    {'E', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111}},
    {'F', {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'G', {0b01110, 0b10001, 0b10000, 0b10111, 0b10001, 0b10001, 0b01111}},
    {'H', {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001}},
    {'I', {0b01110, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'J', {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100}},
    {'K', {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001}},
    {'L', {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111}},
    {'M', {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001}},
    {'N', {0b10001, 0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001}},
    {'O', {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'P', {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000}},
    {'Q', {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101}},
    {'R', {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001}},
    {'S', {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110}},
    {'T', {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'U', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110}},
    {'V', {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100}},
    {'W', {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b10101, 0b01010}},
    {'X', {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001}},
    {'Y', {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100}},
    {'Z', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111}},
    {'0', {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110}},
    {'1', {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110}},
    {'2', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111}},
    {'3', {0b11111, 0b00010, 0b00100, 0b00010, 0b00001, 0b10001, 0b01110}},
    {'4', {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010}},
    {'5', {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110}},
    {'6', {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110}},
    {'7', {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000}},
    {'8', {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110}},
    {'9', {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100}},
    {'-', {0b00000, 0b00000, 0b00000, 0b11111, 0b00000, 0b00000, 0b00000}},
    {'.', {0b00000, 0b00000, 0b00000, 0b00000, 0b00000, 0b01100, 0b01100}},
    {':', {0b00000, 0b01100, 0b01100, 0b00000, 0b01100, 0b01100, 0b00000}},
    {'/', {0b00001, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b10000}},
    {'!', {0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00000, 0b00100}},
    {'?', {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b00000, 0b00100}},
    {'+', {0b00000, 0b00100, 0b00100, 0b11111, 0b00100, 0b00100, 0b00000}},
    {'>', {0b10000, 0b01000, 0b00100, 0b00010, 0b00100, 0b01000, 0b10000}},
    {'<', {0b00001, 0b00010, 0b00100, 0b01000, 0b00100, 0b00010, 0b00001}},
    {'#', {0b01010, 0b01010, 0b11111, 0b01010, 0b11111, 0b01010, 0b01010}},
    {'x', {0b00000, 0b00000, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001}},
};

const Glyph* FindGlyph(char ch) {
    // Lowercase letters fold to capitals except 'x', which has its own glyph. A character with no
    // entry returns null, and Text leaves a blank cell for it.
    if (ch >= 'a' && ch <= 'z' && ch != 'x') ch = static_cast<char>(ch - 'a' + 'A');
    for (const Glyph& g : kGlyphs) {
        if (g.ch == ch) return &g;
    }
    return nullptr;
}

// Big-endian, as PNG stores sizes and CRCs: 300 becomes 00 00 01 2C.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Writes the length, four type bytes, the data, then the CRC. The length counts only the data, and
// start is taken after it, so the CRC covers the type and data. type must point to four
// characters.
void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

// Each colour channel is multiplied by k and clamped, so 200 becomes 100 at k 0.5 and saturates to
// 255 at 1.5.
Rgba Shade(Rgba c, float k) {
    return Rgba{Clamp255(c.r * k), Clamp255(c.g * k), Clamp255(c.b * k), c.a};
}

// All four channels, alpha included, move from a at t 0 to b at t 1. The bytes promote to int, so
// b - a can be negative: a.r 200, b.r 100, t 0.25 gives 175.
Rgba Mix(Rgba a, Rgba b, float t) {
    return Rgba{Clamp255(a.r + (b.r - a.r) * t), Clamp255(a.g + (b.g - a.g) * t),
                Clamp255(a.b + (b.b - a.b) * t), Clamp255(a.a + (b.a - a.a) * t)};
}

Image::Image(int w, int h, Rgba fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

Rgba Image::Get(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

Canvas::Canvas(Image& image) : img_(image) {
    ResetClip();
}

void Canvas::SetClip(int left, int top, int right, int bottom) {
    // Clamping to the image keeps every index Plot computes inside pixels. Right and bottom are
    // exclusive, and a clip with left >= right draws nothing.
    cl_ = std::max(0, left);
    ct_ = std::max(0, top);
    cr_ = std::min(img_.width, right);
    cb_ = std::min(img_.height, bottom);
}

void Canvas::ResetClip() {
    SetClip(0, 0, img_.width, img_.height);
}

void Canvas::Plot(int x, int y, Rgba c) {
    // Takes pixel coordinates with no origin added; a colour with alpha 0 changes nothing.
    if (x < cl_ || y < ct_ || x >= cr_ || y >= cb_ || c.a == 0) return;
    uint8_t* p = &img_.pixels[(static_cast<size_t>(y) * img_.width + x) * 4];
    if (c.a == 255 || p[3] == 0) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
        return;
    }
    // Source over destination, in integers.
    int sa = c.a, da = p[3] * (255 - sa) / 255;
    int oa = sa + da;
    p[0] = static_cast<uint8_t>((c.r * sa + p[0] * da) / oa);
    p[1] = static_cast<uint8_t>((c.g * sa + p[1] * da) / oa);
    p[2] = static_cast<uint8_t>((c.b * sa + p[2] * da) / oa);
    p[3] = static_cast<uint8_t>(oa);
}

void Canvas::FillRect(float x0, float y0, float x1, float y1, Rgba c) {
    // Corners may come in either order. Edges round to the nearest pixel after the origin is
    // added, and the range is half-open, so 0..10 fills ten pixels.
    int l = static_cast<int>(std::lround(std::min(x0, x1) + ox_));
    int r = static_cast<int>(std::lround(std::max(x0, x1) + ox_));
    int t = static_cast<int>(std::lround(std::min(y0, y1) + oy_));
    int b = static_cast<int>(std::lround(std::max(y0, y1) + oy_));
    l = std::max(l, cl_);
    t = std::max(t, ct_);
    r = std::min(r, cr_);
    b = std::min(b, cb_);
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) Plot(x, y, c);
}

void Canvas::FrameRect(float x0, float y0, float x1, float y1, float w, Rgba c) {
    // The sides fit between the top and bottom strips, so no pixel is blended twice with a
    // translucent colour.
    FillRect(x0, y0, x1, y0 + w, c);
    FillRect(x0, y1 - w, x1, y1, c);
    FillRect(x0, y0 + w, x0 + w, y1 - w, c);
    FillRect(x1 - w, y0 + w, x1, y1 - w, c);
}

void Canvas::FillEllipse(float cx, float cy, float rx, float ry, Rgba c) {
    // A pixel is kept when its centre lies inside the ellipse, so rx = ry = 1 at (10, 10) fills
    // the 2 x 2 block from 9 to 10. Bottom and right limits are inclusive, hence the clip edge
    // minus one.
    if (rx <= 0 || ry <= 0) return;
    cx += ox_;
    cy += oy_;
    int t = std::max(ct_, static_cast<int>(std::floor(cy - ry)));
    int b = std::min(cb_ - 1, static_cast<int>(std::ceil(cy + ry)));
    int l = std::max(cl_, static_cast<int>(std::floor(cx - rx)));
    int r = std::min(cr_ - 1, static_cast<int>(std::ceil(cx + rx)));
    for (int y = t; y <= b; ++y) {
        float dy = (y + 0.5f - cy) / ry;
        for (int x = l; x <= r; ++x) {
            float dx = (x + 0.5f - cx) / rx;
            if (dx * dx + dy * dy <= 1.0f) Plot(x, y, c);
        }
    }
}

void Canvas::FillCircle(float cx, float cy, float r, Rgba c) {
    FillEllipse(cx, cy, r, r, c);
}

void Canvas::Ring(float cx, float cy, float r, float w, Rgba c) {
    cx += ox_;
    cy += oy_;
    // The ring is the band r ± w/2. The inner radius stops at 0, so a w above 2r gives a full
    // disc.
    float ro = r + w * 0.5f, ri = std::max(0.0f, r - w * 0.5f);
    int t = std::max(ct_, static_cast<int>(std::floor(cy - ro)));
    int b = std::min(cb_ - 1, static_cast<int>(std::ceil(cy + ro)));
    int l = std::max(cl_, static_cast<int>(std::floor(cx - ro)));
    int rr = std::min(cr_ - 1, static_cast<int>(std::ceil(cx + ro)));
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= rr; ++x) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            float d2 = dx * dx + dy * dy;
            if (d2 <= ro * ro && d2 >= ri * ri) Plot(x, y, c);
        }
}

void Canvas::Line(float x0, float y0, float x1, float y1, float w, Rgba c) {
    x0 += ox_;
    y0 += oy_;
    x1 += ox_;
    y1 += oy_;
    float hw = w * 0.5f;
    int l = std::max(cl_, static_cast<int>(std::floor(std::min(x0, x1) - hw)));
    int r = std::min(cr_ - 1, static_cast<int>(std::ceil(std::max(x0, x1) + hw)));
    int t = std::max(ct_, static_cast<int>(std::floor(std::min(y0, y1) - hw)));
    int b = std::min(cb_ - 1, static_cast<int>(std::ceil(std::max(y0, y1) + hw)));
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) {
            float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // u is the pixel centre's projection onto the segment as a fraction of its length.
            // Clamping it to 0..1 measures past the ends from the nearest endpoint, which gives
            // round caps. A zero-length line draws a dot of diameter w.
            float u = len2 > 0 ? (px * dx + py * dy) / len2 : 0.0f;
            u = std::clamp(u, 0.0f, 1.0f);
            float ex = px - u * dx, ey = py - u * dy;
            if (ex * ex + ey * ey <= hw * hw) Plot(x, y, c);
        }
}

void Canvas::FillPolygon(const std::vector<float>& xy, Rgba c) {
    // xy holds x,y pairs; fewer than three points draws nothing, and an odd trailing value is
    // ignored.
    size_t n = xy.size() / 2;
    if (n < 3) return;
    float minY = xy[1], maxY = xy[1];
    for (size_t i = 0; i < n; ++i) {
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    int t = std::max(ct_, static_cast<int>(std::floor(minY + oy_)));
    int b = std::min(cb_ - 1, static_cast<int>(std::ceil(maxY + oy_)));
    std::vector<float> xs;
    for (int y = t; y <= b; ++y) {
        // Scanlines sample pixel centres in the polygon's own coordinates; the origin is added
        // back to the crossings.
        float sy = y + 0.5f - oy_;
        xs.clear();
        for (size_t i = 0; i < n; ++i) {
            float ax = xy[2 * i], ay = xy[2 * i + 1];
            float bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // This half-open test counts a vertex on the scanline once and skips horizontal edges,
            // so by never equals ay in the division.
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy))
                xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair into spans, giving an even-odd fill. A 0..10 square at sy 0.5
        // crosses at 0 and 10 and fills pixels 0 to 9.
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            int xa = std::max(cl_, static_cast<int>(std::lround(xs[k] + ox_)));
            int xb = std::min(cr_, static_cast<int>(std::lround(xs[k + 1] + ox_)));
            for (int x = xa; x < xb; ++x) Plot(x, y, c);
        }
    }
}

void Canvas::Gradient(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom) {
    int t = static_cast<int>(std::lround(y0 + oy_)), b = static_cast<int>(std::lround(y1 + oy_));
    for (int y = t; y < b; ++y) {
        // k runs from 0 on the first row to 1 on the last, so both end colours appear: five rows
        // give 0, 0.25, 0.5, 0.75, 1. A single row takes top.
        float k = b - t > 1 ? static_cast<float>(y - t) / static_cast<float>(b - t - 1) : 0.0f;
        // The origin is taken off y because FillRect adds it back.
        FillRect(x0, static_cast<float>(y) - oy_, x1, static_cast<float>(y + 1) - oy_, Mix(top, bottom, k));
    }
}

float Canvas::Text(float x, float y, std::string_view text, int wide, int high, Rgba c) {
    float cx = x;
    for (char ch : text) {
        const Glyph* g = FindGlyph(ch);
        if (g) {
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row] & (0x10 >> col))
                        FillRect(cx + col * wide, y + row * high, cx + (col + 1) * wide, y + (row + 1) * high,
                                 c);
        }
        // Every character advances six glyph pixels, whether it has a glyph or not, leaving a
        // blank column between letters; "AB" at wide 2 returns 24.
        cx += 6.0f * wide;
    }
    return cx - x;
}

float Canvas::OutlinedText(float x, float y, std::string_view text, int wide, int high, Rgba c, Rgba outline,
                           int side, int cap) {
    // Draws the outline colour at the eight neighbouring offsets, side across and cap down,
    // beneath the final pass. The returned width ignores the outline.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy) Text(x + dx * side, y + dy * cap, text, wide, high, outline);
    return Text(x, y, text, wide, high, c);
}

std::vector<uint8_t> EncodePng(const Image& image, bool opaque) {
    const int channels = opaque ? 3 : 4;
    const size_t stride = static_cast<size_t>(image.width) * channels;
    // Unfiltered rows at the fastest compression: the sheets are mostly flat colour, so they
    // stay small, and they decode several times faster than filtered, tightly packed rows
    // (the engine decodes a sheet when it is first drawn, in the middle of play).
    std::vector<uint8_t> raw((stride + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* out = &raw[y * (stride + 1)];
        // Each row starts with filter type 0, and opaque images drop the alpha byte.
        out[0] = 0;
        const uint8_t* in = &image.pixels[static_cast<size_t>(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x)
            for (int k = 0; k < channels; ++k) out[1 + x * channels + k] = in[x * 4 + k];
    }
    // bound starts as the worst-case size; compress2 at level 1 then replaces it with the real
    // size, which the resize keeps.
    uLongf bound = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(bound);
    if (compress2(packed.data(), &bound, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK)
        throw std::runtime_error("PNG compression failed");
    packed.resize(bound);

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(image.width));
    PutU32(ihdr, static_cast<uint32_t>(image.height));
    ihdr.push_back(8);               // bit depth
    ihdr.push_back(opaque ? 2 : 6);  // RGB or RGBA
    ihdr.push_back(0);               // deflate
    ihdr.push_back(0);               // adaptive filtering
    ihdr.push_back(0);               // no interlace
    PutChunk(png, "IHDR", ihdr);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace standin
