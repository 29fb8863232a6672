// A test player that plays the whole road: from boot through the title, the character select,
// the ten areas and the ending back to the title. It plays only through the input the engine
// gives the game (the recording fake's held buttons and stick, set before each poll) and
// decides from what it sees of the game's state; it changes nothing of the game, unless told
// to keep its fighter alive. Its input is recorded as an engine input script, and the sounds
// the game started as the events a replay of that script must show again.
//
// The player has styles: style 0 is its plain way of fighting, every further style hesitates
// now and then at other moments, which is enough to change how a fight goes. A road is one
// style per area. When the fighter falls in an area, the player plays the road again from
// boot with the next style for that area (backing up an area when every style of it failed),
// as a player practises a hard area; the road it records is the one uninterrupted run that won.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace road {

struct Fighter {
    const char* name;     // the recorded road's file name: <name>.txt
    int32_t type;         // the fighter type the select gives
    int32_t selectEntry;  // its place in the character select
};

// The playable fighters, in the order of the select.
const std::vector<Fighter>& Fighters();
const Fighter* FindFighter(const std::string& name);

constexpr int kAreas = 10;

struct AreaFigures {
    int frames = 0;    // stage frames with this area running
    int defeated = 0;  // enemies defeated in it
    int levelAtEnd = 0;
};

// A road: the style of each area, 1 to 10.
using Styles = std::array<int, kAreas + 1>;

struct RoadRun {
    bool newGame = false;        // the title menu was left with NEW GAME
    bool reachedEnding = false;  // the ending began
    bool backAtTitle = false;    // the title came back after the ending
    int failedArea = 0;          // the area the fighter fell in, or stood still in too long
    bool stalled = false;        // ... standing still
    int frames = 0;              // polls in the whole run
    std::array<AreaFigures, kAreas> areas{};
    int endingFrames = 0;
    int level = 0;
    int itemsPicked = 0;
    int restores = 0;  // times the fighter's vitality was restored (keep-alive runs only)
    int attempts = 0;  // areas played while searching for this road
    Styles styles{};
    std::string script;  // the input script, from boot
    std::string events;  // "<frame> play <id>" for every sound started, "<frame> area <n>" marks

    bool Won() const { return backAtTitle && failedArea == 0; }
};

struct RoadOptions {
    bool keepAlive = false;  // restore the fighter's vitality between frames when it runs low
    bool search = true;      // try further styles where the fighter falls
    Styles styles{};         // the road to play (the first one tried when searching)
};

// Plays the road with `fighter` against the recording fake engine: once with the given styles
// in this process, or, searching, as many roads as it takes (each in a child process) and then
// the winning one again in this process.
RoadRun PlayRoad(const Fighter& fighter, const RoadOptions& options = {});

// One line of figures per area and a summary.
std::string Describe(const Fighter& fighter, const RoadRun& run);

// The recorded road's file: a comment line with the styles, one with the number of frames the
// road takes (the replay quits after them), then the input script. Reading gives the styles
// back (false when the file has no such line).
std::string RecordedScript(const RoadRun& run);
bool ReadStyles(const std::string& recorded, Styles& styles);

}  // namespace road
