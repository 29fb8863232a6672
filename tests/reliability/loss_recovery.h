// The soak's recovery check: what the game drew just before a device loss against what it draws
// on the first frame after it.
//
// Frames are numbered as the engine numbers them: one input poll each. A lost frame runs no
// poll, and the frame that resets the device runs none either, so the count stands still while
// the device is away: with lost@NxK the last frame before the loss is N - 1 and the first one
// after the recovery is poll N, however long the loss lasted.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game_runner.h"
#include "soak_script.h"

namespace reliability {

struct FrameEvents {
    bool presented = false;
    std::vector<std::string> texts;  // "text <x> <y> <AARRGGBB> <text>", in drawing order
};
using TraceFrames = std::map<int, FrameEvents>;

TraceFrames ByFrame(const std::vector<Event>& events);

// The frames at which an input script's lines take effect ("N: tokens").
std::set<int> ScriptChangeFrames(const std::string& script);

// The colour and words of each text, sorted: positions scroll (the story), the words stay.
std::vector<std::string> Words(const std::vector<std::string>& texts);

// How many polls from the loss on a frame must have been presented again.
constexpr int kRecoveryWindow = 20;

struct Recovery {
    enum Outcome {
        kNotPresented,   // no frame presented within the window: the game did not come back
        kNoTextsBefore,  // nothing to compare: the frame before the loss drew no text
        kKept,           // the same texts as before the loss
        kMovedOn,        // other texts, and the input changed by then: the screen may have moved on
        kChanged,        // other texts (or none) with the input unchanged: the loss changed the screen
    };
    Outcome outcome;
    int resumed;  // the first frame presented from the loss on, 0 if none within the window
};

// `inputChanges`: the frames at which the held input changes (ScriptChangeFrames).
Recovery CheckRecovery(const TraceFrames& frames, const std::set<int>& inputChanges, const DeviceLoss& loss);

}  // namespace reliability
