// HONEKAWA's super A in whole stage frames: the freeze holds the other fighters until the hit
// frame runs, the hit connects through the stage's combat and the rush follows.
#include "../stage/stage_fixture.h"
#include "fighters/roster/Honekawa.h"
#include "fighters/roster/Kurofuku.h"

namespace stage_test {
namespace {

class HonekawaStageTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        const float floor = static_cast<float>(g_GrobalObject.GroundY);
        player = &Add<CCharacterHONEKAWA>(0, 0, 0.0f, floor);
        player->m_bPlayerInput = 1;
        enemy = &Add<CCharacterKUROFUKU>(1, 1, 100.0f, floor);
        enemy->m_nLevel = 0;  // never thinks
        enemy->m_pAnimation->m_nDirection = -1;
        fake::ReleaseAll();
        fake::Poll();
        for (int i = 0; i < 3; ++i) Stage().Frame();
    }

    CCharacterHONEKAWA* player = nullptr;
    CCharacterKUROFUKU* enemy = nullptr;
};

TEST_F(HonekawaStageTest, SuperAFreezesTheOthersThenHitsAndRushes) {
    ASSERT_EQ(player->m_bCanAct, 1);
    player->m_Status.nGauge = 100;
    ASSERT_TRUE(player->SuperPunch());
    const int32_t hp = enemy->m_Status.nHp;

    // The request is loaded in the first stage frame and the first 1700 call sets the freeze
    // in the second; from then on only HONEKAWA moves until its hit frame 1703 runs.
    Stage().Frame();
    EXPECT_EQ(player->m_bFreezeAll, 0);
    Stage().Frame();
    EXPECT_EQ(player->m_bFreezeAll, 1);
    const int32_t enemyFrame = enemy->m_pAnimation->m_nFrame;
    const int32_t enemyWait = enemy->m_pAnimation->m_nWait;
    int frames = 2;
    while (player->m_pAnimation->m_nFrame != 1703 && frames < 100) {
        Stage().Frame();
        ++frames;
        EXPECT_EQ(player->m_bFreezeAll, 1);
        EXPECT_EQ(enemy->m_pAnimation->m_nFrame, enemyFrame);
        EXPECT_EQ(enemy->m_pAnimation->m_nWait, enemyWait);
    }
    ASSERT_EQ(player->m_pAnimation->m_nFrame, 1703);
    while (player->m_pAnimation->m_nFrame != 1707 && frames < 200) {
        Stage().Frame();
        ++frames;
        EXPECT_EQ(player->m_bFreezeAll, 0);
    }
    ASSERT_EQ(player->m_pAnimation->m_nFrame, 1707);
    EXPECT_LT(enemy->m_Status.nHp, hp);
    while (player->m_pAnimation->m_nFrame != 1715 && frames < 400) {
        EXPECT_EQ(player->m_bInvincible, 1) << player->m_pAnimation->m_nFrame;
        Stage().Frame();
        ++frames;
    }
    ASSERT_EQ(player->m_pAnimation->m_nFrame, 1715);
    while (player->m_pAnimation->m_nFrame == 1715 && frames < 500) {
        Stage().Frame();
        ++frames;
    }
    EXPECT_EQ(player->m_bInvincible, 0);
    EXPECT_EQ(player->m_bDead, 0);
}

}  // namespace
}  // namespace stage_test
