// Shared set-up of the sprite tests: the fake engine bound, the sprite batch in g_pSprite,
// the camera at the screen point (240, 256), and a texture table whose sheets carry names.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fake_engine.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "platform/Application.h"

namespace sprites_test {

// A point of a cell, transformed by a logged sprite matrix (row vectors, as D3DX).
struct Point {
    float x;
    float y;
};

inline Point Transform(const D3DXMATRIX& m, float x, float y) {
    return Point{x * m._11 + y * m._21 + m._41, x * m._12 + y * m._22 + m._42};
}

// Reads an engine texture under `name`, so that draws from it are logged with that name.
inline void ReadTexture(VelmaronDll::CTexture& texture, const char* name) {
    VELMARON(TextureRead)(texture.m_Handle, nullptr, name, 0);
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSprite = g_pSprite;
        g_pSprite = fake::Sprite();
        g_GrobalObject.CameraX = 240;
        g_GrobalObject.CameraY = 256;
        VELMARON(TextureConstructor)(&m_sheet1.m_Handle);
        VELMARON(TextureConstructor)(&m_sheet2.m_Handle);
        ReadTexture(m_sheet1, "sheet1");
        ReadTexture(m_sheet2, "sheet2");
        fake::ClearLog();
    }

    void TearDown() override { g_pSprite = m_previousSprite; }

    // The last logged draw; fails the test when there is none.
    const fake::SpriteDraw& LastDraw() {
        const auto& draws = fake::Sprites();
        EXPECT_FALSE(draws.empty());
        static const fake::SpriteDraw none{};
        return draws.empty() ? none : draws.back();
    }

    fake::GameFixture m_game;
    VelmaronDll::CTexture m_sheet1;
    VelmaronDll::CTexture m_sheet2;
    ID3DXSprite* m_previousSprite = nullptr;
};

// DrawingTest plus a full texture table: slot 8 "tools", 9 "labels", 10 "sparks".
class TextureTableTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        m_previousTable = g_pTextureManager;
        m_table = new CTextureManager();
        for (auto& slot : m_table->m_pTextures) {
            slot = new CDoubleTexture();
            VELMARON(TextureConstructor)(&slot->m_Texture1.m_Handle);
            VELMARON(TextureConstructor)(&slot->m_Texture2.m_Handle);
        }
        ReadTexture(m_table->m_pTextures[8]->m_Texture1, "tools");
        ReadTexture(m_table->m_pTextures[9]->m_Texture1, "labels");
        ReadTexture(m_table->m_pTextures[10]->m_Texture1, "sparks");
        g_pTextureManager = m_table;
        fake::ClearLog();
    }

    void TearDown() override {
        // The game never frees its table; the tests do, to stay leak-free.
        g_pTextureManager = m_previousTable;
        for (auto& slot : m_table->m_pTextures) {
            delete slot;
        }
        delete m_table;
        DrawingTest::TearDown();
    }

    CTextureManager* m_table = nullptr;
    CTextureManager* m_previousTable = nullptr;
};

}  // namespace sprites_test
