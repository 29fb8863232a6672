// A plain fighter and a fixture on the recording fake for the item, drop, HUD and status
// panel tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/GrobalObject.h"
#include "platform/Application.h"

namespace items_test {

// A fighter of the base class with a 200 x 200 cell, a standing body box, a name label and a
// portrait sprite. It records the experience at every level-up check.
class CPlainFighter : public CCharacter {
public:
    explicit CPlainFighter(int32_t id = 0, int32_t type = 0, int32_t level = 1) {
        m_nId = id;
        m_nType = type;
        m_nTeam = id == 0 ? 0 : 1;
        m_nLevel = level;
        m_nLastHitId = -1;
        m_pAnimation = MakeSprite();
        m_pAnimation2 = MakeSprite();
        m_pNamePanel = new CCharacterNamePanel(type);
        SetRect(&m_rcBody, 70, 60, 130, 190);
    }

    void CheckLevelUp() override { levelChecks.push_back(m_nExp); }

    std::vector<int32_t> levelChecks;  // m_nExp at each check

private:
    static CAnimationBase* MakeSprite() {
        CAnimationBase* sprite = new CAnimationBase();
        sprite->m_nCellWidth = 200;
        sprite->m_nCellHeight = 200;
        sprite->SetCell(1, 2);
        return sprite;
    }
};

class ItemsFixture : public ::testing::Test {
protected:
    // A full texture table, the tools sheet read as "tools"; the game never frees its table,
    // the tests do.
    ItemsFixture() {
        m_previousSprite = g_pSprite;
        m_previousTable = g_pTextureManager;
        g_pSprite = fake::Sprite();
        for (CDoubleTexture*& slot : m_table.m_pTextures) {
            slot = new CDoubleTexture();
            VELMARON(TextureConstructor)(&slot->m_Texture1.m_Handle);
            VELMARON(TextureConstructor)(&slot->m_Texture2.m_Handle);
        }
        VELMARON(TextureRead)(m_table.m_pTextures[8]->m_Texture1.m_Handle, nullptr, "tools", 0);
        g_pTextureManager = &m_table;
        fake::ClearLog();
    }
    ~ItemsFixture() override {
        g_pTextureManager = m_previousTable;
        for (CDoubleTexture*& slot : m_table.m_pTextures) {
            delete slot;
            slot = nullptr;
        }
        g_pSprite = m_previousSprite;
    }

    static std::vector<std::string> Played() { return fake::Lines("play"); }

    // The queued texts, in order, as "x y colour text".
    static std::vector<std::string> QueuedTexts() {
        std::vector<std::string> texts;
        for (const CTextObj* text : g_GrobalObject.TextQueue) {
            char head[64];
            std::snprintf(head, sizeof head, "%d %d %08x ", text->m_nX, text->m_nY,
                          static_cast<unsigned>(text->m_dwColor));
            texts.push_back(head + std::string(text->m_pszText));
        }
        return texts;
    }

    fake::GameFixture m_game;
    CTextureManager m_table;
    CTextureManager* m_previousTable = nullptr;
    ID3DXSprite* m_previousSprite = nullptr;
};

// The cell (column, row) of a sprite draw in 50 x 50 cells.
struct Cell {
    int32_t col;
    int32_t row;
    bool operator==(const Cell&) const = default;
};

inline Cell CellOf(const fake::SpriteDraw& draw) {
    return Cell{(draw.source.left - 1) / 50, (draw.source.top - 1) / 50};
}

// The draws of one cell, in order.
inline std::vector<fake::SpriteDraw> DrawsOf(Cell cell) {
    std::vector<fake::SpriteDraw> draws;
    for (const fake::SpriteDraw& draw : fake::Sprites()) {
        if (draw.source.right - draw.source.left == 49 && CellOf(draw) == cell) {
            draws.push_back(draw);
        }
    }
    return draws;
}

// Where a 50-pixel object placed at world (x, y) lands on screen with the camera at (0, 0):
// its cell's left edge is half a cell left of x, the camera point is at (240, 256).
inline float ScreenLeft(float x) {
    return x - 25.0f + 240.0f;
}
inline float ScreenTop(float y) {
    return y + 256.0f;
}

}  // namespace items_test
