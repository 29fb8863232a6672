// The display in the real binary: fullscreen on a virtual X screen read back from the X server
// (screen_grab_preload.cpp), with a window manager and without one; and a start with no display.
#include <png.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e_support.h"

namespace e2e {
namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // 3 bytes a pixel, rows top to bottom
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    bool Black(int x, int y) const {
        const unsigned char* p = At(x, y);
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    }
};

Picture ReadPpm(const fs::path& path) {
    Picture picture;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    if (magic != "P6" || maximum != 255 || picture.width <= 0 || picture.height <= 0) return Picture{};
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    in.read(reinterpret_cast<char*>(picture.rgb.data()), static_cast<std::streamsize>(picture.rgb.size()));
    return in ? picture : Picture{};
}

Picture ReadPng(const fs::path& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGB;
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) return Picture{};
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    return picture;
}

struct Extent {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Extent& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

std::ostream& operator<<(std::ostream& out, const Extent& e) {
    return out << e.w << " x " << e.h << " at " << e.x << ", " << e.y;
}

// The smallest rectangle holding every pixel that is not black.
Extent Lit(const Picture& p) {
    int left = p.width, top = p.height, right = -1, bottom = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (!p.Black(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return right < 0 ? Extent{} : Extent{left, top, right - left + 1, bottom - top + 1};
}

// Whether every edge of the picture (its first and last rows and columns) has a pixel that is
// not black: then its extent on the screen is where the screen is lit.
bool LitToItsEdges(const Picture& p) {
    bool top = false, bottom = false, left = false, right = false;
    for (int x = 0; x < p.width; ++x) top |= !p.Black(x, 0), bottom |= !p.Black(x, p.height - 1);
    for (int y = 0; y < p.height; ++y) left |= !p.Black(0, y), right |= !p.Black(p.width - 1, y);
    return top && bottom && left && right;
}

// The share of the game's pixels that the screen shows within `tolerance` of the screenshot, each
// read at the centre of where the picture at `at` puts it.
double ShareShown(const Picture& screen, const Picture& shot, const Extent& at, int tolerance) {
    int same = 0;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const int sx = at.x + (2 * x + 1) * at.w / (2 * shot.width);
            const int sy = at.y + (2 * y + 1) * at.h / (2 * shot.height);
            const unsigned char* a = screen.At(sx, sy);
            const unsigned char* b = shot.At(x, y);
            bool close = true;
            for (int c = 0; c < 3; ++c) close &= std::abs(a[c] - b[c]) <= tolerance;
            same += close;
        }
    }
    return static_cast<double>(same) / (shot.width * shot.height);
}

// A case's name as a test's: its letters and digits.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
}

// A run on a virtual X screen of this size ("1366x768"), with a window manager or none.
Options OnScreen(const char* screen, bool windowManager) {
    Options options;
    options.underXvfb = true;
    options.xvfbOptions = std::string("--screen ") + screen + (windowManager ? " --window-manager" : "");
    return options;
}

struct FullscreenCase {
    const char* name;
    const char* screen;
    bool windowManager;
    bool integerScale;
    Extent expected;
};

// A moment of area 1: the fighter stands where the stage starts.
constexpr int kGrabbedFrame = 90;

class Fullscreen : public ::testing::TestWithParam<FullscreenCase> {};

// The screen the X server holds after a present of area 1 in fullscreen: the picture at its
// place and size, the rest black, and the picture the game's screenshot of that frame holds
// (the screenshot itself the 640 x 480 picture).
TEST_P(Fullscreen, ThePictureFillsTheScreenAt4By3WithBlackBarsOnTheLongSidesOnly) {
    E2E_REQUIRE_BUILD();
    const FullscreenCase& c = GetParam();
    Folder dir;
    Options options = OnScreen(c.screen, c.windowManager);
    options.extraConfig = "screenshot=" + std::to_string(kGrabbedFrame) + "\n[display]\nwindowed=0\n" +
                          (c.integerScale ? "integer_scale=1\n" : "");
    options.preload = TOLVAN_SCREEN_GRAB;
    options.environment = "TOLVAN_SCREEN_GRAB_AT=" + std::to_string(kGrabbedFrame) +
                          " TOLVAN_SCREEN_GRAB_FILE=" + (dir.Path() / "screen.ppm").string();
    options.timeoutSeconds = 60;
    const GameRun run = RunGame(dir, kToStage, kGrabbedFrame + 5, options);
    if (run.exitCode == 77) GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.Find("screenshot ScreenShot/0001.png"), kGrabbedFrame) << run.trace.substr(0, 2000);

    const Picture shot = ReadPng(dir.Path() / "ScreenShot" / "0001.png");
    ASSERT_EQ(shot.width, 640);
    ASSERT_EQ(shot.height, 480);
    ASSERT_TRUE(LitToItsEdges(shot)) << "the frame read back must reach every edge of the picture";

    const Picture screen = ReadPpm(dir.Path() / "screen.ppm");
    ASSERT_GT(screen.width, 0) << run.output;
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(c.screen, "%dx%d", &w, &h), 2);
    ASSERT_EQ(screen.width, w);
    ASSERT_EQ(screen.height, h);
    // Every pixel outside the picture black, and the picture lit to its edges.
    EXPECT_EQ(Lit(screen), c.expected);
    // What it shows is the game's picture: exactly, pixel for pixel at a whole scale; within the
    // linear step's blend where a game pixel meets its neighbour otherwise. Idle, the frame
    // changes little from one present to the next.
    const std::string note = "picture: " + std::to_string(c.expected.w) + " x " +
                             std::to_string(c.expected.h) + " at " + std::to_string(c.expected.x) + ", " +
                             std::to_string(c.expected.y) + " of " + std::to_string(w) + " x " +
                             std::to_string(h);
    const std::string log = ReadAll(dir.Path() / "Trace.log");
    EXPECT_NE(log.find(note), std::string::npos) << log;
    const bool whole = c.expected.w % 640 == 0 && c.expected.w / 640 * 480 == c.expected.h;
    EXPECT_GE(ShareShown(screen, shot, c.expected, whole ? 0 : 48), 0.9);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Fullscreen,
    ::testing::Values(
        FullscreenCase{"a laptop's screen, no window manager", "1366x768", false, false, {171, 0, 1024, 768}},
        FullscreenCase{"a laptop's screen, openbox", "1366x768", true, false, {171, 0, 1024, 768}},
        FullscreenCase{
            "whole multiples only, no window manager", "1366x768", false, true, {363, 144, 640, 480}},
        FullscreenCase{
            "whole multiples only, 1920 x 1080, openbox", "1920x1080", true, true, {320, 60, 1280, 960}}),
    CaseName<FullscreenCase>);

struct RoundTripCase {
    const char* name;
    const char* screen;
    bool windowManager;
};

class AltEnter : public ::testing::TestWithParam<RoundTripCase> {};

// Four round trips of Alt+Enter pressed on the X server's keyboard (alt_enter_preload.cpp), with
// a device reset in the window and in fullscreen each time: fullscreen covers the screen, and
// the window comes back where it first stood, its inside and the frame round it as the X server
// holds them. The first place is the game's own: centred on the screen with room for a frame.
TEST_P(AltEnter, FourRoundTripsPutTheWindowBackWhereItStood) {
    E2E_REQUIRE_BUILD();
    const RoundTripCase& c = GetParam();
    Folder dir;
    Options options = OnScreen(c.screen, c.windowManager);
    options.extraConfig = "[display]\nwindowed=1\n";
    options.inputScript = false;
    options.preload = TOLVAN_ALT_ENTER;
    options.environment =
        "TOLVAN_ALT_ENTER_TRIPS=4 TOLVAN_ALT_ENTER_FILE=" + (dir.Path() / "places.txt").string();
    options.timeoutSeconds = 300;
    // The preload closes the game once the trips are made.
    const GameRun run = RunGame(dir, "", 1000000, options);
    if (run.exitCode == 77) GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string text = ReadAll(dir.Path() / "places.txt");
    std::vector<std::string> windowed, fullscreen;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("windowed ", 0) == 0) windowed.push_back(line.substr(9));
        if (line.rfind("fullscreen ", 0) == 0) fullscreen.push_back(line.substr(11));
    }
    // Each state read twice: once come to rest, once more after the device reset.
    ASSERT_EQ(windowed.size(), 10u) << text;
    ASSERT_EQ(fullscreen.size(), 8u) << text;
    int w = 0, h = 0;
    ASSERT_EQ(std::sscanf(c.screen, "%dx%d", &w, &h), 2);
    const std::string screen = std::to_string(w) + "x" + std::to_string(h) + "+0+0";
    for (size_t i = 0; i < fullscreen.size(); ++i)
        EXPECT_EQ(fullscreen[i], screen + " frame " + screen) << "round trip " << i / 2 + 1 << "\n" << text;
    for (size_t i = 1; i < windowed.size(); ++i)
        EXPECT_EQ(windowed[i], windowed[0]) << "after round trip " << i / 2 << "\n" << text;
    // Where the game places it (PlaceWindow): centred with room for a frame of 8 px at the sides
    // and below and 40 px above. The window manager's frame stands at that place; with none
    // the window is its own frame.
    int iw = 0, ih = 0, ix = 0, iy = 0, fw = 0, fh = 0, fx = 0, fy = 0;
    ASSERT_EQ(std::sscanf(windowed[0].c_str(), "%dx%d+%d+%d frame %dx%d+%d+%d", &iw, &ih, &ix, &iy, &fw, &fh,
                          &fx, &fy),
              8)
        << text;
    EXPECT_EQ(iw, 640);
    EXPECT_EQ(ih, 480);
    EXPECT_EQ(fx, (w - 656) / 2 + 8) << text;
    EXPECT_EQ(fy, (h - 528) / 2 + 40) << text;
    if (!c.windowManager) {
        EXPECT_EQ(iw, fw);
        EXPECT_EQ(ih, fh);
        EXPECT_EQ(ix, fx);
        EXPECT_EQ(iy, fy);
    }
    EXPECT_GE(fx, 0);
    EXPECT_GE(fy, 0);
    EXPECT_LE(fx + fw, w);
    EXPECT_LE(fy + fh, h);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AltEnter,
    ::testing::Values(RoundTripCase{"a laptop's screen, no window manager", "1366x768", false},
                      RoundTripCase{"a laptop's screen, openbox", "1366x768", true},
                      RoundTripCase{"a handheld's screen, no window manager", "1280x800", false},
                      RoundTripCase{"a handheld's screen, openbox", "1280x800", true}),
    CaseName<RoundTripCase>);

// A scale set in [display] larger than the screen holds: the window opens at the largest that
// fits, and Trace.log says so. Unlowered, scale 16 is a window of 10240 x 7680.
TEST(WindowScale, AScaleLargerThanTheScreenIsLoweredToTheLargestThatFits) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    Options options;
    options.extraConfig = "[display]\nscale=16\n";
    options.underXvfb = true;
    options.xvfbOptions = "--screen 1920x1080";
    options.timeoutSeconds = 120;
    const GameRun run = RunGame(dir, "", 5, options);
    if (run.exitCode == 77) GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadAll(dir.Path() / "Trace.log");
    EXPECT_NE(
        log.find("window: scale 16 of [display] does not fit the usable area of 1920 x 1080: lowered to 2"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("window: 1280 x 960 (scale 2)"), std::string::npos) << log;
}

// A run that is not headless with neither DISPLAY nor WAYLAND_DISPLAY, and `environment` added.
GameRun RunWithoutDisplay(const Folder& dir, const std::string& environment, int quitAfter) {
    Options options;
    options.extraConfig = "headless=0\n";
    options.environment = "-u DISPLAY -u WAYLAND_DISPLAY " + environment;
    options.timeoutSeconds = 60;
    return RunGame(dir, kToStage, quitAfter, options);
}

// SDL would play on its offscreen driver, unseen. The game says so and ends at once, unless the
// player named that driver.
TEST(NoDisplay, TheGameSaysSoAndExitsWithAnErrorWithinSeconds) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    const auto start = std::chrono::steady_clock::now();
    const GameRun run = RunWithoutDisplay(dir, "", 600);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.exitCode, 124) << "stopped by the timeout: " << run.output;
    EXPECT_LT(seconds, 10.0);
    EXPECT_NE(run.output.find("No display to open the game's window on"), std::string::npos) << run.output;
    EXPECT_EQ(run.FindPrefix("present "), 0) << "nothing is played";
    const std::string log = ReadAll(dir.Path() / "Trace.log");
    EXPECT_NE(log.find("no display: SDL found none and chose its offscreen video driver"), std::string::npos)
        << log;
    EXPECT_EQ(log.find("window: "), std::string::npos) << log;
}

// A driver the player named that cannot open is said as no display is: on stderr, with the
// driver and SDL's reason (as Trace.log has it), and an error status.
TEST(NoDisplay, ANamedDriverThatCannotOpenIsSaidWithSDLsReasonAndAnErrorStatus) {
    E2E_REQUIRE_BUILD();
    for (const std::string driver : {"x11", "wayland"}) {
        SCOPED_TRACE(driver);
        Folder dir;
        const GameRun run = RunWithoutDisplay(dir, "SDL_VIDEODRIVER=" + driver, 600);
        EXPECT_EQ(run.exitCode, 255) << run.output;
        const std::string log = ReadAll(dir.Path() / "Trace.log");
        const std::string kNote = "no display: ";
        const size_t note = log.find(kNote);
        ASSERT_NE(note, std::string::npos) << log;
        const std::string reason =
            log.substr(note + kNote.size(), log.find('\n', note) - note - kNote.size());
        ASSERT_FALSE(reason.empty()) << log;
        EXPECT_NE(run.output.find("The video driver " + driver +
                                  " that SDL_VIDEODRIVER names cannot open: " + reason),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.FindPrefix("present "), 0) << "nothing is played";
    }
}

TEST(NoDisplay, ADriverThePlayerNamedIsTakenAsItIs) {
    E2E_REQUIRE_BUILD();
    Folder dir;
    const GameRun run = RunWithoutDisplay(dir, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", 30);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("No display"), std::string::npos) << run.output;
    EXPECT_EQ(run.FindPrefix("quit"), 30);
    EXPECT_GT(run.Presented(kStageFrame + 5), 0);
    EXPECT_NE(ReadAll(dir.Path() / "Trace.log").find("window: 640 x 480"), std::string::npos);
}

}  // namespace
}  // namespace e2e
