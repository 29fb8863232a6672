/*
 * Lists every sound the game loads, each with the id it is played under, its path and a third
 * value passed on unchanged. LoadSoundTable reads them all in table order inside one begin and end
 * of the file pack at kSoundPackPath. The boot frame calls it once and then plays id 0. The
 * front-end ids in ScreenStage.h, such as 22 for the menu cursor and 24 for a locked entry, are
 * ids from this table.
 */
#include "screens/SoundTable.h"

#include "platform/Application.h"

// Given to FilePackBegin before any sound is read; FilePackEnd closes the bracket after the last
// read.
const char kSoundPackPath[] = "DATA/SOUND.dat";

// Ids are not indexes: effects run 0 to 27, voices 100 to 131 and music 200 to 209, so id 100 sits
// at index 28 and id 200 at index 60. Music entries carry -1 in the third field; all the others
// carry 0.
const SoundTableEntry g_SoundTable[kSoundCount] = {
    // Effects
    {0, "DataForWork/Wav/Effect/000_EFFECT_0.WAV", 0},
    {1, "DataForWork/Wav/Effect/001_LOW_SWING.WAV", 0},
    {2, "DataForWork/Wav/Effect/002_LOW_SCRATCH.WAV", 0},
    {3, "DataForWork/Wav/Effect/003_HIGH_SWING.WAV", 0},
    {4, "DataForWork/Wav/Effect/004_MIDDLE_SWING.WAV", 0},
    {5, "DataForWork/Wav/Effect/005_SLIDING.WAV", 0},
    {6, "DataForWork/Wav/Effect/006_JAB.WAV", 0},
    {7, "DataForWork/Wav/Effect/007_PUNCH_MIDDLE.WAV", 0},
    {8, "DataForWork/Wav/Effect/008_PUNCH_BIG.WAV", 0},
    {9, "DataForWork/Wav/Effect/009_HIT_GA.WAV", 0},
    {10, "DataForWork/Wav/Effect/010_STAB.WAV", 0},
    {11, "DataForWork/Wav/Effect/011_KNOCKDOWN.WAV", 0},
    {12, "DataForWork/Wav/Effect/012_HIKOU.WAV", 0},
    {13, "DataForWork/Wav/Effect/013_SPACORN.WAV", 0},
    {14, "DataForWork/Wav/Effect/014_STUN.WAV", 0},
    {15, "DataForWork/Wav/Effect/015_BOUCHOU_01.WAV", 0},
    {16, "DataForWork/Wav/Effect/016_BOUCHOU_02.WAV", 0},
    {17, "DataForWork/Wav/Effect/017_BLOCK.WAV", 0},
    {18, "DataForWork/Wav/Effect/018_SAMURAI_WALK.WAV", 0},
    {19, "DataForWork/Wav/Effect/019_DOGAN.WAV", 0},
    {20, "DataForWork/Wav/Effect/020_GET_ITEM.WAV", 0},
    {21, "DataForWork/Wav/Effect/021_ADVANCEGARD.WAV", 0},
    {22, "DataForWork/Wav/Effect/022_SHAKER.WAV", 0},
    {23, "DataForWork/Wav/Effect/023_LEVELUP.WAV", 0},
    {24, "DataForWork/Wav/Effect/024_ERROR.WAV", 0},
    {25, "DataForWork/Wav/Effect/025_SLASHED.WAV", 0},
    {26, "DataForWork/Wav/Effect/026_KAIHOU.WAV", 0},
    {27, "DataForWork/Wav/Effect/027_DAIGIRI.WAV", 0},
    // Voices
    {100, "DataForWork/Wav/Voice/100_AATA.WAV", 0},
    {101, "DataForWork/Wav/Voice/101_TA.WAV", 0},
    {102, "DataForWork/Wav/Voice/102_TA2.WAV", 0},
    {103, "DataForWork/Wav/Voice/103_ATAA.WAV", 0},
    {104, "DataForWork/Wav/Voice/104_HADOUKEN.WAV", 0},
    {105, "DataForWork/Wav/Voice/105_SHORYUKEN.WAV", 0},
    {106, "DataForWork/Wav/Voice/106_SHORYUKEN2.WAV", 0},
    {107, "DataForWork/Wav/Voice/107_UUA.WAV", 0},
    {108, "DataForWork/Wav/Voice/108_HA.WAV", 0},
    {109, "DataForWork/Wav/Voice/109_HOWATA.WAV", 0},
    {110, "DataForWork/Wav/Voice/110_HOWATA2.WAV", 0},
    {111, "DataForWork/Wav/Voice/111_ABESHI.WAV", 0},
    {112, "DataForWork/Wav/Voice/112_HIDEBU.WAV", 0},
    {113, "DataForWork/Wav/Voice/113_DORYAA.WAV", 0},
    {114, "DataForWork/Wav/Voice/114_URYAA.WAV", 0},
    {115, "DataForWork/Wav/Voice/115_AZAME.WAV", 0},
    {116, "DataForWork/Wav/Voice/116_JINBUN.WAV", 0},
    {117, "DataForWork/Wav/Voice/117_KONOYAROU.WAV", 0},
    {118, "DataForWork/Wav/Voice/118_HAGYAA.WAV", 0},
    {119, "DataForWork/Wav/Voice/119_URA.WAV", 0},
    {120, "DataForWork/Wav/Voice/120_HOATYA.WAV", 0},
    {121, "DataForWork/Wav/Voice/121_BUKOROSU.WAV", 0},
    {122, "DataForWork/Wav/Voice/122_TINEI.WAV", 0},
    {123, "DataForWork/Wav/Voice/123_SORYA.WAV", 0},
    {124, "DataForWork/Wav/Voice/124_HAIYA.WAV", 0},
    {125, "DataForWork/Wav/Voice/125_IKUZO.WAV", 0},
    {126, "DataForWork/Wav/Voice/126_OH_NO.WAV", 0},
    {127, "DataForWork/Wav/Voice/127_YA.WAV", 0},
    {128, "DataForWork/Wav/Voice/128_SEI.WAV", 0},
    {129, "DataForWork/Wav/Voice/129_TOU.WAV", 0},
    {130, "DataForWork/Wav/Voice/130_RAISIN.WAV", 0},
    {131, "DataForWork/Wav/Voice/131_MAHAKEN.WAV", 0},
    // Music
    {200, "DataForWork/Wav/Music/200_TRAINING.WAV", -1},
    {201, "DataForWork/Wav/Music/201_DOWNTOWN.WAV", -1},
    {202, "DataForWork/Wav/Music/202_DOWNTOWN2.WAV", -1},
    {203, "DataForWork/Wav/Music/203_CRISIS.WAV", -1},
    {204, "DataForWork/Wav/Music/204_SLAPBANG.WAV", -1},
    {205, "DataForWork/Wav/Music/205_IRONROAD.WAV", -1},
    {206, "DataForWork/Wav/Music/206_OPENING.WAV", -1},
    {207, "DataForWork/Wav/Music/207_TITLE.WAV", -1},
    {208, "DataForWork/Wav/Music/208_PRISON.WAV", -1},
    {209, "DataForWork/Wav/Music/209_TOLVANBOY.WAV", -1},
};

// Needs g_pMusic and g_pFilePack to exist. The boot frame calls it after drawing the logo and
// before building the texture table.
void LoadSoundTable() {
    VELMARON(FilePackBegin)(g_pFilePack->m_Handle, kSoundPackPath);
    // Each entry is read under its own id, so a sound is played by the nId here, not by its
    // position. The third field goes to the read as given.
    for (const SoundTableEntry& sound : g_SoundTable)
        VELMARON(MusicReadWav)(g_pMusic->m_Handle, sound.nId, sound.pszPath, sound.nLoop);
    // Ends the pack bracket only after the last of the seventy reads.
    VELMARON(FilePackEnd)(g_pFilePack->m_Handle);
}
