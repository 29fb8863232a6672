// A HONEKAWA on the fake engine, with helpers that drive it as the stage does.
#pragma once

#include "draw_preview.h"
#include "fighter_fixture.h"
#include "fighters/roster/Honekawa.h"
#include "stage/AttackEffect.h"

namespace honekawa_test {

using draw_preview::SeedBefore;
using fighter_fixture::kMiddlePunchButton;
using fighter_fixture::kStrongPunchButton;
using fighter_fixture::kWeakPunchButton;

// The fake engine's sprite batch is in g_pSprite while the test runs.
class HonekawaTest : public fighter_fixture::FighterTest<CCharacterHONEKAWA> {
protected:
    void SetUp() override {
        m_previousSprite = g_pSprite;
        g_pSprite = fake::Sprite();
        FighterTest::SetUp();
    }
    void TearDown() override { g_pSprite = m_previousSprite; }

    // Shows `frame` on `fighter` as the animation step does after a request.
    static void EnterOn(CCharacter& fighter, int32_t frame) { fighter_fixture::Enter(fighter, frame); }

    static void ReleaseAll() {
        fake::ReleaseAll();
        fake::Poll();
    }

    ID3DXSprite* m_previousSprite = nullptr;
};

}  // namespace honekawa_test
