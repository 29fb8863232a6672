// Fighters on the fake engine, driven as the stage drives them: the behaviour pass, then the
// animation step, once per stage frame; a fixture holding one fighter, and one for its AI.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "draw_preview.h"
#include "fake_engine.h"
#include "fighters/Character.h"
#include "fighters/InputStateManager.h"
#include "framework/AnimationBase.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/FighterSteps.h"

namespace fighter_fixture {

// Engine buttons of the default map: 3, 4, 5 are the weak, middle and strong punch.
constexpr int kWeakPunchButton = 3;
constexpr int kMiddlePunchButton = 4;
constexpr int kStrongPunchButton = 5;

// Makes a fighter of a class, Init with `id`, at (1000, 2000) with frame 0 loaded.
template <class Fighter>
std::unique_ptr<Fighter> MakeFighter(int32_t id) {
    auto fighter = std::make_unique<Fighter>();
    fighter->Init(id);
    fighter->m_fX = 1000.0f;
    fighter->m_fY = 2000.0f;
    StepFighterAnimation(*fighter);  // loads frame 0
    return fighter;
}

// One stage frame as the stage runs it for this fighter (no motion pass, no combat).
inline void StageFrame(CCharacter& fighter) {
    fighter.Behave();
    StepFighterAnimation(fighter);
}

// Requests `frame` and lets the animation step load it, as a request made in the stage
// frame before.
inline void Enter(CCharacter& fighter, int32_t frame) {
    fighter.m_pAnimation->GotoFrame(frame);
    StepFighterAnimation(fighter);
}

inline int32_t Frame(const CCharacter& fighter) {
    return fighter.m_pAnimation->m_nFrame;
}

// The frame requested and not yet shown, or -1 when none is pending.
inline int32_t Requested(const CCharacter& fighter) {
    return fighter.m_pAnimation->m_bChanged ? fighter.m_pAnimation->m_nNextFrame : -1;
}

// How often sound `id` was played since the last ClearLog.
inline int PlayCount(int id) {
    const std::vector<std::string> plays = fake::Lines("play");
    return static_cast<int>(std::count(plays.begin(), plays.end(), "play " + std::to_string(id)));
}

// Every flag byte from the chain windows to m_bDead.
inline std::vector<int> Flags(const CCharacter& fighter) {
    std::vector<int> flags;
    for (int i = 0; i < kFlagByteCount; ++i) {
        flags.push_back(fighter.*CCharacter::kFlagBytes[i]);
    }
    return flags;
}

inline void SetAllFlags(CCharacter& fighter, BYTE value) {
    for (int i = 0; i < kFlagByteCount; ++i) {
        fighter.*CCharacter::kFlagBytes[i] = value;
    }
}

// Writes direction codes into the stick history: pairs of (entry, code); the rest neutral.
inline void SetHistory(CCharacter& fighter, std::initializer_list<std::pair<int, int32_t>> entries) {
    for (int n = 0; n < kStickHistoryLength; ++n) {
        fighter.m_pInputState->m_pHistory[n] = kStickNeutral;
    }
    for (const auto& [n, code] : entries) {
        fighter.m_pInputState->m_pHistory[n] = code;
    }
}

// One fighter of class `Fighter`, made with id 0 (the player's), with helpers on it.
template <class Fighter>
class FighterTest : public ::testing::Test {
protected:
    using FighterType = Fighter;

    void SetUp() override {
        m_fighter = Make(0);
        fake::ClearLog();
    }

    static std::unique_ptr<Fighter> Make(int32_t id) { return MakeFighter<Fighter>(id); }

    Fighter& F() { return *m_fighter; }
    CAnimationBase& Anim() { return *m_fighter->m_pAnimation; }
    int32_t Frame() { return fighter_fixture::Frame(F()); }

    // Shows `frame` as the animation step does after a request.
    void Enter(int32_t frame) { fighter_fixture::Enter(F(), frame); }
    // One behaviour step and one animation step.
    void StageFrame() { fighter_fixture::StageFrame(F()); }
    int32_t Requested() { return fighter_fixture::Requested(F()); }

    static int PlayCount(int id) { return fighter_fixture::PlayCount(id); }

    // Engine button `button` pushed in this frame (held at this poll, not at the last).
    static void Push(int button) {
        fake::SetHeld(button, true);
        fake::Poll();
    }
    static void SetStick(int x, int y) {
        fake::SetStick(x, y);
        fake::Poll();
    }

    void SetHistory(std::initializer_list<std::pair<int, int32_t>> entries) {
        fighter_fixture::SetHistory(F(), entries);
    }
    std::vector<int> Flags() { return fighter_fixture::Flags(F()); }
    void ClearFlags() { SetAllFlags(F(), 0); }

    fake::GameFixture m_game;
    std::unique_ptr<Fighter> m_fighter;
};

// A fighter fixture `Base` with a target for the AI: a second fighter of the class, and one
// Think taken down a chosen path.
template <class Base>
class ThinkTest : public Base {
protected:
    using Fighter = typename Base::FighterType;
    using Draws = std::vector<int32_t>;

    void SetUp() override {
        Base::SetUp();
        m_target = std::make_unique<Fighter>();
        m_target->Init(0);
        this->F().m_nId = 1;
    }
    void TearDown() override {
        g_nAILevel = 10;
        Base::TearDown();
    }

    // With the target `distance` ahead (its x minus the fighter's), sets the generator so that
    // the draws Think is to take, read as rand(ns[i]), pass `accept`; runs one Think and checks
    // that it took exactly those draws and requested `requested` (-1: nothing).
    void ThinkAlong(const char* name, int32_t distance, const Draws& ns,
                    const std::function<bool(const Draws&)>& accept, int32_t requested) {
        m_target->m_fX = this->F().m_fX + static_cast<float>(distance);
        draw_preview::SeedBefore(ns, accept);
        const uint64_t before = RandomDrawCount();
        this->F().Think(m_target.get());
        EXPECT_EQ(RandomDrawCount() - before, ns.size()) << name;
        EXPECT_EQ(this->Requested(), requested) << name;
    }

    std::unique_ptr<Fighter> m_target;
};

}  // namespace fighter_fixture
