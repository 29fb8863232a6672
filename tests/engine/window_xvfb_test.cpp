// The real window under a virtual X display (see run_under_xvfb.sh --screen): without a
// settings file it opens whole on the screen, at the largest whole scale that fits; a scale
// set in [display] wins where it fits and is lowered to that one where it does not. With a renderer that is not SDL's software one, a sheet's texture is
// made when its load ends, kept through a reset the renderer survived, and made again, one at a
// time, after one it did not.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <functional>
#include <set>
#include <vector>

#include "decode_queue.h"
#include "device.h"
#include "engine.h"
#include "engine_test_support.h"

using namespace engine_test;

namespace {

struct Screen {
    int width;
    int height;
    int fitScale;  // the window's scale with no scale set
    int setScale;  // a scale set in [display] other than that one
    int setOpens;  // the window's scale with that one set
};

// The screens the tests run on.
constexpr Screen kScreens[] = {
    {1024, 768, 1, 2, 1},
    {1920, 1200, 2, 1, 1},
};

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Rect bounds{};
        ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0) << SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        for (const Screen& s : kScreens) {
            if (s.width == bounds.w && s.height == bounds.h) m_Screen = &s;
        }
        ASSERT_NE(m_Screen, nullptr) << "no expectations for a screen of " << bounds.w << " x " << bounds.h;
    }
    void TearDown() override {
        if (m_Format) VelmaronFormatDestructor(&m_Format);
        if (m_Error) VelmaronErrorDestructor(&m_Error);
        CompatResetMessageQueue();
    }

    SDL_Window* Open() {
        VelmaronErrorConstructor(&m_Error, 1, "Error.log", 0, "Trace.log", 1);
        VelmaronFormatConstructor(&m_Format);
        if (VelmaronFormatInit(m_Format, nullptr, nullptr, 1, "TEST", 0, 0, "Data/Config.dat", 1, 0, 640, 480,
                               1, 1, &m_Sprite) != 0) {
            ADD_FAILURE() << ReadText("Trace.log");
            return nullptr;
        }
        auto* window = static_cast<SDL_Window*>(CompatGetSdlWindow(VelmaronFormatGetHWND(m_Format)));
        // Let the X server map and place it.
        for (int i = 0; i < 20; ++i) {
            SDL_PumpEvents();
            SDL_Delay(5);
        }
        return window;
    }

    ScratchDir m_Dir;
    const Screen* m_Screen = nullptr;
    VHANDLE m_Error = 0;
    VHANDLE m_Format = 0;
    ID3DXSprite* m_Sprite = nullptr;
};

TEST_F(RealWindow, WithoutSettingsItOpensWholeAtTheLargestScaleThatFits) {
    MakeDirs("Data");  // a fresh build: no Data/Config.dat
    SDL_Window* window = Open();
    ASSERT_NE(window, nullptr);
    const int w = 640 * m_Screen->fitScale, h = 480 * m_Screen->fitScale;
    int ww = 0, wh = 0, x = 0, y = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetWindowPosition(window, &x, &y);
    EXPECT_EQ(ww, w);
    EXPECT_EQ(wh, h);
    // Inside the screen with room for a frame, and centred across it.
    EXPECT_GE(x, 8);
    EXPECT_LE(x + ww + 8, m_Screen->width);
    EXPECT_EQ(x, (m_Screen->width - ww) / 2);
    EXPECT_GE(y, 40);
    EXPECT_LE(y + wh + 8, m_Screen->height);
    EXPECT_EQ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN), 0u);
    EXPECT_NE(ReadText("Trace.log").find("window: " + std::to_string(w) + " x " + std::to_string(h)),
              std::string::npos)
        << ReadText("Trace.log");
}

TEST_F(RealWindow, AScaleSetInDisplayWinsWhereItFits) {
    WriteFile("Data/Config.dat", "[display]\nscale=" + std::to_string(m_Screen->setScale) + "\n");
    SDL_Window* window = Open();
    ASSERT_NE(window, nullptr);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    EXPECT_EQ(ww, 640 * m_Screen->setOpens);
    EXPECT_EQ(wh, 480 * m_Screen->setOpens);
}

// The renderer textures the engine makes of images, counted here: SDL's own functions, called
// through.
struct MadeTextures {
    std::set<SDL_Texture*> live;
    int made = 0;
};
MadeTextures& Made() {
    static MadeTextures made;
    return made;
}

// The PNG decodes begun, on whichever thread: libpng's own function, called through.
std::atomic<int> g_PngDecodes{0};

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    static const auto real =
        Real<SDL_Texture* (*)(SDL_Renderer*, SDL_Surface*)>("SDL_CreateTextureFromSurface");
    SDL_Texture* texture = real(renderer, surface);
    if (texture) {
        Made().live.insert(texture);
        ++Made().made;
    }
    return texture;
}

extern "C" int png_image_begin_read_from_memory(png_imagep image, png_const_voidp memory, size_t size) {
    static const auto real =
        Real<int (*)(png_imagep, png_const_voidp, size_t)>("png_image_begin_read_from_memory");
    ++g_PngDecodes;
    return real(image, memory, size);
}

extern "C" void SDL_DestroyTexture(SDL_Texture* texture) {
    static const auto real = Real<void (*)(SDL_Texture*)>("SDL_DestroyTexture");
    Made().live.erase(texture);
    real(texture);
}

namespace {

// A window at scale 1 with a renderer other than SDL's software one, and the 16 x 8 sheet
// "halves.png": its left half red, its right half blue.
class AcceleratedWindow : public RealWindow {
protected:
    void SetUp() override {
        RealWindow::SetUp();
        if (HasFatalFailure()) return;
        WriteFile("Data/Config.dat", "[display]\nscale=1\n");
        ASSERT_NE(Open(), nullptr);
        m_Device = dynamic_cast<velmaron::Device*>(VelmaronFormatGetLPDIRECT3DDEVICE9(m_Format));
        ASSERT_NE(m_Device, nullptr);
        if (m_Device->DrawsInSoftware()) GTEST_SKIP() << "this display has SDL's software renderer only";
        std::vector<uint32_t> pixels(16 * 8);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 16 < 8 ? 0xFFFF0000u : 0xFF0000FFu;
        WriteFile("halves.png", MakePng(16, 8, pixels));
        Made() = MadeTextures{};
    }
    void TearDown() override {
        for (VHANDLE& t : m_Textures) VelmaronTextureDestructor(&t);
        RealWindow::TearDown();
    }

    // A texture read from `path` (its handle destroyed with the test).
    velmaron::Texture9* Read(const char* path, VHANDLE* handle = nullptr) {
        VHANDLE t = 0;
        VelmaronTextureConstructor(&t);
        EXPECT_EQ(VelmaronTextureRead(t, m_Device, path, 0), 0) << path;
        if (handle) {
            *handle = t;
        } else {
            m_Textures.push_back(t);
        }
        return dynamic_cast<velmaron::Texture9*>(VelmaronTextureLPDIRECT3DTEXTURE9(t));
    }

    // The screen once the whole of `texture` is drawn at (x, 100), scaled by `scaleX` across.
    std::vector<uint32_t> DrawAt(velmaron::Texture9* texture, float scaleX, float x) {
        m_Device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
        m_Sprite->Begin(D3DXSPRITE_ALPHABLEND);
        D3DXMATRIX m;
        const D3DXVECTOR2 scale{scaleX, 1}, at{x, 100};
        VelmaronD3DXMatrixTransformation2D(&m, nullptr, 0.0f, &scale, nullptr, 0.0f, &at);
        m_Sprite->SetTransform(&m);
        const RECT whole{0, 0, 16, 8};
        m_Sprite->Draw(texture, &whole, nullptr, nullptr, 0xffffffff);
        m_Sprite->End();
        std::vector<uint32_t> screen(640 * 480);
        SDL_RenderReadPixels(m_Device->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, screen.data(), 640 * 4);
        return screen;
    }

    // The halves drawn as read, facing right and facing left.
    void ExpectHalvesDrawn(velmaron::Texture9* texture) {
        std::vector<uint32_t> screen = DrawAt(texture, 1, 100);
        EXPECT_EQ(screen[102 * 640 + 101], 0xFFFF0000u);
        EXPECT_EQ(screen[102 * 640 + 114], 0xFF0000FFu);
        screen = DrawAt(texture, -1, 116);  // facing left over the same pixels
        EXPECT_EQ(screen[102 * 640 + 101], 0xFF0000FFu);
        EXPECT_EQ(screen[102 * 640 + 114], 0xFFFF0000u);
    }

    velmaron::Device* m_Device = nullptr;
    std::vector<VHANDLE> m_Textures;
};

// With a renderer other than the software one, a sheet's texture is its one copy: made when
// its decode is handed over (by the next frame, or by a draw in the frame of the read), once,
// and the decoded pixels let go then. It draws as read, facing left as right, and nothing of it
// is left once it is destroyed.
TEST_F(AcceleratedWindow, ASheetHasOneTextureAndNoPixels) {
    // Read, and made when the next frame starts.
    VHANDLE first = 0;
    velmaron::Texture9* texture = Read("halves.png", &first);
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->HasRendererTexture());
    ASSERT_EQ(m_Device->TestCooperativeLevel(), D3D_OK);
    EXPECT_TRUE(texture->HasRendererTexture());
    EXPECT_EQ(texture->Pixels(), nullptr);  // the texture is the one copy
    ExpectHalvesDrawn(texture);
    EXPECT_EQ(Made().made, 1);

    // Read and drawn in the same frame: the draw waits for the decode, whose hand-over makes
    // the one texture the draw then uses.
    VHANDLE second = 0;
    velmaron::Texture9* drawnAtOnce = Read("halves.png", &second);
    ExpectHalvesDrawn(drawnAtOnce);
    EXPECT_EQ(Made().made, 2);
    EXPECT_EQ(Made().live.size(), 2u);
    EXPECT_EQ(drawnAtOnce->Pixels(), nullptr);
    VelmaronTextureDestructor(&second);
    EXPECT_EQ(Made().live.size(), 1u);

    VelmaronTextureDestructor(&first);
    EXPECT_TRUE(Made().live.empty());
}

// Every way the device comes to need a reset, as the game's main loop meets it: a reset the
// renderer survived keeps every sheet's texture, decoding nothing but the sheet whose decode
// found no memory; after SDL_RENDER_DEVICE_RESET, or its injected fault, every sheet is decoded
// and its texture made again by the time the reset returns. Either way the game sees the same
// cooperative levels and the next frame draws as before.
TEST_F(AcceleratedWindow, AResetTheRendererSurvivedKeepsEverySheetAndADeviceResetMakesThemAgain) {
    SDL_Window* window = static_cast<SDL_Window*>(CompatGetSdlWindow(VelmaronFormatGetHWND(m_Format)));
    auto push = [](Uint32 type, Uint8 windowEvent = 0, Uint32 windowId = 0) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        event.window.windowID = windowId;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    };
    const Uint32 id = SDL_GetWindowID(window);
    auto faults = [this](auto field, std::vector<int> frames = {1}) {
        return [this, field, frames] {
            velmaron::FaultSpec spec;
            spec.*field = frames;
            m_Device->SetFaults(spec);
        };
    };
    struct Kind {
        const char* name;
        bool texturesLost;
        std::function<void()> cause;      // before the first frame
        std::function<void()> whileAway;  // at each frame that sees the device lost
        std::vector<HRESULT> levels;      // what the frames see, the last one drawn again
    };
    const std::vector<Kind> kKinds = {
        {"notreset@N", false, faults(&velmaron::FaultSpec::notReset), {}, {D3DERR_DEVICENOTRESET, D3D_OK}},
        {"lost@Nx2",
         false,
         [this] {
             velmaron::FaultSpec spec;
             spec.lost = {{1, 2}};
             m_Device->SetFaults(spec);
         },
         {},
         {D3DERR_DEVICELOST, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET, D3D_OK}},
        {"minimised and restored",
         false,
         [&] { push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, id); },
         [&] { push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, id); },
         {D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET, D3D_OK}},
        {"SDL_RENDER_TARGETS_RESET",
         false,
         [&] { push(SDL_RENDER_TARGETS_RESET); },
         {},
         {D3DERR_DEVICENOTRESET, D3D_OK}},
        {"the reset fails: the back-buffer format change",
         false,
         [this] {
             velmaron::FaultSpec spec;
             spec.notReset = spec.resetFail = {1};
             m_Device->SetFaults(spec);
         },
         {},
         {D3DERR_DEVICENOTRESET, D3D_OK}},
        {"devicereset@N",
         true,
         faults(&velmaron::FaultSpec::deviceReset),
         {},
         {D3DERR_DEVICENOTRESET, D3D_OK}},
        {"SDL_RENDER_DEVICE_RESET",
         true,
         [&] { push(SDL_RENDER_DEVICE_RESET); },
         {},
         {D3DERR_DEVICENOTRESET, D3D_OK}},
    };

    velmaron::Texture9* halves = Read("halves.png");
    // 2 MiB of pixels: a large image, which the memory seam can fail.
    WriteFile("big.png", MakePng(1024, 512, std::vector<uint32_t>(1024 * 512, 0xFF00FF00u)));
    VHANDLE big = 0;
    VelmaronTextureConstructor(&big);
    m_Textures.push_back(big);
    auto* bigTexture = dynamic_cast<velmaron::Texture9*>(VelmaronTextureLPDIRECT3DTEXTURE9(big));
    ASSERT_EQ(m_Device->TestCooperativeLevel(), D3D_OK);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // The big sheet's decode finds no memory; the halves are made and drawn.
        velmaron::FailImageMemory(1);
        ASSERT_EQ(VelmaronTextureRead(big, m_Device, "big.png", 0), 0);
        ASSERT_EQ(m_Device->TestCooperativeLevel(), D3D_OK);
        velmaron::FailImageMemory(0);
        EXPECT_FALSE(bigTexture->HasRendererTexture());
        ASSERT_TRUE(halves->HasRendererTexture());
        ExpectHalvesDrawn(halves);
        const int made = Made().made, decodes = g_PngDecodes;

        kind.cause();
        std::vector<HRESULT> levels;
        for (size_t frame = 0; frame < kind.levels.size() + 2; ++frame) {
            const HRESULT level = m_Device->TestCooperativeLevel();
            levels.push_back(level);
            if (level == D3D_OK) break;
            if (level == D3DERR_DEVICELOST && kind.whileAway) kind.whileAway();
            if (level != D3DERR_DEVICENOTRESET) continue;
            // The game's recovery: release, reset or else the format change, the render state.
            VelmaronFormatRelease(m_Format);
            EXPECT_EQ(halves->HasRendererTexture(), !kind.texturesLost);
            const HRESULT reset = m_Device->Reset(VelmaronFormatGet_pPresentParams(m_Format));
            if (reset < 0) {
                ASSERT_EQ(VelmaronFormatChangeBackBufferFormat(m_Format), 0);
            }
            VelmaronFormatInitRender(m_Format);
            // The reset returns with every texture there.
            EXPECT_TRUE(halves->HasRendererTexture());
            EXPECT_TRUE(bigTexture->HasRendererTexture());
            EXPECT_TRUE(velmaron::DecodeQueue::Main().Empty());
        }
        EXPECT_EQ(levels, kind.levels);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // The big sheet is decoded again at either kind of reset; the halves only when lost.
        const int again = kind.texturesLost ? 2 : 1;
        EXPECT_EQ(Made().made - made, again);
        EXPECT_EQ(g_PngDecodes - decodes, again);
        EXPECT_EQ(Made().live.size(), 2u);
        EXPECT_EQ(halves->Pixels(), nullptr);
        EXPECT_EQ(bigTexture->Pixels(), nullptr);
        ExpectHalvesDrawn(halves);
        const std::vector<uint32_t> screen = DrawAt(bigTexture, 1, 0);
        EXPECT_EQ(screen[102 * 640 + 5], 0xFF00FF00u);
    }
}

}  // namespace
