// A TOLVANBOY on the fake engine, with helpers that drive it as the stage does.
#pragma once

#include <vector>

#include "draw_preview.h"
#include "fighter_fixture.h"
#include "fighters/Tolvanboy.h"
#include "stage/AttackEffect.h"

namespace tolvanboy_test {

using draw_preview::DrawsAfterSeed;
using draw_preview::SeedBefore;

class TolvanboyTest : public fighter_fixture::FighterTest<CCharacterTOLVANBOY> {
protected:
    void ClearEffects() {
        for (CAttackEffect* effect : m_fighter->m_Effects.m_List) {
            delete effect;
        }
        m_fighter->m_Effects.m_List.clear();
    }
};

}  // namespace tolvanboy_test
