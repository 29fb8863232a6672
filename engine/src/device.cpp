// The device, the sprite and the textures on SDL2's renderer.
#include "device.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmaron {

namespace {

// Mirrors 32-bit pixels in place: left to right with SDL_FLIP_HORIZONTAL, top to bottom
// with SDL_FLIP_VERTICAL.
void Mirror(SDL_Surface* pixels, int flip) {
    auto row = [pixels](int y) {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + pixels->pitch * y);
    };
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
    DropGpu();
    if (m_Pixels) SDL_FreeSurface(m_Pixels);
    if (m_Device) m_Device->Unregister(this);
}

void Texture9::SetImage(std::vector<uint8_t> file, int width, int height) {
    DropGpu();
    if (m_Pixels) SDL_FreeSurface(m_Pixels);
    m_Pixels = nullptr;
    m_File = std::move(file);
    m_Width = m_File.empty() ? 0 : width;
    m_Height = m_File.empty() ? 0 : height;
    m_Undecodable = false;
}

SDL_Surface* Texture9::Decode(std::string* why) const {
    if (m_File.empty()) {
        if (why) *why = "no image";
        return nullptr;
    }
    return DecodeImage(m_File.data(), m_File.size(), why);
}

SDL_Texture* Texture9::Get(Device* device, int flip) {
    if (m_File.empty() || m_Undecodable || !device || !device->Renderer()) return nullptr;
    if (m_Device != device) {
        DropGpu();
        if (m_Device) m_Device->Unregister(this);
        m_Device = device;
        device->Register(this);
    }
    SDL_Texture*& texture = m_Textures[flip & (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)];
    if (!texture) {
        std::string why;
        SDL_Surface* pixels = Decode(&why);
        if (!pixels) {
            LogNote("texture %s: %s", entry.c_str(), why.c_str());
            m_Undecodable = true;
            return nullptr;
        }
        Mirror(pixels, flip);
        texture = SDL_CreateTextureFromSurface(device->Renderer(), pixels);
        SDL_FreeSurface(pixels);
        if (!texture) {
            LogNote("texture %s: cannot be made: %s", entry.c_str(), SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    return texture;
}

SDL_Surface* Texture9::Pixels() {
    if (!m_Pixels && !m_Undecodable) m_Pixels = Decode(nullptr);
    return m_Pixels;
}

void Texture9::DropGpu() {
    for (SDL_Texture*& texture : m_Textures) {
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
    }
}

// ---- Device -------------------------------------------------------------------------------

WindowPlacement PlaceWindow(const SDL_Rect& usable, int width, int height, int scale) {
    const int frameWidth = 2 * kWindowBorder;
    const int frameHeight = kWindowTitleBar + kWindowBorder;
    if (scale <= 0) {
        scale = 1;
        while ((scale + 1) * width + frameWidth <= usable.w && (scale + 1) * height + frameHeight <= usable.h)
            ++scale;
    }
    const int w = width * scale, h = height * scale;
    return WindowPlacement{scale,
                           SDL_Rect{usable.x + (usable.w - (w + frameWidth)) / 2 + kWindowBorder,
                                    usable.y + (usable.h - (h + frameHeight)) / 2 + kWindowTitleBar, w, h}};
}

Device::~Device() {
    if (m_Watching) SDL_DelEventWatch(&Device::EventWatch, this);
    // Textures outlive the device (the game never frees its texture table).
    const std::set<GpuResource*> resources = m_Resources;
    m_Resources.clear();
    for (GpuResource* r : resources) r->DeviceGone();
    if (m_Scratch) SDL_DestroyTexture(m_Scratch);
    if (m_Target) SDL_DestroyTexture(m_Target);
    if (m_Renderer) SDL_DestroyRenderer(m_Renderer);
    if (m_Offscreen) SDL_FreeSurface(m_Offscreen);
    if (m_Window) SDL_DestroyWindow(m_Window);
    if (Engine().device == this) Engine().device = nullptr;
}

bool Device::Create(const Config& config, const std::string& title, int width, int height, std::string* why) {
    m_Width = width > 0 ? width : 640;
    m_Height = height > 0 ? height : 480;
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
        LogNote("window: %d x %d (scale %d) in a usable area of %d x %d", at.inside.w, at.inside.h, at.scale,
                usable.w, usable.h);
        m_Window = SDL_CreateWindow(title.c_str(), at.inside.x, at.inside.y, at.inside.w, at.inside.h, flags);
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
    if (m_Target) SDL_DestroyTexture(m_Target);
    m_Target =
        SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_Width, m_Height);
    if (!m_Target) return false;
    SDL_SetTextureScaleMode(m_Target, SDL_ScaleModeNearest);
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
        case SDL_RENDER_DEVICE_RESET:
            d->m_NeedsReset = true;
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
}

HRESULT Device::TestCooperativeLevel() {
    // Called once per due frame: the frame that is about to run is the next input poll.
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
    for (GpuResource* r : m_Resources) r->DropGpu();
    DropScratch();
    if (!CreateTarget()) {
        LogNote("device reset: no render target: %s", SDL_GetError());
        return false;
    }
    m_NeedsReset = false;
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
    for (GpuResource* r : m_Resources) r->DropGpu();
    DropScratch();
}

void Device::DropScratch() {
    if (m_Scratch) SDL_DestroyTexture(m_Scratch);
    m_Scratch = nullptr;
}

SDL_Texture* Device::Scratch(int w, int h) {
    int width = 0, height = 0;
    if (m_Scratch) SDL_QueryTexture(m_Scratch, nullptr, nullptr, &width, &height);
    if (m_Scratch && w <= width && h <= height) return m_Scratch;
    width = std::max({w, width, m_Width});
    height = std::max({h, height, m_Height});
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
        SDL_SetRenderTarget(m_Renderer, nullptr);
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(m_Renderer, &ow, &oh);
        SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_Renderer);
        // Integer scale where it fits, otherwise the largest size of the same shape.
        int w = m_Width, h = m_Height;
        const int scale = std::min(ow / m_Width, oh / m_Height);
        if (scale >= 1) {
            w = m_Width * scale;
            h = m_Height * scale;
        } else if (ow * m_Height < oh * m_Width) {
            w = ow;
            h = ow * m_Height / m_Width;
        } else {
            h = oh;
            w = oh * m_Width / m_Height;
        }
        SDL_Rect dst{(ow - w) / 2, (oh - h) / 2, w, h};
        SDL_RenderCopy(m_Renderer, m_Target, nullptr, &dst);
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
        ok = IMG_SavePNG(shot, path.c_str()) == 0;
    }
    if (!ok) LogNote("screenshot %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

bool Device::ToggleFullscreen(bool windowed) {
    if (!m_Window) return false;
    return SDL_SetWindowFullscreen(m_Window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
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
    SDL_Texture* tex = t->Get(m_Device);
    if (!tex) return D3D_OK;
    const float w = static_cast<float>(src.right - src.left);
    const float h = static_cast<float>(src.bottom - src.top);
    if (w == 0.0f || h == 0.0f) return D3D_OK;
    float xs[4], ys[4];
    SpriteCorners(m, w, h, center, position, xs, ys);
    const SDL_Color c = ToSdl(color);
    if (m._12 == 0.0f && m._21 == 0.0f) {
        // Unrotated sprites (all the game draws) go through the clipped blit: the software
        // rasteriser misreads textures for triangles that lie far outside the target, as
        // the large backgrounds do.
        SDL_Rect from{src.left, src.top, src.right - src.left, src.bottom - src.top};
        const SDL_FRect to{std::min(xs[0], xs[1]), std::min(ys[0], ys[2]), std::fabs(xs[1] - xs[0]),
                           std::fabs(ys[2] - ys[0])};
        int flip = (xs[1] < xs[0] ? SDL_FLIP_HORIZONTAL : 0) | (ys[2] < ys[0] ? SDL_FLIP_VERTICAL : 0);
        if (m_Device->DrawsInSoftware() && !PrepareSoftwareCopy(t, &tex, &from, to, &flip)) return D3D_OK;
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyExF(m_Device->Renderer(), tex, &from, &to, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        return D3D_OK;
    }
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

// SDL's software renderer copies a flipped sprite through two scratch surfaces the size of the
// copy, which it makes, clears and frees for that copy alone: the texture's pixels scaled
// into the first, mirrored into the second, which is blended onto the screen one to one. A
// scaled copy that the screen's edge cuts goes through one such surface, unmirrored. Here
// those copies are made the same way without the fresh surfaces: a copy of the sprite's own
// size comes from the mirrored texture, the others are scaled and mirrored into the kept
// scratch texture, and the renderer blends either one to one, as it would have. Returns
// false when the copy shows nothing.
bool Sprite::PrepareSoftwareCopy(Texture9* texture, SDL_Texture** drawn, SDL_Rect* from, const SDL_FRect& to,
                                 int* flip) {
    int tw = 0, th = 0;
    SDL_QueryTexture(*drawn, nullptr, nullptr, &tw, &th);
    if (from->x < 0 || from->y < 0 || from->w <= 0 || from->h <= 0 || from->x + from->w > tw ||
        from->y + from->h > th)
        return true;  // a source beyond the texture: as SDL cuts it
    // The copy as the renderer takes it: to whole pixels, toward zero.
    const SDL_Rect dst{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                       static_cast<int>(to.h)};
    const SDL_Rect screen{0, 0, m_Device->Width(), m_Device->Height()};
    if (dst.w <= 0 || dst.h <= 0 || !SDL_HasIntersection(&dst, &screen)) return false;
    if (dst.w == from->w && dst.h == from->h) {
        if (*flip == SDL_FLIP_NONE) return true;
        SDL_Texture* mirrored = texture->Get(m_Device, *flip);
        if (!mirrored) return true;
        if (*flip & SDL_FLIP_HORIZONTAL) from->x = tw - from->x - from->w;
        if (*flip & SDL_FLIP_VERTICAL) from->y = th - from->y - from->h;
        *drawn = mirrored;
        *flip = SDL_FLIP_NONE;
        return true;
    }
    const bool cut = dst.x < 0 || dst.y < 0 || dst.x + dst.w > screen.w || dst.y + dst.h > screen.h;
    if (*flip == SDL_FLIP_NONE && !cut) return true;  // scaled straight onto the screen
    SDL_Surface* pixels = texture->Pixels();
    SDL_Texture* scratch = m_Device->Scratch(dst.w, dst.h);
    const SDL_Rect area{0, 0, dst.w, dst.h};
    void* into = nullptr;
    int pitch = 0;
    if (!pixels || !scratch || SDL_LockTexture(scratch, &area, &into, &pitch) != 0) return true;
    SDL_Surface* composed =
        SDL_CreateRGBSurfaceWithFormatFrom(into, dst.w, dst.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    bool made = false;
    if (composed) {
        SDL_Rect whole = area;
        SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
        made = SDL_BlitScaled(pixels, from, composed, &whole) == 0;
        Mirror(composed, *flip);
        SDL_FreeSurface(composed);
    }
    SDL_UnlockTexture(scratch);
    if (!made) return true;
    *drawn = scratch;
    *from = area;
    *flip = SDL_FLIP_NONE;
    return true;
}

HRESULT Sprite::End() {
    return D3D_OK;
}

}  // namespace velmaron
