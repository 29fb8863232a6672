#include "fighters/AlphaMoves.h"

#include "fighters/Character.h"
#include "fighters/MainFighter.h"
#include "framework/AnimationBase.h"
#include "framework/InputManager.h"
#include "platform/Application.h"

namespace {

constexpr int32_t kNone = kStepNone;

// The windows the air middle punch and kick open on contact.
constexpr uint32_t kAirMiddleWindows =
    kPunchStrongChain | kKickMiddleChain | kKickStrongChain | kSpecialWindows;

// ALPHA's own steps. Steps: frame, advance, flags every stage frame, sound, voice, windows on
// contact. The hit frames of the specials and follow-ups open the super window on contact.
constexpr MoveStep kAlphaOwnSteps[] = {
    // 1421, 1481: the air middle punch and kick open their windows on contact
    Step(1421, 0, 0, kNone, kNone, kAirMiddleWindows),
    Step(1481, 0, 0, kNone, kNone, kAirMiddleWindows),
    // 1720 super B: freeze and no body separation; then dash, hit, and turn four times
    WithFreeze(Step(1720, 0, kDeadFlag, kNone, kNone), 1),
    Step(1721, 20, 0, kNone, 125),
    WithFreeze(Step(1722, 0, 0, kNone, kNone), 0),
    Step(1723, 30, 0, kNone, 124),
    Step(1725, 35, 0, kNone, 123),
    Step(1727, 40, 0, kNone, 107),
    Step(1729, 50, 0, kNone, 123),
    WithInvincible(WithCleared(Step(1731, 0, 0, kNone, kNone), kDeadFlag), 0),
    // 1900-1944 forward-down-downforward specials
    Step(1900, 0, 0, kNone, 120),
    Step(1901, 15, 0, kNone, kNone),
    WithInvincible(Step(1902, 0, 0, kNone, kNone, kSuperWindowFlag), 0),
    WithCleared(Step(1904, -3, 0, kNone, kNone), kSuperWindowFlag),
    Step(1920, 0, 0, kNone, 120),
    Step(1921, 15, 0, kNone, kNone),
    WithInvincible(Step(1922, 0, 0, kNone, kNone, kSuperWindowFlag), 0),
    WithCleared(Step(1924, -3, 0, kNone, kNone), kSuperWindowFlag),
    Step(1940, 0, 0, kNone, 120),
    Step(1941, 20, 0, kNone, kNone),
    WithInvincible(Step(1942, 0, 0, kNone, kNone, kSuperWindowFlag), 0),
    WithCleared(Step(1944, -3, 0, kNone, kNone), kSuperWindowFlag),
    // 1906-1949 follow-ups A: turned round
    Step(1906, 15, 0, kNone, 107),
    Step(1907, 5, 0, kNone, kNone, kSuperWindowFlag),
    WithCleared(Step(1909, -3, 0, kNone, kNone), kSuperWindowFlag),
    Step(1926, 20, 0, kNone, 107),
    Step(1927, 5, 0, kNone, kNone, kSuperWindowFlag),
    WithCleared(Step(1929, -3, 0, kNone, kNone), kSuperWindowFlag),
    Step(1946, 25, 0, kNone, 107),
    Step(1947, 5, 0, kNone, kNone, kSuperWindowFlag),
    WithCleared(Step(1949, -3, 0, kNone, kNone), kSuperWindowFlag),
    // 1911-1951 follow-ups B
    Step(1911, 15, 0, kNone, 120),
    WithInvincible(Step(1912, 0, 0, kNone, kNone, kSuperWindowFlag), 0),
    Step(1931, 20, 0, kNone, 120),
    WithInvincible(Step(1932, 0, 0, kNone, kNone, kSuperWindowFlag), 0),
    Step(1951, 25, 0, kNone, 120),
    WithInvincible(Step(1952, 0, 0, kNone, kNone, kSuperWindowFlag), 0),
};

constexpr auto kAlphaSteps = JoinRows(kMainFighterSharedSteps, kAlphaOwnSteps);
static_assert(HasOneRowPerFrame(kAlphaSteps), "a frame with two step rows");

// ALPHA's own hit frames. Entries: frame, attack box (front, width, top, height), spark box,
// spark refreshed on every stage frame; reaction, guard rule, hit sound, spark kind, damage n,
// scaled, bonus, chip, stun, gauge, knock-back, launch x, launch power.
constexpr HitFrameRecord kAlphaOwnHitFrames[] = {
    // super B
    {1722, {-200, 250, 80, 50}, {0, 220, -200, 500}, true, 2, 0, 8, 20, 40, 15, 5, 1, 5, 0, 1, 1, 4},
    {1724, {-100, 150, 80, 50}, {0, 220, -200, 500}, true, 2, 0, 8, 20, 20, 10, 5, 1, 5, 0, 2, 2, 6},
    {1726, {-100, 150, 80, 50}, {0, 220, -200, 500}, true, 2, 0, 8, 20, 20, 10, 5, 1, 5, 0, 3, 3, 8},
    {1728, {-100, 150, 80, 50}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 40, 15, 5, 1, 10, 0, 15, 15, 3},
    {1730, {-200, 250, 80, 50}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 40, 15, 5, 1, 10, 0, 15, 15, 3},
    // forward-down-downforward specials and their follow-ups
    {1902, {20, 50, 80, 50}, {0, 220, -200, 500}, true, 2, 0, 8, 20, 30, 10, 5, 1, 5, 5, 0, 3, 10},
    {1907, {20, 50, 80, 50}, {0, 220, -200, 500}, true, 2, 0, 8, 20, 40, 15, 5, 1, 10, 10, 0, 3, 10},
    {1912, {20, 50, 80, 50}, {0, 220, -200, 500}, true, 2, 0, 8, 20, 40, 15, 5, 1, 15, 15, 0, 3, 10},
    {1922, {20, 50, 80, 50}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 40, 15, 5, 1, 10, 10, 0, 2, 5},
    {1927, {20, 50, 80, 50}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 30, 15, 5, 1, 15, 15, 5, 3, 10},
    {1932, {20, 50, 80, 50}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 40, 15, 5, 1, 15, 15, 0, 3, 10},
    {1942, {20, 50, 80, 50}, {0, 220, -200, 500}, true, 2, 0, 8, 20, 40, 15, 10, 1, 10, 10, 10, 3, 10},
    {1947, {20, 50, 80, 50}, {0, 220, -200, 500}, true, 2, 0, 8, 20, 30, 10, 5, 1, 10, 10, 10, 3, 10},
    {1952, {20, 50, 80, 50}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 40, 15, 5, 1, 15, 15, 10, 10, 3},
};

constexpr auto kAlphaHitFrameRows = JoinRows(kMainFighterSharedHitFrames, kAlphaOwnHitFrames);
static_assert(HasOneRowPerFrame(kAlphaHitFrameRows), "a frame with two hit records");

// What ALPHA's own frames do besides their steps: the turns of super B (with the frame's
// voice, on its first stage frame), the hold timers, and the follow-up tests.
enum class FollowUpTest { None, First, Second };
struct AlphaFrameExtra {
    int32_t frame;
    bool turns;     // the facing reverses while the frame's voice has not yet played
    int32_t timer;  // m_nTimer = this on every stage frame; kNone
    bool holds;     // m_nTimer counts down; at 0 or below the fighter goes to frame 0
    FollowUpTest followUp;
};
constexpr AlphaFrameExtra Turn(int32_t frame) {
    return AlphaFrameExtra{frame, true, kNone, false, FollowUpTest::None};
}
constexpr AlphaFrameExtra SetTimer(int32_t frame, int32_t timer) {
    return AlphaFrameExtra{frame, false, timer, false, FollowUpTest::None};
}
constexpr AlphaFrameExtra Hold(int32_t frame) {
    return AlphaFrameExtra{frame, false, kNone, true, FollowUpTest::None};
}
constexpr AlphaFrameExtra Test(int32_t frame, FollowUpTest test) {
    return AlphaFrameExtra{frame, false, kNone, false, test};
}
constexpr FollowUpTest kFirst = FollowUpTest::First;
constexpr FollowUpTest kSecond = FollowUpTest::Second;

constexpr AlphaFrameExtra kAlphaExtras[] = {
    // super B: four turns, then the closing hold of 30
    Turn(1723),
    Turn(1725),
    Turn(1727),
    Turn(1729),
    SetTimer(1731, 30),
    Hold(1954),
    // the specials' hit frame and the frame after it: test 1
    Test(1902, kFirst),
    Test(1903, kFirst),
    Test(1922, kFirst),
    Test(1923, kFirst),
    Test(1942, kFirst),
    Test(1943, kFirst),
    // follow-ups A: test 2
    Test(1907, kSecond),
    Test(1908, kSecond),
    Test(1927, kSecond),
    Test(1928, kSecond),
    Test(1947, kSecond),
    Test(1948, kSecond),
    // follow-ups B: their holds of 10, 15 and 20
    SetTimer(1911, 10),
    Hold(1914),
    SetTimer(1931, 15),
    Hold(1934),
    SetTimer(1951, 20),
};

// The follow-ups' first frames by strength 1, 2, 3.
constexpr int32_t kFollowUpAFrames[3] = {1906, 1926, 1946};
constexpr int32_t kFollowUpBFrames[3] = {1911, 1931, 1951};

// The punch actions that ask for a follow-up, and the stick's threshold.
constexpr int32_t kPunchActions[] = {3, 4, 5};
constexpr int32_t kStickThreshold = 500;

const AlphaFrameExtra* FindExtra(int32_t frame) {
    for (const AlphaFrameExtra& extra : kAlphaExtras) {
        if (extra.frame == frame) {
            return &extra;
        }
    }
    return nullptr;
}

bool PunchPushed() {
    if (g_pInputManager == nullptr) {
        return false;
    }
    for (const int32_t action : kPunchActions) {
        if (g_pInputManager->IsPushed(action)) {
            return true;
        }
    }
    return false;
}

// The follow-ups read the player's stick (pad 0) and buttons, whoever runs the frame. They
// go to the frame of this stage frame's strength; a strength outside 1-3 goes nowhere.
void RunFollowUpTest(CCharacter& fighter, FollowUpTest test) {
    if (!PunchPushed()) {
        return;
    }
    const int32_t strength = fighter.m_nStrength;
    if (strength < 1 || strength > 3) {
        return;
    }
    CAnimationBase& animation = *fighter.m_pAnimation;
    const int32_t x = VELMARON(InputGetXPosDirect)(g_pInput->m_Handle, 0);
    const int32_t facing = animation.m_nDirection;
    const bool away = (facing == 1) ? x < -kStickThreshold : x > kStickThreshold;
    const bool toward = (facing == 1) ? x > kStickThreshold : x < -kStickThreshold;
    if (away) {
        animation.m_nDirection = -facing;
        const int32_t(&frames)[3] = (test == FollowUpTest::First) ? kFollowUpAFrames : kFollowUpBFrames;
        animation.GotoFrame(frames[strength - 1]);
    } else if (toward && test == FollowUpTest::First) {
        animation.GotoFrame(kFollowUpBFrames[strength - 1]);
    }
}

}  // namespace

const HitFrameRecord* const kAlphaHitFrames = kAlphaHitFrameRows.data();
const size_t kAlphaHitFrameCount = kAlphaHitFrameRows.size();

void BehaveAlphaMove(CCharacter& fighter) {
    CAnimationBase& animation = *fighter.m_pAnimation;
    const int32_t frame = animation.m_nFrame;
    const MoveStep* step = FindMoveStep(kAlphaSteps.data(), kAlphaSteps.size(), frame);
    const HitFrameRecord* hit = FindHitFrame(kAlphaHitFrameRows.data(), kAlphaHitFrameRows.size(), frame);
    const AlphaFrameExtra* extra = FindExtra(frame);

    // A turn goes with the frame's voice, which the step plays right after: first stage
    // frame only. The movement then runs with the new facing.
    if (extra != nullptr && extra->turns && !fighter.m_bVoicePlayed) {
        animation.m_nDirection = -animation.m_nDirection;
    }

    RunMoveFrame(fighter, step, hit);

    if (extra == nullptr) {
        return;
    }
    if (extra->timer != kNone) {
        fighter.m_nTimer = extra->timer;
    }
    if (extra->holds) {
        fighter.m_nTimer -= 1;
        if (fighter.m_nTimer <= 0) {
            animation.GotoFrame(0);
        }
    }
    if (extra->followUp != FollowUpTest::None) {
        RunFollowUpTest(fighter, extra->followUp);
    }
}
