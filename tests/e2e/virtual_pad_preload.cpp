// Preloaded into the real game (LD_PRELOAD), this plugs SDL virtual pads into it and works
// them frame by frame, so that the game reads them as it reads a real pad: through SDL's
// joystick and game controller API, its events and its hot-plug.
//
// TOLVAN_VIRTUAL_PAD holds the steps, one a line, `N: tokens`, meaning "from frame N on, this":
//   controller   a game controller of SDL's own virtual layout is plugged in (its buttons as
//                SDL_GameControllerButton, its axes as SDL_GameControllerAxis)
//   joystick     a joystick of no layout SDL knows (10 buttons, 2 axes, a hat)
//   pull         the pad is pulled out
//   bK           raw button K held           aK=V   raw axis K at V          hV   the hat at V
// A line's buttons, axes and hat replace the last line's; what it does not name is at rest.
// A frame is one input poll of the engine; the poll reads the keyboard's state once, and the
// step of frame N is set there in the poll before, for SDL to take it in as frame N begins.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "virtual_pads.h"

namespace {

struct Step {
    int frame = 0;
    std::string plug;  // "controller", "joystick", or ""
    bool pull = false;
    std::vector<int> buttons;
    std::vector<std::pair<int, int>> axes;
    int hat = SDL_HAT_CENTERED;
};

std::vector<Step> ReadSteps() {
    std::vector<Step> steps;
    const char* text = std::getenv("TOLVAN_VIRTUAL_PAD");
    std::istringstream lines(text ? text : "");
    for (std::string line; std::getline(lines, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        Step step;
        step.frame = std::atoi(line.substr(0, colon).c_str());
        std::istringstream tokens(line.substr(colon + 1));
        for (std::string token; tokens >> token;) {
            if (token == "controller" || token == "joystick") {
                step.plug = token;
            } else if (token == "pull") {
                step.pull = true;
            } else if (token[0] == 'b') {
                step.buttons.push_back(std::atoi(token.c_str() + 1));
            } else if (token[0] == 'a' && token.find('=') != std::string::npos) {
                step.axes.emplace_back(std::atoi(token.c_str() + 1),
                                       std::atoi(token.c_str() + token.find('=') + 1));
            } else if (token[0] == 'h') {
                step.hat = std::atoi(token.c_str() + 1);
            } else {
                std::fprintf(stderr, "virtual pad: unknown token %s\n", token.c_str());
            }
        }
        steps.push_back(step);
    }
    return steps;
}

class Pad {
public:
    void Apply(const Step& step) {
        if (step.pull && m_Handle) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(m_Handle);
            SDL_JoystickClose(m_Handle);
            m_Handle = nullptr;
            SDL_JoystickDetachVirtual(virtual_pads::DeviceIndex(id));
        }
        if (!step.plug.empty() && !m_Handle)
            Plug(step.plug == "controller" ? virtual_pads::Kind::kController : virtual_pads::Kind::kJoystick);
        if (!m_Handle) return;
        for (int b = 0; b < SDL_JoystickNumButtons(m_Handle); ++b)
            SDL_JoystickSetVirtualButton(m_Handle, b, 0);
        for (int b : step.buttons) SDL_JoystickSetVirtualButton(m_Handle, b, 1);
        for (int a = 0; a < SDL_JoystickNumAxes(m_Handle); ++a)
            SDL_JoystickSetVirtualAxis(m_Handle, a, virtual_pads::Rest(m_Kind, a));
        for (const auto& [axis, value] : step.axes)
            SDL_JoystickSetVirtualAxis(m_Handle, axis, static_cast<Sint16>(value));
        if (SDL_JoystickNumHats(m_Handle) > 0)
            SDL_JoystickSetVirtualHat(m_Handle, 0, static_cast<Uint8>(step.hat));
    }

private:
    void Plug(virtual_pads::Kind kind) {
        if (!m_SdlUp) {
            // A hold of its own, so that the pads outlive the engine's.
            if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
            m_SdlUp = true;
        }
        const int index = virtual_pads::Attach(kind, "Virtual Controller");
        if (index < 0) {
            std::fprintf(stderr, "virtual pad: %s\n", SDL_GetError());
            return;
        }
        m_Handle = SDL_JoystickOpen(index);
        m_Kind = kind;
    }

    SDL_Joystick* m_Handle = nullptr;
    virtual_pads::Kind m_Kind = virtual_pads::Kind::kJoystick;
    bool m_SdlUp = false;
};

}  // namespace

extern "C" const Uint8* SDL_GetKeyboardState(int* numkeys) {
    using Real = const Uint8* (*)(int*);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_GetKeyboardState"));
    static const std::vector<Step> steps = ReadSteps();
    static Pad pad;
    static int polls = 0;
    ++polls;
    for (const Step& step : steps)
        if (step.frame == polls + 1) pad.Apply(step);
    return real(numkeys);
}
