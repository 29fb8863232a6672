// The twenty texture slots: the pack and entry of each slot's sheets, and the build step
// that fills g_pTextureManager at boot.
#pragma once

#include "framework/AnimationBase.h"

struct TextureTableEntry {
    const char* pszPack;    // pack of the first sheet
    const char* pszEntry;   // first sheet
    const char* pszPack2;   // pack of the second sheet, or null
    const char* pszEntry2;  // second sheet, or null
};

// The backgrounds (slots 0 to 7) share one pack, opened once for all eight reads.
constexpr int kBackgroundSlotCount = 8;

// Slots 0-7 backgrounds 1-8, 8 tools, 9 name panels, 10 sparks, 11-19 fighters.
extern const TextureTableEntry g_TextureTable[kTextureSlotCount];

// Creates the table, reads every slot and then stores it in g_pTextureManager.
void BuildTextureTable();
