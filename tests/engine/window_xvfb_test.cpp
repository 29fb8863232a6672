// The real window under a virtual X display (see run_under_xvfb.sh --screen): without a
// settings file it opens whole on the screen, at the largest whole scale that fits; a scale
// set in [display] wins. With a renderer that is not SDL's software one, a sheet's texture is
// made when its load ends, and made again after a device reset, one at a time.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <set>
#include <vector>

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
};

// The screens the tests run on.
constexpr Screen kScreens[] = {
    {1024, 768, 1, 2},
    {1920, 1200, 2, 1},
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

TEST_F(RealWindow, AScaleSetInDisplayWins) {
    WriteFile("Data/Config.dat", "[display]\nscale=" + std::to_string(m_Screen->setScale) + "\n");
    SDL_Window* window = Open();
    ASSERT_NE(window, nullptr);
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    EXPECT_EQ(ww, 640 * m_Screen->setScale);
    EXPECT_EQ(wh, 480 * m_Screen->setScale);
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

extern "C" void SDL_DestroyTexture(SDL_Texture* texture) {
    static const auto real = Real<void (*)(SDL_Texture*)>("SDL_DestroyTexture");
    Made().live.erase(texture);
    real(texture);
}

namespace {

// With a renderer other than the software one, a sheet's texture is its one copy: made when
// its decode is handed over (by the next frame, or by a draw in the frame of the read), once,
// and the decoded pixels let go then; a reset drops it and decodes the kept file again, so that
// the frame after the reset starts with it made. It draws as read, facing left as right, and
// nothing of it is left once it is destroyed.
TEST_F(RealWindow, AnAcceleratedRendererHoldsOneTextureOfASheetAndNoPixels) {
    WriteFile("Data/Config.dat", "[display]\nscale=1\n");
    ASSERT_NE(Open(), nullptr);
    auto* device = dynamic_cast<velmaron::Device*>(VelmaronFormatGetLPDIRECT3DDEVICE9(m_Format));
    ASSERT_NE(device, nullptr);
    if (device->DrawsInSoftware()) GTEST_SKIP() << "this display has SDL's software renderer only";
    // Left half red, right half blue.
    std::vector<uint32_t> pixels(16 * 8);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 16 < 8 ? 0xFFFF0000u : 0xFF0000FFu;
    WriteFile("halves.png", MakePng(16, 8, pixels));
    Made() = MadeTextures{};

    ID3DXSprite* sprite = m_Sprite;
    auto drawAt = [&](velmaron::Texture9* texture, float scaleX, float x) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xff000000, 1.0f, 0);
        sprite->Begin(D3DXSPRITE_ALPHABLEND);
        D3DXMATRIX m;
        const D3DXVECTOR2 scale{scaleX, 1}, at{x, 100};
        VelmaronD3DXMatrixTransformation2D(&m, nullptr, 0.0f, &scale, nullptr, 0.0f, &at);
        sprite->SetTransform(&m);
        const RECT whole{0, 0, 16, 8};
        sprite->Draw(texture, &whole, nullptr, nullptr, 0xffffffff);
        sprite->End();
        std::vector<uint32_t> screen(640 * 480);
        SDL_RenderReadPixels(device->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, screen.data(), 640 * 4);
        return screen;
    };
    auto expectDrawn = [&](velmaron::Texture9* texture) {
        std::vector<uint32_t> screen = drawAt(texture, 1, 100);
        EXPECT_EQ(screen[102 * 640 + 101], 0xFFFF0000u);
        EXPECT_EQ(screen[102 * 640 + 114], 0xFF0000FFu);
        screen = drawAt(texture, -1, 116);  // facing left over the same pixels
        EXPECT_EQ(screen[102 * 640 + 101], 0xFF0000FFu);
        EXPECT_EQ(screen[102 * 640 + 114], 0xFFFF0000u);
    };

    // Read, and made when the next frame starts.
    VHANDLE first = 0;
    VelmaronTextureConstructor(&first);
    ASSERT_EQ(VelmaronTextureRead(first, device, "halves.png", 0), 0);
    auto* texture = dynamic_cast<velmaron::Texture9*>(VelmaronTextureLPDIRECT3DTEXTURE9(first));
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->HasRendererTexture());
    ASSERT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_TRUE(texture->HasRendererTexture());
    EXPECT_EQ(texture->Pixels(), nullptr);  // the texture is the one copy
    expectDrawn(texture);
    EXPECT_EQ(Made().made, 1);

    // Read and drawn in the same frame: the draw waits for the decode, whose hand-over makes
    // the one texture the draw then uses.
    VHANDLE second = 0;
    VelmaronTextureConstructor(&second);
    ASSERT_EQ(VelmaronTextureRead(second, device, "halves.png", 0), 0);
    auto* drawnAtOnce = dynamic_cast<velmaron::Texture9*>(VelmaronTextureLPDIRECT3DTEXTURE9(second));
    expectDrawn(drawnAtOnce);
    EXPECT_EQ(Made().made, 2);
    EXPECT_EQ(Made().live.size(), 2u);
    EXPECT_EQ(drawnAtOnce->Pixels(), nullptr);
    VelmaronTextureDestructor(&second);
    EXPECT_EQ(Made().live.size(), 1u);

    // The game's release step drops it; the reset decodes the file again and the next frame
    // starts with the texture made.
    VelmaronFormatRelease(m_Format);
    EXPECT_FALSE(texture->HasRendererTexture());
    EXPECT_TRUE(Made().live.empty());
    ASSERT_EQ(device->Reset(VelmaronFormatGet_pPresentParams(m_Format)), D3D_OK);
    VelmaronFormatInitRender(m_Format);
    ASSERT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_TRUE(texture->HasRendererTexture());
    EXPECT_EQ(texture->Pixels(), nullptr);
    expectDrawn(texture);
    EXPECT_EQ(Made().made, 3);
    EXPECT_EQ(Made().live.size(), 1u);

    // Drawn in the frame of a reset, before its decode is handed over: still one texture.
    VelmaronFormatRelease(m_Format);
    ASSERT_EQ(device->Reset(VelmaronFormatGet_pPresentParams(m_Format)), D3D_OK);
    VelmaronFormatInitRender(m_Format);
    expectDrawn(texture);
    ASSERT_EQ(device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(Made().made, 4);
    EXPECT_EQ(Made().live.size(), 1u);

    VelmaronTextureDestructor(&first);
    EXPECT_TRUE(Made().live.empty());
}

}  // namespace
