// Preloaded into the real game (LD_PRELOAD) under a virtual X display: presses Alt+Enter through
// the X server's XTEST extension, as a player's keyboard would, round trip after round trip
// (fullscreen and back), and writes where the X server holds the game's window each time the
// window has come to rest, so that a test sees where a player sees it, window manager or not.
//   TOLVAN_ALT_ENTER_TRIPS  the round trips to make
//   TOLVAN_ALT_ENTER_FILE   the file to write, one line a resting place:
//       windowed|fullscreen  WxH+X+Y (the window's inside)  frame WxH+X+Y (the window holding it
//       under the root: the window manager's frame, or the window itself with none)
// A device reset comes in every state (a render targets reset, as SDL reports one), so that
// the game resets its device in the window and in fullscreen alike, and the window is read again
// once the device has made its render target again. Once the trips are made, or a state is not
// reached within 20 s, the game is asked to close.
// Everything runs in the game's present, on its own connection to the X server; the game goes
// on with its frames between, so that it reads the keys and the window manager's answers as
// it always does.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Place {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Place& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    std::string Text() const {
        return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" +
               std::to_string(y);
    }
};

struct Reading {
    Place inside, frame;
    bool operator==(const Reading& o) const { return inside == o.inside && frame == o.frame; }
};

// The game's render targets of its own picture's size made so far: the device makes one when
// it is made and at each reset.
int g_Targets = 0;

using FakeKeyEvent = int (*)(Display*, unsigned, int, unsigned long);

class Trips {
public:
    void OnPresent(SDL_Renderer* renderer) {
        if (m_Done) return;
        if (!m_Display && !Connect(renderer)) {
            Finish("no X11 window or no XTEST (libXtst.so.6)");
            return;
        }
        // Between two presents the game runs a frame: a few milliseconds each keeps the game
        // from spinning through its frames while the window manager takes its time.
        SDL_Delay(5);
        const Uint64 now = SDL_GetTicks64();
        if (m_Releasing) {
            if (now >= m_ReleaseAt) {
                Press(false);
                m_Releasing = false;
            }
            return;
        }
        const Reading r = Read();
        const bool full =
            r.inside.x == 0 && r.inside.y == 0 && r.inside.w == m_ScreenW && r.inside.h == m_ScreenH;
        if (full != m_WantFull) {
            m_Stable = false;
            if (now > m_Deadline)
                Finish("the window never came to " + std::string(m_WantFull ? "fullscreen" : "the window"));
            return;
        }
        // A reset asked for is done once the device has made its render target again.
        if (m_ResetAsked && g_Targets == m_TargetsBefore) {
            if (now > m_Deadline) Finish("the device was never reset");
            return;
        }
        // At rest: the same reading for a quarter of a second.
        if (!m_Stable || !(r == m_Last)) {
            m_Stable = true;
            m_Last = r;
            m_Since = now;
            return;
        }
        if (now - m_Since < 250) return;
        Write(std::string(full ? "fullscreen " : "windowed ") + r.inside.Text() + " frame " + r.frame.Text());
        if (!m_ResetAsked) {
            // A device reset in this state, then the same reading once more.
            SDL_Event event{};
            event.type = SDL_RENDER_TARGETS_RESET;
            SDL_PushEvent(&event);
            m_ResetAsked = true;
            m_TargetsBefore = g_Targets;
            m_Stable = false;
            m_Deadline = now + 20000;
            return;
        }
        m_ResetAsked = false;
        if (!full && m_Made == m_Wanted) {
            Finish("");
            return;
        }
        if (!full) ++m_Made;
        m_WantFull = !full;
        m_Stable = false;
        m_Deadline = now + 20000;
        Press(true);
        m_Releasing = true;
        m_ReleaseAt = now + 50;
    }

private:
    bool Connect(SDL_Renderer* renderer) {
        const char* trips = std::getenv("TOLVAN_ALT_ENTER_TRIPS");
        const char* path = std::getenv("TOLVAN_ALT_ENTER_FILE");
        if (!trips || !path) return false;
        m_Wanted = std::atoi(trips);
        m_Out = std::fopen(path, "w");
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!m_Out || !window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
            return false;
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        m_FakeKey = xtst ? reinterpret_cast<FakeKeyEvent>(dlsym(xtst, "XTestFakeKeyEvent")) : nullptr;
        if (!m_FakeKey) return false;
        m_Display = info.info.x11.display;
        m_Window = info.info.x11.window;
        XWindowAttributes root;
        XGetWindowAttributes(m_Display, DefaultRootWindow(m_Display), &root);
        m_ScreenW = root.width;
        m_ScreenH = root.height;
        m_Deadline = SDL_GetTicks64() + 20000;
        return true;
    }

    Reading Read() {
        XSync(m_Display, False);
        Reading r;
        const Window root = DefaultRootWindow(m_Display);
        XWindowAttributes a;
        Window child = 0;
        if (XGetWindowAttributes(m_Display, m_Window, &a)) {
            r.inside.w = a.width;
            r.inside.h = a.height;
        }
        XTranslateCoordinates(m_Display, m_Window, root, 0, 0, &r.inside.x, &r.inside.y, &child);
        // The frame: the window under the root that holds the game's.
        Window at = m_Window;
        for (;;) {
            Window up = 0, top = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(m_Display, at, &top, &up, &children, &count)) break;
            if (children) XFree(children);
            if (up == root || up == 0) break;
            at = up;
        }
        if (XGetWindowAttributes(m_Display, at, &a)) r.frame = Place{a.x, a.y, a.width, a.height};
        return r;
    }

    void Press(bool down) {
        // The window takes the keyboard, as a player's click would give it.
        if (down) XSetInputFocus(m_Display, m_Window, RevertToParent, CurrentTime);
        const unsigned alt = XKeysymToKeycode(m_Display, XK_Alt_L);
        const unsigned enter = XKeysymToKeycode(m_Display, XK_Return);
        if (down) {
            m_FakeKey(m_Display, alt, 1, 0);
            m_FakeKey(m_Display, enter, 1, 0);
        } else {
            m_FakeKey(m_Display, enter, 0, 0);
            m_FakeKey(m_Display, alt, 0, 0);
        }
        XSync(m_Display, False);
    }

    void Write(const std::string& line) {
        std::fprintf(m_Out, "%s\n", line.c_str());
        std::fflush(m_Out);
    }

    // Asks the game to close, saying why when it is not that the trips are made.
    void Finish(const std::string& why) {
        if (!why.empty()) std::fprintf(stderr, "alt enter: stopped: %s\n", why.c_str());
        if (m_Out) {
            if (!why.empty()) Write("stopped: " + why);
            std::fclose(m_Out);
        }
        m_Out = nullptr;
        m_Done = true;
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }

    Display* m_Display = nullptr;
    Window m_Window = 0;
    FakeKeyEvent m_FakeKey = nullptr;
    FILE* m_Out = nullptr;
    int m_ScreenW = 0, m_ScreenH = 0;
    int m_Wanted = 0, m_Made = 0;
    bool m_Done = false;
    bool m_WantFull = false;
    bool m_Stable = false;
    bool m_ResetAsked = false;
    int m_TargetsBefore = 0;
    bool m_Releasing = false;
    Uint64 m_Since = 0, m_Deadline = 0, m_ReleaseAt = 0;
    Reading m_Last;
};

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto real = reinterpret_cast<void (*)(SDL_Renderer*)>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static Trips trips;
    if (real) real(renderer);
    trips.OnPresent(renderer);
}

extern "C" SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    static const auto real = reinterpret_cast<SDL_Texture* (*)(SDL_Renderer*, Uint32, int, int, int)>(
        dlsym(RTLD_NEXT, "SDL_CreateTexture"));
    if (access == SDL_TEXTUREACCESS_TARGET && w == 640 && h == 480) ++g_Targets;
    return real(renderer, format, access, w, h);
}
