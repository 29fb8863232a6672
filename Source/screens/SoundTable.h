// Every sound of the game: its id, its entry in the sound pack and its loop flag, and the
// load step that reads them all at boot.
#pragma once

#include <cstdint>

struct SoundTableEntry {
    int32_t nId;
    const char* pszPath;  // entry inside the sound pack
    int32_t nLoop;        // -1 music (loops until stopped), 0 effects and voices
};

constexpr int kSoundCount = 70;

// The sound pack, with its upper-case folder name.
extern const char kSoundPackPath[];

// Effects 0-27, voices 100-131, music 200-209, in increasing id: the load order.
extern const SoundTableEntry g_SoundTable[kSoundCount];

// Opens the sound pack once, reads the seventy sounds in table order and closes the pack.
// Results are not examined: a missing pack or entry never stops the boot.
void LoadSoundTable();
