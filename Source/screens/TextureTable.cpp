/*
 * Builds the texture manager at boot from the twenty entries of g_TextureTable, giving each slot a
 * CDoubleTexture whose two engine textures are created before any sheet is read into them. The
 * eight background slots are read first, all under one open of the pack named by entry 0. Each
 * remaining slot then opens, reads and closes the pack of every sheet it names. The table reaches
 * g_pTextureManager only after every read, and slot indices in the manager match the indices of
 * g_TextureTable.
 */
#include "screens/TextureTable.h"

#include "platform/Application.h"

// Slots 11, 12, 15 and 18 name a second pack and sheet. Every other slot leaves both null, and its
// second texture is created but never read. For slots 0 to 7 only entry 0's pszPack is used, so
// changing another background's pack here changes nothing.
const TextureTableEntry g_TextureTable[kTextureSlotCount] = {
    {"Data/BG.dat", "DataForWork/Grafics/BackGround_01.bmp", nullptr, nullptr},
    {"Data/BG.dat", "DataForWork/Grafics/BackGround_02.bmp", nullptr, nullptr},
    {"Data/BG.dat", "DataForWork/Grafics/BackGround_03.jpg", nullptr, nullptr},
    {"Data/BG.dat", "DataForWork/Grafics/BackGround_04.bmp", nullptr, nullptr},
    {"Data/BG.dat", "DataForWork/Grafics/BackGround_05.jpg", nullptr, nullptr},
    {"Data/BG.dat", "DataForWork/Grafics/BackGround_06.jpg", nullptr, nullptr},
    {"Data/BG.dat", "DataForWork/Grafics/BackGround_07.jpg", nullptr, nullptr},
    {"Data/BG.dat", "DataForWork/Grafics/BackGround_08.jpg", nullptr, nullptr},
    {"Data/TOOLS.dat", "DataForWork/Grafics/Tools.dds", nullptr, nullptr},
    {"Data/CharacterNamePanel.dat", "DataForWork/Grafics/CharacterNamePanel.dds", nullptr, nullptr},
    {"Data/AttackEffect.dat", "DataForWork/Grafics/AttackEffect.dds", nullptr, nullptr},
    {"Data/TOLVANBOY.dat", "DataForWork/Grafics/TOLVANBOY1.dds", "Data/TOLVANBOY2.dat",
     "DataForWork/Grafics/TOLVANBOY2.dds"},
    {"Data/NANGIEF.dat", "DataForWork/Grafics/NANGIEF1.dds", "Data/NANGIEF2.dat",
     "DataForWork/Grafics/NANGIEF2.dds"},
    {"Data/BURI.dat", "DataForWork/Grafics/buri.dds", nullptr, nullptr},
    {"Data/KURIBO.dat", "DataForWork/Grafics/KURIBO.dds", nullptr, nullptr},
    {"Data/ALPHA.dat", "DataForWork/Grafics/ALPHA1.dds", "Data/ALPHA2.dat", "DataForWork/Grafics/ALPHA2.dds"},
    {"Data/KUROFUKU.dat", "DataForWork/Grafics/KUROFUKU.dds", nullptr, nullptr},
    {"Data/NOKONOKO.dat", "DataForWork/Grafics/NOKONOKO.dds", nullptr, nullptr},
    {"Data/HONEKAWA.dat", "DataForWork/Grafics/HONEKAWA1.dds", "Data/HONEKAWA2.dat",
     "DataForWork/Grafics/HONEKAWA2.dds"},
    {"Data/CONTAC.dat", "DataForWork/Grafics/CONTAC.dds", nullptr, nullptr},
};

namespace {

// A slot's pair, with both textures made by the engine: the first, then the second.
CDoubleTexture* NewSlot() {
    // Both textures are constructed whether or not the slot names a second sheet.
    auto* pair = new CDoubleTexture();
    VELMARON(TextureConstructor)(&pair->m_Texture1.m_Handle);
    VELMARON(TextureConstructor)(&pair->m_Texture2.m_Handle);
    return pair;
}

// Takes no pack argument. Every call in this file sits between a FilePackBegin and its FilePackEnd
// on the shared g_pFilePack handle.
void ReadTexture(VelmaronDll::CTexture& texture, const char* entry) {
    VELMARON(TextureRead)(texture.m_Handle, g_pD3DDevice, entry, 0);
}

// Opens a pack, reads one sheet from it and closes it.
void ReadFromOwnPack(VelmaronDll::CTexture& texture, const char* pack, const char* entry) {
    // Begin and End bracket a single read, so a slot with two sheets opens and closes two packs in
    // turn.
    VELMARON(FilePackBegin)(g_pFilePack->m_Handle, pack);
    ReadTexture(texture, entry);
    VELMARON(FilePackEnd)(g_pFilePack->m_Handle);
}

}  // namespace

void BuildTextureTable() {
    // Allocated with new. Nothing in this file deletes it or any earlier value of
    // g_pTextureManager.
    auto* table = new CTextureManager();

    // The backgrounds: all pairs first, then every read under a single open of their pack.
    for (int slot = 0; slot < kBackgroundSlotCount; ++slot) table->m_pTextures[slot] = NewSlot();
    // One open serves all eight reads. This holds only while slots 0 to 7 keep the same pszPack as
    // entry 0.
    VELMARON(FilePackBegin)(g_pFilePack->m_Handle, g_TextureTable[0].pszPack);
    // Backgrounds fill only m_Texture1.
    for (int slot = 0; slot < kBackgroundSlotCount; ++slot)
        ReadTexture(table->m_pTextures[slot]->m_Texture1, g_TextureTable[slot].pszEntry);
    VELMARON(FilePackEnd)(g_pFilePack->m_Handle);

    // Every other slot reads each of its sheets from a pack of its own.
    for (int slot = kBackgroundSlotCount; slot < kTextureSlotCount; ++slot) {
        const TextureTableEntry& entry = g_TextureTable[slot];
        CDoubleTexture* pair = NewSlot();
        table->m_pTextures[slot] = pair;
        ReadFromOwnPack(pair->m_Texture1, entry.pszPack, entry.pszEntry);
        // A null pszPack2 leaves m_Texture2 created but unread, as for slots 8, 9 and 10.
        if (entry.pszPack2) ReadFromOwnPack(pair->m_Texture2, entry.pszPack2, entry.pszEntry2);
    }

    // Stored only after every slot is read, so the global never names this table while it is
    // incomplete.
    g_pTextureManager = table;
}
