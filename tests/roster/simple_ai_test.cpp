// The simple AI: its draws in number and order, the bands, and each class's near choice.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fighters/FlagBlocks.h"
#include "fighters/roster/FighterTemplate.h"
#include "fighters/roster/SimpleAi.h"
#include "roster_fixture.h"

namespace roster_test {
namespace {

// Adds a KURIBO target with id 0 at x 1000. The fighters under test get id 1 and a place measured
// from that target.
class SimpleAiTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        m_target = MakeFighter<CCharacterKURIBO>(0);
        m_target->m_fX = 1000.0f;
    }

    // A fighter free on the ground at `d` to the left of the target, facing it.
    template <class T>
    std::unique_ptr<T> Near(float d) {
        auto f = MakeFighter<T>(1);
        StageFrame(*f);  // neutral
        // Placed after the stage frame, so that frame 0's case cannot move the fighter from this
        // x.
        f->m_fX = 1000.0f - d;
        return f;
    }

    // Draws taken by `run`.
    static uint64_t DrawsOf(const std::function<void()>& run) {
        const uint64_t before = RandomDrawCount();
        run();
        return RandomDrawCount() - before;
    }

    std::unique_ptr<CCharacterKURIBO> m_target;
};

TEST_F(SimpleAiTest, AnIdleThinkTakesExactlyTwoDraws) {
    auto f = Near<CCharacterKUROFUKU>(100.0f);
    // The list has one entry per draw the case expects. The predicate states which drawn values
    // are needed, indexed in draw order; here the second draw under 50 makes the think idle.
    SeedBefore({11, 101}, [](const std::vector<int32_t>& v) { return v[1] < 50; });
    EXPECT_EQ(DrawsOf([&] { f->Think(m_target.get()); }), 2u);
    EXPECT_FALSE(f->m_pAnimation->m_bChanged);
}

TEST_F(SimpleAiTest, TheFarBandWhileWalkingTakesOnlyTheGateDraws) {
    auto f = Near<CCharacterNOKONOKO>(400.0f);
    f->m_pAnimation->GotoFrame(140);
    f->ApplyFlagBlock(kWalkStartBlock);
    StageFrame(*f);
    ASSERT_EQ(f->m_bWalking, 1);
    SeedBefore({11, 101, 101}, [](const std::vector<int32_t>& v) { return v[1] >= 50; });
    // A walking fighter in the far band stops after the third draw and does not draw a choice.
    EXPECT_EQ(DrawsOf([&] { f->Think(m_target.get()); }), 3u);
    EXPECT_FALSE(f->m_pAnimation->m_bChanged);
    EXPECT_EQ(Frame(*f), 140);
}

TEST_F(SimpleAiTest, TheFarBandWalksOrDashes) {
    struct Case {
        int32_t k;
        int32_t frame;  // -1: nothing
    };
    // At distance 300 the far band acts only on k 2 (walk, frame 140) and k 4 (dash, frame 160).
    // Both leave the fighter walking and able to act but not neutral.
    for (const Case& c : {Case{2, 140}, Case{4, 160}, Case{6, -1}, Case{10, -1}}) {
        SCOPED_TRACE(testing::Message() << "k " << c.k);
        auto f = Near<CCharacterKURIBO>(300.0f);
        SeedBefore({11, 101, 101, 11},
                   [&](const std::vector<int32_t>& v) { return v[1] >= 50 && v[3] == c.k; });
        EXPECT_EQ(DrawsOf([&] { f->Think(m_target.get()); }), 4u);
        if (c.frame < 0) {
            EXPECT_FALSE(f->m_pAnimation->m_bChanged);
        } else {
            EXPECT_EQ(Frame(*f), c.frame);
            EXPECT_EQ(f->m_bWalking, 1);
            EXPECT_EQ(f->m_bCanAct, 1);
            EXPECT_EQ(f->m_bNeutral, 0);
        }
    }
}

// With k = 6 each band shows itself: far does nothing (one draw), middle tries a jump that
// is not allowed (two draws), near starts the kick (one draw).
TEST_F(SimpleAiTest, TheDistanceIsTruncatedBeforeTheBandsAreChosen) {
    struct Case {
        float x;
        float targetX;
        AiBand band;
    };
    // Bands follow the truncated distance. For example, 150 is middle and 149 near, 1149.5 - 1000
    // = 149.5 truncates to 149 and is near, and 1000 - 700.9 = 299.1 truncates to 299 and is
    // middle, while exactly 300 is far.
    const Case cases[] = {
        {700.0f, 1000.0f, AiBand::Far},   {1300.0f, 1000.0f, AiBand::Far},  {850.0f, 1000.0f, AiBand::Middle},
        {851.0f, 1000.0f, AiBand::Near},  {100.9f, 400.0f, AiBand::Middle}, {700.9f, 1000.0f, AiBand::Middle},
        {1149.5f, 1000.0f, AiBand::Near},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " against " << c.targetX);
        auto f = Near<CCharacterKUROFUKU>(0.0f);
        f->m_fX = c.x;
        m_target->m_fX = c.targetX;
        // Forbidding the jump makes the middle band draw its direction and then do nothing, so it
        // alone takes 5 draws.
        f->m_bCanJump = 0;
        SeedBefore({11, 101, 101, 11}, [](const std::vector<int32_t>& v) { return v[1] >= 50 && v[3] == 6; });
        const uint64_t draws = DrawsOf([&] { f->Think(m_target.get()); });
        EXPECT_EQ(draws, c.band == AiBand::Middle ? 5u : 4u);
        EXPECT_EQ(f->m_pAnimation->m_bChanged != 0, c.band == AiBand::Near);
        if (c.band == AiBand::Near) {
            EXPECT_EQ(Frame(*f), 1060);
        }
    }
}

// onSix and onTen are the attack frames the near choice starts on k 6 and k 10. inAir tells
// whether that attack may start in the air.
struct NearCase {
    const char* name;
    std::function<std::unique_ptr<CCharacter>()> make;
    int32_t onSix;
    int32_t onTen;
    bool inAir;
};

template <class T>
std::unique_ptr<CCharacter> Free() {
    auto f = MakeFighter<T>(1);
    StageFrame(*f);
    return f;
}

const NearCase kNearCases[] = {
    {"KUROFUKU", &Free<CCharacterKUROFUKU>, 1060, 1040, false},
    {"NOKONOKO", &Free<CCharacterNOKONOKO>, 1060, 1040, false},
    {"KURIBO", &Free<CCharacterKURIBO>, 1060, 1040, false},
    {"CONTAC", &Free<CCharacterCONTAC>, 1020, 1020, true},
};

// Calls AiAttack on the concrete class by trying each simple class in turn. Any other type gets no
// call.
void CallAiAttack(CCharacter& f) {
    if (auto* k = dynamic_cast<CCharacterKUROFUKU*>(&f)) {
        k->AiAttack();
    } else if (auto* n = dynamic_cast<CCharacterNOKONOKO*>(&f)) {
        n->AiAttack();
    } else if (auto* b = dynamic_cast<CCharacterKURIBO*>(&f)) {
        b->AiAttack();
    } else if (auto* c = dynamic_cast<CCharacterCONTAC*>(&f)) {
        c->AiAttack();
    }
}

TEST_F(SimpleAiTest, AiAttackDrawsItsChoiceFirstAndAttacksOnlyWhenFree) {
    for (const NearCase& c : kNearCases) {
        for (int32_t k = 0; k <= 10; ++k) {
            for (bool free : {true, false}) {
                for (bool air : {false, true}) {
                    SCOPED_TRACE(testing::Message() << c.name << " k " << k << (free ? " free" : " busy")
                                                    << (air ? " in the air" : ""));
                    auto f = c.make();
                    f->m_bCanAct = free ? 1 : 0;
                    f->m_bInAir = air ? 1 : 0;
                    SeedBefore({11}, [&](const std::vector<int32_t>& v) { return v[0] == k; });
                    // The choice is drawn before any check, so even a busy fighter takes exactly
                    // one draw.
                    EXPECT_EQ(DrawsOf([&] { CallAiAttack(*f); }), 1u);
                    int32_t want = k == 6 ? c.onSix : k == 10 ? c.onTen : 0;
                    // A busy fighter starts nothing, and in the air only CONTAC does; every other
                    // k gives 0 as well.
                    if (!free || (air && !c.inAir)) {
                        want = 0;
                    }
                    if (want == 0) {
                        EXPECT_FALSE(f->m_pAnimation->m_bChanged);
                    } else {
                        EXPECT_EQ(Frame(*f), want);
                        EXPECT_EQ(f->m_bAttacking, 1);
                        EXPECT_EQ(f->m_bCanAct, 0);
                    }
                }
            }
        }
    }
}

TEST_F(SimpleAiTest, MiddleBandJumpsTowardOrAway) {
    struct Case {
        int32_t k;
        bool toward;
        bool air;
        int32_t frame;
        // NOKONOKO's jump speed of 5 is added toward the target or subtracted away from it: 1 + 5
        // = 6 and 1 - 5 = -4 on the ground. In the air the results are 2 toward and -2 away.
        float vx;  // from 1.0 before, facing +1, jump speed 5 (NOKONOKO)
    };
    const Case cases[] = {
        {6, true, false, 40, 6.0f},  {6, false, false, 40, -4.0f}, {8, true, false, 60, 6.0f},
        {8, false, true, 60, -2.0f}, {6, true, true, 40, 2.0f},    {9, true, false, 40, 1.0f},
        {9, true, true, 40, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "k " << c.k << (c.toward ? " toward" : " away") << (c.air ? " air" : ""));
        auto f = Near<CCharacterNOKONOKO>(200.0f);
        f->m_fVelX = 1.0f;
        f->m_bInAir = c.air ? 1 : 0;
        // k 9 takes no fifth, direction draw and jumps straight up in frame 40. It keeps vx 1 on
        // the ground and sets it to 0 in the air.
        if (c.k == 9) {
            SeedBefore({11, 101, 101, 11},
                       [&](const std::vector<int32_t>& v) { return v[1] >= 50 && v[3] == 9; });
        } else {
            SeedBefore({11, 101, 101, 11, 101}, [&](const std::vector<int32_t>& v) {
                return v[1] >= 50 && v[3] == c.k && (v[4] < 70) == c.toward;
            });
        }
        EXPECT_EQ(DrawsOf([&] { f->Think(m_target.get()); }), c.k == 9 ? 4u : 5u);
        EXPECT_EQ(Frame(*f), c.frame);
        EXPECT_EQ(f->m_fVelX, c.vx);
        EXPECT_EQ(f->m_nAirJumpCount, c.air ? 1 : 0);
        EXPECT_EQ(f->m_bAirControl, 1);
        EXPECT_EQ(f->m_bCanAct, 0);
    }
}

}  // namespace
}  // namespace roster_test
