// The soak's input: a script and a list of device faults made from a seed, the same for the
// same seed on every machine (its own generator, no library distributions).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace reliability {

struct DeviceLoss {
    int frame;   // the first lost frame
    int frames;  // how many frames the device stays lost (none for a device reset)
};

struct SoakPlan {
    std::string script;  // the input script, "N: tokens" lines
    std::string faults;  // the [automation] fault= value
    std::vector<DeviceLoss> losses;
};

// Random play through every screen: menu presses (engine button 8), left and right taps
// (the select's fighters), held attack and guard buttons, walking, long idle stretches (so
// that the player is defeated and the game goes over to the title), visits to the button
// configuration, the pause menu with CONTINUE, RESTART GAME or BACK TITLE (never GAME END),
// and device losses at random frames, some followed by a reset the renderer survives
// (notreset), with a reset after which it lost every texture (devicereset) halfway between.
SoakPlan MakeSoakPlan(uint32_t seed, int frames);

}  // namespace reliability
