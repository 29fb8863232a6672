// The guard cancel's push wave and the hit sparks: where a spark is placed and how large,
// how long it is drawn, and when it is deleted.
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "framework/InputManager.h"
#include "stage/Combat.h"

namespace combat_test {
namespace {

// ---- Push waves ---------------------------------------------------------------------------

class PushWaveTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        player = Add(0, 0, 1000.0f);
    }

    // A wave as the guard cancel leaves it: 10 frames, the box (left, 1500)-(left + 300,
    // 1700), sound not yet played.
    void StartWave(LONG left, int32_t direction, LONG width = 300) {
        PushWave& wave = player->m_PushWave;
        wave.rcBox = RECT{left, 1500, left + width, 1700};
        wave.nDirection = direction;
        wave.nFrames = 10;
        wave.bSoundPlayed = 0;
    }

    CCombatFighter* player = nullptr;
};

TEST_F(PushWaveTest, NinePushesOfTenPixelsAndOneSound) {
    CCombatFighter* enemy = Add(1, 1, 1100.0f);
    StartWave(1000, 1);
    std::vector<float> xs;
    for (int frame = 0; frame < 12; ++frame) {
        m_stage->ApplyPushWaves();
        xs.push_back(enemy->m_fX);
    }
    const std::vector<float> expected{1110, 1120, 1130, 1140, 1150, 1160, 1170, 1180, 1190, 1190, 1190, 1190};
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(player->m_PushWave.nFrames, 0);
    EXPECT_EQ(PlayCount(21), 1);
    EXPECT_FLOAT_EQ(enemy->m_fY, 1500.0f);
    EXPECT_FLOAT_EQ(player->m_fX, 1000.0f);  // the wave never moves its own fighter
}

TEST_F(PushWaveTest, EveryoneInTheBoxIsPushedWhateverTheTeamWithOneSound) {
    CCombatFighter* enemy = Add(1, 1, 900.0f);
    CCombatFighter* ally = Add(2, 0, 950.0f);
    CCombatFighter* outside = Add(3, 1, 500.0f);
    StartWave(700, -1);
    for (int frame = 0; frame < 3; ++frame) {
        m_stage->ApplyPushWaves();
    }
    EXPECT_FLOAT_EQ(enemy->m_fX, 870.0f);
    EXPECT_FLOAT_EQ(ally->m_fX, 920.0f);
    EXPECT_FLOAT_EQ(outside->m_fX, 500.0f);
    EXPECT_EQ(PlayCount(21), 1);
}

TEST_F(PushWaveTest, AFighterPushedOutOfTheBoxStops) {
    // The body reaches 30 to each side of x; the box ends at 1050.
    CCombatFighter* enemy = Add(1, 1, 1050.0f);
    StartWave(1000, 1, 50);
    for (int frame = 0; frame < 10; ++frame) {
        m_stage->ApplyPushWaves();
    }
    EXPECT_FLOAT_EQ(enemy->m_fX, 1090.0f);  // pushed at 1050, 1060, 1070 and 1080
}

TEST_F(PushWaveTest, AWaveThatTouchesNobodyIsSilentAndARestartSoundsAgain) {
    Add(1, 1, 2000.0f);
    StartWave(1000, 1);
    for (int frame = 0; frame < 10; ++frame) {
        m_stage->ApplyPushWaves();
    }
    EXPECT_EQ(PlayCount(21), 0);

    StartWave(1800, 1);
    m_stage->ApplyPushWaves();
    StartWave(1800, 1);
    m_stage->ApplyPushWaves();
    EXPECT_EQ(PlayCount(21), 2);
}

TEST_F(PushWaveTest, OnlyThePlayersWaveRuns) {
    CCombatFighter* enemy = Add(1, 1, 1100.0f);
    CCombatFighter* other = Add(2, 1, 1400.0f);
    other->m_PushWave.rcBox = RECT{1000, 1500, 1300, 1700};
    other->m_PushWave.nFrames = 10;
    m_stage->ApplyPushWaves();
    EXPECT_FLOAT_EQ(enemy->m_fX, 1100.0f);
    EXPECT_EQ(other->m_PushWave.nFrames, 10);
}

// The guard cancel through whole stage frames: a punch pushed while the guard is held
// within the guard timer starts the wave; the enemy in front moves 90 pixels over the nine
// frames that follow, with sound 21 once.
TEST_F(PushWaveTest, APunchWithinTheGuardTimerStartsTheWave) {
    if (g_pInputManager == nullptr) {
        g_pInputManager = new CInputManager();  // the fixture frees it
    }
    player->m_fY = static_cast<float>(kGroundY);
    player->m_bCanGuard = 1;
    player->m_nGuardTimer = 5;
    CCombatFighter* enemy = Add(1, 1, 1200.0f, static_cast<float>(kGroundY));
    fake::SetHeld(9, true);  // guard
    fake::SetHeld(3, true);  // weak punch
    fake::Poll();

    m_stage->Frame();
    const PushWave& wave = player->m_PushWave;
    ASSERT_EQ(wave.nFrames, 10);
    EXPECT_EQ(wave.rcBox.left, 1000);
    EXPECT_EQ(wave.rcBox.right, 1300);
    EXPECT_FLOAT_EQ(enemy->m_fX, 1200.0f);  // the wave pass of this frame had already run

    fake::ReleaseAll();
    fake::Poll();
    std::vector<float> xs;
    for (int frame = 0; frame < 11; ++frame) {
        m_stage->Frame();
        xs.push_back(enemy->m_fX);
    }
    const std::vector<float> expected{1210, 1220, 1230, 1240, 1250, 1260, 1270, 1280, 1290, 1290, 1290};
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(PlayCount(21), 1);
}

TEST_F(PushWaveTest, NoWaveOnceTheGuardTimerRanOut) {
    if (g_pInputManager == nullptr) {
        g_pInputManager = new CInputManager();
    }
    player->m_fY = static_cast<float>(kGroundY);
    player->m_bCanGuard = 1;
    player->m_nGuardTimer = 0;
    fake::SetHeld(9, true);
    fake::SetHeld(3, true);
    fake::Poll();
    m_stage->Frame();
    EXPECT_EQ(player->m_PushWave.nFrames, 0);
}

// ---- Hit sparks ---------------------------------------------------------------------------

class SparkTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        attacker = Add(0, 0, 1000.0f);
        defender = Add(1, 1, 1020.0f);
        defender->m_nLevel = -1;  // never guards by chance
        Arm(*attacker, 1020.0f);
        fake::ClearLog();
    }

    CCombatFighter* attacker = nullptr;
    CCombatFighter* defender = nullptr;
};

TEST_F(SparkTest, PlacedFromTheSparkBoxAndFacing) {
    struct Case {
        int32_t direction;
        RECT box;
        bool guarded;
        float x, y, scaleX, scaleY;
    };
    const Case cases[] = {
        {1, {1000, 1400, 1300, 1475}, false, 1050.0f, 1400.0f, 2.0f, 0.5f},
        {-1, {1000, 1400, 1300, 1475}, false, 1250.0f, 1400.0f, 2.0f, 0.5f},
        {1, {1000, 1400, 1150, 1550}, true, 1050.0f, 1400.0f, 1.0f, 1.0f},
        {-1, {-200, -50, -100, 50}, true, -150.0f, -50.0f, 100.0f / 150.0f, 100.0f / 150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.direction << " guarded " << c.guarded);
        attacker->m_Attack.nDirection = c.direction;
        attacker->m_Attack.rcSpark = c.box;
        defender->m_bGuardStand = c.guarded ? 1 : 0;
        ResolveAttack(attacker, defender);
        const CAttackEffect* spark = attacker->m_Effects.m_List.back();
        EXPECT_EQ(spark->m_nKind, c.guarded ? 50 : 10);
        EXPECT_EQ(spark->m_pAnimation->m_nFrame, c.guarded ? 50 : 10);
        EXPECT_FLOAT_EQ(spark->m_fX, c.x);
        EXPECT_FLOAT_EQ(spark->m_fY, c.y);
        EXPECT_EQ(spark->m_pAnimation->m_nDirection, c.direction);
        EXPECT_FLOAT_EQ(spark->m_pAnimation->m_fScaleX, c.scaleX);
        EXPECT_FLOAT_EQ(spark->m_pAnimation->m_fScaleY, c.scaleY);
        EXPECT_EQ(spark->m_pAnimation->m_nCellWidth, 150);
    }
}

TEST_F(SparkTest, ASparkIsDrawnToItsLastFrameThenDeletedUndrawn) {
    ResolveAttack(attacker, defender);  // spark 10: frames 10, 11 and 12 of six steps each
    ASSERT_EQ(attacker->m_Effects.m_List.size(), 1u);
    std::vector<size_t> draws;
    std::vector<size_t> listed;
    for (int frame = 0; frame < 21; ++frame) {
        fake::ClearLog();
        m_stage->DrawAttackEffects();
        draws.push_back(fake::Sprites().size());
        listed.push_back(attacker->m_Effects.m_List.size());
    }
    std::vector<size_t> expectedDraws(18, 1);
    expectedDraws.insert(expectedDraws.end(), {0, 0, 0});
    std::vector<size_t> expectedListed(19, 1);
    expectedListed.insert(expectedListed.end(), {0, 0});
    EXPECT_EQ(draws, expectedDraws);
    EXPECT_EQ(listed, expectedListed);
}

TEST_F(SparkTest, EveryFightersSparksAreDrawnInListOrder) {
    ResolveAttack(attacker, defender);  // kind 10
    Arm(*defender, attacker->m_fX);
    defender->m_Attack.nSpark = 20;
    ResolveAttack(defender, attacker);
    attacker->m_Attack.nSpark = 30;
    attacker->m_Attack.rcSpark.left += 400;
    attacker->m_Attack.rcSpark.right += 400;
    defender->m_bGuardStand = 0;
    ResolveAttack(attacker, defender);
    fake::ClearLog();
    m_stage->DrawAttackEffects();
    ASSERT_EQ(fake::Sprites().size(), 3u);
    // Sprites are told apart by where they are drawn: the attacker's two (x 1070, 1470), then
    // the defender's one (x 1050).
    std::vector<float> xs;
    for (const fake::SpriteDraw& d : fake::Sprites()) {
        xs.push_back(d.transform._41);
    }
    // With the camera at 0 a 150-pixel spark at x is drawn from x - 75 + 240.
    EXPECT_EQ(xs, (std::vector<float>{1070 + 165, 1470 + 165, 1050 + 165}));
}

}  // namespace
}  // namespace combat_test
