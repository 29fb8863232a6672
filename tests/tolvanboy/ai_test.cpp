// TOLVANBOY's AI: which routine runs, the number and order of its draws, and what it starts.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Application.h"
#include "tolvanboy_fixture.h"

namespace tolvanboy_test {
namespace {

using Draws = std::vector<int32_t>;

// One scenario for ThinkAlong, where v[i] is the value drawn with bound ns[i]. Across the table,
// v[0] is the routine draw, v[1] picks idle (below 50) or act, v[3] picks the band's action, and
// v[4] or v[5] is that action's own roll. For "near, free: weak punch", v[0] must be outside 1..3,
// v[1] at least 50 and v[3] equal to 3, and frame 1000 is then expected.
struct AiCase {
    const char* name;
    int32_t distance;                                 // target's x minus the fighter's
    std::function<void(CCharacterTOLVANBOY&)> state;  // flags and frame before Think
    Draws ns;                                         // the draws Think is to take: rand(ns[i])
    std::function<bool(const Draws&)> accept;         // the values that take the path named
    int32_t requested;                                // -1: nothing requested
};

// Opens the four flags the cases treat as free on the ground, the special window among them. Cases
// that need the air or a closed jump call it first and then change one flag.
void FreeOnTheGround(CCharacterTOLVANBOY& f) {
    f.m_bCanAct = 1;
    f.m_bCanWalk = 1;
    f.m_bCanJump = 1;
    f.m_bSpecialWindow = 1;
}

// True for a first draw that picks none of the three routines, which lets the band routines run.
// The pending cases map 1, 2 and 3 to the follow-up, the special and the super.
bool NotARoutineDraw(int32_t k) {
    return k < 1 || k > 3;
}

class AiTest : public fighter_fixture::ThinkTest<TolvanboyTest> {
protected:
    // Puts the fighter in one baseline before each case: flags cleared, frame 0, at rest on the
    // ground with no air jumps, facing direction 1. c.state runs after all of it, so a case's own
    // Enter, GotoFrame or m_fVelX overrides the baseline instead of being overwritten by it.
    void Run(const AiCase& c) {
        ClearFlags();
        Enter(0);
        F().m_fVelX = 0.0f;
        F().m_bInAir = 0;
        F().m_nAirJumpCount = 0;
        F().m_pAnimation->m_nDirection = 1;
        c.state(F());
        ThinkAlong(c.name, c.distance, c.ns, c.accept, c.requested);
    }
};

// Bands follow the distance's size, not its sign: -100 is near and -150 is middle, like 150. At
// 150, v[0] equal to 2 falls through to a walk (frame 140). At 149 the same value starts the
// special (1940) after only three draws, the frame controls_test gets from the rising special at
// strength 3.
TEST_F(AiTest, DrawsByBandAndState) {
    // v[3] equal to 4 gives a dash in the far band (160, with v[4] at least 10) and frame 0 in the
    // middle band when v[4] is below 10.
    const AiCase cases[] = {
        // Near band, not free to act: the attack routine still draws its number.
        {"near, not free",
         100,
         [](CCharacterTOLVANBOY& f) { f.m_bCanWalk = 1; },
         {11, 101, 101, 11, 101},
         [](const Draws& v) { return NotARoutineDraw(v[0]) && v[1] >= 50 && v[3] == 3; },
         -1},
        {"near, free: weak punch",
         100,
         FreeOnTheGround,
         {11, 101, 101, 11, 101},
         [](const Draws& v) { return NotARoutineDraw(v[0]) && v[1] >= 50 && v[3] == 3; },
         1000},
        {"near, free in the air: air strong kick",
         -100,
         [](CCharacterTOLVANBOY& f) {
             FreeOnTheGround(f);
             f.m_bInAir = 1;
         },
         {11, 101, 101, 11, 101},
         [](const Draws& v) { return NotARoutineDraw(v[0]) && v[1] >= 50 && v[3] == 9; },
         1500},
        // Idle: two draws.
        {"idle",
         100,
         FreeOnTheGround,
         {11, 101},
         [](const Draws& v) { return NotARoutineDraw(v[0]) && v[1] < 50; },
         -1},
        // Exactly 150 is the middle band: k = 2 does not reach the special.
        {"middle at 150, k 2, walk",
         150,
         FreeOnTheGround,
         {11, 101, 101, 11, 101},
         [](const Draws& v) { return v[0] == 2 && v[1] >= 50 && v[3] == 2 && v[4] >= 10; },
         140},
        {"middle at 150, walk stopped at once",
         -150,
         FreeOnTheGround,
         {11, 101, 101, 11, 101},
         [](const Draws& v) { return v[0] == 2 && v[1] >= 50 && v[3] == 4 && v[4] < 10; },
         0},
        {"near at 149, k 2: special",
         149,
         FreeOnTheGround,
         {11, 101, 11},
         [](const Draws& v) { return v[0] == 2 && v[2] == 3; },
         1940},
        // A jump refused for want of m_bCanJump still draws its direction.
        {"middle, refused jump",
         200,
         [](CCharacterTOLVANBOY& f) {
             FreeOnTheGround(f);
             f.m_bCanJump = 0;
         },
         {11, 101, 101, 11, 101, 101},
         [](const Draws& v) { return NotARoutineDraw(v[0]) && v[1] >= 50 && v[3] == 6; },
         -1},
        {"middle, high jump",
         200,
         FreeOnTheGround,
         {11, 101, 101, 11, 101, 101},
         [](const Draws& v) { return NotARoutineDraw(v[0]) && v[1] >= 50 && v[3] == 8; },
         60},
        {"middle, vertical jump refused",
         200,
         [](CCharacterTOLVANBOY& f) {
             FreeOnTheGround(f);
             // The vertical jump (v[3] equal to 9) takes no direction draw, so this case lists
             // five bounds where the refused jump toward or away lists six.
             f.m_bCanJump = 0;
         },
         {11, 101, 101, 11, 101},
         [](const Draws& v) { return NotARoutineDraw(v[0]) && v[1] >= 50 && v[3] == 9; },
         -1},
        // Walking: the band routines take no draw, the stop roll does.
        {"far, walking",
         300,
         [](CCharacterTOLVANBOY& f) {
             FreeOnTheGround(f);
             // With m_bWalking set, v[3] is the stop roll itself: below 10 the walk stops and
             // frame 0 is requested, otherwise nothing is requested.
             f.m_bWalking = 1;
         },
         {11, 101, 101, 101},
         [](const Draws& v) { return NotARoutineDraw(v[0]) && v[1] >= 50 && v[3] >= 10; },
         -1},
        {"far, walking, stopped",
         300,
         [](CCharacterTOLVANBOY& f) {
             FreeOnTheGround(f);
             f.m_bWalking = 1;
         },
         {11, 101, 101, 101},
         [](const Draws& v) { return NotARoutineDraw(v[0]) && v[1] >= 50 && v[3] < 10; },
         0},
        {"far, dash",
         400,
         FreeOnTheGround,
         {11, 101, 101, 11, 101},
         [](const Draws& v) { return v[0] == 3 && v[1] >= 50 && v[3] == 4 && v[4] >= 10; },
         160},
        // A pending frame change stops the three routines before their first draw.
        {"pending, follow-up",
         100,
         [](CCharacterTOLVANBOY& f) {
             FreeOnTheGround(f);
             // GotoFrame leaves a change to 1061 pending, so the routine picked by v[0] stops
             // after that single draw and 1061 stays the requested frame.
             f.m_pAnimation->GotoFrame(1061);
         },
         {11},
         [](const Draws& v) { return v[0] == 1; },
         1061},
        {"pending, special",
         100,
         [](CCharacterTOLVANBOY& f) {
             FreeOnTheGround(f);
             f.m_pAnimation->GotoFrame(1061);
         },
         {11},
         [](const Draws& v) { return v[0] == 2; },
         1061},
        {"pending, super",
         100,
         [](CCharacterTOLVANBOY& f) {
             FreeOnTheGround(f);
             f.m_Status.nGauge = 300;
             f.m_pAnimation->GotoFrame(1061);
         },
         {11},
         [](const Draws& v) { return v[0] == 3; },
         1061},
        // Super: free to act needs k > 5; the window of specials k > 4; the super window k > 2.
        {"super, free, k 6",
         100,
         [](CCharacterTOLVANBOY& f) {
             FreeOnTheGround(f);
             // A gauge of 100 is the one stock SuperPunch spends in controls_test, so only v[2]
             // separates this case from the next.
             f.m_Status.nGauge = 100;
         },
         {11, 101, 11},
         [](const Draws& v) { return v[0] == 3 && v[2] == 6; },
         1700},
        {"super, free, k 5",
         100,
         [](CCharacterTOLVANBOY& f) {
             FreeOnTheGround(f);
             f.m_Status.nGauge = 100;
         },
         {11, 101, 11},
         [](const Draws& v) { return v[0] == 3 && v[2] == 5; },
         -1},
        {"super, super window, k 3",
         100,
         [](CCharacterTOLVANBOY& f) {
             f.m_bSuperWindow = 1;
             // Without FreeOnTheGround only the super window is open, so v[2] equal to 3 already
             // starts 1700.
             f.m_Status.nGauge = 100;
         },
         {11, 101, 11},
         [](const Draws& v) { return v[0] == 3 && v[2] == 3; },
         1700},
        // The special in the stun frame: only the special window is open.
        {"special, special window only, k 5",
         100,
         [](CCharacterTOLVANBOY& f) { f.m_bSpecialWindow = 1; },
         {11, 101, 11},
         [](const Draws& v) { return v[0] == 2 && v[2] == 5; },
         1820},
        {"special, k 7 on the ground",
         100,
         FreeOnTheGround,
         {11, 101, 11},
         [](const Draws& v) { return v[0] == 2 && v[2] == 7; },
         -1},
        {"special, not free",
         100,
         [](CCharacterTOLVANBOY&) {},
         {11, 101, 11},
         [](const Draws& v) { return v[0] == 2 && v[2] == 4; },
         -1},
    };
    for (const AiCase& c : cases) {
        Run(c);
    }
}

// A jump is chosen by v[3] equal to 6 and steered by v[4]: below 70 goes toward the target. The
// fighter starts at 2.0, so the ground results 8 and -4 are that speed plus and minus 6, while the
// air results ±3 do not follow it. A jump from the air counts one air jump.
TEST_F(AiTest, JumpSpeedTowardOrAwayOnTheGroundAndInTheAir) {
    const struct {
        bool inAir;
        bool toward;
        float velX;
    } cases[] = {{false, true, 8.0f}, {false, false, -4.0f}, {true, true, 3.0f}, {true, false, -3.0f}};
    for (const auto& c : cases) {
        const AiCase jump{"jump",
                          200,
                          [&c](CCharacterTOLVANBOY& f) {
                              FreeOnTheGround(f);
                              f.m_bInAir = c.inAir ? 1 : 0;
                              f.m_fVelX = 2.0f;
                          },
                          {11, 101, 101, 11, 101, 101},
                          [&c](const Draws& v) {
                              return NotARoutineDraw(v[0]) && v[1] >= 50 && v[3] == 6 &&
                                     (v[4] < 70) == c.toward;
                          },
                          40};
        Run(jump);
        EXPECT_FLOAT_EQ(F().m_fVelX, c.velX);
        EXPECT_EQ(F().m_nAirJumpCount, c.inAir ? 1 : 0);
        EXPECT_EQ(F().m_bAirControl, 1);
        EXPECT_EQ(F().m_bCanAct, 0);
        EXPECT_EQ(F().m_bCanWalk, 0);
    }
}

// After a hit, frames 1061 and 1081 follow up into 1080 and 1100 on the ground, or 1480 and 1500
// in the air. These are the KickMiddle and KickStrong start frames in controls_test's kButtons. A
// guarded attack and frame 1001 request nothing, though both take the same two draws.
TEST_F(AiTest, ComboFollowUpOnlyAfterAHit) {
    const struct {
        int32_t frame;
        bool hit;
        bool inAir;
        int32_t requested;
    } cases[] = {{1061, true, false, 1080}, {1061, true, true, 1480}, {1081, true, false, 1100},
                 {1081, true, true, 1500},  {1061, false, false, -1}, {1001, true, false, -1}};
    for (const auto& c : cases) {
        const AiCase followUp{"follow-up",
                              100,
                              [&c, this](CCharacterTOLVANBOY& f) {
                                  // Enter runs inside state so that it comes after Run's Enter(0);
                                  // that is why the lambda captures this.
                                  Enter(c.frame);
                                  f.m_bAttackHit = c.hit ? 1 : 0;
                                  f.m_bAttackGuarded = c.hit ? 0 : 1;
                                  f.m_bInAir = c.inAir ? 1 : 0;
                              },
                              {11, 101},
                              [](const Draws& v) { return v[0] == 1 && v[1] >= 50; },
                              c.requested};
        Run(followUp);
    }
}

TEST_F(AiTest, ActivityLevelGatesTheBandsButItsDrawsAreTaken) {
    // g_nAILevel is a global, set once for both runs. At level 5 the near band stops when v[2]
    // exceeds 50, and the special routine stops when v[1] is below 50. Neither case requests a
    // frame, yet every listed draw is taken.
    g_nAILevel = 5;
    const AiCase gated{"level 5, gate stops",
                       100,
                       FreeOnTheGround,
                       {11, 101, 101},
                       [](const Draws& v) { return NotARoutineDraw(v[0]) && v[1] >= 50 && v[2] > 50; },
                       -1};
    Run(gated);
    const AiCase special{"level 5, special stops",
                         100,
                         FreeOnTheGround,
                         {11, 101},
                         [](const Draws& v) { return v[0] == 2 && v[1] < 50; },
                         -1};
    Run(special);
}

// DrawsAfterSeed(8) must list, in order, the eight values RandomDraw returns after RandomSeed, so
// a preview of the draws can stand for the draws Think takes.
TEST(DrawPreviewTest, MatchesTheGenerator) {
    RandomSeed();
    for (int32_t expected : DrawsAfterSeed(8)) {
        EXPECT_EQ(RandomDraw(), expected);
    }
}

}  // namespace
}  // namespace tolvanboy_test
