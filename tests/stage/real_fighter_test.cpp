// Whole stage frames with TOLVANBOY as the player: the stick walks it, a drop lands it.
#include "fighters/Tolvanboy.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

class RealFighterTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        player = &Add<CCharacterTOLVANBOY>(0, 0, 0.0f, 0.0f);
        player->m_fY = static_cast<float>(g_GrobalObject.GroundY + player->m_nFootOffset);
        player->m_bPlayerInput = 1;
        fake::ReleaseAll();
        fake::Poll();
        // A few frames in neutral first.
        for (int i = 0; i < 3; ++i) Stage().Frame();
    }

    CCharacterTOLVANBOY* player = nullptr;
};

TEST_F(RealFighterTest, TheStickWalksThePlayerUntilItIsCentred) {
    ASSERT_EQ(1, player->m_bCanWalk);
    const float start = player->m_fX;
    SetStick(-700, 0);
    Stage().Frame();
    EXPECT_EQ(140, player->m_pAnimation->m_nFrame);
    EXPECT_EQ(-1, player->m_pAnimation->m_nDirection);
    EXPECT_EQ(1, player->m_bWalking);
    for (int i = 0; i < 5; ++i) Stage().Frame();
    EXPECT_LT(player->m_fX, start);
    SetStick(0, 0);
    Stage().Frame();
    EXPECT_EQ(0, player->m_pAnimation->m_nFrame);
    EXPECT_EQ(0, player->m_bWalking);
}

TEST_F(RealFighterTest, ADroppedPlayerLandsIntoTheLandingFrame) {
    const float floor = static_cast<float>(g_GrobalObject.GroundY + player->m_nFootOffset);
    player->m_fY = floor - 500.0f;
    int frames = 0;
    while (player->m_fY < floor && frames < 200) {
        Stage().Frame();
        ++frames;
    }
    EXPECT_EQ(56, frames);
    EXPECT_EQ(floor, player->m_fY);
    EXPECT_EQ(0, player->m_bInAir);
    // Requested in the motion pass, shown by the same frame's animation step.
    EXPECT_EQ(20, player->m_pAnimation->m_nFrame);
}

}  // namespace
}  // namespace stage_test
