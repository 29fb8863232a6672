// The stage drawing: the shadows' size and place, the three fighter layers with the push-wave
// sprites, and the camera that follows the player while it is drawn.
#include <gtest/gtest.h>

#include "combat_fixture.h"

namespace combat_test {
namespace {

class DrawingTest : public CombatTest {
protected:
    // Where a fighter's sprite (200-pixel cell, facing right) was drawn, back in world x:
    // the draw's x offset is x - 100 - (CameraX - 240).
    static float WorldX(const fake::SpriteDraw& draw, int32_t cameraX) {
        return draw.transform._41 + 100.0f + static_cast<float>(cameraX - 240);
    }

    std::vector<float> DrawnX(int32_t cameraX) {
        std::vector<float> xs;
        for (const fake::SpriteDraw& d : fake::Sprites()) {
            xs.push_back(WorldX(d, cameraX));
        }
        return xs;
    }
};

// ---- Shadows ------------------------------------------------------------------------------

TEST_F(DrawingTest, TheShadowShrinksWithHeight) {
    struct Case {
        int32_t cellWidth;
        float y;  // GroundY is 1800
        int32_t facing;
        float x, shadowY, scaleX, scaleY;
    };
    const Case cases[] = {
        {200, 1800.0f, 1, 1000.0f - 25.0f + 1.0f, 1960.0f, 2.0f, 0.7f},
        {200, 1800.0f, -1, 1000.0f - 25.0f - 1.0f, 1960.0f, 2.0f, 0.7f},
        {200, 1800.5f, 1, 1000.0f - 25.0f + 1.0f, 1960.0f, 2.0f, 0.7f},  // h = trunc(-0.5) = 0
        {200, 1400.0f, 1, 1000.0f - 12.5f + 1.0f, 1965.0f, 1.0f, 0.35f},
        {200, 1000.0f, 1, 1000.0f + 1.0f, 1970.0f, 0.0f, 0.0f},                  // 800 up: gone
        {200, 900.0f, -1, 1000.0f + 3.125f - 1.0f, 1971.25f, -0.25f, -0.0875f},  // flipped
        {300, 1800.0f, 1, 1000.0f - 56.25f + 1.5f, 1955.0f, 3.0f, 1.05f},
        {48, 1800.0f, 1, 1000.0f - 1.44f + 0.24f, 1967.6f, 0.48f, 0.168f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.cellWidth << " y " << c.y << " facing " << c.facing);
        List().clear();
        CCombatFighter* fighter = Add(0, 0, 1000.7f, c.y);
        fighter->m_pAnimation->m_nCellWidth = c.cellWidth;
        fighter->m_pAnimation->m_nDirection = c.facing;
        fake::ClearLog();
        m_stage->DrawShadows();
        const CObject& shadow = *fighter->m_pShadow;
        EXPECT_NEAR(shadow.m_fX, c.x, 1e-3);
        EXPECT_NEAR(shadow.m_fY, c.shadowY, 1e-3);
        EXPECT_NEAR(shadow.m_pAnimation->m_fScaleX, c.scaleX, 1e-6);
        EXPECT_NEAR(shadow.m_pAnimation->m_fScaleY, c.scaleY, 1e-6);
        EXPECT_EQ(fake::Sprites().size(), 1u);
        delete fighter;
    }
    List().clear();
}

TEST_F(DrawingTest, EveryFighterHasItsShadowSteppedOnce) {
    CCombatFighter* player = Add(0, 0, 1000.0f, 1800.0f);
    CCombatFighter* dead = Add(1, 1, 1400.0f, 1800.0f);
    dead->m_bDead = 1;
    dead->m_pAnimation->GotoFrame(-1);
    m_stage->DrawShadows();
    EXPECT_EQ(fake::Sprites().size(), 2u);
    const int32_t wait = player->m_pShadow->m_pAnimation->m_nWait;
    m_stage->DrawShadows();
    EXPECT_EQ(player->m_pShadow->m_pAnimation->m_nWait, wait - 1) << "one step per pass";
    EXPECT_EQ(fake::Sprites().size(), 4u);
}

// ---- Layers -------------------------------------------------------------------------------

TEST_F(DrawingTest, NeutralFightersBelowTheOthersAttackersOnTop) {
    struct Spec {
        float x;
        BYTE neutral;
        BYTE attacking;
    };
    // The player first (an attacker), then fighters of every combination.
    const Spec specs[] = {{100, 0, 1}, {300, 1, 0}, {500, 0, 0}, {700, 0, 1}, {900, 1, 1}};
    int32_t id = 0;
    for (const Spec& s : specs) {
        CCombatFighter* f = Add(id, id == 0 ? 0 : 1, s.x, 850.0f);
        f->m_bNeutral = s.neutral;
        f->m_bAttacking = s.attacking;
        ++id;
    }
    fake::ClearLog();
    m_stage->DrawCharacters();
    ASSERT_EQ(g_GrobalObject.CameraX, 0);  // the player stands inside the camera window
    EXPECT_EQ(DrawnX(0), (std::vector<float>{300, 900, 500, 100, 700}));
}

TEST_F(DrawingTest, ThePushWaveSpriteFollowsItsFighterWhileTheWaveLasts) {
    struct Case {
        int32_t frames;
        int32_t direction;
        bool drawn;
        float x;
    };
    const Case cases[] = {
        {5, 1, true, 1000.0f}, {1, -1, true, 1300.0f}, {0, 1, false, 0.0f}, {-3, 1, false, 0.0f}};
    CCombatFighter* player = Add(0, 0, 100.0f, 850.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frames " << c.frames << " direction " << c.direction);
        PushWave& wave = player->m_PushWave;
        wave.rcBox = RECT{1000, 1500, 1300, 1700};
        wave.nDirection = c.direction;
        wave.nFrames = c.frames;
        wave.pObject->m_fX = 0.0f;
        fake::ClearLog();
        m_stage->DrawCharacters();
        ASSERT_EQ(fake::Sprites().size(), c.drawn ? 2u : 1u);
        EXPECT_EQ(wave.nFrames, c.frames);  // drawing counts nothing down
        if (c.drawn) {
            EXPECT_FLOAT_EQ(wave.pObject->m_fX, c.x);
            EXPECT_FLOAT_EQ(wave.pObject->m_fY, 1500.0f);
            EXPECT_FLOAT_EQ(wave.pObject->m_pAnimation->m_fScaleX, 6.0f);
            EXPECT_FLOAT_EQ(wave.pObject->m_pAnimation->m_fScaleY, 4.0f);
        }
    }
}

TEST_F(DrawingTest, AnUnshownPlayerStillMovesTheCameraAndShowsItsWave) {
    CCombatFighter* player = Add(0, 0, 2000.0f, 850.0f);
    player->m_pAnimation->GotoFrame(-1);
    player->m_PushWave.nFrames = 3;
    player->m_PushWave.rcBox = RECT{2000, 850, 2300, 1050};
    m_stage->DrawCharacters();
    EXPECT_EQ(g_GrobalObject.CameraX, 615);
    EXPECT_EQ(fake::Sprites().size(), 1u);  // the wave only
}

// ---- Camera -------------------------------------------------------------------------------

TEST_F(DrawingTest, TheCameraKeepsThePlayerInItsWindowWithinItsLimits) {
    struct Case {
        float x, y;  // the player's; its cell is 200 high
        int32_t cameraX, cameraY;
    };
    // From the camera at (0, 1000).
    // clang-format off
    const Case cases[] = {
        {100.0f, 850.0f, 0, 1000},     // inside: centre 950
        {0.0f, 800.0f, 0, 1000},       // centre 900, 100 above: the window's top end
        {160.9f, 850.0f, 0, 1000},     // x 160: the window's right end
        {161.0f, 850.0f, 1, 1000},
        {200.0f, 850.0f, 40, 1000},
        {-50.0f, 850.0f, -50, 1000},
        {-0.5f, 850.0f, 0, 1000},      // trunc(-0.5) = 0
        {2000.0f, 850.0f, 615, 1000},  // the right limit
        {-2000.0f, 850.0f, -775, 1000},
        {100.0f, 1000.0f, 0, 1100},  // centre 1100 below the camera
        {100.0f, 700.0f, 0, 900},    // centre 800, more than 100 above
        {100.0f, 0.0f, 0, 250},      // centre 100: the top limit
        {100.0f, 3000.0f, 0, 1800},  // the bottom limit
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at " << c.x << ", " << c.y);
        List().clear();
        CCombatFighter* player = Add(0, 0, c.x, c.y);
        g_GrobalObject.CameraX = 0;
        g_GrobalObject.CameraY = 1000;
        fake::ClearLog();
        m_stage->DrawCharacters();
        EXPECT_EQ(g_GrobalObject.CameraX, c.cameraX);
        EXPECT_EQ(g_GrobalObject.CameraY, c.cameraY);
        // Within the limits the player's centre line lands between screen x 240 and 400 (its
        // whole-pixel part: the window works on the truncated x).
        if (c.cameraX > -775 && c.cameraX < 615) {
            ASSERT_EQ(fake::Sprites().size(), 1u);
            const float screenX = fake::Sprites()[0].transform._41 + 100.0f;
            EXPECT_GE(screenX, 239.0f);
            EXPECT_LE(screenX, 401.0f);
        }
        delete player;
    }
    List().clear();
}

TEST_F(DrawingTest, WithoutAPlayerTheCameraStays) {
    Add(1, 1, 2000.0f, 850.0f);
    m_stage->DrawCharacters();
    EXPECT_EQ(g_GrobalObject.CameraX, 0);
    EXPECT_EQ(g_GrobalObject.CameraY, 1000);
}

TEST_F(DrawingTest, WhatIsDrawnBeforeThePlayerUsesTheCameraOfTheFrameBefore) {
    CCombatFighter* player = Add(0, 0, 2000.0f, 1800.0f);
    player->m_bAttacking = 1;  // top layer
    CCombatFighter* below = Add(1, 1, 500.0f, 1800.0f);
    below->m_bNeutral = 1;  // bottom layer, drawn before the player
    CCombatFighter* after = Add(2, 1, 2100.0f, 1800.0f);
    after->m_bAttacking = 1;  // top layer, after the player
    fake::ClearLog();
    m_stage->DrawShadows();
    m_stage->DrawCharacters();
    ASSERT_EQ(g_GrobalObject.CameraX, 615);
    const std::vector<fake::SpriteDraw>& draws = fake::Sprites();
    ASSERT_EQ(draws.size(), 6u);  // three shadows, three fighters
    // The shadows went first, with the camera at 0: the shadow of a fighter standing on the
    // floor sits 25 left of x (plus the facing), its cell 50 wide.
    EXPECT_FLOAT_EQ(draws[0].transform._41, 2000.0f - 25.0f + 1.0f - 25.0f + 240.0f);
    EXPECT_FLOAT_EQ(WorldX(draws[3], 0), 500.0f);     // the neutral one, old camera
    EXPECT_FLOAT_EQ(WorldX(draws[4], 615), 2000.0f);  // the player, moved camera
    EXPECT_FLOAT_EQ(WorldX(draws[5], 615), 2100.0f);
}

}  // namespace
}  // namespace combat_test
