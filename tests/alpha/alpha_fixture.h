// An ALPHA on the fake engine, with helpers that drive it as the stage does.
#pragma once

#include "fighter_fixture.h"
#include "fighters/Alpha.h"
#include "stage/AttackEffect.h"

namespace alpha_test {

using fighter_fixture::kMiddlePunchButton;
using fighter_fixture::kStrongPunchButton;
using fighter_fixture::kWeakPunchButton;

class AlphaTest : public fighter_fixture::FighterTest<CCharacterALPHA> {
protected:
    // Pushes engine button `button` with the stick at (x, 0): pushed from this poll until the
    // next one.
    static void PushWithStick(int button, int x) {
        fake::ReleaseAll();
        fake::SetStick(x, 0);
        fake::Poll();
        fake::SetHeld(button, true);
        fake::Poll();
    }
    static void ReleaseInput() {
        fake::ReleaseAll();
        fake::SetStick(0, 0);
        fake::Poll();
    }
};

}  // namespace alpha_test
