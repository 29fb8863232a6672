// The ten areas of a run as data (picture, music, items, waves), the step machine every area
// script runs on, and the pieces of the stage flow that game over and the ending share.
#pragma once

#include <cstddef>
#include <cstdint>

class CStageManager;

// ---- Fighter types and item kinds the scripts name -----------------------------------------

constexpr int32_t kTypeTolvanboy = 0;
constexpr int32_t kTypeNangief = 2;
constexpr int32_t kTypeHonekawa = 3;
constexpr int32_t kTypeGodburi = 6;
constexpr int32_t kTypeKuribo = 8;
constexpr int32_t kTypeAlpha = 9;
constexpr int32_t kTypeKurofuku = 10;
constexpr int32_t kTypeNokonoko = 11;
constexpr int32_t kTypeContac = 12;

constexpr int32_t kItemPortion = 10;
constexpr int32_t kItemGenshiNiku = 30;
constexpr int32_t kItemOnigiri = 70;

// ---- Waves ---------------------------------------------------------------------------------

// One entry of a wave, performed in list order.
//   Spawn: `count` fighters of `type` at (x, y) with base level `level`, one after the other.
//   Chance: one draw of a random integer below 101; below `chance`, the next `thenCount`
//   entries run and the `elseCount` entries after them are skipped; otherwise the reverse.
//   Both counts are flat entry counts, so a chance may sit inside another one's block.
struct WaveEntry {
    enum Kind : uint8_t { Spawn, Chance };
    Kind kind;
    int32_t type;
    int32_t x;
    int32_t y;
    int32_t level;
    int32_t count;
    int32_t chance;
    int32_t thenCount;
    int32_t elseCount;
};

constexpr WaveEntry SpawnEntry(int32_t type, int32_t x, int32_t level, int32_t count = 1) {
    return {WaveEntry::Spawn, type, x, 500, level, count, 0, 0, 0};
}
// CONTAC always enters at x 100 and y 10.
constexpr WaveEntry ContacEntry(int32_t level, int32_t count = 1) {
    return {WaveEntry::Spawn, kTypeContac, 100, 10, level, count, 0, 0, 0};
}
constexpr WaveEntry ChanceEntry(int32_t chance, int32_t thenCount, int32_t elseCount = 0) {
    return {WaveEntry::Chance, 0, 0, 0, 0, 0, chance, thenCount, elseCount};
}

// Draws below this bound are what a chance entry's value is compared against.
constexpr int32_t kChanceRange = 101;

struct Wave {
    const WaveEntry* entries;
    size_t count;
};

struct ItemPlacement {
    int32_t kind;
    int32_t x;
    int32_t y;
};

// What makes one area what it is. An area with four waves runs the four-wave steps, one with
// a single wave the one-wave steps.
struct AreaScript {
    int32_t picture;
    int32_t music;
    bool musicBeforeItems;  // the music starts right after the background, before the items
    const ItemPlacement* items;
    size_t itemCount;
    Wave waves[4];
    int32_t waveCount;  // 4 or 1
};

constexpr int32_t kAreaCount = 10;
// Areas 1 to 10 at entries 0 to 9.
extern const AreaScript kAreaScripts[kAreaCount];

// ---- The step machine ----------------------------------------------------------------------

// One step of an area script.
//   Entry: background, items, first wave, music; then the next step.
//   Wave: the spawns of wave `wave`; then the next step.
//   TimedWait: with no enemy left while the timer is below `shortcut`, the timer jumps to it;
//   once the timer is above `limit`, the next step.
//   ClearWait: the next step once no enemy is left.
//   WayOpen: once the timer is above 20, the way opens and the step moves on, timer kept.
//   WalkOut: once the player is more than 100 pixels past the right bound, the area changes.
struct ScriptStep {
    enum Kind : uint8_t { Entry, Wave, TimedWait, ClearWait, WayOpen, WalkOut };
    Kind kind;
    int32_t wave;
    int32_t limit;
    int32_t shortcut;
};

struct ScriptShape {
    const ScriptStep* steps;
    size_t count;
};

extern const ScriptShape kFourWaveShape;
extern const ScriptShape kOneWaveShape;

constexpr int32_t kWayOpenDelay = 20;
constexpr int32_t kWalkOutMargin = 100;

// One frame of the area script `script` on `stage`: the step that m_nStep names.
void RunAreaScript(CStageManager& stage, const AreaScript& script);

// The spawns and chance draws of one wave, in order.
void RunWave(CStageManager& stage, const Wave& wave);

// Stops the music now playing if it plays, starts `music` and remembers it.
void StartAreaMusic(CStageManager& stage, int32_t music);

// Moves the script on: the next step, its timer at 0.
void NextStep(CStageManager& stage);

// The start of the run and the area change share this: the way is closed, the player is put
// at x -2000 (the bound clamp brings it to the left bound), `area` becomes the area with step
// and timer 0, the fighter list keeps only the player and the items are gone.
void EnterArea(CStageManager& stage, int32_t area);

// ---- Game over and the ending's buttons ----------------------------------------------------

// Frames since the player's vitality was used up, up to 101; back to 0 when game over is left
// through its button.
extern int32_t g_nGameOverCount;

// A punch (3, 4, 5), a kick (0, 1, 2) or start (8) pushed this frame.
bool IsAdvanceButtonPushed();
