// Where the window opens: the whole scale of the picture that fits the display's usable area
// with the window's frame, centred in it.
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

}  // namespace
