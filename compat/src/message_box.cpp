// MessageBoxA: the text always goes to stderr; a real display also shows an SDL box.
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "codepage.h"
#include "compat/folders.h"
#include "compat/win32.h"

namespace {

// When a hook is set and returns nonzero, MessageBoxA returns IDOK at once, with no stderr line
// and no box; being atomic, a hook stored on one thread is read whole on another.
std::atomic<CompatMessageBoxHook> g_hook{nullptr};

// A box is shown only when SDL_VIDEODRIVER names no headless driver, SDL video is initialised, and
// the driver SDL actually runs is not headless either.
bool RealDisplayIsUp() {
    if (CompatIsHeadlessVideoDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && !CompatIsHeadlessVideoDriver(driver);
}

// Only the icon bits (type & 0xF0) choose the kind: MB_ICONERROR | MB_OK gives an error box; any
// other icon, or none, gives an information box.
Uint32 BoxFlags(UINT type) {
    switch (type & 0xF0u) {
        case MB_ICONERROR:
            return SDL_MESSAGEBOX_ERROR;
        case MB_ICONWARNING:
            return SDL_MESSAGEBOX_WARNING;
        default:
            return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

extern "C" {

// Whatever buttons `type` asks for, the answer is always IDOK; a null caption becomes "Error" and
// a null text an empty one.
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    if (CompatMessageBoxHook hook = g_hook.load()) {
        if (hook(owner, text, caption, type) != 0) return IDOK;
    }
    const std::string utf8Text = compat::AnsiToUtf8(text ? text : "");
    const std::string utf8Caption = compat::AnsiToUtf8(caption ? caption : "Error");
    const std::string line = utf8Caption + ": " + utf8Text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    if (RealDisplayIsUp()) {
        auto* parent = static_cast<SDL_Window*>(CompatGetSdlWindow(owner));
        SDL_ShowSimpleMessageBox(BoxFlags(type), utf8Caption.c_str(), utf8Text.c_str(), parent);
    }
    return IDOK;
}

void CompatSetMessageBoxHook(CompatMessageBoxHook hook) {
    g_hook.store(hook);
}

}  // extern "C"

// Case-insensitive match on "dummy" or "offscreen"; a null name is not headless.
bool CompatIsHeadlessVideoDriver(const char* name) {
    return name && (SDL_strcasecmp(name, "dummy") == 0 || SDL_strcasecmp(name, "offscreen") == 0);
}

// Caption and text go out as given, with no code page conversion.
void CompatStartupError(const std::string& caption, const std::string& text) {
    const std::string line = caption + ": " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    // Before any window there is no SDL video: the box opens its own connection to the display.
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (display && !CompatIsHeadlessVideoDriver(std::getenv("SDL_VIDEODRIVER")))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}
