// The Direct3D 9 device, the D3DX sprite and the textures, drawn with SDL2's renderer into
// one render target that Present scales into the window.
#pragma once

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "engine.h"

namespace velmaron {

class Device;

// Anything holding renderer textures. As with Direct3D 9's managed pool, they survive a
// reset: only when the renderer lost every texture (SDL_RENDER_DEVICE_RESET) are they dropped.
class GpuResource {
public:
    virtual ~GpuResource() = default;
    // The renderer lost its textures: drop them.
    virtual void DropGpu() = 0;
    // The device is back after a reset of either kind: make again what must be there before
    // the next draw.
    virtual void RestoreGpu() {}
    // The device is being destroyed: drop everything and forget it.
    virtual void DeviceGone() = 0;
};

// A texture keeps the image file it was read from. The read queues the decode on the worker
// threads (DecodeQueue) and the result is there when the next frame starts, so that no frame
// of play decodes an image. SDL's software renderer draws every unrotated copy straight from
// the decoded pixels (see Sprite::Draw), which are kept, the one copy of them. Any other
// renderer gets its texture of them when the decode is handed over, and the pixels are let go
// then: the texture is their one copy. The texture survives a reset; only a reset after which
// the renderer lost every texture drops it and decodes the kept file again: the reset returns
// with the texture made. A decode that failed for want of memory is tried again at the next
// reset of either kind or read; any other failure stands until the next read.
class Texture9 : public IDirect3DTexture9, public GpuResource {
public:
    ~Texture9() override;
    // Takes a checked image file (CheckImage) and its size and queues its decode; empty bytes
    // leave it empty. `device` is the device it is read for (may be null).
    void SetImage(std::vector<uint8_t> file, int width, int height, Device* device = nullptr);
    bool HasImage() const { return !m_File.empty(); }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // The decoded pixels, once a decode still queued is done; null when empty or undecodable,
    // and on any renderer but the software one once its texture is made of them.
    SDL_Surface* Pixels();
    // The renderer texture of the image, made when needed (from the pixels, or from the file
    // decoded again); null when empty or undecodable. One at a time.
    SDL_Texture* Get(Device* device);
    bool HasRendererTexture() const { return m_Texture != nullptr; }
    void DropGpu() override;
    void RestoreGpu() override;
    void DeviceGone() override {
        DropGpu();
        m_Device = nullptr;
    }

    std::string entry;  // the path it was read from

private:
    void UseDevice(Device* device);
    // Queues the decode of the file.
    void Decode();
    // The queued decode's result, handed over on the main thread: the pixels, or why there
    // are none.
    void Decoded(SDL_Surface* pixels, const char* why);
    // Whether its device draws from the decoded pixels (SDL's software renderer), or there
    // is no device to make a texture for yet: the pixels are kept.
    bool DrawsFromPixels() const;
    // The texture of the pixels; they are let go unless the renderer draws from them.
    void MakeTexture();
    void FreePixels();

    std::vector<uint8_t> m_File;
    int m_Width = 0;
    int m_Height = 0;
    uint64_t m_Decoding = 0;     // the queue's ticket of the decode, while it runs
    bool m_Undecodable = false;  // said in the notes; not tried again but as below
    // The last decode failed for want of memory: tried again at the next reset or read.
    bool m_WantedMemory = false;
    bool m_SaidNoTexture = false;
    SDL_Surface* m_Pixels = nullptr;
    SDL_Texture* m_Texture = nullptr;
    Device* m_Device = nullptr;
};

// Where the window opens: the whole scale of the picture it holds and its inside (the
// picture's area) in screen coordinates.
struct WindowPlacement {
    int scale;
    SDL_Rect inside;
};

// Room the window manager takes around the inside of a window: a border on the left, right
// and bottom, and the title bar with its border on top.
constexpr int kWindowBorder = 8;
constexpr int kWindowTitleBar = 40;

// The window for a width x height picture on a display whose usable area (the desktop less
// its panels) is `usable`: at the largest whole scale whose framed window fits the usable area,
// at least 1; at `scale` instead when one is set (> 0) and fits, or the area is empty (unknown);
// the framed window centred in the usable area.
WindowPlacement PlaceWindow(const SDL_Rect& usable, int width, int height, int scale);

// Where Present shows a width x height picture on an output of the given size (the window's
// inside in pixels, the whole screen in fullscreen) and how it scales it there.
struct PicturePlacement {
    SDL_Rect at;  // on the output
    // The whole scale the picture is first drawn at, pixel for pixel (each game pixel a square
    // block); when `linear`, that drawing is then scaled to `at` with linear filtering.
    int upscale;
    bool linear;
};

// The picture centred at the largest size of its shape that fits, the black bars on the long
// sides only: a whole multiple is drawn at that scale pixel for pixel; any other size is drawn
// at the smallest whole scale that covers it and scaled down to it with linear filtering, so
// that no blur is wider than a pixel and every game pixel is as wide as the next. With
// `wholeOnly`, the largest whole multiple that fits instead (on an output smaller than the
// picture, still the largest size of its shape).
PicturePlacement PlacePicture(int outputWidth, int outputHeight, int width, int height, bool wholeOnly);

class Device : public IDirect3DDevice9 {
public:
    Device() = default;
    ~Device() override;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Opens the window (or the off-screen surface when headless) and the render target.
    bool Create(const Config& config, const std::string& title, int width, int height, std::string* why);

    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow,
                    const void* dirtyRegion) override;

    // The game's release step before a reset: drops what Direct3D 9 loses at a reset (the
    // scratch and the upscaled textures), and every texture when the renderer lost them.
    void ReleaseResources();
    // Back-buffer format change: the fallback reset.
    bool ChangeFormat();
    // Puts the render state back (target, blending).
    void InitRender();
    // Writes the render target as a PNG.
    bool Capture(const std::string& path);
    // Fullscreen covers the display the window is on, window manager or not (the window is
    // made as large as the display first); back in a window, the window takes the size and the
    // place it had before, inside the frame a window manager had put round it.
    bool ToggleFullscreen(bool windowed);

    void Register(GpuResource* r) { m_Resources.insert(r); }
    void Unregister(GpuResource* r) { m_Resources.erase(r); }

    bool CanDraw() const {
        return m_Renderer && m_Target && !m_WindowLost && !m_NeedsReset && m_FaultLost == 0;
    }
    SDL_Renderer* Renderer() const { return m_Renderer; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // A streaming texture of at least w x h that the software renderer's sprite copies are
    // composed in: made with the render target, twice its size each way, and kept from draw
    // to draw; a larger copy makes it larger.
    SDL_Texture* Scratch(int w, int h);
    // SDL's software renderer (always so headless).
    bool DrawsInSoftware() const { return m_Software; }
    SDL_Window* Window() const { return m_Window; }
    void CountSpriteDraw() { ++m_SpriteDraws; }
    void SetFaults(const FaultSpec& faults) { m_Faults = faults; }

private:
    static int EventWatch(void* self, SDL_Event* event);
    bool CreateTarget();
    bool Recreate();
    void DropScratch();
    // The texture of the render target as Present scales it to the output: the target itself,
    // or, for a size that is not a whole multiple, the target drawn pixel for pixel at the
    // placement's whole scale into the upscaled texture; its scale mode set for that step.
    SDL_Texture* PictureFor(const PicturePlacement& placement);
    // The render target texture the picture is drawn into at a whole scale before its linear
    // step: made when first needed and whenever the size changes; made again after a reset,
    // like the render target.
    SDL_Texture* Upscaled(int w, int h);
    void DropUpscaled();
    // The bounds of a display into *bounds; false (noted) when SDL has none.
    static bool DisplayBounds(int display, SDL_Rect* bounds);
    void ApplyFaults(int frame);
    bool TakeFault(std::vector<int>* frames, int frame);

    SDL_Window* m_Window = nullptr;
    SDL_Surface* m_Offscreen = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Target = nullptr;
    SDL_Texture* m_Scratch = nullptr;
    SDL_Texture* m_Upscaled = nullptr;
    int m_UpscaledWidth = 0;
    int m_UpscaledHeight = 0;
    bool m_SaidNoUpscaled = false;  // an upscaled texture that cannot be made is named once
    bool m_WholeOnly = false;       // [display] integer_scale
    int m_OutputWidth = 0;          // the output's size at the last present: a change is noted
    int m_OutputHeight = 0;
    SDL_Rect m_Windowed{0, 0, 0, 0};  // the window's inside out of fullscreen, in screen coordinates
    int m_WindowedTop = 0;            // the window manager's frame round it then, above and left
    int m_WindowedLeft = 0;
    int m_Width = 640;
    int m_Height = 480;
    bool m_Watching = false;
    bool m_Software = false;
    bool m_WindowLost = false;  // minimised: nothing can be drawn
    bool m_NeedsReset = false;  // the renderer lost its target, or the window was away
    // The renderer lost every texture (SDL_RENDER_DEVICE_RESET): the reset makes them again.
    bool m_TexturesLost = false;
    int m_FaultLost = 0;  // injected lost frames still to come
    int m_SpriteDraws = 0;
    FaultSpec m_Faults;
    std::set<GpuResource*> m_Resources;
};

class Sprite : public ID3DXSprite {
public:
    explicit Sprite(Device* device) : m_Device(device) {}
    HRESULT Begin(DWORD flags) override;
    HRESULT SetTransform(const D3DXMATRIX* transform) override;
    HRESULT Draw(IDirect3DTexture9* texture, const RECT* sourceRect, const D3DXVECTOR3* center,
                 const D3DXVECTOR3* position, D3DCOLOR color) override;
    HRESULT End() override;

private:
    bool StageSoftwareCopy(Texture9* texture, SDL_Texture** drawn, SDL_Rect* from, SDL_FRect* to, int* flip);

    Device* m_Device;
    bool m_SaidNoScratch = false;  // a sprite dropped for want of the scratch texture is named once
    D3DXMATRIX m_Transform{};
    bool m_HasTransform = false;
};

// The quad of a sprite draw: corners (0,0), (w,0), (0,h), (w,h) of the source rectangle,
// moved by -centre +position, through the row-vector matrix.
void SpriteCorners(const D3DXMATRIX& m, float width, float height, const D3DXVECTOR3* center,
                   const D3DXVECTOR3* position, float xs[4], float ys[4]);

}  // namespace velmaron
