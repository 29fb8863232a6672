// The fighter's animation step and stun decay, and its list of hit sparks and effects.
#include <gtest/gtest.h>

#include <vector>

#include "framework/GenericFrameTables.h"
#include "framework/GrobalObject.h"
#include "test_fighter.h"

namespace fighterbase_test {
namespace {

// Reuses FighterTest unchanged, so each test starts from a fighter set up with kTestSetup and the
// fake sprite bound.
class StepTest : public FighterTest {};

// Frame 500 leads to 0 when its wait runs out. Whether 0 is reached that way or requested
// directly, an airborne fighter is sent to 80 instead, whose row sets pose 2, while a grounded one
// shows 0 with pose 0.
TEST_F(StepTest, ANextFrameOfZeroInTheAirBecomesTheFall) {
    struct Case {
        BYTE inAir;
        bool request;  // request frame 0 instead of running out the table's frame
        int32_t expected;
    };
    for (const Case& k : {Case{1, false, 80}, Case{1, true, 80}, Case{0, false, 0}, Case{0, true, 0}}) {
        // Entering 500 again each round keeps the previous case's frame from carrying over.
        Enter(500);
        fighter.m_bInAir = k.inAir;
        if (k.request) {
            fighter.m_pAnimation->GotoFrame(0);
        } else {
            // A zero wait makes this step take frame 500's own next frame, 0, instead of a
            // request.
            fighter.m_pAnimation->m_nWait = 0;
        }
        StepFighterAnimation(fighter);
        EXPECT_EQ(Frame(), k.expected);
        EXPECT_EQ(fighter.m_pAnimation->m_nPose, k.expected == 80 ? 2 : 0);
    }
}

// The unchanged step runs first and the request for 520 second, both on the same fighter. The four
// per-frame bytes survive a step that keeps the frame and are all cleared by one that loads a new
// frame; either way the changed flag ends at 0.
TEST_F(StepTest, AFrameChangeClearsThePerFrameBytes) {
    Enter(500);
    for (bool change : {false, true}) {
        SCOPED_TRACE(change);
        fighter.m_bVoicePlayed = 1;
        fighter.m_bSoundPlayed = 1;
        fighter.m_bAttackSet = 1;
        fighter.m_Attack.bActive = 1;
        if (change) {
            fighter.m_pAnimation->GotoFrame(520);
        }
        StepFighterAnimation(fighter);
        const BYTE kept = change ? 0 : 1;
        EXPECT_EQ(fighter.m_bVoicePlayed, kept);
        EXPECT_EQ(fighter.m_bSoundPlayed, kept);
        EXPECT_EQ(fighter.m_bAttackSet, kept);
        EXPECT_EQ(fighter.m_Attack.bActive, kept);
        EXPECT_EQ(fighter.m_pAnimation->m_bChanged, 0);
    }
}

// Frame 1001 waits w+3, so one step after entering it keeps the frame. The record is still ended
// in that step whenever the hit or guard flag is set, both flags are cleared with it, and
// m_bAttackSet stays 1.
TEST_F(StepTest, AHitOrGuardedAttackEndsTheRecordInTheSameStep) {
    struct Case {
        BYTE hit;
        BYTE guarded;
    };
    for (const Case& k : {Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        Enter(1001);
        fighter.m_Attack.bActive = 1;
        fighter.m_bAttackSet = 1;
        fighter.m_bAttackHit = k.hit;
        fighter.m_bAttackGuarded = k.guarded;
        StepFighterAnimation(fighter);
        ASSERT_EQ(Frame(), 1001);  // no frame change
        EXPECT_EQ(fighter.m_Attack.bActive, 0);
        EXPECT_EQ(fighter.m_bAttackHit, 0);
        EXPECT_EQ(fighter.m_bAttackGuarded, 0);
        EXPECT_EQ(fighter.m_bAttackSet, 1);
    }
}

// Each frame's pose picks a box in CTestFighter::SetBodyRect: 600 sets pose 3, 120 pose 1, 80 pose
// 2, 180 pose 4, and 0 sets pose 0, which falls to the default box. The frames are requested in
// turn on one fighter, so each step must rebuild the box rather than keep the last one.
TEST_F(StepTest, TheBodyBoxFollowsTheFrameNowShown) {
    struct Case {
        int32_t frame;
        RECT body;
    };
    const Case cases[] = {{600, {50, 160, 150, 190}},
                          {120, {70, 110, 130, 190}},
                          {80, {70, 60, 130, 170}},
                          {180, {70, 120, 130, 190}},
                          {0, {70, 60, 130, 190}}};
    for (const Case& k : cases) {
        fighter.m_pAnimation->GotoFrame(k.frame);
        StepFighterAnimation(fighter);
        EXPECT_EQ(fighter.m_rcBody.left, k.body.left) << k.frame;
        EXPECT_EQ(fighter.m_rcBody.top, k.body.top) << k.frame;
        EXPECT_EQ(fighter.m_rcBody.right, k.body.right) << k.frame;
        EXPECT_EQ(fighter.m_rcBody.bottom, k.body.bottom) << k.frame;
    }
}

// Below 30 idle frames the stun is kept; from 30 it drops by 0.01, from 99 by 0.02 and from 299 by
// 0.03, the thresholds applying to the count as it was before the call. The result never goes
// below 0, so both 0.005 and -1 end at 0. A stunned fighter loses nothing and its idle count stays
// put; otherwise the count rises by one.
TEST_F(StepTest, TheStunDecaysWithTheFramesSinceTheLastHit) {
    struct Case {
        int32_t idleBefore;
        float stunBefore;
        BYTE stunned;
        float stunAfter;
    };
    const Case cases[] = {
        {0, 50.0f, 0, 50.0f},
        {29, 50.0f, 0, 50.0f},
        {30, 50.0f, 0, 50.0f - 0.01f},
        {98, 50.0f, 0, 50.0f - 0.01f},
        {99, 50.0f, 0, 50.0f - 0.02f},
        {298, 50.0f, 0, 50.0f - 0.02f},
        {299, 50.0f, 0, 50.0f - 0.03f},
        {9000, 50.0f, 0, 50.0f - 0.03f},
        {40, 0.005f, 0, 0.0f},
        {40, 0.0f, 0, 0.0f},
        {5, -1.0f, 0, 0.0f},
        {40, 50.0f, 1, 50.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.idleBefore);
        fighter.m_Status.nIdleFrames = k.idleBefore;
        fighter.m_Status.fStun = k.stunBefore;
        fighter.m_Status.bStunned = k.stunned;
        DecayStun(fighter);
        // The floats are compared exactly, so expected values are spelled as float subtractions
        // from 50.0f rather than as rounded literals.
        EXPECT_EQ(fighter.m_Status.fStun, k.stunAfter);
        EXPECT_EQ(fighter.m_Status.nIdleFrames, k.idleBefore + (k.stunned ? 0 : 1));
    }
}

// ---- Effects --------------------------------------------------------------------------------

class EffectTest : public ::testing::Test {
protected:
    // Swaps in the fake sprite and a texture table whose slot 10 holds m_sparks, so effects built
    // in these tests find their sheet there; the camera is placed at 240, 256.
    void SetUp() override {
        m_previousSprite = g_pSprite;
        g_pSprite = fake::Sprite();
        g_GrobalObject.CameraX = 240;
        g_GrobalObject.CameraY = 256;
        m_previousTable = g_pTextureManager;
        m_table.m_pTextures[10] = &m_sparks;
        g_pTextureManager = &m_table;
        fake::ClearLog();
    }

    // Restores both swapped pointers; the camera values are left as SetUp set them.
    void TearDown() override {
        g_pTextureManager = m_previousTable;
        g_pSprite = m_previousSprite;
    }

    // As the first member it is constructed before, and destroyed after, the sheet and the table
    // below.
    fake::GameFixture m_game;
    CDoubleTexture m_sparks;
    CTextureManager m_table;
    CTextureManager* m_previousTable = nullptr;
    ID3DXSprite* m_previousSprite = nullptr;
};

// Kind 40 is requested as frame 40 with the changed flag raised, so the first update loads it; the
// cell is 150 by 150, and the texture is the first texture of slot 10's sheet.
TEST_F(EffectTest, AnEffectStartsWithItsKindRequestedOnTheSparkSheet) {
    CAttackEffect effect(40);
    EXPECT_EQ(effect.m_nKind, 40);
    EXPECT_EQ(effect.m_pAnimation->m_nFrame, 40);
    EXPECT_EQ(effect.m_pAnimation->m_bChanged, 1);
    EXPECT_EQ(effect.m_pAnimation->m_nCellWidth, 150);
    EXPECT_EQ(effect.m_pAnimation->m_nCellHeight, 150);
    EXPECT_EQ(effect.m_pAnimation->m_pTexture, &m_sparks.m_Texture1);
    EXPECT_EQ(effect.m_fX, 0.0f);
    EXPECT_EQ(effect.m_fY, 0.0f);
}

// The guard spark shows 50, 51 and 52 for six passes each, 18 drawn passes in all. In the 19th
// pass its sequence reaches -1, so nothing is drawn though it stays listed, and the 20th pass
// removes and deletes it.
TEST_F(EffectTest, AnEndedEffectIsNotDrawnAndIsDeletedInTheNextPass) {
    CAttackEffectManager effects;
    auto* spark = new CAttackEffect(50);  // the guard spark: 50, 51, 52, six steps each, then -1
    spark->m_fX = 300.0f;
    spark->m_fY = 1400.0f;
    effects.Append(spark);

    int drawn = 0;
    for (int pass = 1; pass <= 18; ++pass) {
        fake::ClearLog();
        effects.UpdateAndDraw();
        ASSERT_EQ(fake::Sprites().size(), 1u) << pass;
        ++drawn;
    }
    // The last drawn transform places the sprite at x 300 - 75 = 225 and y 1400, so the x is
    // shifted by 75 and the y is not.
    const D3DXMATRIX& m = fake::Sprites().back().transform;
    EXPECT_EQ(m._41, 300.0f - 75.0f);
    EXPECT_EQ(m._42, 1400.0f - 0.0f);
    EXPECT_EQ(drawn, 18);

    fake::ClearLog();
    effects.UpdateAndDraw();  // the sequence reaches -1: not drawn, still listed
    EXPECT_TRUE(fake::Sprites().empty());
    EXPECT_EQ(effects.m_List.size(), 1u);

    effects.UpdateAndDraw();  // removed and deleted
    EXPECT_TRUE(effects.m_List.empty());
}

// The first spark gets 10 passes alone, then the second joins. Pass 11 draws both in append order,
// and 9 more passes bring the first to its 20th pass, where it is removed while the later effect
// stays listed.
TEST_F(EffectTest, EffectsAreDrawnOldestFirstAndOnlyEndedOnesGo) {
    CAttackEffectManager effects;
    auto* first = new CAttackEffect(50);
    first->m_fX = 100.0f;
    effects.Append(first);
    for (int pass = 0; pass < 10; ++pass) {
        effects.UpdateAndDraw();
    }
    auto* second = new CAttackEffect(40);
    second->m_fX = 200.0f;
    effects.Append(second);

    fake::ClearLog();
    effects.UpdateAndDraw();
    ASSERT_EQ(fake::Sprites().size(), 2u);
    EXPECT_EQ(fake::Sprites()[0].transform._41, 100.0f - 75.0f);
    EXPECT_EQ(fake::Sprites()[1].transform._41, 200.0f - 75.0f);

    for (int pass = 0; pass < 9; ++pass) {
        effects.UpdateAndDraw();  // the first ends in the 19th pass and goes in the 20th
    }
    ASSERT_EQ(effects.m_List.size(), 1u);
    // Only the ended effect left the list; the one appended later is still there.
    EXPECT_EQ(effects.m_List.front(), second);
    // The manager deletes what is still listed.
}

}  // namespace
}  // namespace fighterbase_test
