// Pixel canvas, vector drawing, the built-in bitmap font and the PNG writer of the stand-in data
// generator. Everything here is integer/float arithmetic without any randomness, so the same
// calls always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

constexpr Rgba RGB(int r, int g, int b, int a = 255) {
    return Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                static_cast<uint8_t>(a)};
}

// Scales the colour channels by k (0..2), keeping alpha.
Rgba Shade(Rgba c, float k);
// Linear mix of two colours, t in 0..1.
Rgba Mix(Rgba a, Rgba b, float t);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA, rows top to bottom

    Image() = default;
    Image(int w, int h, Rgba fill = {});
    Rgba Get(int x, int y) const;
};

// Drawing onto an image, clipped to a rectangle (inclusive left/top, exclusive right/bottom).
// Colours with alpha below 255 are blended over what is there.
class Canvas {
public:
    explicit Canvas(Image& image);
    void SetClip(int left, int top, int right, int bottom);
    void ResetClip();
    // Offset added to every coordinate passed in (the origin of the current cell).
    void SetOrigin(float x, float y) {
        ox_ = x;
        oy_ = y;
    }

    void Plot(int x, int y, Rgba c);
    void FillRect(float x0, float y0, float x1, float y1, Rgba c);
    void FrameRect(float x0, float y0, float x1, float y1, float width, Rgba c);
    void FillCircle(float cx, float cy, float r, Rgba c);
    void Ring(float cx, float cy, float r, float width, Rgba c);
    void FillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    // A thick line with round ends.
    void Line(float x0, float y0, float x1, float y1, float width, Rgba c);
    void FillPolygon(const std::vector<float>& xy, Rgba c);
    // Vertical gradient over a rectangle.
    void Gradient(float x0, float y0, float x1, float y1, Rgba top, Rgba bottom);

    // Text in the built-in 5x7 font; each glyph is 6*scale wide. Returns the width drawn.
    float Text(float x, float y, std::string_view text, int scale, Rgba c) {
        return Text(x, y, text, scale, scale, c);
    }
    // The same with each glyph pixel `wide` x `high` image pixels, the glyphs 6*wide apart.
    float Text(float x, float y, std::string_view text, int wide, int high, Rgba c);
    // Text with a one-pixel-per-scale dark outline, for labels over pictures.
    float OutlinedText(float x, float y, std::string_view text, int scale, Rgba c, Rgba outline) {
        return OutlinedText(x, y, text, scale, scale, c, outline, scale, scale);
    }
    // The same with glyph pixels `wide` x `high`, and the outline `side` pixels wide left and
    // right of the glyphs and `cap` pixels high above and below them.
    float OutlinedText(float x, float y, std::string_view text, int wide, int high, Rgba c, Rgba outline,
                       int side, int cap);
    static int TextWidth(std::string_view text, int scale) {
        return static_cast<int>(text.size()) * 6 * scale;
    }

private:
    Image& img_;
    int cl_, ct_, cr_, cb_;
    float ox_ = 0, oy_ = 0;
};

// Encodes an image as a PNG file (8-bit RGBA, or RGB when opaque is set).
std::vector<uint8_t> EncodePng(const Image& image, bool opaque);

}  // namespace standin
