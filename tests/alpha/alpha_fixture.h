// An ALPHA on the fake engine, with helpers that drive it as the stage does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fake_engine.h"
#include "fighters/Alpha.h"
#include "fighters/InputStateManager.h"
#include "framework/AnimationBase.h"
#include "stage/AttackEffect.h"
#include "stage/FighterSteps.h"

namespace alpha_test {

// Engine buttons of the default map: 3, 4, 5 are the weak, middle and strong punch.
constexpr int kWeakPunchButton = 3;
constexpr int kMiddlePunchButton = 4;
constexpr int kStrongPunchButton = 5;

class AlphaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_fighter = std::make_unique<CCharacterALPHA>();
        m_fighter->Init(0);
        m_fighter->m_fX = 1000.0f;
        m_fighter->m_fY = 2000.0f;
        StepFighterAnimation(*m_fighter);  // loads frame 0
        fake::ClearLog();
    }

    CCharacterALPHA& F() { return *m_fighter; }
    CAnimationBase& Anim() { return *m_fighter->m_pAnimation; }

    // Shows `frame` as the animation step does after a request.
    void Enter(int32_t frame) {
        Anim().GotoFrame(frame);
        StepFighterAnimation(*m_fighter);
    }

    // One behaviour step and one animation step.
    void StageFrame() {
        m_fighter->Behave();
        StepFighterAnimation(*m_fighter);
    }

    // The frame requested and not yet shown, or -1 when none is pending.
    int32_t Requested() { return Anim().m_bChanged ? Anim().m_nNextFrame : -1; }

    static int PlayCount(int id) {
        const std::vector<std::string> plays = fake::Lines("play");
        return static_cast<int>(std::count(plays.begin(), plays.end(), "play " + std::to_string(id)));
    }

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
    static void SetStick(int x, int y) {
        fake::SetStick(x, y);
        fake::Poll();
    }

    // Writes direction codes into the stick history: pairs of (entry, code).
    void SetHistory(std::initializer_list<std::pair<int, int32_t>> entries) {
        for (int n = 0; n < 61; ++n) {
            m_fighter->m_pInputState->m_pHistory[n] = 0;
        }
        for (const auto& [n, code] : entries) {
            m_fighter->m_pInputState->m_pHistory[n] = code;
        }
    }

    std::vector<int> Flags() {
        std::vector<int> flags;
        for (int i = 0; i < kFlagByteCount; ++i) {
            flags.push_back(m_fighter.get()->*CCharacter::kFlagBytes[i]);
        }
        return flags;
    }

    void ClearFlags() {
        for (int i = 0; i < kFlagByteCount; ++i) {
            m_fighter.get()->*CCharacter::kFlagBytes[i] = 0;
        }
    }

    fake::GameFixture m_game;
    std::unique_ptr<CCharacterALPHA> m_fighter;
};

}  // namespace alpha_test
