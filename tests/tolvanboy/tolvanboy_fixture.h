// A TOLVANBOY on the fake engine, with helpers that drive it as the stage does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "fighters/InputStateManager.h"
#include "fighters/Tolvanboy.h"
#include "framework/AnimationBase.h"
#include "framework/Random.h"
#include "stage/AttackEffect.h"
#include "stage/FighterSteps.h"

namespace tolvanboy_test {

class TolvanboyTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_fighter = std::make_unique<CCharacterTOLVANBOY>();
        m_fighter->Init(0);
        m_fighter->m_fX = 1000.0f;
        m_fighter->m_fY = 2000.0f;
        StepFighterAnimation(*m_fighter);  // loads frame 0
        fake::ClearLog();
    }

    CCharacterTOLVANBOY& F() { return *m_fighter; }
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

    // How often sound `id` was played since the last ClearLog.
    static int PlayCount(int id) {
        const std::vector<std::string> plays = fake::Lines("play");
        return static_cast<int>(std::count(plays.begin(), plays.end(), "play " + std::to_string(id)));
    }

    // Pushes engine button `button` (held at the next poll, released at the one after).
    static void Push(int button) {
        fake::SetHeld(button, true);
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

    // Every flag byte from the chain windows to m_bDead.
    std::vector<int> Flags() {
        std::vector<int> flags;
        for (int i = 0; i < kFlagByteCount; ++i) {
            flags.push_back(m_fighter.get()->*CCharacter::kFlagBytes[i]);
        }
        return flags;
    }

    void ClearEffects() {
        for (CAttackEffect* effect : m_fighter->m_Effects.m_List) {
            delete effect;
        }
        m_fighter->m_Effects.m_List.clear();
    }

    void ClearFlags() {
        for (int i = 0; i < kFlagByteCount; ++i) {
            m_fighter.get()->*CCharacter::kFlagBytes[i] = 0;
        }
    }

    fake::GameFixture m_game;
    std::unique_ptr<CCharacterTOLVANBOY> m_fighter;
};

// The generator's documented sequence, for choosing a starting point whose draws take a
// routine down a chosen path: state = state * 22695477 + 1, a draw is bits 16..30.
class DrawPreview {
public:
    // The next `count` draws after the seed and `skip` further draws.
    static std::vector<int32_t> After(uint64_t skip, int count) {
        uint32_t state = 1u;
        state = state * 22695477u + 1u;
        for (uint64_t i = 0; i < skip; ++i) {
            state = state * 22695477u + 1u;
        }
        std::vector<int32_t> draws;
        for (int i = 0; i < count; ++i) {
            state = state * 22695477u + 1u;
            draws.push_back(static_cast<int32_t>((state >> 16) & 0x7fffu));
        }
        return draws;
    }
    static int32_t Below(int32_t draw, int32_t n) {
        return static_cast<int32_t>(static_cast<double>(draw) * static_cast<double>(n) / 32768.0);
    }
};

// Seeds the generator and takes the first skip at which the next draws, read as
// rand(ns[i]), satisfy `accept`; the generator is left just before those draws.
template <typename Accept>
uint64_t SeedBefore(const std::vector<int32_t>& ns, Accept accept) {
    constexpr int kSearch = 50000;
    const std::vector<int32_t> draws = DrawPreview::After(0, kSearch + static_cast<int>(ns.size()));
    for (int skip = 0; skip < kSearch; ++skip) {
        std::vector<int32_t> values;
        for (size_t i = 0; i < ns.size(); ++i) {
            values.push_back(DrawPreview::Below(draws[skip + i], ns[i]));
        }
        if (accept(values)) {
            RandomSeed();
            for (int i = 0; i < skip; ++i) {
                RandomDraw();
            }
            return static_cast<uint64_t>(skip);
        }
    }
    ADD_FAILURE() << "no starting point gives the wanted draws";
    return 0;
}

}  // namespace tolvanboy_test
