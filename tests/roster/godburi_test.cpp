// GODBURI: the fall and landing of the ending (the stage's motion pass simulated: airborne
// while falling, then the landing request of frame 20), the idle loop, behaviour in frame 0
// only, removal there at vitality 0, and its one body box.
#include <gtest/gtest.h>

#include "roster_fixture.h"

namespace roster_test {
namespace {

class GodburiTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        m_godburi = std::make_unique<CCharacterGODBURI>();
        m_godburi->Init(1);
        m_godburi->m_fX = 500.0f;
        m_godburi->m_fY = 1000.0f;
    }
    CCharacterGODBURI& G() { return *m_godburi; }
    std::unique_ptr<CCharacterGODBURI> m_godburi;
};

TEST_F(GodburiTest, FallsIn80LandsInto20AndLoops) {
    EXPECT_EQ(G().m_pAnimation2, nullptr);
    G().m_nComboHits = 5;
    G().m_bInAir = 1;  // placed above the floor
    StageFrame(G());   // first pass: frame 0, neutral; the step then turns 0 into 80
    EXPECT_EQ(G().m_bNeutral, 1);
    EXPECT_EQ(G().m_bCanAct, 1);
    EXPECT_EQ(G().m_nComboHits, 5);  // no combo reset
    EXPECT_EQ(Frame(G()), 80);

    // The fall: 80 stays, and the behaviour does nothing.
    SetAllFlags(G(), 0);
    for (int i = 0; i < 50; ++i) {
        StageFrame(G());
        EXPECT_EQ(Frame(G()), 80);
    }
    EXPECT_EQ(G().m_bNeutral, 0);

    // Landing, as the stage's motion pass does it.
    G().m_bInAir = 0;
    G().m_pAnimation->GotoFrame(20);
    StageFrame(G());
    std::vector<int32_t> frames;
    for (int i = 0; i < 5 + 24 * 2; ++i) {
        frames.push_back(Frame(G()));
        StageFrame(G());
    }
    std::vector<int32_t> want(5, 20);
    for (int loop = 0; loop < 2; ++loop) {
        for (int32_t id : {0, 1, 2, 3}) {
            want.insert(want.end(), 6, id);
        }
    }
    EXPECT_EQ(frames, want);
    EXPECT_EQ(G().m_pAnimation->m_nSheet, 1);
    EXPECT_EQ(G().m_pAnimation->m_nPose, 0);
}

TEST_F(GodburiTest, ActsOnlyInFrameZeroAndIsRemovedThereAtNoVitality) {
    StageFrame(G());
    RunUntil(G(), 1);
    SetAllFlags(G(), 0);
    G().m_Status.nHp = 0;
    while (Frame(G()) != 0) {
        StageFrame(G());
        if (Frame(G()) != 0) {
            EXPECT_EQ(G().m_bRemove, 0);
            EXPECT_EQ(G().m_bNeutral, 0);
        }
    }
    EXPECT_EQ(G().m_bRemove, 0);  // frame 0 loaded by the step; its pass comes next
    StageFrame(G());
    EXPECT_EQ(G().m_bRemove, 1);
    EXPECT_EQ(G().m_bNeutral, 1);
}

TEST_F(GodburiTest, DoesNothingWhileARequestWaits) {
    StageFrame(G());
    SetAllFlags(G(), 0);
    G().m_Status.nHp = 0;
    G().m_pAnimation->GotoFrame(0);
    G().Behave();
    EXPECT_EQ(G().m_bRemove, 0);
    EXPECT_EQ(G().m_bNeutral, 0);
}

TEST_F(GodburiTest, OneBodyBoxAndTheBaseOperations) {
    for (int32_t pose : {0, 1, 2, 3, 4, 5}) {
        G().m_pAnimation->m_nPose = pose;
        G().SetBodyRect();
        EXPECT_EQ(G().m_rcBody.left, 5);
        EXPECT_EQ(G().m_rcBody.top, 5);
        EXPECT_EQ(G().m_rcBody.right, 45);
        EXPECT_EQ(G().m_rcBody.bottom, 45);
    }
    const RECT world = G().GetWorldBodyRect();
    EXPECT_EQ(world.left, 481);
    EXPECT_EQ(world.right, 521);
    EXPECT_EQ(world.top, 1005);
    EXPECT_EQ(world.bottom, 1045);

    StageFrame(G());
    const uint64_t draws = RandomDrawCount();
    auto target = MakeFighter<CCharacterKURIBO>(0);
    G().Think(target.get());
    G().PunchWeak();
    G().KickStrong();
    EXPECT_FALSE(G().IsCrouchPose());
    EXPECT_FALSE(G().CommandPunch());
    EXPECT_EQ(RandomDrawCount(), draws);
    EXPECT_FALSE(G().m_pAnimation->m_bChanged);
}

}  // namespace
}  // namespace roster_test
