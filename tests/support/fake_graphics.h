// The fake engine's device and sprite batch in the game's globals, with a texture table of
// named sheets (slot n holds a texture read from "slotN") and the camera at the origin, put in
// place for one test and taken away after it.
#pragma once

#include <memory>
#include <string>

#include "fake_engine.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "platform/Application.h"

namespace fake_graphics {

class FakeGraphics {
public:
    void SetUp() {
        m_previousSprite = g_pSprite;
        m_previousDevice = g_pD3DDevice;
        m_previousTable = g_pTextureManager;
        g_pSprite = fake::Sprite();
        g_pD3DDevice = fake::Device();
        m_table = std::make_unique<CTextureManager>();
        for (int slot = 0; slot < kTextureSlotCount; ++slot) {
            m_table->m_pTextures[slot] = new CDoubleTexture();
            VELMARON(TextureConstructor)(&m_table->m_pTextures[slot]->m_Texture1.m_Handle);
            VELMARON(TextureConstructor)(&m_table->m_pTextures[slot]->m_Texture2.m_Handle);
            const std::string name = "slot" + std::to_string(slot);
            VELMARON(TextureRead)(m_table->m_pTextures[slot]->m_Texture1.m_Handle, nullptr, name.c_str(), 0);
        }
        g_pTextureManager = m_table.get();
        g_GrobalObject.CameraX = 0;
        g_GrobalObject.CameraY = 0;
    }

    // Deletes the table's textures and puts back what the globals held before SetUp.
    void TearDown() {
        for (CDoubleTexture*& slot : m_table->m_pTextures) {
            delete slot;
            slot = nullptr;
        }
        g_pTextureManager = m_previousTable;
        g_pSprite = m_previousSprite;
        g_pD3DDevice = m_previousDevice;
    }

    CTextureManager& Table() { return *m_table; }

private:
    std::unique_ptr<CTextureManager> m_table;
    IDirect3DDevice9* m_previousDevice = nullptr;
    ID3DXSprite* m_previousSprite = nullptr;
    CTextureManager* m_previousTable = nullptr;
};

}  // namespace fake_graphics
