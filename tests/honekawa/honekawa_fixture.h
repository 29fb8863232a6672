// A HONEKAWA on the fake engine, with helpers that drive it as the stage does.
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
#include "fighters/Character.h"
#include "fighters/InputStateManager.h"
#include "fighters/roster/Honekawa.h"
#include "framework/AnimationBase.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/AttackEffect.h"
#include "stage/FighterSteps.h"

namespace honekawa_test {

// Engine buttons of the default map: 3, 4, 5 punch weak, middle, strong.
constexpr int kWeakPunchButton = 3;
constexpr int kMiddlePunchButton = 4;
constexpr int kStrongPunchButton = 5;

class HonekawaTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSprite = g_pSprite;
        g_pSprite = fake::Sprite();
        m_fighter = Make(0);
        fake::ClearLog();
    }
    void TearDown() override { g_pSprite = m_previousSprite; }

    // A HONEKAWA made with `id`, at (1000, 2000), frame 0 loaded.
    static std::unique_ptr<CCharacterHONEKAWA> Make(int32_t id) {
        auto fighter = std::make_unique<CCharacterHONEKAWA>();
        fighter->Init(id);
        fighter->m_fX = 1000.0f;
        fighter->m_fY = 2000.0f;
        StepFighterAnimation(*fighter);
        return fighter;
    }

    CCharacterHONEKAWA& F() { return *m_fighter; }
    CAnimationBase& Anim() { return *m_fighter->m_pAnimation; }
    int32_t Frame() { return Anim().m_nFrame; }

    // Shows `frame` as the animation step does after a request.
    static void EnterOn(CCharacter& fighter, int32_t frame) {
        fighter.m_pAnimation->GotoFrame(frame);
        StepFighterAnimation(fighter);
    }
    void Enter(int32_t frame) { EnterOn(F(), frame); }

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

    // Engine button `button` pushed in this frame (held at this poll, not at the last).
    static void Push(int button) {
        fake::SetHeld(button, true);
        fake::Poll();
    }
    static void ReleaseAll() {
        fake::ReleaseAll();
        fake::Poll();
    }
    static void SetStick(int x, int y) {
        fake::SetStick(x, y);
        fake::Poll();
    }

    // Writes direction codes into the stick history: pairs of (entry, code); the rest neutral.
    void SetHistory(std::initializer_list<std::pair<int, int32_t>> entries) {
        for (int n = 0; n < kStickHistoryLength; ++n) {
            m_fighter->m_pInputState->m_pHistory[n] = kStickNeutral;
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
    ID3DXSprite* m_previousSprite = nullptr;
    std::unique_ptr<CCharacterHONEKAWA> m_fighter;
};

// The generator's sequence (state = state * 22695477 + 1, a draw is bits 16..30, seeding
// steps once), for choosing a starting point whose draws take a routine down a chosen path.
inline std::vector<int32_t> DrawsAfterSeed(int count) {
    uint32_t state = 1u;
    state = state * 22695477u + 1u;
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i) {
        state = state * 22695477u + 1u;
        draws.push_back(static_cast<int32_t>((state >> 16) & 0x7fffu));
    }
    return draws;
}

inline int32_t Below(int32_t draw, int32_t n) {
    return static_cast<int32_t>(static_cast<double>(draw) * static_cast<double>(n) / 32768.0);
}

// Seeds the generator and skips to the first point at which the next draws, read as
// rand(ns[i]), satisfy `accept`.
template <typename Accept>
void SeedBefore(const std::vector<int32_t>& ns, Accept accept) {
    constexpr int kSearch = 50000;
    const std::vector<int32_t> draws = DrawsAfterSeed(kSearch + static_cast<int>(ns.size()));
    for (int skip = 0; skip < kSearch; ++skip) {
        std::vector<int32_t> values;
        for (size_t i = 0; i < ns.size(); ++i) {
            values.push_back(Below(draws[skip + i], ns[i]));
        }
        if (accept(values)) {
            RandomSeed();
            for (int i = 0; i < skip; ++i) {
                RandomDraw();
            }
            return;
        }
    }
    ADD_FAILURE() << "no starting point gives the wanted draws";
}

}  // namespace honekawa_test
