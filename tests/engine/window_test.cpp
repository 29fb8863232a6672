// Where the window opens: the whole scale of the picture that fits the display's usable area
// with the window's frame, centred in it. Where Present shows the picture on the window's or the
// screen's pixels, and how it scales it there; and the pixels it shows in a window of SDL's dummy
// video driver resized as a player resizes it, before and after resets.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "device.h"
#include "engine.h"

namespace {

struct PlacementCase {
    const char* name;
    SDL_Rect usable;
    int scale;  // as set in [display]; 0 when not set
    velmaron::WindowPlacement expected;
};

// The framed window is the inside plus 16 x 48 (borders of 8, a title bar of 40).
const PlacementCase kPlacements[] = {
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
    {"a set scale too large for a small display: 1", {0, 0, 1024, 768}, 2, {1, {192, 160, 640, 480}}},
    {"a set scale wins on a large display", {0, 0, 1920, 1200}, 1, {1, {640, 376, 640, 480}}},
    {"a set scale that fits exactly", {0, 0, 1296, 1008}, 2, {2, {8, 40, 1280, 960}}},
    {"scale 16 on 1920 x 1080: lowered to 2", {0, 0, 1920, 1080}, 16, {2, {320, 76, 1280, 960}}},
    {"scale 3 on 1920 x 1080 less a dock: lowered to 2", {0, 27, 1856, 1053}, 3, {2, {288, 89, 1280, 960}}},
    {"a set scale on a display too small for scale 1: 1", {0, 0, 600, 400}, 4, {1, {-20, -24, 640, 480}}},
    {"no usable area known: a set scale is taken", {0, 0, 0, 0}, 3, {3, {-960, -704, 1920, 1440}}},
};

TEST(WindowPlacement, LargestWholeScaleThatFitsTheUsableAreaCentred) {
    for (const PlacementCase& c : kPlacements) {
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

// What the window shows after a present, as 0xRRGGBB a pixel, row by row.
struct Shown {
    int width = 0, height = 0;
    std::vector<Uint32> pixels;
    Uint32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFFu; }
};

// The game's picture for these tests: black, its right half and its lower left quarter white.
void DrawHalves(velmaron::Device* device) {
    const D3DRECT white[] = {{320, 0, 640, 480}, {0, 240, 320, 480}};
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->Clear(2, white, D3DCLEAR_TARGET, 0xFFFFFFFFu, 1.0f, 0), D3D_OK);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

Shown ReadWindow(velmaron::Device* device) {
    Shown shown;
    SDL_Renderer* renderer = device->Renderer();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &shown.width, &shown.height);
    shown.pixels.resize(static_cast<size_t>(shown.width) * shown.height);
    EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.pixels.data(),
                                   shown.width * 4),
              0)
        << SDL_GetError();
    device->InitRender();
    return shown;
}

// Whether the window shows the halves at `at`: black all round, and each of the picture's two
// edges (between its black and white halves across, between its upper left quarter and the
// white below it down) at its place with at most one pixel between black and white.
void ExpectHalvesAt(const Shown& shown, const SDL_Rect& at) {
    int outside = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if ((x < at.x || x >= at.x + at.w || y < at.y || y >= at.y + at.h) && shown.At(x, y) != 0)
                ++outside;
    EXPECT_EQ(outside, 0) << "pixels lit outside the picture";
    // Across a row of the upper half, and down a column of the left half.
    const int row = at.y + at.h / 4, column = at.x + at.w / 4;
    int greyAcross = 0, firstWhite = -1;
    for (int x = at.x; x < at.x + at.w; ++x) {
        const Uint32 v = shown.At(x, row);
        if (v != 0 && v != 0xFFFFFFu) ++greyAcross;
        if (firstWhite < 0 && (v & 0xFF) >= 0x80) firstWhite = x;
    }
    int greyDown = 0, firstWhiteRow = -1;
    for (int y = at.y; y < at.y + at.h; ++y) {
        const Uint32 v = shown.At(column, y);
        if (v != 0 && v != 0xFFFFFFu) ++greyDown;
        if (firstWhiteRow < 0 && (v & 0xFF) >= 0x80) firstWhiteRow = y;
    }
    EXPECT_LE(greyAcross, 1);
    EXPECT_LE(greyDown, 1);
    EXPECT_NEAR(firstWhite, at.x + at.w / 2, 1);
    EXPECT_NEAR(firstWhiteRow, at.y + at.h / 2, 1);
    EXPECT_EQ(shown.At(at.x, at.y + at.h - 1), 0xFFFFFFu);  // the picture's corners
    EXPECT_EQ(shown.At(at.x + at.w - 1, at.y), 0xFFFFFFu);
    EXPECT_EQ(shown.At(at.x, at.y), 0u);
}

class PresentInAWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    // A window of scale 1 resized to w x h, the halves presented in it.
    Shown PresentResized(velmaron::Device* device, int w, int h) {
        SDL_SetWindowSize(device->Window(), w, h);
        SDL_PumpEvents();
        DrawHalves(device);
        return ReadWindow(device);
    }
};

// SDL's dummy driver: its window is drawn by SDL's software renderer.
TEST_F(PresentInAWindow, AResizedWindowIsFilledSharplyAndStaysSoThroughResets) {
    velmaron::Device device;
    std::string why;
    ASSERT_TRUE(device.Create(velmaron::ParseConfig("[display]\nwindowed=1\nscale=1\n", nullptr), "TEST", 640,
                              480, &why))
        << why;
    ASSERT_NE(device.Window(), nullptr);
    const Shown first = PresentResized(&device, 1366, 768);
    ASSERT_EQ(first.width, 1366);
    ASSERT_EQ(first.height, 768);
    {
        SCOPED_TRACE("1366 x 768");
        ExpectHalvesAt(first, SDL_Rect{171, 0, 1024, 768});
    }
    // A reset the renderer survived, then one after which it lost every texture: the upscaled
    // texture is made again with the render target.
    ASSERT_EQ(device.Reset(nullptr), D3D_OK);
    EXPECT_EQ(PresentResized(&device, 1366, 768).pixels, first.pixels) << "after a reset";
    SDL_Event lost{};
    lost.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&lost);
    ASSERT_EQ(device.TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ASSERT_EQ(device.Reset(nullptr), D3D_OK);
    EXPECT_EQ(PresentResized(&device, 1366, 768).pixels, first.pixels) << "after a device reset";
    // Made smaller and taller: bars above and below; at a whole multiple pixel for pixel.
    {
        SCOPED_TRACE("800 x 900");
        ExpectHalvesAt(PresentResized(&device, 800, 900), SDL_Rect{0, 150, 800, 600});
    }
    {
        SCOPED_TRACE("1280 x 1000");
        ExpectHalvesAt(PresentResized(&device, 1280, 1000), SDL_Rect{0, 20, 1280, 960});
    }
}

TEST_F(PresentInAWindow, WithWholeMultiplesOnlyTheLargestThatFits) {
    velmaron::Device device;
    std::string why;
    ASSERT_TRUE(
        device.Create(velmaron::ParseConfig("[display]\nwindowed=1\nscale=1\ninteger_scale=1\n", nullptr),
                      "TEST", 640, 480, &why))
        << why;
    ExpectHalvesAt(PresentResized(&device, 1366, 768), SDL_Rect{363, 144, 640, 480});
}

}  // namespace
