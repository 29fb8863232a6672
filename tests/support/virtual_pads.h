// The SDL virtual pads that the pad tests plug in, in the engine's tests and into the real
// game: a joystick of no layout SDL knows, and a game controller of SDL's own virtual layout.
#pragma once

#include <SDL.h>

namespace virtual_pads {

// kJoystick: ten buttons, two axes and a hat. kController: its buttons numbered as
// SDL_GameControllerButton (A B X Y Back Guide Start, the sticks' clicks, LB RB, the D-pad up,
// down, left, right) and its axes as SDL_GameControllerAxis (the sticks, then LT RT).
enum class Kind { kJoystick, kController };

// Plugs one in after the pads already there; its device index, or -1 (SDL_GetError says why).
inline int Attach(Kind kind, const char* controllerName) {
    if (kind == Kind::kJoystick) return SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 10, 1);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.name = controllerName;
    return SDL_JoystickAttachVirtualEx(&desc);
}

// An axis at rest: a controller's triggers at the low end, everything else centred.
inline Sint16 Rest(Kind kind, int axis) {
    const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return kind == Kind::kController && trigger ? SDL_JOYSTICK_AXIS_MIN : 0;
}

// Where the pad is now among the pads plugged in: SDL names a virtual pad by that place, and
// it moves down as pads before it go. -1 when it is not there.
inline int DeviceIndex(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
}

}  // namespace virtual_pads
