// A further fighter on the fake engine, driven as the stage drives it: the behaviour pass,
// then the animation step, once per stage frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "draw_preview.h"
#include "fake_engine.h"
#include "fighter_fixture.h"
#include "fighters/Character.h"
#include "fighters/roster/Contac.h"
#include "fighters/roster/Godburi.h"
#include "fighters/roster/Honekawa.h"
#include "fighters/roster/Kuribo.h"
#include "fighters/roster/Kurofuku.h"
#include "fighters/roster/Nangief.h"
#include "fighters/roster/Nokonoko.h"
#include "platform/Application.h"

namespace roster_test {

using draw_preview::SeedBefore;
using fighter_fixture::Enter;
using fighter_fixture::Flags;
using fighter_fixture::Frame;
using fighter_fixture::PlayCount;
using fighter_fixture::SetAllFlags;
using fighter_fixture::StageFrame;

// Makes a fighter of a class, Init with `id` (an enemy's 1 unless told), at (1000, 2000) with
// frame 0 loaded.
template <class Fighter>
std::unique_ptr<Fighter> MakeFighter(int32_t id = 1) {
    return fighter_fixture::MakeFighter<Fighter>(id);
}

// A fighter of class T as an enemy (id 1), for the case tables.
template <class T>
std::unique_ptr<CCharacter> Enemy() {
    return MakeFighter<T>(1);
}

// The four edges of a box, each against the expected one.
inline void ExpectRect(const RECT& got, const RECT& want) {
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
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
