// A further fighter on the fake engine, driven as the stage drives it: the behaviour pass,
// then the animation step, once per stage frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "fighters/Character.h"
#include "fighters/roster/Contac.h"
#include "fighters/roster/Godburi.h"
#include "fighters/roster/Honekawa.h"
#include "fighters/roster/Kuribo.h"
#include "fighters/roster/Kurofuku.h"
#include "fighters/roster/Nangief.h"
#include "fighters/roster/Nokonoko.h"
#include "framework/AnimationBase.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/FighterSteps.h"

namespace roster_test {

// Makes a fighter of a class, Init with `id`, at (1000, 2000) with frame 0 loaded.
template <class Fighter>
std::unique_ptr<Fighter> MakeFighter(int32_t id = 1) {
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

// Runs stage frames until the fighter shows `frame` (at most `limit`); the number run.
inline int RunUntil(CCharacter& fighter, int32_t frame, int limit = 2000) {
    int n = 0;
    while (Frame(fighter) != frame && n < limit) {
        StageFrame(fighter);
        ++n;
    }
    EXPECT_EQ(Frame(fighter), frame) << "not reached within " << limit << " stage frames";
    return n;
}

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

// The generator's sequence, to choose a starting point whose next draws take a routine down
// a chosen path: state = state * 22695477 + 1, a draw is bits 16..30, seeding steps once.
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

// The fake engine bound and its sprite batch in g_pSprite (the dizzy star is drawn from the
// behaviour pass).
class RosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSprite = g_pSprite;
        g_pSprite = fake::Sprite();
        fake::ClearLog();
    }
    void TearDown() override { g_pSprite = m_previousSprite; }

    fake::GameFixture m_game;
    ID3DXSprite* m_previousSprite = nullptr;
};

}  // namespace roster_test
