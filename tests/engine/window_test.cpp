// Where the window opens: the whole scale of the picture that fits the display's usable area
// with the window's frame, centred in it. Where Present shows the picture on the window's or the
// screen's pixels, and how it scales it there.
#include <SDL.h>
#include <gtest/gtest.h>

#include "device.h"

namespace {

struct PlacementCase {
    const char* name;
    SDL_Rect usable;
    int scale;  // as set in [display]; 0 when not set
    velmaron::WindowPlacement expected;
};

// The framed window is the inside plus 16 x 48 (borders of 8, a title bar of 40).
const PlacementCase kCases[] = {
    {"1024 x 768, no panel: scale 1", {0, 0, 1024, 768}, 0, {1, {192, 160, 640, 480}}},
    {"1366 x 768 less a bottom panel", {0, 0, 1366, 728}, 0, {1, {363, 140, 640, 480}}},
    {"1280 x 1024 less a panel: 960 and a frame do not fit", {0, 0, 1280, 984}, 0, {1, {320, 268, 640, 480}}},
    {"1920 x 1200: scale 2", {0, 0, 1920, 1200}, 0, {2, {320, 136, 1280, 960}}},
    {"1920 x 1080 less a top panel and a dock", {0, 27, 1856, 1053}, 0, {2, {288, 89, 1280, 960}}},
    {"exactly the framed window of scale 2", {0, 0, 1296, 1008}, 0, {2, {8, 40, 1280, 960}}},
    {"one row short of it", {0, 0, 1296, 1007}, 0, {1, {328, 279, 640, 480}}},
    {"one column short of it", {0, 0, 1295, 1008}, 0, {1, {327, 280, 640, 480}}},
    {"3840 x 2160 less a panel: scale 4", {0, 0, 3840, 2120}, 0, {4, {640, 116, 2560, 1920}}},
    {"a second display to the right", {1920, 0, 1024, 768}, 0, {1, {2112, 160, 640, 480}}},
    {"smaller than the picture: still scale 1", {0, 0, 600, 400}, 0, {1, {-20, -24, 640, 480}}},
    {"a set scale wins on a small display", {0, 0, 1024, 768}, 2, {2, {-128, -80, 1280, 960}}},
    {"a set scale wins on a large display", {0, 0, 1920, 1200}, 1, {1, {640, 376, 640, 480}}},
};

TEST(WindowPlacement, LargestWholeScaleThatFitsTheUsableAreaCentred) {
    for (const PlacementCase& c : kCases) {
        const velmaron::WindowPlacement at = velmaron::PlaceWindow(c.usable, 640, 480, c.scale);
        EXPECT_EQ(at.scale, c.expected.scale) << c.name;
        EXPECT_EQ(at.inside.x, c.expected.inside.x) << c.name;
        EXPECT_EQ(at.inside.y, c.expected.inside.y) << c.name;
        EXPECT_EQ(at.inside.w, c.expected.inside.w) << c.name;
        EXPECT_EQ(at.inside.h, c.expected.inside.h) << c.name;
    }
}

struct PictureCase {
    const char* name;
    int width, height;  // the output
    bool wholeOnly;     // [display] integer_scale
    SDL_Rect at;
    int upscale;
    bool linear;
};

// 4:3 at the largest size that fits, the bars on the long sides only; a size that is not a whole
// multiple drawn at the next whole scale up, then scaled down to it.
const PictureCase kPictureCases[] = {
    {"640 x 480: pixel for pixel", 640, 480, false, {0, 0, 640, 480}, 1, false},
    {"1280 x 720: 1.5", 1280, 720, false, {160, 0, 960, 720}, 2, true},
    {"1280 x 800, a handheld's: 1.67", 1280, 800, false, {107, 0, 1066, 800}, 2, true},
    {"1366 x 768, a laptop's: 1.6", 1366, 768, false, {171, 0, 1024, 768}, 2, true},
    {"1920 x 1080: 2.25", 1920, 1080, false, {240, 0, 1440, 1080}, 3, true},
    {"2560 x 1440: 3, pixel for pixel", 2560, 1440, false, {320, 0, 1920, 1440}, 3, false},
    {"1024 x 768: 1.6, no bars", 1024, 768, false, {0, 0, 1024, 768}, 2, true},
    {"1080 x 1920, portrait: bars above and below", 1080, 1920, false, {0, 555, 1080, 810}, 2, true},
    {"1280 x 960: 2, pixel for pixel", 1280, 960, false, {0, 0, 1280, 960}, 2, false},
    {"a window 800 x 600 wide: bars left and right", 1000, 600, false, {100, 0, 800, 600}, 2, true},
    {"smaller than the picture: scaled down", 320, 200, false, {27, 0, 266, 200}, 1, true},
    {"whole only, 640 x 480", 640, 480, true, {0, 0, 640, 480}, 1, false},
    {"whole only, 1280 x 720", 1280, 720, true, {320, 120, 640, 480}, 1, false},
    {"whole only, 1280 x 800", 1280, 800, true, {320, 160, 640, 480}, 1, false},
    {"whole only, 1366 x 768", 1366, 768, true, {363, 144, 640, 480}, 1, false},
    {"whole only, 1920 x 1080", 1920, 1080, true, {320, 60, 1280, 960}, 2, false},
    {"whole only, 2560 x 1440", 2560, 1440, true, {320, 0, 1920, 1440}, 3, false},
    {"whole only, 1024 x 768", 1024, 768, true, {192, 144, 640, 480}, 1, false},
    {"whole only, 1080 x 1920, portrait", 1080, 1920, true, {220, 720, 640, 480}, 1, false},
    {"whole only, smaller than the picture: still scaled down", 320, 200, true, {27, 0, 266, 200}, 1, true},
    {"no output (a minimised window)", 0, 0, false, {0, 0, 0, 0}, 1, false},
};

TEST(PicturePlacement, LargestSizeOfItsShapeCentredAndSharp) {
    for (const PictureCase& c : kPictureCases) {
        const velmaron::PicturePlacement p = velmaron::PlacePicture(c.width, c.height, 640, 480, c.wholeOnly);
        EXPECT_EQ(p.at.x, c.at.x) << c.name;
        EXPECT_EQ(p.at.y, c.at.y) << c.name;
        EXPECT_EQ(p.at.w, c.at.w) << c.name;
        EXPECT_EQ(p.at.h, c.at.h) << c.name;
        EXPECT_EQ(p.upscale, c.upscale) << c.name;
        EXPECT_EQ(p.linear, c.linear) << c.name;
        // The bars on the long sides only: the picture reaches both short sides.
        if (c.width > 0 && !c.wholeOnly) {
            EXPECT_TRUE(p.at.w == c.width || p.at.h == c.height) << c.name;
        }
        // The upscaled drawing covers the size it is scaled down to, by less than a whole step.
        if (p.linear && p.upscale > 1) {
            EXPECT_GE(p.upscale * 640, p.at.w) << c.name;
            EXPECT_LT((p.upscale - 1) * 640, p.at.w) << c.name;
        }
    }
}

}  // namespace
