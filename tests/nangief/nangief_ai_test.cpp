// NANGIEF's AI: the combo, special and super branches in front of the gate, the three bands,
// the near-band choices and the walk-stop draw at the end, each with its draws in number and
// order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fighters/AiRoutines.h"
#include "fighters/roster/FighterTemplate.h"
#include "roster_fixture.h"

namespace roster_test {
namespace {

using Nangief = CCharacterNANGIEF;
using Draws = std::vector<int32_t>;

// How the fighter stands before Think.
enum class Setup {
    Free,        // neutral on the ground
    Air,         // neutral, airborne
    NotFree,     // on the ground, m_bFree clear
    Walking,     // in the walk, started as the AI starts it
    Pending,     // a requested frame not yet loaded
    LowKickHit,  // in 1081 with its hit counted this stage frame
};

struct ThinkCase {
    const char* name;
    float d;  // the fighter stands this far left of the target, facing it
    Setup setup;
    std::vector<int32_t> ns;  // the draws, read as rand(ns[i])
    std::function<bool(const Draws&)> accept;
    uint64_t draws;   // taken by Think
    int32_t request;  // the frame requested; -1: none
    float vx = 0.0f;  // m_fVX after Think
};

// The first draw k must not be 1 to reach the gate, nor 2 or 3 in the near band.
bool PastBranches(int32_t k) {
    return k != 1 && k != 2 && k != 3;
}

const std::vector<int32_t> kGated = {11, 101, 101, 11, 101};         // k, gate, level, k', stop
const std::vector<int32_t> kJumping = {11, 101, 101, 11, 101, 101};  // ..., k', toward, stop

const ThinkCase kCases[] = {
    // Branches in front of the gate.
    {"combo, nothing connecting",
     100.0f,
     Setup::Free,
     {11, 101},
     [](const Draws& v) { return v[0] == 1 && v[1] >= 50; },
     2,
     -1},
    {"combo, low kick connects",
     100.0f,
     Setup::LowKickHit,
     {11, 101},
     [](const Draws& v) { return v[0] == 1 && v[1] >= 50; },
     2,
     1100},
    {"combo, half the time",
     100.0f,
     Setup::LowKickHit,
     {11, 101},
     [](const Draws& v) { return v[0] == 1 && v[1] < 50; },
     2,
     -1},
    {"combo, far away too",
     500.0f,
     Setup::LowKickHit,
     {11, 101},
     [](const Draws& v) { return v[0] == 1 && v[1] >= 50; },
     2,
     1100},
    {"combo, change pending", 100.0f, Setup::Pending, {11}, [](const Draws& v) { return v[0] == 1; }, 1, -1},
    {"special, near", 100.0f, Setup::Free, {11}, [](const Draws& v) { return v[0] == 2; }, 3, -1},
    {"special, change pending",
     100.0f,
     Setup::Pending,
     {11},
     [](const Draws& v) { return v[0] == 2; },
     1,
     -1},
    {"super slot, near", 149.9f, Setup::Free, {11}, [](const Draws& v) { return v[0] == 3; }, 1, -1},
    {"k 2 in the middle band goes on", 150.0f, Setup::Free, kGated,
     [](const Draws& v) { return v[0] == 2 && v[1] >= 50 && v[3] == 0; }, 5, -1},
    {"k 3 in the far band goes on", 300.0f, Setup::Free, kGated,
     [](const Draws& v) { return v[0] == 3 && v[1] >= 50 && v[3] == 2 && v[4] >= 10; }, 5, 140},
    {"gate idles",
     100.0f,
     Setup::Free,
     {11, 101},
     [](const Draws& v) { return PastBranches(v[0]) && v[1] < 50; },
     2,
     -1},

    // Near band: the choice is drawn first, then the walk-stop draw.
    {"near, k 3", 100.0f, Setup::Free, kGated,
     [](const Draws& v) { return PastBranches(v[0]) && v[1] >= 50 && v[3] == 3; }, 5, 1000},
    {"near, k 3, in the air", 100.0f, Setup::Air, kGated,
     [](const Draws& v) { return PastBranches(v[0]) && v[1] >= 50 && v[3] == 3; }, 5, 1500},
    {"near, k 7", 100.0f, Setup::Free, kGated,
     [](const Draws& v) { return PastBranches(v[0]) && v[1] >= 50 && v[3] == 7; }, 5, 1080},
    {"near, k 7, in the air", 100.0f, Setup::Air, kGated,
     [](const Draws& v) { return PastBranches(v[0]) && v[1] >= 50 && v[3] == 7; }, 5, 1480},
    {"near, not free", 100.0f, Setup::NotFree, kGated,
     [](const Draws& v) { return PastBranches(v[0]) && v[1] >= 50 && v[3] == 3; }, 5, -1},
    {"near, walking: the attack ends the walk before the stop draw", 100.0f, Setup::Walking, kGated,
     [](const Draws& v) { return PastBranches(v[0]) && v[1] >= 50 && v[3] == 9 && v[4] < 10; }, 5, 1100},

    // Middle band: the jumps draw their direction after the choice.
    {"middle, small jump toward", 200.0f, Setup::Free, kJumping,
     [](const Draws& v) { return v[0] != 1 && v[1] >= 50 && v[3] == 6 && v[4] < 70; }, 6, 40, 4.0f},
    {"middle, high jump away", 299.0f, Setup::Free, kJumping,
     [](const Draws& v) { return v[0] != 1 && v[1] >= 50 && v[3] == 8 && v[4] >= 70; }, 6, 60, -4.0f},
    {"middle, dash", 200.0f, Setup::Free, kGated,
     [](const Draws& v) { return v[0] != 1 && v[1] >= 50 && v[3] == 4 && v[4] >= 10; }, 5, 160},
    {"middle, walking",
     200.0f,
     Setup::Walking,
     {11, 101, 101, 101},
     [](const Draws& v) { return v[0] != 1 && v[1] >= 50 && v[3] >= 10; },
     4,
     -1},

    // Far band, and the walk-stop draw that may end a walk at once.
    {"far, walk", 400.0f, Setup::Free, kGated,
     [](const Draws& v) { return v[0] != 1 && v[1] >= 50 && v[3] == 2 && v[4] >= 10; }, 5, 140},
    {"far, walk stopped in the same decision", 400.0f, Setup::Free, kGated,
     [](const Draws& v) { return v[0] != 1 && v[1] >= 50 && v[3] == 2 && v[4] < 10; }, 5, 0},
    {"far, nothing chosen", 400.0f, Setup::Free, kGated,
     [](const Draws& v) { return v[0] != 1 && v[1] >= 50 && v[3] == 5 && v[4] < 10; }, 5, -1},
    {"far, walking, stopped",
     400.0f,
     Setup::Walking,
     {11, 101, 101, 101},
     [](const Draws& v) { return v[0] != 1 && v[1] >= 50 && v[3] < 10; },
     4,
     0},
    {"far, walking on",
     400.0f,
     Setup::Walking,
     {11, 101, 101, 101},
     [](const Draws& v) { return v[0] != 1 && v[1] >= 50 && v[3] >= 10; },
     4,
     -1},
};

std::ostream& operator<<(std::ostream& os, const ThinkCase& c) {
    return os << c.name;
}

class NangiefThink : public RosterTest, public ::testing::WithParamInterface<ThinkCase> {};

TEST_P(NangiefThink, DrawsInOrderAndActs) {
    const ThinkCase& c = GetParam();
    auto target = MakeFighter<Nangief>(0);
    auto f = MakeFighter<Nangief>(1);
    StageFrame(*f);  // neutral: free, may walk and jump
    f->m_fX = 1000.0f - c.d;
    f->m_fVelX = 0.0f;
    switch (c.setup) {
        case Setup::Free:
            break;
        case Setup::Air:
            f->m_bInAir = 1;
            break;
        case Setup::NotFree:
            f->m_bCanAct = 0;
            break;
        case Setup::Walking:
            f->m_pAnimation->GotoFrame(140);
            ApplyAiWalkStartBlock(*f);
            StepFighterAnimation(*f);
            break;
        case Setup::Pending:
            f->m_pAnimation->GotoFrame(120);
            break;
        case Setup::LowKickHit:
            StartAttackMove(*f, 1080);
            StepFighterAnimation(*f);
            Enter(*f, 1081);
            f->m_bAttackHit = 1;
            break;
    }
    const int32_t frameBefore = Frame(*f);
    const BYTE pendingBefore = f->m_pAnimation->m_bChanged;
    const float vxBefore = f->m_fVelX;

    SeedBefore(c.ns, c.accept);
    const uint64_t before = RandomDrawCount();
    f->Think(target.get());
    EXPECT_EQ(RandomDrawCount() - before, c.draws);

    if (c.request < 0) {
        EXPECT_EQ(Frame(*f), frameBefore);
        EXPECT_EQ(f->m_pAnimation->m_bChanged, pendingBefore);
    } else {
        EXPECT_EQ(Frame(*f), c.request);
        EXPECT_EQ(f->m_pAnimation->m_bChanged, 1);
    }
    EXPECT_EQ(f->m_fVelX, vxBefore + c.vx);
}

INSTANTIATE_TEST_SUITE_P(Cases, NangiefThink, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ThinkCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p) {
                                 const char ch = *p;
                                 const bool keep = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                                                   (ch >= '0' && ch <= '9');
                                 name += keep ? ch : '_';
                             }
                             return name;
                         });

// Every near-band choice k, on the ground and in the air, with what it starts.
TEST_F(RosterTest, NangiefNearBandChoices) {
    struct Choice {
        int32_t k;
        int32_t ground;  // -1: nothing
        int32_t air;
    };
    const Choice choices[] = {
        {0, -1, -1},     {1, -1, -1},     {2, -1, -1},     {3, 1000, 1500}, {4, -1, -1},  {5, 1060, 1500},
        {6, 1020, 1500}, {7, 1080, 1480}, {8, 1040, 1500}, {9, 1100, 1500}, {10, -1, -1},
    };
    for (const Choice& c : choices) {
        for (bool air : {false, true}) {
            SCOPED_TRACE(testing::Message() << "k " << c.k << (air ? " in the air" : " on the ground"));
            auto f = MakeFighter<Nangief>(1);
            StageFrame(*f);
            f->m_bInAir = air ? 1 : 0;
            SeedBefore({11}, [&](const Draws& v) { return v[0] == c.k; });
            const uint64_t before = RandomDrawCount();
            f->AiAttack();
            EXPECT_EQ(RandomDrawCount() - before, 1u);
            const int32_t want = air ? c.air : c.ground;
            if (want < 0) {
                EXPECT_EQ(f->m_pAnimation->m_bChanged, 0);
                EXPECT_EQ(f->m_bCanAct, 1);
            } else {
                EXPECT_EQ(Frame(*f), want);
                EXPECT_EQ(f->m_bAttacking, 1);
                EXPECT_EQ(f->m_bCanAct, 0);
            }
        }
    }
}

}  // namespace
}  // namespace roster_test
