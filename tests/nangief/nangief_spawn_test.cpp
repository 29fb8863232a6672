// NANGIEF put on the stage by the enemy spawner at level 10: its class, its preset with the
// level bonuses, the tint of its sprite, and its first stage frames under its own behaviour.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fighters/AiRoutines.h"
#include "roster_fixture.h"
#include "stage/StageManager.h"

namespace roster_test {
namespace {

constexpr int32_t kTypeNangief = 2;

class NangiefSpawnTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        m_previousDevice = g_pD3DDevice;
        g_pD3DDevice = fake::Device();
        m_stage = std::make_unique<CStageManager>();
        m_stage->CreatePlayer(0);
    }
    void TearDown() override {
        m_stage.reset();
        g_pD3DDevice = m_previousDevice;
        RosterTest::TearDown();
    }

    CCharacter* LastEnemy() { return m_stage->m_CharacterManager.m_Characters.back(); }

    std::unique_ptr<CStageManager> m_stage;
    IDirect3DDevice9* m_previousDevice = nullptr;
};

TEST_F(NangiefSpawnTest, LevelTenNangiefFromTheSpawner) {
    // Base level 10: 9 - rand(7) + rand(3) reaches 10 only when the second draw is the larger.
    SeedBefore({7, 3}, [](const std::vector<int32_t>& v) { return v[1] > v[0]; });
    m_stage->SpawnCharacter(kTypeNangief, 300, 500, 10);
    CCharacter* enemy = LastEnemy();
    ASSERT_NE(dynamic_cast<CCharacterNANGIEF*>(enemy), nullptr);
    ASSERT_NE(dynamic_cast<CAnimationNANGIEF*>(enemy->m_pAnimation), nullptr);
    EXPECT_EQ(enemy->m_nType, kTypeNangief);
    EXPECT_EQ(enemy->m_nId, 1);
    EXPECT_EQ(enemy->m_nTeam, 1);
    EXPECT_EQ(enemy->m_nLevel, 10);
    EXPECT_EQ(enemy->m_fX, 300.0f);
    EXPECT_EQ(enemy->m_fY, 1000.0f);
    EXPECT_EQ(enemy->m_pAnimation->m_nDirection, -1) << "the player starts at -900";

    const CharacterStatus& s = enemy->m_Status;
    EXPECT_EQ(s.nMaxHp, 812);
    EXPECT_EQ(s.nHp, 812);
    EXPECT_EQ(s.nStunMax, 90) << "the stun limit takes no bonus";
    EXPECT_EQ(s.nAttack, 130);
    EXPECT_EQ(s.nDefence, 160);
    EXPECT_EQ(s.nGaugeMax, 1300);
    EXPECT_EQ(s.nGauge, 100);

    // Tinted: the main sprite only, under its opaque alpha; the portrait keeps its colour.
    EXPECT_EQ(enemy->m_pAnimation->m_dwAlpha + enemy->m_pAnimation->m_dwColor, 0xff77ffffu);
    EXPECT_EQ(enemy->m_pAnimation2->m_dwAlpha + enemy->m_pAnimation2->m_dwColor, 0xffffffffu);

    // Its own behaviour runs: neutral in frame 0, then, with the punch the AI starts, the
    // step forward already in the stage frame of the request. The damage divides the attack
    // first: (130 / 100) x 20 = 20.
    StepFighterAnimation(*enemy);
    StageFrame(*enemy);
    EXPECT_EQ(enemy->m_bNeutral, 1);
    const float x = enemy->m_fX;
    StartAttackMove(*enemy, 1000);
    StageFrame(*enemy);
    EXPECT_EQ(enemy->m_fX, x - 2.0f);
    RunUntil(*enemy, 1001, 20);
    enemy->Behave();
    EXPECT_EQ(enemy->m_Attack.nDamageBase, 20);
    EXPECT_EQ(enemy->m_bCanAct, 1) << "1001 frees the enemy too";
}

}  // namespace
}  // namespace roster_test
