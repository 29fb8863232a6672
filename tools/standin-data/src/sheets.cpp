// The interface sheet, the name labels, the hit sparks and the stage backgrounds.
#include <cmath>
#include <functional>
#include <string>

#include "standin.h"

namespace standin {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kInk = RGB(20, 20, 25);
const Rgba kWhite = RGB(255, 255, 255);

// Small deterministic generator for scenery placement.
struct Lcg {
    uint32_t s;
    uint32_t Next() {
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    float Unit() { return static_cast<float>(Next() % 10000) / 10000.0f; }
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
};

// Runs fn with the canvas clipped to cell (c, r) of size w x h and the origin at the cell corner.
// The first pixel row and column of the cell stay untouched.
void InCell(Canvas& cv, int w, int h, int c, int r, const std::function<void()>& fn) {
    cv.SetClip(w * c + 1, h * r + 1, w * c + w, h * r + h);
    cv.SetOrigin(static_cast<float>(w * c), static_cast<float>(h * r));
    fn();
    cv.ResetClip();
    cv.SetOrigin(0, 0);
}

void Star(Canvas& cv, float cx, float cy, float ro, float ri, float rot, Rgba c) {
    std::vector<float> pts;
    for (int i = 0; i < 10; ++i) {
        float a = rot + i * kPi / 5.0f - kPi / 2.0f;
        float r = (i % 2) ? ri : ro;
        pts.push_back(cx + std::cos(a) * r);
        pts.push_back(cy + std::sin(a) * r);
    }
    cv.FillPolygon(pts, c);
}

void CenteredText(Canvas& cv, float cx, float y, const std::string& s, int scale, Rgba c) {
    cv.OutlinedText(cx - Canvas::TextWidth(s, scale) / 2.0f + scale * 0.5f, y, s, scale, c, kInk);
}

// A full-cell bar: the gauges scale these horizontally, one pixel per point.
void Bar(Canvas& cv, Rgba c) {
    cv.Gradient(1, 1, 50, 50, Shade(c, 1.35f), Shade(c, 0.7f));
    cv.FillRect(1, 8, 50, 14, Rgba{255, 255, 255, 70});
}

void Glint(Canvas& cv) {
    Star(cv, 40, 10, 7, 2.5f, 0, RGB(255, 255, 230));
}

// ---- items -------------------------------------------------------------------------------

void Apple(Canvas& cv, Rgba c) {
    cv.FillCircle(19, 29, 13, kInk);
    cv.FillCircle(31, 29, 13, kInk);
    cv.FillCircle(19, 29, 11, c);
    cv.FillCircle(31, 29, 11, c);
    cv.FillCircle(20, 25, 4, Shade(c, 1.5f));
    cv.Line(25, 18, 27, 9, 3, RGB(90, 60, 30));
    cv.FillEllipse(33, 12, 6, 3, RGB(60, 170, 60));
}

void Ring(Canvas& cv, Rgba gem, Rgba band) {
    cv.Ring(25, 31, 12, 7, kInk);
    cv.Ring(25, 31, 12, 4, band);
    cv.FillCircle(25, 16, 7, kInk);
    cv.FillCircle(25, 16, 5, gem);
}

void Capsule(Canvas& cv, Rgba c) {
    cv.Line(13, 35, 37, 15, 18, kInk);
    cv.Line(13, 35, 25, 25, 14, c);
    cv.Line(25, 25, 37, 15, 14, RGB(245, 245, 245));
    cv.FillCircle(30, 18, 2, kWhite);
}

void DrawItem(Canvas& cv, int kind, bool glint) {
    switch (kind) {
        case 10:  // potion
            cv.FillRect(21, 8, 29, 16, kInk);
            cv.FillRect(22, 9, 28, 16, RGB(200, 160, 100));
            cv.FillCircle(25, 30, 14, kInk);
            cv.FillCircle(25, 30, 12, RGB(220, 40, 90));
            cv.FillCircle(20, 26, 4, RGB(255, 150, 190));
            break;
        case 20: {  // clock
            cv.FillCircle(25, 26, 17, kInk);
            cv.FillCircle(25, 26, 15, RGB(250, 245, 220));
            float a = (glint ? 1.0f : 0.0f) * kPi / 2;
            cv.Line(25, 26, 25 + 10 * std::sin(a), 26 - 10 * std::cos(a), 2.5f, kInk);
            cv.Line(25, 26, 32, 26, 2.5f, RGB(200, 30, 30));
            break;
        }
        case 30:  // meat on the bone
            cv.Line(10, 38, 20, 28, 6, RGB(240, 235, 220));
            cv.FillCircle(9, 40, 4, RGB(240, 235, 220));
            cv.FillEllipse(29, 21, 14, 11, kInk);
            cv.FillEllipse(29, 21, 12, 9, RGB(170, 70, 40));
            cv.FillEllipse(26, 18, 5, 3, RGB(220, 130, 90));
            break;
        case 40:
            Apple(cv, RGB(220, 30, 30));
            break;
        case 50:
            Apple(cv, RGB(80, 200, 60));
            break;
        case 60:
            Apple(cv, RGB(240, 200, 40));
            break;
        case 70: {  // rice ball
            std::vector<float> tri = {25, 6, 44, 40, 6, 40};
            cv.FillPolygon({25, 3, 47, 42, 3, 42}, kInk);
            cv.FillPolygon(tri, RGB(250, 250, 250));
            cv.FillRect(15, 30, 35, 41, RGB(30, 60, 40));
            break;
        }
        case 80:  // scouter: an eyepiece
            cv.FillRect(8, 20, 30, 30, kInk);
            cv.FillRect(10, 22, 28, 28, RGB(120, 120, 130));
            cv.FillEllipse(34, 22, 10, 9, kInk);
            cv.FillEllipse(34, 22, 8, 7, RGB(60, 230, 90, 220));
            break;
        case 90:
            Capsule(cv, RGB(220, 40, 40));
            break;
        case 100:
            Capsule(cv, RGB(40, 180, 60));
            break;
        case 110:
            Capsule(cv, RGB(40, 90, 220));
            break;
        case 120:
            Capsule(cv, RGB(230, 200, 30));
            break;
        case 130:
            Ring(cv, RGB(60, 140, 255), RGB(220, 220, 230));
            break;  // learning ring
        case 140:
            Ring(cv, RGB(60, 220, 120), RGB(220, 220, 230));
            break;  // skill ring
        case 150:   // bulb
            cv.FillCircle(25, 20, 13, kInk);
            cv.FillCircle(25, 20, 11, RGB(255, 240, 120));
            cv.FillRect(19, 31, 31, 42, kInk);
            cv.FillRect(20, 32, 30, 41, RGB(160, 160, 170));
            break;
        case 160:  // bottle
            cv.FillRect(21, 5, 29, 15, kInk);
            cv.FillRect(22, 6, 28, 15, RGB(140, 90, 50));
            cv.FillRect(14, 15, 36, 45, kInk);
            cv.FillRect(16, 17, 34, 43, RGB(80, 150, 220));
            cv.FillRect(16, 26, 34, 34, RGB(250, 250, 240));
            break;
        case 170:
            Ring(cv, RGB(230, 40, 40), RGB(240, 200, 40));
            break;  // power ring
        case 180:   // air-jump symbol: a wing
            cv.FillPolygon({6, 36, 25, 10, 44, 6, 38, 22, 30, 34}, kInk);
            cv.FillPolygon({9, 34, 26, 13, 40, 9, 35, 22, 28, 32}, RGB(220, 240, 255));
            cv.Line(15, 30, 32, 15, 2, RGB(120, 160, 220));
            break;
        case 190:  // gem
            cv.FillPolygon({25, 5, 44, 20, 25, 45, 6, 20}, kInk);
            cv.FillPolygon({25, 8, 41, 20, 25, 41, 9, 20}, RGB(200, 60, 230));
            cv.FillPolygon({25, 8, 33, 20, 25, 25, 17, 20}, RGB(240, 160, 255));
            break;
        case 200:
            Ring(cv, RGB(250, 250, 255), RGB(120, 60, 200));
            break;  // rare ring
        default:
            break;
    }
    if (glint) Glint(cv);
}

}  // namespace

Image DrawToolsSheet() {
    Image img(1024, 1024);
    Canvas cv(img);
    const int W = 50;
    auto cell = [&](int c, int r, const std::function<void()>& fn) { InCell(cv, W, W, c, r, fn); };

    // Frames 0..11: 0..10 are plain numbered tiles (placeholders that sprites start on),
    // 11 is the soft shadow.
    for (int i = 0; i <= 10; ++i)
        cell(i % 4, i / 4, [&] {
            cv.FrameRect(4, 4, 47, 47, 2, RGB(90, 90, 100, 160));
            CenteredText(cv, 25, 19, std::to_string(i), 2, RGB(200, 200, 210));
        });
    cell(3, 2, [&] {
        cv.FillEllipse(25, 32, 23, 9, RGB(0, 0, 0, 110));
        cv.FillEllipse(25, 32, 16, 6, RGB(0, 0, 0, 200));
    });
    // 12: box / plate; 13..16: vitality rows; 17: last damage; 18: combo damage and stun bar;
    // 19: header plate.
    cell(4, 0, [&] {
        cv.FillRect(1, 1, 50, 50, RGB(20, 24, 40, 200));
        cv.FrameRect(1, 1, 50, 50, 2, RGB(200, 200, 220));
    });
    cell(5, 0, [&] { Bar(cv, RGB(60, 210, 70)); });
    cell(6, 0, [&] { Bar(cv, RGB(240, 200, 40)); });
    cell(7, 0, [&] { Bar(cv, RGB(40, 170, 230)); });
    cell(8, 0, [&] { Bar(cv, RGB(200, 70, 220)); });
    cell(9, 0, [&] { Bar(cv, RGB(230, 30, 30)); });
    cell(10, 0, [&] { Bar(cv, RGB(255, 140, 60)); });
    cell(11, 0, [&] {
        cv.Gradient(1, 1, 50, 50, RGB(60, 70, 140, 230), RGB(20, 20, 60, 230));
        cv.FillRect(1, 1, 50, 4, RGB(230, 230, 255));
        cv.FillRect(1, 47, 50, 50, RGB(230, 230, 255));
    });
    // 61: panel board; 62: label bar; 63: highlight bar.
    cell(12, 0, [&] {
        cv.Gradient(1, 1, 50, 50, RGB(30, 40, 80, 235), RGB(10, 12, 30, 235));
        cv.FrameRect(1, 1, 50, 50, 1, RGB(140, 160, 220));
    });
    cell(12, 3, [&] { cv.Gradient(1, 1, 50, 50, RGB(230, 180, 60), RGB(150, 90, 20)); });
    // The highlight bar is also the pick-up panel's face, over the blue vitality row (15): the
    // item's name is written on it in green, so it is a deep blue that hides the row beneath.
    cell(13, 3, [&] {
        cv.Gradient(1, 1, 50, 50, RGB(25, 40, 95, 240), RGB(10, 14, 45, 240));
        cv.FillRect(1, 1, 50, 5, RGB(230, 240, 255, 220));
        cv.FillRect(1, 47, 50, 50, RGB(90, 160, 255, 220));
    });
    // 130: gauge frame; 131: the full-vitality gloss.
    cell(13, 0, [&] { cv.FrameRect(1, 1, 50, 50, 5, RGB(250, 250, 250)); });
    cell(14, 0, [&] {
        cv.FillRect(1, 1, 50, 18, RGB(255, 255, 255, 110));
        cv.FillRect(1, 44, 50, 50, RGB(255, 255, 200, 160));
    });
    // 20: "HITS"; 28: "LV". "HITS" ends a row below the count's last row, with a
    // one-pixel outline above and below: the target's, drawn under the player's "LV", keeps
    // clear of it, and the player's ends above the vitality bar.
    cell(0, 3, [&] { cv.OutlinedText(2, 19, "HITS", 2, 2, RGB(255, 220, 60), kInk, 2, 1); });
    cell(7, 1, [&] { CenteredText(cv, 25, 14, "LV", 3, RGB(120, 255, 255)); });
    // 21, 22: the stunned mark, blinking.
    cell(1, 3, [&] { CenteredText(cv, 25, 18, "STUN", 2, RGB(255, 80, 80)); });
    cell(2, 3, [&] { CenteredText(cv, 25, 18, "STUN", 2, RGB(255, 240, 90)); });
    // 24..26: the dizzy star, turning.
    for (int k = 0; k < 3; ++k)
        cell(3 + k, 3, [&] {
            Star(cv, 25, 26, 19, 8, k * kPi / 7.5f, kInk);
            Star(cv, 25, 26, 16, 6.5f, k * kPi / 7.5f, RGB(255, 225, 40));
            cv.FillCircle(25, 26, 3, kWhite);
        });
    // 30..39: digits. The same cells are the level (at half size, its cell's top over the
    // vitality bar's last rows, its "LV" beside it) and the combo count (whole, between the
    // two "LV" labels, the player's over the vitality bar): the digit keeps to the cell's
    // middle rows, no taller than "LV". The game sets a number's digits 24 (the level) or 25
    // (the combo) of a cell's pixels apart, so each glyph is 20 pixels wide in the middle of
    // its cell, and its outline 2: neighbouring digits read as one number.
    for (int d = 0; d <= 9; ++d)
        cell(d, 6, [&] { cv.OutlinedText(15, 13, std::to_string(d), 4, 3, kWhite, kInk, 2, 2); });
    // 50: special gauge frame; 51..54: its bar, shimmering.
    cell(6, 3, [&] { cv.FrameRect(1, 1, 50, 50, 6, RGB(250, 230, 120)); });
    for (int k = 0; k < 4; ++k)
        cell(7 + k, 3, [&] {
            cv.Gradient(1, 1, 50, 50, RGB(90, 200, 255), RGB(20, 70, 200));
            float x = 6 + k * 12;
            cv.FillRect(x, 1, x + 6, 50, RGB(255, 255, 255, 120));
        });
    // 162, 150, 173: the three marks of a full special gauge, reading "MAX".
    cell(12, 4, [&] { CenteredText(cv, 25, 10, "M", 4, RGB(255, 80, 80)); });
    cell(0, 4, [&] { CenteredText(cv, 25, 10, "A", 4, RGB(255, 200, 60)); });
    cell(10, 5, [&] { CenteredText(cv, 25, 10, "X", 4, RGB(90, 220, 255)); });
    // 70..72: arrow (pointing right; facing -1 mirrors it), pulsing.
    for (int k = 0; k < 3; ++k)
        cell(4 + k, 1, [&] {
            float s = 1.0f + 0.1f * k;
            cv.FillPolygon({25 - 18 * s, 25 - 17 * s, 25 + 18 * s, 25, 25 - 18 * s, 25 + 17 * s}, kInk);
            cv.FillPolygon({25 - 14 * s, 25 - 12 * s, 25 + 13 * s, 25, 25 - 14 * s, 25 + 12 * s},
                           RGB(255, 210 - 40 * k, 60));
        });
    // 80..87: the status panel's icons: sword, shield, wing, boot, heart, star, book, gem.
    const int iconCells[8][2] = {{0, 7}, {1, 7}, {2, 7}, {0, 8}, {1, 8}, {2, 8}, {3, 7}, {4, 7}};
    for (int k = 0; k < 8; ++k)
        cell(iconCells[k][0], iconCells[k][1], [&] {
            cv.FillRect(3, 3, 48, 48, RGB(40, 50, 90));
            cv.FrameRect(3, 3, 48, 48, 2, RGB(200, 210, 240));
            switch (k) {
                case 0:
                    cv.Line(14, 38, 36, 12, 5, RGB(220, 220, 235));
                    cv.Line(12, 30, 20, 40, 4, RGB(200, 160, 60));
                    break;
                case 1:
                    cv.FillPolygon({12, 12, 38, 12, 38, 26, 25, 40, 12, 26}, RGB(90, 140, 230));
                    break;
                case 2:
                    cv.FillPolygon({10, 34, 25, 12, 40, 10, 34, 24, 26, 34}, RGB(230, 240, 255));
                    break;
                case 3:
                    cv.FillRect(18, 10, 28, 32, RGB(150, 90, 40));
                    cv.FillRect(18, 30, 38, 38, RGB(150, 90, 40));
                    break;
                case 4:
                    cv.FillCircle(19, 21, 7, RGB(230, 50, 70));
                    cv.FillCircle(31, 21, 7, RGB(230, 50, 70));
                    cv.FillPolygon({12, 23, 38, 23, 25, 39}, RGB(230, 50, 70));
                    break;
                case 5:
                    Star(cv, 25, 26, 15, 6, 0, RGB(255, 220, 40));
                    break;
                case 6:
                    cv.FillRect(12, 12, 38, 38, RGB(150, 60, 40));
                    cv.FillRect(15, 14, 36, 36, RGB(245, 240, 220));
                    cv.FillRect(24, 12, 26, 38, RGB(150, 60, 40));
                    break;
                default:
                    cv.FillPolygon({25, 10, 38, 22, 25, 40, 12, 22}, RGB(200, 60, 230));
                    break;
            }
        });
    // 90..92: the story picture, three panels.
    for (int k = 0; k < 3; ++k)
        cell(4 + k, 2, [&] {
            cv.Gradient(1, 1, 50, 50, RGB(40 + 40 * k, 40, 90), RGB(10, 10, 30));
            cv.FillCircle(12 + 12 * k, 16, 6, RGB(250, 240, 200));
            cv.FillRect(1, 38, 50, 50, RGB(60, 50, 40));
            CenteredText(cv, 25, 24, std::to_string(k + 1), 2, kWhite);
        });
    // 100/101: the "go" arrow.
    cell(7, 2, [&] {
        cv.FillPolygon({2, 14, 30, 14, 30, 4, 49, 25, 30, 46, 30, 36, 2, 36}, kInk);
        cv.FillPolygon({4, 17, 33, 17, 33, 10, 45, 25, 33, 40, 33, 33, 4, 33}, RGB(255, 210, 40));
        cv.Text(8, 21, "GO", 1, kInk);
    });
    // 110..112: the push wave, a widening arc.
    for (int k = 0; k < 3; ++k)
        cell(6 + k, 7, [&] {
            float r = 10 + 7 * k;
            for (int a = -50; a <= 50; a += 2) {
                float t = a * kPi / 180.0f;
                cv.FillCircle(10 + r * std::cos(t), 25 + r * std::sin(t), 4 - k * 0.6f,
                              RGB(120, 220, 255, 220 - 50 * k));
            }
        });
    // 120..123: the menu and pause cursor, a pulsing pointer.
    for (int k = 0; k < 4; ++k)
        cell(6 + k, 8, [&] {
            float dx = (k == 1 || k == 2) ? 4.0f : 0.0f;
            cv.FillPolygon({6 + dx, 8, 44 + dx, 25, 6 + dx, 42}, kInk);
            cv.FillPolygon({10 + dx, 14, 38 + dx, 25, 10 + dx, 36}, RGB(255, 255, 255));
            cv.FillPolygon({12 + dx, 19, 28 + dx, 25, 12 + dx, 31}, RGB(255, 80 + 40 * k, 80));
        });

    // Items: two cells per kind, the second with a glint (the clock's hand turns instead).
    struct ItemCells {
        int kind, c0, r0, c1, r1;
    };
    const ItemCells items[] = {
        {10, 0, 9, 1, 9},     {30, 0, 11, 1, 11},   {40, 0, 12, -1, -1}, {50, 1, 12, -1, -1},
        {60, 3, 12, 2, 12},   {70, 2, 9, 3, 9},     {80, 0, 13, 1, 13},  {90, 0, 14, -1, -1},
        {100, 1, 14, -1, -1}, {110, 2, 14, -1, -1}, {120, 3, 14, 4, 14}, {130, 5, 11, 6, 11},
        {140, 5, 12, 6, 12},  {150, 5, 13, 6, 13},  {160, 5, 14, 6, 14}, {170, 7, 11, 8, 11},
        {180, 7, 12, 8, 12},  {190, 7, 13, 8, 13},  {200, 7, 14, 8, 14},
    };
    for (const ItemCells& it : items) {
        cell(it.c0, it.r0, [&] { DrawItem(cv, it.kind, false); });
        if (it.c1 >= 0) cell(it.c1, it.r1, [&] { DrawItem(cv, it.kind, it.kind != 120); });
    }
    // Cell (4,14) is the shared second frame of all four capsules: a bare capsule glint.
    cell(4, 14, [&] {
        Capsule(cv, RGB(200, 200, 210));
        Glint(cv);
    });
    // The clock's three frames.
    for (int k = 0; k < 3; ++k)
        cell(k, 10, [&] {
            cv.FillCircle(25, 26, 17, kInk);
            cv.FillCircle(25, 26, 15, RGB(250, 245, 220));
            float a = k * 2 * kPi / 3;
            cv.Line(25, 26, 25 + 11 * std::sin(a), 26 - 11 * std::cos(a), 2.5f, kInk);
            cv.Line(25, 26, 31, 26, 2.5f, RGB(200, 30, 30));
            cv.FillRect(21, 6, 29, 10, kInk);
        });
    return img;
}

const char* NameOfType(int type) {
    static const char* kNames[13] = {"TOLVANBOY", nullptr,    "NANGIEF", "HONEKAWA", nullptr,
                                     nullptr,     "GODBURI",  nullptr,   "KURIBO",   "ALPHA",
                                     "KUROFUKU",  "NOKONOKO", "CONTAC"};
    return kNames[type];
}

Image DrawNamePanels() {
    Image img(256, 1024);
    Canvas cv(img);
    static const Rgba kColour[13] = {RGB(40, 90, 200), RGB(80, 80, 90),  RGB(150, 80, 40),  RGB(110, 40, 150),
                                     RGB(80, 80, 90),  RGB(80, 80, 90),  RGB(140, 60, 200), RGB(80, 80, 90),
                                     RGB(150, 95, 45), RGB(200, 40, 50), RGB(50, 50, 70),   RGB(40, 150, 60),
                                     RGB(220, 50, 110)};
    for (int t = 0; t < 13; ++t)
        InCell(cv, 250, 60, 0, t, [&] {
            Rgba c = kColour[t];
            cv.Gradient(2, 3, 249, 59, Shade(c, 1.3f), Shade(c, 0.6f));
            cv.FrameRect(2, 3, 249, 59, 3, RGB(240, 240, 250));
            const char* name = NameOfType(t);
            if (name) {
                std::string s = name;
                int scale = Canvas::TextWidth(s, 4) <= 236 ? 4 : 3;
                CenteredText(cv, 125, 31 - 3.5f * scale, s, scale, kWhite);
            } else {
                CenteredText(cv, 125, 17, "LOCKED", 3, RGB(190, 190, 200));
                CenteredText(cv, 125, 42, "TYPE " + std::to_string(t), 1, RGB(190, 190, 200));
            }
        });
    return img;
}

Image DrawAttackEffects() {
    Image img(1024, 1024);
    Canvas cv(img);
    struct Spark {
        int col, row0;  // three frames down a column (kind 30: rows 3..5 of column 2, 60: column 0)
        Rgba outer, inner;
        int points;
    };
    const Spark sparks[] = {
        {1, 0, RGB(255, 230, 80), RGB(255, 255, 230), 8},    // 10: light hit
        {2, 0, RGB(255, 140, 40), RGB(255, 240, 200), 10},   // 20: middle hit
        {2, 3, RGB(255, 60, 40), RGB(255, 220, 180), 12},    // 30: heavy hit
        {4, 0, RGB(120, 200, 255), RGB(255, 255, 255), 16},  // 40: super effect
        {3, 0, RGB(80, 160, 255), RGB(220, 240, 255), 6},    // 50: guard spark
        {0, 3, RGB(255, 40, 120), RGB(255, 230, 240), 14},   // 60: big hit
        {5, 0, RGB(120, 255, 120), RGB(240, 255, 240), 9},   // 70: slash hit
    };
    for (size_t s = 0; s < std::size(sparks); ++s) {
        const Spark& sp = sparks[s];
        for (int f = 0; f < 3; ++f)
            InCell(cv, 150, 150, sp.col, sp.row0 + f, [&] {
                const float grow = 0.55f + 0.25f * f;
                const uint8_t alpha = static_cast<uint8_t>(255 - 70 * f);
                if (s == 3) {
                    // The super effect: rings around a bright core.
                    cv.Ring(75, 75, 30 + 18 * f, 10 - 2 * f, Rgba{sp.outer.r, sp.outer.g, sp.outer.b, alpha});
                    cv.Ring(75, 75, 50 + 14 * f, 5, Rgba{255, 220, 80, alpha});
                    Star(cv, 75, 75, 40 * grow, 14 * grow, f * 0.3f, Rgba{255, 255, 255, alpha});
                    return;
                }
                if (s == 4) {
                    // Guard spark: a shield flash with short rays.
                    cv.FillPolygon(
                        {75 - 30 * grow, 45, 75 + 30 * grow, 45, 75 + 30 * grow, 85, 75, 112, 75 - 30 * grow,
                         85},
                        Rgba{sp.outer.r, sp.outer.g, sp.outer.b, static_cast<uint8_t>(alpha * 0.8f)});
                }
                std::vector<float> pts;
                for (int i = 0; i < sp.points * 2; ++i) {
                    float a = i * kPi / sp.points + f * 0.2f;
                    float r = (i % 2 ? 20.0f : 62.0f) * grow;
                    pts.push_back(75 + std::cos(a) * r);
                    pts.push_back(75 + std::sin(a) * r);
                }
                cv.FillPolygon(pts, Rgba{sp.outer.r, sp.outer.g, sp.outer.b, alpha});
                cv.FillCircle(75, 75, 22 * grow, Rgba{sp.inner.r, sp.inner.g, sp.inner.b, alpha});
                if (s == 6) cv.Line(20, 120, 130, 30, 8 - 2 * f, Rgba{255, 255, 255, alpha});
            });
    }
    return img;
}

// ---- backgrounds --------------------------------------------------------------------------

namespace {

struct Scene {
    const char* name;
    Rgba skyTop, skyBottom, far, mid, floorA, floorB, landmark;
    int kind;  // 0 town, 1 harbour, 2 forest, 3 canyon, 4 snow, 5 castle, 6 hall
};

// The floor: fighters stand with their feet near picture y 1960 (floor line 1770 plus the
// 190-pixel body box bottom), so the band starts a little above that.
constexpr int kFloorTop = 1880;

void DrawScene(Canvas& cv, int w, int h, const Scene& s, uint32_t seed) {
    Lcg rng{seed};
    cv.Gradient(0, 0, static_cast<float>(w), static_cast<float>(kFloorTop), s.skyTop, s.skyBottom);
    // Distant silhouettes.
    for (int x = -100; x < w; x += rng.Range(120, 260)) {
        int bw = rng.Range(160, 420), bh = rng.Range(250, 700);
        if (s.kind == 2 || s.kind == 4 || s.kind == 3) {
            cv.FillPolygon({static_cast<float>(x), static_cast<float>(kFloorTop),
                            static_cast<float>(x + bw / 2), static_cast<float>(kFloorTop - bh - 300),
                            static_cast<float>(x + bw), static_cast<float>(kFloorTop)},
                           s.far);
            if (s.kind == 4)
                cv.FillPolygon(
                    {static_cast<float>(x + bw / 2 - 50), static_cast<float>(kFloorTop - bh - 200),
                     static_cast<float>(x + bw / 2), static_cast<float>(kFloorTop - bh - 300),
                     static_cast<float>(x + bw / 2 + 50), static_cast<float>(kFloorTop - bh - 200)},
                    RGB(250, 250, 255));
        } else {
            cv.FillRect(static_cast<float>(x), static_cast<float>(kFloorTop - bh), static_cast<float>(x + bw),
                        static_cast<float>(kFloorTop), s.far);
            for (int wy = kFloorTop - bh + 30; wy < kFloorTop - 40; wy += 60)
                for (int wx = x + 20; wx < x + bw - 30; wx += 50)
                    if (rng.Next() % 3 == 0)
                        cv.FillRect(static_cast<float>(wx), static_cast<float>(wy),
                                    static_cast<float>(wx + 20), static_cast<float>(wy + 28),
                                    Shade(s.landmark, 0.9f));
        }
    }
    // Middle layer near the floor: scene-specific props every 256 pixels, so that scrolling
    // reads at once.
    for (int x = 0; x < w; x += 256) {
        float fx = static_cast<float>(x);
        const float base = static_cast<float>(kFloorTop);
        switch (s.kind) {
            case 1:  // harbour: posts and crates
                cv.FillRect(fx + 40, base - 260, fx + 60, base, s.mid);
                cv.FillRect(fx + 120, base - 90, fx + 210, base, s.landmark);
                cv.FrameRect(fx + 120, base - 90, fx + 210, base, 6, Shade(s.landmark, 0.6f));
                break;
            case 2:  // forest: trees
                cv.FillRect(fx + 90, base - 300, fx + 120, base, RGB(90, 60, 30));
                cv.FillCircle(fx + 105, base - 330, 90, s.mid);
                cv.FillCircle(fx + 60, base - 270, 60, Shade(s.mid, 1.2f));
                break;
            case 3:  // canyon: rocks and cacti
                cv.FillEllipse(fx + 80, base - 40, 70, 50, s.mid);
                cv.FillRect(fx + 190, base - 160, fx + 210, base, RGB(60, 140, 60));
                cv.FillRect(fx + 170, base - 120, fx + 190, base - 105, RGB(60, 140, 60));
                cv.FillRect(fx + 170, base - 150, fx + 180, base - 105, RGB(60, 140, 60));
                break;
            case 4:  // snow: pines
                cv.FillPolygon({fx + 60, base, fx + 130, base - 280, fx + 200, base}, s.mid);
                cv.FillPolygon({fx + 95, base - 150, fx + 130, base - 280, fx + 165, base - 150},
                               RGB(245, 245, 255));
                break;
            case 5:  // castle courtyard: columns and banners
                cv.FillRect(fx + 30, base - 420, fx + 80, base, s.mid);
                cv.FillRect(fx + 140, base - 380, fx + 200, base - 200, s.landmark);
                cv.FillPolygon({fx + 140, base - 200, fx + 200, base - 200, fx + 170, base - 170},
                               s.landmark);
                break;
            case 6:  // training hall: wall panels and hanging lamps
                cv.FillRect(fx + 10, base - 500, fx + 246, base - 60, s.mid);
                cv.FrameRect(fx + 10, base - 500, fx + 246, base - 60, 8, Shade(s.mid, 0.6f));
                cv.FillCircle(fx + 128, base - 560, 22, s.landmark);
                break;
            default:  // town: lantern posts on the iron road
                cv.FillRect(fx + 120, base - 330, fx + 134, base, s.mid);
                cv.FillRect(fx + 106, base - 370, fx + 148, base - 320, s.landmark);
                cv.FrameRect(fx + 106, base - 370, fx + 148, base - 320, 4, Shade(s.mid, 0.8f));
                break;
        }
    }
    // Floor band with tiles.
    cv.Gradient(0, static_cast<float>(kFloorTop), static_cast<float>(w), static_cast<float>(h), s.floorA,
                s.floorB);
    cv.FillRect(0, static_cast<float>(kFloorTop), static_cast<float>(w), static_cast<float>(kFloorTop + 6),
                Shade(s.floorA, 0.6f));
    for (int x = 0; x < w; x += 128)
        cv.Line(static_cast<float>(x), static_cast<float>(kFloorTop + 6), static_cast<float>(x - 60),
                static_cast<float>(h), 3, Shade(s.floorB, 0.8f));
    for (int y = kFloorTop + 40; y < h; y += 50)
        cv.FillRect(0, static_cast<float>(y), static_cast<float>(w), static_cast<float>(y + 2),
                    Shade(s.floorB, 0.85f));
}

}  // namespace

Image DrawBackground(int picture, bool titlePlate) {
    if (picture == 4) {
        // The status panel's backdrop.
        Image img(640, 480);
        Canvas cv(img);
        cv.Gradient(0, 0, 640, 480, RGB(20, 30, 70), RGB(5, 5, 20));
        for (int x = 0; x < 640; x += 32)
            cv.FillRect(static_cast<float>(x), 0, static_cast<float>(x + 1), 480, RGB(40, 60, 120));
        for (int y = 0; y < 480; y += 32)
            cv.FillRect(0, static_cast<float>(y), 640, static_cast<float>(y + 1), RGB(40, 60, 120));
        cv.OutlinedText(20, 450, "STATUS", 2, RGB(120, 160, 240), kInk);
        return img;
    }
    static const Scene kScenes[9] = {
        {},
        {"HARBOUR", RGB(250, 150, 90), RGB(255, 210, 150), RGB(120, 80, 90), RGB(90, 60, 50),
         RGB(150, 110, 80), RGB(90, 60, 40), RGB(200, 140, 60), 1},
        {"IRON ROAD", RGB(80, 130, 200), RGB(190, 220, 240), RGB(110, 120, 140), RGB(60, 60, 70),
         RGB(130, 130, 135), RGB(80, 80, 85), RGB(255, 220, 120), 0},
        {"FOREST", RGB(100, 170, 220), RGB(200, 235, 210), RGB(70, 120, 90), RGB(40, 120, 50),
         RGB(110, 90, 50), RGB(70, 55, 30), RGB(200, 200, 90), 2},
        {},
        {"CANYON", RGB(230, 170, 90), RGB(255, 230, 170), RGB(190, 110, 60), RGB(160, 90, 50),
         RGB(220, 180, 120), RGB(170, 120, 70), RGB(200, 80, 40), 3},
        {"SNOWFIELD", RGB(160, 180, 220), RGB(235, 240, 250), RGB(150, 160, 190), RGB(40, 90, 70),
         RGB(240, 245, 255), RGB(190, 200, 220), RGB(255, 255, 255), 4},
        {"CASTLE", RGB(15, 15, 50), RGB(70, 50, 110), RGB(40, 35, 70), RGB(90, 85, 100), RGB(90, 80, 90),
         RGB(50, 45, 55), RGB(180, 30, 40), 5},
        {"HALL", RGB(90, 60, 40), RGB(150, 110, 70), RGB(110, 80, 50), RGB(170, 130, 80), RGB(190, 150, 100),
         RGB(130, 95, 60), RGB(255, 230, 150), 6},
    };
    Image img(2048, 2048);
    Canvas cv(img);
    DrawScene(cv, 2048, 2048, kScenes[picture], 0x1234u + static_cast<uint32_t>(picture) * 7919u);
    // The title plate names the picture for checking backdrops by eye; drawn last, over the
    // finished scene, so that leaving it out changes nothing else.
    if (titlePlate) {
        std::string title = std::string(kScenes[picture].name) + " - PICTURE " + std::to_string(picture);
        cv.OutlinedText(80, 1560, title, 4, kWhite, kInk);
    }
    return img;
}

}  // namespace standin
