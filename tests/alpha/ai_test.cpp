// ALPHA's AI: the draws it takes, in order, and what it starts, where it differs from
// TOLVANBOY's (the forward-down-downforward specials need the ground) and on the shared
// decision path.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "alpha_fixture.h"
#include "framework/Random.h"
#include "platform/Application.h"

namespace alpha_test {
namespace {

using Draws = std::vector<int32_t>;

struct AiCase {
    const char* name;
    int32_t distance;                             // target's x minus the fighter's
    std::function<void(CCharacterALPHA&)> state;  // flags and frame before Think
    Draws ns;                                     // the draws Think is to take: rand(ns[i])
    std::function<bool(const Draws&)> accept;     // the values that take the path named
    int32_t requested;                            // -1: nothing requested
    int32_t strength;                             // m_nStrength afterwards (starts at 9)
};

void Free(CCharacterALPHA& f) {
    f.m_bCanAct = 1;
    f.m_bCanWalk = 1;
    f.m_bCanJump = 1;
    f.m_bSpecialWindow = 1;
}
void FreeInTheAir(CCharacterALPHA& f) {
    Free(f);
    f.m_bInAir = 1;
}

// Think's draws up to the special: k = 2 near the target, the level draw, the special's k.
bool SpecialWith(const Draws& v, int32_t k) {
    return v[0] == 2 && v[2] == k;
}

class AiTest : public fighter_fixture::ThinkTest<AlphaTest> {
protected:
    void Run(const AiCase& c) {
        ClearFlags();
        Enter(0);
        F().m_bInAir = 0;
        F().m_nStrength = 9;
        F().m_Status.nGauge = 100;
        Anim().m_nDirection = 1;
        c.state(F());
        ThinkAlong(c.name, c.distance, c.ns, c.accept, c.requested);
        EXPECT_EQ(F().m_nStrength, c.strength) << c.name;
    }
};

TEST_F(AiTest, ForwardDownDownForwardSpecialsNeedTheGround) {
    const AiCase cases[] = {
        {"ground, k 1", 100, Free, {11, 101, 11}, [](const Draws& v) { return SpecialWith(v, 1); }, 1900, 1},
        {"ground, k 3", -100, Free, {11, 101, 11}, [](const Draws& v) { return SpecialWith(v, 3); }, 1940, 3},
        // In the air only the strength is recorded.
        {"air, k 1",
         100,
         FreeInTheAir,
         {11, 101, 11},
         [](const Draws& v) { return SpecialWith(v, 1); },
         -1,
         1},
        {"air, k 2",
         149,
         FreeInTheAir,
         {11, 101, 11},
         [](const Draws& v) { return SpecialWith(v, 2); },
         -1,
         2},
        {"air, k 3",
         -149,
         FreeInTheAir,
         {11, 101, 11},
         [](const Draws& v) { return SpecialWith(v, 3); },
         -1,
         3},
        // The quarter-circle specials start anywhere, the spinning kick only in the air.
        {"air, k 5",
         100,
         FreeInTheAir,
         {11, 101, 11},
         [](const Draws& v) { return SpecialWith(v, 5); },
         1820,
         2},
        {"air, k 7",
         100,
         FreeInTheAir,
         {11, 101, 11},
         [](const Draws& v) { return SpecialWith(v, 7); },
         1360,
         9},
        {"ground, k 7", 100, Free, {11, 101, 11}, [](const Draws& v) { return SpecialWith(v, 7); }, -1, 9},
        {"air, k 8",
         100,
         FreeInTheAir,
         {11, 101, 11},
         [](const Draws& v) { return SpecialWith(v, 8); },
         -1,
         9},
        // Neither free nor in the special window: both draws, nothing recorded.
        {"air, not free, k 2",
         100,
         [](CCharacterALPHA& f) { f.m_bInAir = 1; },
         {11, 101, 11},
         [](const Draws& v) { return SpecialWith(v, 2); },
         -1,
         9},
        // Only the special window, in the air: the strength is recorded.
        {"air, special window, k 1",
         100,
         [](CCharacterALPHA& f) {
             f.m_bInAir = 1;
             f.m_bSpecialWindow = 1;
         },
         {11, 101, 11},
         [](const Draws& v) { return SpecialWith(v, 1); },
         -1,
         1},
        // A pending frame change: the special takes no draw.
        {"pending change",
         100,
         [](CCharacterALPHA& f) {
             Free(f);
             f.m_pAnimation->GotoFrame(1000);
         },
         {11},
         [](const Draws& v) { return v[0] == 2; },
         1000,
         9},
    };
    for (const AiCase& c : cases) {
        Run(c);
    }
}

TEST_F(AiTest, LevelFiveStopsTheSpecialAfterItsFirstDraw) {
    g_nAILevel = 5;
    Run({"level 5, r 49",
         100,
         FreeInTheAir,
         {11, 101},
         [](const Draws& v) { return v[0] == 2 && v[1] == 49; },
         -1,
         9});
    Run({"level 5, r 50",
         100,
         FreeInTheAir,
         {11, 101, 11},
         [](const Draws& v) { return v[0] == 2 && v[1] == 50 && v[2] == 2; },
         -1,
         2});
}

TEST_F(AiTest, SharedDecisionPathsTakeTheirDrawsInOrder) {
    const AiCase cases[] = {
        {"near at 150 is middle: walk",
         150,
         Free,
         {11, 101, 101, 11, 101},
         [](const Draws& v) { return v[0] == 2 && v[1] >= 50 && v[3] == 2 && v[4] >= 10; },
         140,
         9},
        {"far: dash stopped at once",
         -300,
         Free,
         {11, 101, 101, 11, 101},
         [](const Draws& v) { return v[0] == 5 && v[1] >= 50 && v[3] == 4 && v[4] < 10; },
         0,
         9},
        {"near: super",
         100,
         Free,
         {11, 101, 11},
         [](const Draws& v) { return v[0] == 3 && v[2] == 6; },
         1700,
         9},
        {"near, not free: attack draw still taken",
         100,
         [](CCharacterALPHA& f) { f.m_bCanWalk = 1; },
         {11, 101, 101, 11, 101},
         [](const Draws& v) { return v[0] == 0 && v[1] >= 50 && v[3] == 8; },
         -1,
         9},
        {"middle: jump away",
         200,
         Free,
         {11, 101, 101, 11, 101, 101},
         [](const Draws& v) { return v[0] == 0 && v[1] >= 50 && v[3] == 6 && v[4] == 70; },
         40,
         9},
        {"idle", 100, Free, {11, 101}, [](const Draws& v) { return v[0] == 4 && v[1] < 50; }, -1, 9},
    };
    for (const AiCase& c : cases) {
        Run(c);
    }
}

TEST_F(AiTest, AJumpDrawOf69GoesTowardTheFacingAnd70Away) {
    for (const int32_t r : {69, 70}) {
        Run({"middle: jump",
             200,
             Free,
             {11, 101, 101, 11, 101, 101},
             [r](const Draws& v) { return v[0] == 0 && v[1] >= 50 && v[3] == 6 && v[4] == r && v[5] >= 10; },
             40,
             9});
        EXPECT_FLOAT_EQ(F().m_fVelX, r < 70 ? 6.0f : -6.0f);
        F().m_fVelX = 0.0f;
    }
}

}  // namespace
}  // namespace alpha_test
