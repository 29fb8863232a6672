// HONEKAWA's AI: the decision by draw and distance, and the draw order of each routine.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "fighters/Character.h"
#include "framework/Random.h"
#include "honekawa_fixture.h"

namespace honekawa_test {
namespace {

// Builds a target with Make(0) and the enemy under test with Make(1), then zeroes the enemy's flag
// bytes so each test sets only the flags it needs.
class AiTest : public HonekawaTest {
protected:
    void SetUp() override {
        HonekawaTest::SetUp();
        m_target = Make(0);
        m_enemy = Make(1);
        ClearEnemyFlags();
    }

    CCharacterHONEKAWA& E() { return *m_enemy; }
    int32_t EnemyRequested() {
        const CAnimationBase& anim = *m_enemy->m_pAnimation;
        // -1 stands for no frame change requested, since m_nNextFrame counts only while m_bChanged
        // is set.
        return anim.m_bChanged ? anim.m_nNextFrame : -1;
    }
    void ClearEnemyFlags() {
        for (int i = 0; i < kFlagByteCount; ++i) {
            // Zeroes every byte member listed in kFlagBytes through its member pointer.
            m_enemy.get()->*CCharacter::kFlagBytes[i] = 0;
        }
    }
    // Draws taken by `run`.
    template <typename Run>
    uint64_t DrawsOf(Run run) {
        // Counts by difference, so the result is right whatever was drawn before run.
        const uint64_t before = RandomDrawCount();
        run();
        return RandomDrawCount() - before;
    }

    std::unique_ptr<CCharacterHONEKAWA> m_target;
    std::unique_ptr<CCharacterHONEKAWA> m_enemy;
};

TEST_F(AiTest, NoDrawsWhileAChangeIsPending) {
    E().m_bCanAct = 1;
    E().m_bSpecialWindow = 1;
    E().m_bSuperWindow = 1;
    // Going to frame 1804 leaves a change pending; each routine must then return before its first
    // draw, and the gauge staying at 100 shows no super was paid.
    E().m_pAnimation->GotoFrame(1804);
    RandomSeed();
    EXPECT_EQ(DrawsOf([&] { E().AiComboFollowUp(); }), 0u);
    EXPECT_EQ(DrawsOf([&] { E().AiSpecial(); }), 0u);
    EXPECT_EQ(DrawsOf([&] { E().AiSuper(); }), 0u);
    EXPECT_EQ(E().m_Status.nGauge, 100);
}

TEST_F(AiTest, AiSpecialTestsTheAirBeforeItsDraws) {
    E().m_bCanAct = 1;
    E().m_bInAir = 1;
    RandomSeed();
    EXPECT_EQ(DrawsOf([&] { E().AiSpecial(); }), 0u);
    EXPECT_EQ(EnemyRequested(), -1);
}

TEST_F(AiTest, AiSuperTestsTheAirAfterItsDraws) {
    // Level gate passes (any draw), k = 10 passes the free case, c = 9 chooses the punch.
    const auto accept = [](const std::vector<int32_t>& v) { return v[1] == 10 && v[2] > 5; };
    E().m_bCanAct = 1;
    E().m_bInAir = 1;
    SeedBefore({101, 11, 11}, accept);
    // In the air the third draw is skipped and nothing is requested or paid.
    EXPECT_EQ(DrawsOf([&] { E().AiSuper(); }), 2u);
    EXPECT_EQ(EnemyRequested(), -1);
    EXPECT_EQ(E().m_Status.nGauge, 100);

    E().m_bInAir = 0;
    SeedBefore({101, 11, 11}, accept);
    EXPECT_EQ(DrawsOf([&] { E().AiSuper(); }), 3u);
    EXPECT_EQ(EnemyRequested(), 1700);
    // On the ground the third draw is taken and the punch super is paid: the gauge falls from 100
    // to 0 and frame 1700 is requested.
    EXPECT_EQ(E().m_Status.nGauge, 0);
}

// One bound case: the window flag to set, the value the second draw must give, and whether the
// super is then called.
struct SuperBoundCase {
    const char* name;
    BYTE CCharacter::*flag;
    int32_t k;
    bool calls;
};

// The cases pin the lowest k each flag accepts: 6 when free, 5 in the special window, 3 in the
// super window, none without a flag; a refused super takes two draws and an accepted one three.
TEST_F(AiTest, AiSuperTakesTheFirstFlagSetAndItsBound) {
    const SuperBoundCase cases[] = {
        {"free, k 5", &CCharacter::m_bCanAct, 5, false},
        {"free, k 6", &CCharacter::m_bCanAct, 6, true},
        {"special window, k 4", &CCharacter::m_bSpecialWindow, 4, false},
        {"special window, k 5", &CCharacter::m_bSpecialWindow, 5, true},
        {"super window, k 2", &CCharacter::m_bSuperWindow, 2, false},
        {"super window, k 3", &CCharacter::m_bSuperWindow, 3, true},
        {"no flag, k 10", nullptr, 10, false},
    };
    for (const SuperBoundCase& c : cases) {
        m_enemy = Make(1);
        ClearEnemyFlags();
        if (c.flag != nullptr) {
            E().*c.flag = 1;
        }
        // The kick: c <= 5.
        SeedBefore({101, 11, 11}, [&](const std::vector<int32_t>& v) { return v[1] == c.k && v[2] <= 5; });
        const uint64_t draws = DrawsOf([&] { E().AiSuper(); });
        EXPECT_EQ(draws, c.calls ? 3u : 2u) << c.name;
        EXPECT_EQ(EnemyRequested(), c.calls ? 1720 : -1) << c.name;
    }
    // The free case decides even when a later window would allow k.
    m_enemy = Make(1);
    ClearEnemyFlags();
    E().m_bCanAct = 1;
    E().m_bSuperWindow = 1;
    // k 4 passes the super window's bound of 3 but not the free bound of 6, and nothing is
    // requested.
    SeedBefore({101, 11}, [](const std::vector<int32_t>& v) { return v[1] == 4; });
    E().AiSuper();
    EXPECT_EQ(EnemyRequested(), -1);
}

// k is the second draw's value, s the third's; strength and frame are what AiSpecial leaves
// behind.
struct SpecialCase {
    int32_t k;
    int32_t s;
    int32_t strength;
    int32_t frame;
};

TEST_F(AiTest, AiSpecialDrawsKThenTheStrength) {
    // Frames follow base + 20 * (strength - 1): k 6 uses base 1800, k 3 base 1900, k 9 base 2200,
    // and k 5 starts nothing. s maps 0 and 3 to strength 1, 1 to 3 and 2 to 2; k 3 with s 1 gives
    // strength 3 and 1900 + 40 = 1940. The strength is set even when k 5 requests nothing.
    const SpecialCase cases[] = {
        {3, 0, 1, 1900}, {3, 1, 3, 1940}, {3, 2, 2, 1920}, {3, 3, 1, 1900}, {6, 1, 3, 1840},
        {6, 2, 2, 1820}, {9, 0, 1, 2200}, {9, 1, 3, 2240}, {5, 2, 2, -1},
    };
    for (const SpecialCase& c : cases) {
        m_enemy = Make(1);
        ClearEnemyFlags();
        E().m_bSpecialWindow = 1;
        E().m_nStrength = 7;
        SeedBefore({101, 11, 4}, [&](const std::vector<int32_t>& v) { return v[1] == c.k && v[2] == c.s; });
        EXPECT_EQ(DrawsOf([&] { E().AiSpecial(); }), 3u);
        EXPECT_EQ(E().m_nStrength, c.strength) << c.k << " " << c.s;
        EXPECT_EQ(EnemyRequested(), c.frame) << c.k << " " << c.s;
    }
    // Neither free nor in the special window: k is drawn, the strength is not.
    m_enemy = Make(1);
    ClearEnemyFlags();
    E().m_nStrength = 7;
    RandomSeed();
    EXPECT_EQ(DrawsOf([&] { E().AiSpecial(); }), 2u);
    EXPECT_EQ(E().m_nStrength, 7);
}

// A frame to enter, the hit and air flags, the frame expected and whether a real attack starts.
struct ComboCase {
    int32_t frame;
    bool hit;
    bool air;
    int32_t requested;
    bool starts;
};

TEST_F(AiTest, AiComboFollowUpByTheFrameShown) {
    // After a landed hit 1061, 1081 and 1121 chain to 1080, 1100 and 1040 on the ground and 1480,
    // 1500 and 1440 in the air; 1061 without a hit does nothing. The listed frames from 1804 to
    // 1844 request a frame two or three ahead without any hit, and 1001 does nothing even after a
    // hit.
    const ComboCase cases[] = {
        {1061, false, false, -1, false},   {1061, true, false, 1080, true},
        {1061, true, true, 1480, true},    {1081, true, false, 1100, true},
        {1081, true, true, 1500, true},    {1121, true, false, 1040, true},
        {1121, true, true, 1440, true},    {1804, false, false, 1807, false},
        {1811, false, false, 1814, false}, {1818, false, false, 1820, false},
        {1824, false, false, 1827, false}, {1838, false, false, 1840, false},
        {1844, false, false, 1847, false}, {1001, true, false, -1, false},
    };
    for (const ComboCase& c : cases) {
        m_enemy = Make(1);
        ClearEnemyFlags();
        EnterOn(E(), c.frame);
        E().m_bAttackHit = c.hit ? 1 : 0;
        E().m_bInAir = c.air ? 1 : 0;
        E().m_bSuperWindow = 1;
        // Every case takes its one draw at 50 or more, the range that lets the routine act.
        SeedBefore({101}, [](const std::vector<int32_t>& v) { return v[0] >= 50; });
        EXPECT_EQ(DrawsOf([&] { E().AiComboFollowUp(); }), 1u);
        EXPECT_EQ(EnemyRequested(), c.requested) << c.frame;
        // A started attack closes the windows; a bare rush request leaves them.
        EXPECT_EQ(E().m_bSuperWindow, c.starts ? 0 : 1) << c.frame;
    }
    // Below 50 nothing happens.
    m_enemy = Make(1);
    EnterOn(E(), 1804);
    SeedBefore({101}, [](const std::vector<int32_t>& v) { return v[0] < 50; });
    E().AiComboFollowUp();
    EXPECT_EQ(EnemyRequested(), -1);
}

TEST_F(AiTest, AiAttackDrawsFirstThenStartsByK) {
    struct Case {
        int32_t k;
        bool air;
        int32_t frame;
    };
    // Ground k 10 gives 1120 and air k 6 and 10 both give 1420, the frames the buttons request in
    // the controls test; k 0, 1 and 2 on the ground and 4 in the air start nothing.
    const Case cases[] = {
        {3, false, 1000}, {3, true, 1400},  {5, false, 1060}, {5, true, 1460},  {6, false, 1020},
        {6, true, 1420},  {7, false, 1080}, {8, true, 1440},  {9, false, 1100}, {10, false, 1120},
        {10, true, 1420}, {0, false, -1},   {1, false, -1},   {2, false, -1},   {4, true, -1},
    };
    for (const Case& c : cases) {
        m_enemy = Make(1);
        ClearEnemyFlags();
        E().m_bCanAct = 1;
        E().m_bInAir = c.air ? 1 : 0;
        SeedBefore({11}, [&](const std::vector<int32_t>& v) { return v[0] == c.k; });
        EXPECT_EQ(DrawsOf([&] { E().AiAttack(); }), 1u);
        EXPECT_EQ(EnemyRequested(), c.frame) << c.k << (c.air ? " air" : "");
    }
    m_enemy = Make(1);
    ClearEnemyFlags();
    // Without m_bCanAct the draw is still taken but nothing starts.
    RandomSeed();
    EXPECT_EQ(DrawsOf([&] { E().AiAttack(); }), 1u);
    EXPECT_EQ(EnemyRequested(), -1);
}

TEST_F(AiTest, ThinkWithKOneRunsTheComboRoutineAtAnyDistance) {
    // At 900 away k 1 still goes to the combo routine, which takes its one draw and requests
    // nothing here.
    m_target->m_fX = E().m_fX + 900.0f;
    E().m_bCanWalk = 1;
    SeedBefore({11, 101}, [](const std::vector<int32_t>& v) { return v[0] == 1; });
    EXPECT_EQ(DrawsOf([&] { E().Think(m_target.get()); }), 2u);  // k and the combo's draw
    EXPECT_EQ(EnemyRequested(), -1);
}

TEST_F(AiTest, ThinkAtDistance150TakesTheMiddleBandForKTwoAndThree) {
    for (const int32_t k : {2, 3}) {
        m_enemy = Make(1);
        ClearEnemyFlags();
        E().m_bCanAct = 1;
        E().m_bSpecialWindow = 1;
        m_target->m_fX = E().m_fX + 150.0f;
        // idle draw >= 50, level draw, AiMove's k = 0 (nothing), the stop draw.
        SeedBefore({11, 101, 101, 11, 101},
                   [&](const std::vector<int32_t>& v) { return v[0] == k && v[1] >= 50 && v[3] == 0; });
        E().m_bCanWalk = 1;
        EXPECT_EQ(DrawsOf([&] { E().Think(m_target.get()); }), 5u) << k;
        EXPECT_EQ(E().m_Status.nGauge, 100) << k;
    }
}

TEST_F(AiTest, ThinkNearWithKTwoRunsTheSpecial) {
    E().m_bCanAct = 1;
    // 149 to the left is the near band; the third value 6 picks the 1800 family and the fourth, 2,
    // strength 2, giving 1820.
    m_target->m_fX = E().m_fX - 149.0f;
    SeedBefore({11, 101, 11, 4},
               [](const std::vector<int32_t>& v) { return v[0] == 2 && v[2] == 6 && v[3] == 2; });
    EXPECT_EQ(DrawsOf([&] { E().Think(m_target.get()); }), 4u);
    EXPECT_EQ(EnemyRequested(), 1820);
}

TEST_F(AiTest, ThinkIdlesOnTheSecondDrawBelowFifty) {
    // k 5 followed by a second value under 50 ends Think after two draws.
    SeedBefore({11, 101}, [](const std::vector<int32_t>& v) { return v[0] == 5 && v[1] < 50; });
    EXPECT_EQ(DrawsOf([&] { E().Think(m_target.get()); }), 2u);
}

TEST_F(AiTest, ThinkEndsAWalkItStartedOnItsOwnStopDraw) {
    // Far: AiApproach walks (k = 2); the stop draw below 10 requests frame 0.
    m_target->m_fX = E().m_fX + 300.0f;
    E().m_bCanWalk = 1;
    SeedBefore({11, 101, 101, 11, 101}, [](const std::vector<int32_t>& v) {
        return v[0] == 0 && v[1] >= 50 && v[3] == 2 && v[4] < 10;
    });
    // After five draws m_bWalking is still 1 and frame 0 is the pending request.
    EXPECT_EQ(DrawsOf([&] { E().Think(m_target.get()); }), 5u);
    EXPECT_EQ(E().m_bWalking, 1);
    EXPECT_EQ(EnemyRequested(), 0);
}

}  // namespace
}  // namespace honekawa_test
