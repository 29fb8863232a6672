// The stand-in data generator: every pack the game reads, built from code alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace standin {

// One entry of a pack: its working path and its bytes. Images are kept as pictures until the
// pack is written, so that building the list stays cheap for --list.
struct Entry {
    std::string name;
    bool isImage = false;
    int width = 0, height = 0;   // images
    std::vector<uint8_t> bytes;  // encoded file contents, filled by Build
};

struct PackPlan {
    std::string file;  // file name in the data folder, e.g. "TOOLS.dat"
    std::vector<std::string> entries;
};

// The packs and their entries, in the order they are written.
std::vector<PackPlan> PlanPacks();

// Builds the bytes of one entry of a pack (frameLabels: see DrawFighterSheet and
// DrawBackground).
std::vector<uint8_t> BuildEntry(const std::string& pack, const std::string& entry, bool frameLabels);

// Fighter sheets: index 0..8 in the order of kFighterNames, sheet 1 or 2. With frameLabels,
// each used cell also carries the id of the frame it shows and its move ("142 WALK") in its
// top-left corner, for checking frames by eye; the game mirrors fighters that face left, so
// the packs it plays with are made without them.
Image DrawFighterSheet(int fighter, int sheet, bool frameLabels);
int FighterCount();
const char* FighterPackName(int fighter);   // e.g. "TOLVANBOY"
const char* FighterEntryName(int fighter);  // e.g. "TOLVANBOY" or "buri"
bool FighterHasTwoSheets(int fighter);
int FighterSheetSize(int fighter);
int FighterCellSize(int fighter);

Image DrawToolsSheet();
Image DrawNamePanels();
Image DrawAttackEffects();
// Stage backdrops 1..8 (4 is the status panel's). With titlePlate, each stage backdrop also
// carries its name and number ("HARBOUR - PICTURE 1") in large letters over the sky, for
// checking backdrops by eye; the game's packs are made without it.
Image DrawBackground(int picture, bool titlePlate);

// The game's icon, `size` pixels square, on a transparent ground.
Image DrawIcon(int size);

struct SoundInfo {
    int id;
    std::string path;
};
const std::vector<SoundInfo>& Sounds();
std::vector<uint8_t> SynthesiseSound(int id);

}  // namespace standin
