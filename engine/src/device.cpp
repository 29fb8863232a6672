// The device, the sprite and the textures on SDL2's renderer.
#include "device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#include "decode_queue.h"

namespace velmaron {

namespace {

// Row y of 32-bit pixels.
Uint32* Row(void* pixels, int pitch, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<ptrdiff_t>(pitch) * y);
}

// Turns a row of n pixels round in place, the last first. Only for a row that a memcpy has
// just written whole: AddressSanitizer checked that range as one there, and checking each
// pixel of it again on the way round took a sixth of a sanitized whole-road replay.
__attribute__((no_sanitize("address"))) void TurnRound(Uint32* row, int n) {
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        const Uint32 first = row[i];
        row[i] = row[j];
        row[j] = first;
    }
}

// Mirrors 32-bit pixels in place: left to right with SDL_FLIP_HORIZONTAL, top to bottom
// with SDL_FLIP_VERTICAL.
void Mirror(SDL_Surface* pixels, int flip) {
    auto row = [pixels](int y) { return Row(pixels->pixels, pixels->pitch, y); };
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < pixels->h; ++y) std::reverse(row(y), row(y) + pixels->w);
    if (flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < pixels->h / 2; ++y)
            std::swap_ranges(row(y), row(y) + pixels->w, row(pixels->h - 1 - y));
}

SDL_Color ToSdl(D3DCOLOR c) {
    return SDL_Color{static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                     static_cast<Uint8>(c & 0xFF), static_cast<Uint8>((c >> 24) & 0xFF)};
}

}  // namespace

// ---- Texture9 -----------------------------------------------------------------------------

Texture9::~Texture9() {
    DecodeQueue::Main().Wait(m_Decoding);
    DropGpu();
    FreePixels();
    if (m_Device) m_Device->Unregister(this);
}

void Texture9::UseDevice(Device* device) {
    if (m_Device == device) return;
    DropGpu();
    if (m_Device) m_Device->Unregister(this);
    m_Device = device;
    if (device) device->Register(this);
}

void Texture9::FreePixels() {
    FreeImage(m_Pixels);
    m_Pixels = nullptr;
}

void Texture9::SetImage(std::vector<uint8_t> file, int width, int height, Device* device) {
    // A decode still queued reads the old file.
    DecodeQueue::Main().Wait(m_Decoding);
    DropGpu();
    FreePixels();
    if (device) UseDevice(device);
    m_File = std::move(file);
    m_Width = m_File.empty() ? 0 : width;
    m_Height = m_File.empty() ? 0 : height;
    m_Undecodable = false;
    m_WantedMemory = false;
    m_SaidNoTexture = false;
    m_Decoding = 0;
    if (!m_File.empty()) Decode();
}

void Texture9::Decode() {
    struct Result {
        SDL_Surface* pixels = nullptr;
        std::string why;
    };
    auto result = std::make_shared<Result>();
    const uint8_t* data = m_File.data();
    const size_t size = m_File.size();
    m_Decoding = DecodeQueue::Main().Add(
        [result, data, size] { result->pixels = DecodeImage(data, size, &result->why); },
        // Work that failed never got as far as its pixels.
        [this, result](const char* failure) {
            Decoded(failure ? nullptr : result->pixels, failure ? failure : result->why.c_str());
        });
}

void Texture9::Decoded(SDL_Surface* pixels, const char* why) {
    m_Decoding = 0;
    if (!pixels) {
        LogNote("texture %s: %s", entry.c_str(), why);
        m_Undecodable = true;
        m_WantedMemory = ForWantOfMemory(why);
        return;
    }
    m_Pixels = pixels;
    SDL_SetSurfaceBlendMode(m_Pixels, SDL_BLENDMODE_NONE);
    if (!DrawsFromPixels()) MakeTexture();
}

bool Texture9::DrawsFromPixels() const {
    return !m_Device || !m_Device->Renderer() || m_Device->DrawsInSoftware();
}

void Texture9::MakeTexture() {
    if (!m_Texture) {
        m_Texture = SDL_CreateTextureFromSurface(m_Device->Renderer(), m_Pixels);
        if (!m_Texture) {
            // The pixels stay for the next draw to try again.
            if (!m_SaidNoTexture) LogNote("texture %s: cannot be made: %s", entry.c_str(), SDL_GetError());
            m_SaidNoTexture = true;
            return;
        }
        SDL_SetTextureBlendMode(m_Texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(m_Texture, SDL_ScaleModeNearest);
    }
    if (!m_Device->DrawsInSoftware()) FreePixels();
}

SDL_Surface* Texture9::Pixels() {
    DecodeQueue::Main().Wait(m_Decoding);
    return m_Pixels;
}

SDL_Texture* Texture9::Get(Device* device) {
    if (m_File.empty() || m_Undecodable || !device || !device->Renderer()) return nullptr;
    UseDevice(device);
    if (m_Texture) return m_Texture;
    // Let go once a texture was made of them: the file is decoded again.
    if (!m_Pixels && !m_Decoding) Decode();
    // The decode's hand-over makes the texture on any renderer but the software one.
    DecodeQueue::Main().Wait(m_Decoding);
    if (!m_Texture && m_Pixels) MakeTexture();
    return m_Texture;
}

void Texture9::RestoreGpu() {
    // A decode that failed for want of memory is tried again, whatever the renderer.
    if (m_WantedMemory && !m_Decoding) {
        m_Undecodable = m_WantedMemory = false;
        Decode();
        return;
    }
    // The software renderer draws from the pixels themselves; anything else has its texture
    // made again, from the file decoded again by the next frame (or the first draw).
    if (DrawsFromPixels() || m_File.empty() || m_Undecodable || m_Texture) return;
    if (m_Pixels) {
        MakeTexture();
    } else if (!m_Decoding) {
        Decode();
    }
}

void Texture9::DropGpu() {
    if (m_Texture) SDL_DestroyTexture(m_Texture);
    m_Texture = nullptr;
}

// ---- Device -------------------------------------------------------------------------------

WindowPlacement PlaceWindow(const SDL_Rect& usable, int width, int height, int scale) {
    const int frameWidth = 2 * kWindowBorder;
    const int frameHeight = kWindowTitleBar + kWindowBorder;
    int fits = 1;
    while ((fits + 1) * width + frameWidth <= usable.w && (fits + 1) * height + frameHeight <= usable.h)
        ++fits;
    // An area SDL could not tell has nothing to fit a set scale to.
    const bool known = usable.w > 0 && usable.h > 0;
    if (scale <= 0 || (known && scale > fits)) scale = fits;
    const int w = width * scale, h = height * scale;
    return WindowPlacement{scale,
                           SDL_Rect{usable.x + (usable.w - (w + frameWidth)) / 2 + kWindowBorder,
                                    usable.y + (usable.h - (h + frameHeight)) / 2 + kWindowTitleBar, w, h}};
}

PicturePlacement PlacePicture(int outputWidth, int outputHeight, int width, int height, bool wholeOnly) {
    PicturePlacement p{SDL_Rect{0, 0, 0, 0}, 1, false};
    if (outputWidth <= 0 || outputHeight <= 0 || width <= 0 || height <= 0) return p;
    const int whole = std::min(outputWidth / width, outputHeight / height);
    const long long across = static_cast<long long>(outputWidth) * height;
    const long long down = static_cast<long long>(outputHeight) * width;
    int w = outputWidth, h = outputHeight;
    if (wholeOnly && whole >= 1) {
        w = whole * width;
        h = whole * height;
    } else if (across < down) {
        h = static_cast<int>(across / width);  // narrower than the picture: bars above and below
    } else {
        w = static_cast<int>(down / height);  // wider: bars left and right
    }
    p.upscale = std::max({1, (w + width - 1) / width, (h + height - 1) / height});
    p.linear = w != p.upscale * width || h != p.upscale * height;
    p.at = SDL_Rect{(outputWidth - w) / 2, (outputHeight - h) / 2, w, h};
    return p;
}

Device::~Device() {
    if (m_Watching) SDL_DelEventWatch(&Device::EventWatch, this);
    // Textures outlive the device (the game never frees its texture table).
    const std::set<GpuResource*> resources = m_Resources;
    m_Resources.clear();
    for (GpuResource* r : resources) r->DeviceGone();
    if (m_Scratch) SDL_DestroyTexture(m_Scratch);
    DropUpscaled();
    if (m_Target) SDL_DestroyTexture(m_Target);
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Offscreen) SDL_FreeSurface(m_Offscreen);
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (Engine().device == this) Engine().device = nullptr;
}

bool Device::Create(const Config& config, const std::string& title, int width, int height, std::string* why) {
    KeepLargeBlocksMapped();  // before the first sheet's texture
    m_Width = width > 0 ? width : 640;
    m_Height = height > 0 ? height : 480;
    m_WholeOnly = config.integerScale;
    if (config.headless) {
        m_Offscreen = SDL_CreateRGBSurfaceWithFormat(0, m_Width, m_Height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (m_Offscreen) m_Renderer = SDL_CreateSoftwareRenderer(m_Offscreen);
    } else {
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (!config.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // The window opens whole on the first display, the one SDL centres windows on.
        SDL_Rect usable{0, 0, 0, 0};
        const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0;
        if (!known) {
            LogNote("display: no usable area (%s)", SDL_GetError());
            usable = SDL_Rect{0, 0, 0, 0};
        }
        WindowPlacement at = PlaceWindow(usable, m_Width, m_Height, config.scaleSet ? config.scale : 0);
        if (!known) at.inside.x = at.inside.y = SDL_WINDOWPOS_CENTERED;
        if (config.scaleSet && at.scale < config.scale)
            LogNote("window: scale %d of [display] does not fit the usable area of %d x %d: lowered to %d",
                    config.scale, usable.w, usable.h, at.scale);
        LogNote("window: %d x %d (scale %d) in a usable area of %d x %d", at.inside.w, at.inside.h, at.scale,
                usable.w, usable.h);
        m_Windowed = at.inside;
        // Fullscreen, the window is made as large as the display: where no window manager
        // makes it cover the screen, nothing else does.
        SDL_Rect made = at.inside;
        if (!config.windowed) DisplayBounds(0, &made);
        m_Window = SDL_CreateWindow(title.c_str(), made.x, made.y, made.w, made.h, flags);
        if (!m_Window) {
            *why = std::string("no window: ") + SDL_GetError();
            return false;
        }
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (config.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
        m_Renderer = SDL_CreateRenderer(m_Window, -1, rflags);
        if (!m_Renderer) {
            LogNote("no accelerated renderer (%s); drawing in software", SDL_GetError());
            m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
    }
    if (!m_Renderer) {
        *why = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    m_Software = SDL_GetRendererInfo(m_Renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!CreateTarget()) {
        *why = std::string("no render target: ") + SDL_GetError();
        return false;
    }
    SDL_AddEventWatch(&Device::EventWatch, this);
    m_Watching = true;
    Engine().device = this;
    return true;
}

bool Device::CreateTarget() {
    DropUpscaled();
    if (m_Target) SDL_DestroyTexture(m_Target);
    m_Target =
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_Width, m_Height);
    if (!m_Target) return false;
    SDL_SetTextureScaleMode(m_Target, SDL_ScaleModeNearest);
    if (m_Software) Scratch(2 * m_Width, 2 * m_Height);
    InitRender();
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_Renderer);
    return true;
}

void Device::InitRender() {
    if (!m_Renderer || !m_Target) return;
    SDL_SetRenderTarget(m_Renderer, m_Target);
    SDL_RenderSetViewport(m_Renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
}

int Device::EventWatch(void* self, SDL_Event* event) {
    auto* d = static_cast<Device*>(self);
    switch (event->type) {
        case SDL_RENDER_TARGETS_RESET:
            d->m_NeedsReset = true;
            break;
        case SDL_RENDER_DEVICE_RESET:
            d->m_NeedsReset = d->m_TexturesLost = true;
            break;
        case SDL_WINDOWEVENT:
            if (!d->m_Window || event->window.windowID != SDL_GetWindowID(d->m_Window)) break;
            if (event->window.event == SDL_WINDOWEVENT_MINIMIZED ||
                event->window.event == SDL_WINDOWEVENT_HIDDEN) {
                d->m_WindowLost = true;
            } else if (d->m_WindowLost && (event->window.event == SDL_WINDOWEVENT_RESTORED ||
                                           event->window.event == SDL_WINDOWEVENT_SHOWN ||
                                           event->window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                                           event->window.event == SDL_WINDOWEVENT_EXPOSED)) {
                d->m_WindowLost = false;
                d->m_NeedsReset = true;
            }
            break;
        default:
            break;
    }
    return 0;
}

bool Device::TakeFault(std::vector<int>* frames, int frame) {
    auto it = std::find_if(frames->begin(), frames->end(), [frame](int f) { return f <= frame; });
    if (it == frames->end()) return false;
    frames->erase(it);
    return true;
}

void Device::ApplyFaults(int frame) {
    for (auto it = m_Faults.lost.begin(); it != m_Faults.lost.end();) {
        if (it->frame <= frame) {
            m_FaultLost += it->frames;
            it = m_Faults.lost.erase(it);
        } else {
            ++it;
        }
    }
    if (TakeFault(&m_Faults.notReset, frame)) m_NeedsReset = true;
    if (TakeFault(&m_Faults.deviceReset, frame)) m_NeedsReset = m_TexturesLost = true;
}

HRESULT Device::TestCooperativeLevel() {
    // Called once per due frame: the frame that is about to run is the next input poll. What
    // the reads since the last frame queued (image decodes, sound conversions) is done before
    // it starts.
    DecodeQueue::Main().Finish();
    OnDueFrame();
    ApplyFaults(Engine().frame + 1);
    if (m_FaultLost > 0) {
        if (--m_FaultLost == 0) m_NeedsReset = true;
        return D3DERR_DEVICELOST;
    }
    if (m_WindowLost) return D3DERR_DEVICELOST;
    if (m_NeedsReset) return D3DERR_DEVICENOTRESET;
    return D3D_OK;
}

bool Device::Recreate() {
    ReleaseResources();
    if (!CreateTarget()) {
        LogNote("device reset: no render target: %s", SDL_GetError());
        return false;
    }
    m_NeedsReset = m_TexturesLost = false;
    for (GpuResource* r : m_Resources) r->RestoreGpu();
    // What is made again is made here: after a device reset every texture, each as soon as its
    // sheet is decoded and its pixels let go of then, so that only a few sheets' pixels are
    // ever in memory at once; after any other reset only the sheets whose decode found no
    // memory.
    DecodeQueue::Main().Finish();
    return true;
}

HRESULT Device::Reset(D3DPRESENT_PARAMETERS* params) {
    if (m_WindowLost || m_FaultLost > 0) return D3DERR_DEVICELOST;
    if (TakeFault(&m_Faults.resetFail, Engine().frame + 1)) {
        LogNote("device reset failed (injected)");
        return D3DERR_INVALIDCALL;
    }
    return Recreate() ? D3D_OK : D3DERR_INVALIDCALL;
}

bool Device::ChangeFormat() {
    if (m_WindowLost || m_FaultLost > 0) return false;
    if (TakeFault(&m_Faults.formatFail, Engine().frame + 1)) {
        LogNote("back-buffer format change failed (injected)");
        return false;
    }
    return Recreate();
}

void Device::ReleaseResources() {
    if (m_TexturesLost)
        for (GpuResource* r : m_Resources) r->DropGpu();
    DropScratch();
    DropUpscaled();
}

void Device::DropUpscaled() {
    if (m_Upscaled) SDL_DestroyTexture(m_Upscaled);
    m_Upscaled = nullptr;
    m_UpscaledWidth = m_UpscaledHeight = 0;
}

SDL_Texture* Device::Upscaled(int w, int h) {
    if (m_Upscaled && m_UpscaledWidth == w && m_UpscaledHeight == h) return m_Upscaled;
    DropUpscaled();
    m_Upscaled = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!m_Upscaled) {
        if (!m_SaidNoUpscaled) LogNote("present: no upscaled texture of %d x %d (%s)", w, h, SDL_GetError());
        m_SaidNoUpscaled = true;
        return nullptr;
    }
    m_UpscaledWidth = w;
    m_UpscaledHeight = h;
    SDL_SetTextureBlendMode(m_Upscaled, SDL_BLENDMODE_NONE);
    return m_Upscaled;
}

SDL_Texture* Device::PictureFor(const PicturePlacement& placement) {
    SDL_Texture* picture = m_Target;
    SDL_SetTextureScaleMode(m_Target, SDL_ScaleModeNearest);
    if (placement.linear && placement.upscale > 1) {
        if (SDL_Texture* up = Upscaled(placement.upscale * m_Width, placement.upscale * m_Height)) {
            // Opaque black under the picture, as on the screen.
            SDL_SetRenderTarget(m_Renderer, up);
            SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_Renderer);
            SDL_RenderCopy(m_Renderer, m_Target, nullptr, nullptr);
            picture = up;
        }
    }
    SDL_SetTextureScaleMode(picture, placement.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return picture;
}

void Device::DropScratch() {
    if (m_Scratch) SDL_DestroyTexture(m_Scratch);
    m_Scratch = nullptr;
}

SDL_Texture* Device::Scratch(int w, int h) {
    int width = 0, height = 0;
    if (m_Scratch) SDL_QueryTexture(m_Scratch, nullptr, nullptr, &width, &height);
    if (m_Scratch && w <= width && h <= height) return m_Scratch;
    width = std::max({w, width, 2 * m_Width});
    height = std::max({h, height, 2 * m_Height});
    DropScratch();
    m_Scratch =
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!m_Scratch) return nullptr;
    SDL_SetTextureBlendMode(m_Scratch, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_Scratch, SDL_ScaleModeNearest);
    return m_Scratch;
}

HRESULT Device::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                      DWORD stencil) {
    Trace(trace_line::Clear(Engine().frame, color));
    if (!CanDraw()) return D3DERR_DEVICELOST;
    if (!(flags & D3DCLEAR_TARGET)) return D3D_OK;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawBlendMode(m_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_Renderer, c.r, c.g, c.b, c.a);
    if (count == 0 || !rects) {
        SDL_RenderClear(m_Renderer);
    } else {
        for (DWORD i = 0; i < count; ++i) {
            SDL_Rect r{rects[i].x1, rects[i].y1, rects[i].x2 - rects[i].x1, rects[i].y2 - rects[i].y1};
            SDL_RenderFillRect(m_Renderer, &r);
        }
    }
    return D3D_OK;
}

HRESULT Device::BeginScene() {
    return D3D_OK;
}
HRESULT Device::EndScene() {
    return D3D_OK;
}

HRESULT Device::Present(const RECT* sourceRect, const RECT* destRect, HWND destWindow,
                        const void* dirtyRegion) {
    Trace(trace_line::Present(Engine().frame, m_SpriteDraws));
    m_SpriteDraws = 0;
    const bool drawable = CanDraw();
    if (drawable && m_Window) {
        // The window's own size: with a render target set, SDL gives the target's.
        SDL_SetRenderTarget(m_Renderer, nullptr);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(m_Renderer, &ow, &oh);
        const PicturePlacement placement = PlacePicture(ow, oh, m_Width, m_Height, m_WholeOnly);
        if (ow != m_OutputWidth || oh != m_OutputHeight) {
            m_OutputWidth = ow;
            m_OutputHeight = oh;
            LogNote("picture: %d x %d at %d, %d of %d x %d, drawn at %d x%s", placement.at.w, placement.at.h,
                    placement.at.x, placement.at.y, ow, oh, placement.upscale,
                    placement.linear ? ", then scaled to its size with linear filtering" : "");
        }
        SDL_Texture* picture = PictureFor(placement);
        SDL_SetRenderTarget(m_Renderer, nullptr);
        SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_Renderer);
        SDL_RenderCopy(m_Renderer, picture, nullptr, &placement.at);
        SDL_RenderPresent(m_Renderer);
        SDL_SetRenderTarget(m_Renderer, m_Target);
    } else if (drawable) {
        SDL_RenderFlush(m_Renderer);
    }
    OnPresent();
    return drawable ? D3D_OK : D3DERR_DEVICELOST;
}

bool Device::Capture(const std::string& path) {
    if (!m_Renderer || !m_Target) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_Width, m_Height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return false;
    SDL_SetRenderTarget(m_Renderer, m_Target);
    bool ok =
        SDL_RenderReadPixels(m_Renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // The screen has no transparency.
        for (int y = 0; y < shot->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + shot->pitch * y);
            for (int x = 0; x < shot->w; ++x) row[x] |= 0xFF000000u;
        }
        ok = SavePng(shot, path);
    }
    if (!ok) LogNote("screenshot %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

bool Device::ToggleFullscreen(bool windowed) {
    if (!m_Window) return false;
    if (windowed) {
        if (SDL_SetWindowFullscreen(m_Window, 0) != 0) return false;
        // SDL keeps the display's size the window was given for fullscreen: the window's own
        // size and place are put back here. SDL places a window by its frame, as large as the
        // window manager last said it was, and a window manager takes the frame off a window in
        // fullscreen: the frame goes back where it stood, as large as it was then, so that the
        // window comes back inside it where it was. With no window manager there is no frame.
        SDL_SetWindowSize(m_Window, m_Windowed.w, m_Windowed.h);
        int top = 0, left = 0;
        SDL_GetWindowBordersSize(m_Window, &top, &left, nullptr, nullptr);
        SDL_SetWindowPosition(m_Window, m_Windowed.x - m_WindowedLeft + left,
                              m_Windowed.y - m_WindowedTop + top);
        return true;
    }
    SDL_GetWindowPosition(m_Window, &m_Windowed.x, &m_Windowed.y);
    SDL_GetWindowSize(m_Window, &m_Windowed.w, &m_Windowed.h);
    m_WindowedTop = m_WindowedLeft = 0;
    SDL_GetWindowBordersSize(m_Window, &m_WindowedTop, &m_WindowedLeft, nullptr, nullptr);
    SDL_Rect bounds{0, 0, 0, 0};
    if (DisplayBounds(SDL_GetWindowDisplayIndex(m_Window), &bounds)) {
        SDL_SetWindowPosition(m_Window, bounds.x, bounds.y);
        SDL_SetWindowSize(m_Window, bounds.w, bounds.h);
    }
    return SDL_SetWindowFullscreen(m_Window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

bool Device::DisplayBounds(int display, SDL_Rect* bounds) {
    SDL_Rect b{0, 0, 0, 0};
    if (display < 0 || SDL_GetDisplayBounds(display, &b) != 0 || b.w <= 0 || b.h <= 0) {
        LogNote("display %d: no bounds (%s)", display, SDL_GetError());
        return false;
    }
    *bounds = b;
    return true;
}

// ---- Sprite -------------------------------------------------------------------------------

void SpriteCorners(const D3DXMATRIX& m, float width, float height, const D3DXVECTOR3* center,
                   const D3DXVECTOR3* position, float xs[4], float ys[4]) {
    const float ox = (position ? position->x : 0.0f) - (center ? center->x : 0.0f);
    const float oy = (position ? position->y : 0.0f) - (center ? center->y : 0.0f);
    const float lx[4] = {ox, ox + width, ox, ox + width};
    const float ly[4] = {oy, oy, oy + height, oy + height};
    for (int i = 0; i < 4; ++i) {
        xs[i] = lx[i] * m._11 + ly[i] * m._21 + m._41;
        ys[i] = lx[i] * m._12 + ly[i] * m._22 + m._42;
    }
}

HRESULT Sprite::Begin(DWORD flags) {
    if (m_Device->Renderer()) m_Device->InitRender();
    return D3D_OK;
}

HRESULT Sprite::SetTransform(const D3DXMATRIX* transform) {
    if (!transform) return D3DERR_INVALIDCALL;
    m_Transform = *transform;
    m_HasTransform = true;
    return D3D_OK;
}

HRESULT Sprite::Draw(IDirect3DTexture9* texture, const RECT* sourceRect, const D3DXVECTOR3* center,
                     const D3DXVECTOR3* position, D3DCOLOR color) {
    m_Device->CountSpriteDraw();
    auto* t = dynamic_cast<Texture9*>(texture);
    D3DXMATRIX m = m_Transform;
    if (!m_HasTransform) {
        m = D3DXMATRIX{};
        m._11 = m._22 = m._33 = m._44 = 1.0f;
    }
    RECT src{0, 0, t ? t->Width() : 0, t ? t->Height() : 0};
    if (sourceRect) src = *sourceRect;
    if (Engine().config.sprites) Trace(trace_line::Sprite(Engine().frame, t ? t->entry : "", src, m, color));
    if (!t) return D3DERR_INVALIDCALL;
    if (!t->HasImage() || !m_Device->CanDraw()) return D3D_OK;  // an unread texture draws nothing
    const float w = static_cast<float>(src.right - src.left);
    const float h = static_cast<float>(src.bottom - src.top);
    if (w == 0.0f || h == 0.0f) return D3D_OK;
    float xs[4], ys[4];
    SpriteCorners(m, w, h, center, position, xs, ys);
    const SDL_Color c = ToSdl(color);
    SDL_Texture* tex = nullptr;
    if (m._12 == 0.0f && m._21 == 0.0f) {
        // Unrotated sprites (all the game draws) go through the clipped blit: the software
        // rasteriser misreads textures for triangles that lie far outside the target, as
        // the large backgrounds do.
        SDL_Rect from{src.left, src.top, src.right - src.left, src.bottom - src.top};
        SDL_FRect to{std::min(xs[0], xs[1]), std::min(ys[0], ys[2]), std::fabs(xs[1] - xs[0]),
                     std::fabs(ys[2] - ys[0])};
        int flip = (xs[1] < xs[0] ? SDL_FLIP_HORIZONTAL : 0) | (ys[2] < ys[0] ? SDL_FLIP_VERTICAL : 0);
        if (m_Device->DrawsInSoftware()) {
            if (!StageSoftwareCopy(t, &tex, &from, &to, &flip)) return D3D_OK;
        } else if (!(tex = t->Get(m_Device))) {
            return D3D_OK;
        }
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyExF(m_Device->Renderer(), tex, &from, &to, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return D3D_OK;
    }
    if (!(tex = t->Get(m_Device))) return D3D_OK;
    const float tw = static_cast<float>(t->Width()), th = static_cast<float>(t->Height());
    const float u0 = static_cast<float>(src.left) / tw, u1 = static_cast<float>(src.right) / tw;
    const float v0 = static_cast<float>(src.top) / th, v1 = static_cast<float>(src.bottom) / th;
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v0, v0, v1, v1};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = SDL_FPoint{xs[i], ys[i]};
        vertices[i].color = c;
        vertices[i].tex_coord = SDL_FPoint{us[i], vs[i]};
    }
    static const int kIndices[6] = {0, 1, 2, 1, 3, 2};
    SDL_RenderGeometry(m_Device->Renderer(), tex, vertices, 4, kIndices, 6);
    return D3D_OK;
}

// SDL's software renderer draws a copy of a texture from the texture's own pixels: one to
// one, a blend of the source rectangle; scaled, the source rectangle scaled as it is blended;
// flipped, the rectangle scaled to the copy's size in a scratch surface of its own, mirrored
// there and blended one to one; scaled and cut by the screen's edge, the same unmirrored.
// Here every copy is drawn so from the decoded pixels, through the one kept scratch texture
// instead of a texture of the whole sheet and fresh scratch surfaces: what the renderer blends
// or scales is staged in the scratch texture (a one-to-one copy only as far as the screen
// shows it), and the renderer is handed that, with the same rectangles on the screen. Returns
// false when the copy shows nothing.
bool Sprite::StageSoftwareCopy(Texture9* texture, SDL_Texture** drawn, SDL_Rect* from, SDL_FRect* to,
                               int* flip) {
    SDL_Surface* pixels = texture->Pixels();
    if (!pixels) return false;
    // The source as the renderer cuts it to the texture; the copy as it takes it, to whole
    // pixels toward zero.
    const SDL_Rect sheet{0, 0, pixels->w, pixels->h};
    if (!SDL_IntersectRect(from, &sheet, from)) return false;
    const SDL_Rect dst{static_cast<int>(to->x), static_cast<int>(to->y), static_cast<int>(to->w),
                       static_cast<int>(to->h)};
    const SDL_Rect screen{0, 0, m_Device->Width(), m_Device->Height()};
    SDL_Rect shown;
    if (dst.w <= 0 || dst.h <= 0 || !SDL_IntersectRect(&dst, &screen, &shown)) return false;
    // What the scratch texture takes: one to one, the part on the screen, mirrored as asked;
    // scaled straight onto the screen, the source rectangle, for the renderer to scale;
    // scaled and mirrored or cut, the copy scaled to its size and mirrored.
    enum class Staged { Shown, Source, Scaled };
    const Staged staged = dst.w == from->w && dst.h == from->h                     ? Staged::Shown
                          : *flip == SDL_FLIP_NONE && SDL_RectEquals(&dst, &shown) ? Staged::Source
                                                                                   : Staged::Scaled;
    const SDL_Rect area = staged == Staged::Shown    ? SDL_Rect{0, 0, shown.w, shown.h}
                          : staged == Staged::Source ? SDL_Rect{0, 0, from->w, from->h}
                                                     : SDL_Rect{0, 0, dst.w, dst.h};
    SDL_Texture* scratch = m_Device->Scratch(area.w, area.h);
    void* into = nullptr;
    int pitch = 0;
    if (!scratch || SDL_LockTexture(scratch, &area, &into, &pitch) != 0) {
        if (!m_SaidNoScratch)
            LogNote("sprite %s: not drawn: no scratch texture of %d x %d (%s)", texture->entry.c_str(),
                    area.w, area.h, SDL_GetError());
        m_SaidNoScratch = true;
        return false;
    }
    bool made = true;
    if (staged == Staged::Scaled) {
        SDL_Surface* composed =
            SDL_CreateRGBSurfaceWithFormatFrom(into, area.w, area.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect whole = area;
        made = composed && SDL_BlitScaled(pixels, from, composed, &whole) == 0;
        if (made) Mirror(composed, *flip);
        if (composed) SDL_FreeSurface(composed);
    } else {
        // The copy's column and row at the area's first pixel; the mirrored ones read the
        // source from its other end.
        const bool shown1to1 = staged == Staged::Shown;
        const int dx = shown1to1 ? shown.x - dst.x : 0, dy = shown1to1 ? shown.y - dst.y : 0;
        const bool acrossX = shown1to1 && (*flip & SDL_FLIP_HORIZONTAL);
        const bool acrossY = shown1to1 && (*flip & SDL_FLIP_VERTICAL);
        for (int y = 0; y < area.h; ++y) {
            const Uint32* row =
                Row(pixels->pixels, pixels->pitch, from->y + (acrossY ? from->h - 1 - (dy + y) : dy + y));
            Uint32* out = Row(into, pitch, y);
            // Mirrored, the columns that end dx short of the source's right edge, turned round.
            const Uint32* first = row + from->x + (acrossX ? from->w - dx - area.w : dx);
            std::memcpy(out, first, static_cast<size_t>(area.w) * sizeof(Uint32));
            if (acrossX) TurnRound(out, area.w);
        }
    }
    SDL_UnlockTexture(scratch);
    if (!made) return false;
    *drawn = scratch;
    *from = area;
    if (staged == Staged::Shown)
        *to = SDL_FRect{static_cast<float>(shown.x), static_cast<float>(shown.y), static_cast<float>(shown.w),
                        static_cast<float>(shown.h)};
    *flip = SDL_FLIP_NONE;
    return true;
}

HRESULT Sprite::End() {
    return D3D_OK;
}

}  // namespace velmaron
