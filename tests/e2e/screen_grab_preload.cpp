// Preloaded into the real game (LD_PRELOAD) under a virtual X display: reads back the whole X
// screen, as the X server holds it, right after one of the game's presents, and writes it as
// a binary PPM (P6), so that a test sees what a player sees, window manager or not.
//   TOLVAN_SCREEN_GRAB_AT    the present to read the screen after (1 is the first)
//   TOLVAN_SCREEN_GRAB_FILE  the PPM file to write
// The screen is read on the game's own connection to the X server, after a round trip: the
// requests that drew the present are done by then.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

void Grab(SDL_Renderer* renderer, const char* path) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        std::fprintf(stderr, "screen grab: no X11 window\n");
        return;
    }
    Display* display = info.info.x11.display;
    XSync(display, False);
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, root, &attributes)) return;
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "screen grab: XGetImage failed\n");
        return;
    }
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<size_t>(image->width) * image->height * 3);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            rgb.push_back(static_cast<unsigned char>((pixel & image->red_mask) >> 16));
            rgb.push_back(static_cast<unsigned char>((pixel & image->green_mask) >> 8));
            rgb.push_back(static_cast<unsigned char>(pixel & image->blue_mask));
        }
    }
    if (FILE* out = std::fopen(path, "wb")) {
        std::fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
        std::fwrite(rgb.data(), 1, rgb.size(), out);
        std::fclose(out);
    }
    XDestroyImage(image);
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = reinterpret_cast<void (*)(SDL_Renderer*)>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static int presents = 0;
    static const char* at = std::getenv("TOLVAN_SCREEN_GRAB_AT");
    static const char* path = std::getenv("TOLVAN_SCREEN_GRAB_FILE");
    if (real) real(renderer);
    if (at && path && ++presents == std::atoi(at)) Grab(renderer, path);
}
