// HONEKAWA's moves: what every frame from 1000 up does on each stage frame, and the attack
// record of each hit frame.
#include "fighters/Character.h"
#include "fighters/roster/FighterTemplate.h"
#include "fighters/roster/Honekawa.h"
#include "framework/AnimationBase.h"

namespace {

// Flag bytes by their place in CCharacter::kFlagBytes.
enum : uint32_t {
    kPunchWeakChain = 1u << 0,
    kPunchMiddleChain = 1u << 1,
    kPunchStrongChain = 1u << 2,
    kKickWeakChain = 1u << 3,
    kKickMiddleChain = 1u << 4,
    kKickStrongChain = 1u << 5,
    kSpecial = 1u << 6,
    kSuper = 1u << 7,
    kFree = 1u << 8,
    kGuard = 1u << 9,
    kJump = 1u << 12,
    kAirControl = 1u << 13,
    kInvincible = 1u << 23,
    kDead = 1u << 24,
};
constexpr uint32_t kAllKickChains = kKickWeakChain | kKickMiddleChain | kKickStrongChain;
constexpr uint32_t kWindows = kSpecial | kSuper;
// The windows of the middle punches 1021 and 1121.
constexpr uint32_t kMiddlePunchWindows = kPunchStrongChain | kAllKickChains | kWindows;
// The windows of the air middle punch and kick.
constexpr uint32_t kAirMiddleWindows = kPunchStrongChain | kKickMiddleChain | kKickStrongChain | kWindows;

constexpr int32_t kNone = -1;
constexpr int8_t kKeep = -1;

enum class FollowUp : int8_t { None, Back, ForwardA, ForwardB };

// What one move frame does on every stage frame in which it is current, in the order of the
// columns: (1) movement and sounds, (2) the windows, then the frame's hit (box and record),
// then (3) the late tests.
struct MoveStep {
    int32_t frame;
    // (1) m_fX += stepX x f. A take-off lifts the fighter by 1.0 and sets m_fVY = 0,
    // m_fLift = lift and m_fVX = speedX x f; otherwise m_fVX += speedX x f.
    int32_t stepX = 0;
    bool takeOff = false;
    float lift = 0.0f;
    int32_t speedX = 0;
    int32_t sound = kNone;  // once per animation frame
    int32_t voice = kNone;
    // (2) Flags set and cleared in every call, the freeze, the timer, then the windows set
    // (or cleared) while the attack hit or was guarded.
    uint32_t set = 0;
    uint32_t cleared = 0;
    int8_t freezeAll = kKeep;
    int32_t timer = kNone;
    uint32_t onContact = 0;
    uint32_t clearedOnContact = 0;
    // (3) After the hit: the freeze, flags set while the attack hit (a guard does not count),
    // a request on contact, a countdown (m_nTimer -= 1; once negative m_fVX += countdownSpeedX
    // x f and a request), and a follow-up test.
    int8_t freezeAllAfter = kKeep;
    uint32_t onHit = 0;
    int32_t contactTo = kNone;
    int32_t countdownTo = kNone;
    int32_t countdownSpeedX = 0;
    FollowUp followUp = FollowUp::None;
    // The record's launch impulse stands as written, below 3.0 too.
    bool launchAsWritten = false;
};

// A take-off: the jump of the rising specials and of super B, and the dive kicks' drop.
constexpr MoveStep TakeOff(int32_t frame, float lift, int32_t speedX, int32_t voice) {
    MoveStep step{frame};
    step.takeOff = true;
    step.lift = lift;
    step.speedX = speedX;
    step.voice = voice;
    return step;
}

// clang-format off
constexpr MoveStep kSteps[] = {
    // 1000 weak punch
    {.frame = 1000, .sound = 1},
    {.frame = 1001, .set = kFree},
    // 1020 middle punch
    {.frame = 1020, .stepX = 1, .sound = 1},
    {.frame = 1021, .onContact = kMiddlePunchWindows},
    {.frame = 1023, .stepX = -1},
    // 1040 strong punch; 1043 offers the back-stick follow-up
    {.frame = 1041, .stepX = 8, .sound = 4, .voice = 108},
    {.frame = 1042, .onContact = kSuper},
    {.frame = 1043, .followUp = FollowUp::Back},
    {.frame = 1044, .stepX = -3},
    // 1060 weak kick
    {.frame = 1060, .stepX = 3, .sound = 1},
    {.frame = 1061, .set = kKickMiddleChain,
     .onContact = kPunchMiddleChain | kPunchStrongChain | kKickMiddleChain | kKickStrongChain | kWindows},
    {.frame = 1062, .stepX = -3},
    // 1080 middle kick
    {.frame = 1080, .stepX = 3, .sound = 1},
    {.frame = 1081, .set = kKickStrongChain, .onContact = kPunchStrongChain | kKickStrongChain | kWindows},
    {.frame = 1084, .stepX = -3},
    // 1100 strong kick
    {.frame = 1100, .stepX = 5, .sound = 1, .voice = 127},
    {.frame = 1101, .stepX = 2},
    {.frame = 1102, .onContact = kSuper},
    {.frame = 1105, .stepX = -3},
    // 1120 middle punch toward
    {.frame = 1120, .stepX = 4, .sound = 1},
    {.frame = 1121, .onContact = kMiddlePunchWindows},
    {.frame = 1123, .stepX = -3},
    // 1140 launcher: the jump opens only on a hit
    {.frame = 1140, .stepX = 2, .sound = 1, .voice = 108},
    {.frame = 1141, .stepX = 1, .onHit = kJump},
    // 1160 crouching weak kick
    {.frame = 1160, .sound = 2},
    {.frame = 1161, .set = kFree},
    {.frame = 1163, .set = kGuard},
    // 1180 crouching middle kick
    {.frame = 1180, .stepX = 2, .sound = 2},
    {.frame = 1182, .onContact = kPunchStrongChain | kKickStrongChain | kWindows},
    {.frame = 1184, .stepX = -2},
    {.frame = 1185, .set = kGuard},
    // 1200 sweep
    {.frame = 1200, .stepX = 1},
    {.frame = 1201, .stepX = 1, .sound = 4, .onContact = kPunchStrongChain | kSuper},
    {.frame = 1204, .set = kGuard},
    // 1400-1500 air normals
    {.frame = 1400, .sound = 1, .set = kAirControl},
    {.frame = 1401, .set = kFree | kJump},
    {.frame = 1420, .sound = 1, .set = kAirControl},
    {.frame = 1421, .onContact = kAirMiddleWindows},
    {.frame = 1440, .sound = 4},
    {.frame = 1441, .onContact = kKickStrongChain | kWindows},
    {.frame = 1460, .sound = 1, .set = kAirControl},
    {.frame = 1461, .set = kFree | kJump},
    {.frame = 1480, .sound = 1, .set = kAirControl},
    {.frame = 1481, .onContact = kAirMiddleWindows},
    {.frame = 1500, .sound = 1, .voice = 108},
    // 1600 back-stick follow-up
    {.frame = 1601, .stepX = 7, .voice = 128},
    {.frame = 1602, .stepX = 1, .sound = 4, .onContact = kSuper},
    // 1640-1660 dive kicks: the drop, with the weak, middle or strong speed
    TakeOff(1640, -5.0f, 1, kNone),
    {.frame = 1641, .voice = 129},
    TakeOff(1650, -5.0f, 5, kNone),
    {.frame = 1651, .voice = 129},
    TakeOff(1660, -5.0f, 8, kNone),
    {.frame = 1661, .voice = 129},
    // 1700 super A: the stage freezes until its hit; on contact the rush from 1707
    {.frame = 1700, .voice = 130, .set = kInvincible, .freezeAll = 1},
    {.frame = 1702, .stepX = 12, .voice = 131},
    {.frame = 1703, .freezeAllAfter = 0, .contactTo = 1707},
    {.frame = 1705, .cleared = kInvincible},
    {.frame = 1710, .stepX = 15, .sound = 4, .set = kDead},
    {.frame = 1711, .stepX = 15, .sound = 4},
    {.frame = 1712, .stepX = 15, .sound = 4},
    {.frame = 1713, .stepX = 15, .sound = 4},
    {.frame = 1714, .stepX = 15, .speedX = 3, .sound = 4},
    {.frame = 1715, .cleared = kDead | kInvincible},
    // 1720 super B: the run 1722-1725 until contact (1727) or the timer's end (landing 20)
    {.frame = 1720, .set = kInvincible, .freezeAll = 1},
    {.frame = 1721, .stepX = 12, .cleared = kInvincible, .freezeAll = 0, .timer = 15},
    {.frame = 1722, .stepX = 12, .contactTo = 1727},
    {.frame = 1723, .stepX = 12},
    {.frame = 1724, .stepX = 12},
    {.frame = 1725, .stepX = 12, .countdownTo = 20, .countdownSpeedX = 8},
    {.frame = 1727, .stepX = 12},
    {.frame = 1728, .stepX = 12},
    {.frame = 1729, .stepX = 12},
    {.frame = 1730, .stepX = 12},
    TakeOff(1731, 15.0f, 2, 108),
    {.frame = 1738, .sound = 4},
    {.frame = 1739, .launchAsWritten = true},
    // 1800 rush, weak, with its follow-ups A (1807) and B (1814)
    {.frame = 1800, .sound = 4},
    {.frame = 1801, .stepX = 9, .speedX = 1},
    {.frame = 1802, .onContact = kSuper},
    {.frame = 1803, .followUp = FollowUp::ForwardA},
    {.frame = 1804, .followUp = FollowUp::ForwardA},
    {.frame = 1807, .sound = 4, .voice = 127},
    {.frame = 1808, .stepX = 9, .speedX = 1},
    {.frame = 1809, .onContact = kSuper},
    {.frame = 1810, .followUp = FollowUp::ForwardB},
    {.frame = 1811, .followUp = FollowUp::ForwardB},
    {.frame = 1814, .sound = 4, .voice = 128},
    {.frame = 1815, .stepX = 9, .speedX = 3},
    {.frame = 1816, .clearedOnContact = kSuper},
    // 1820 rush, middle
    {.frame = 1820, .sound = 4},
    {.frame = 1821, .stepX = 11, .speedX = 1},
    {.frame = 1822, .onContact = kSuper},
    {.frame = 1823, .followUp = FollowUp::ForwardA},
    {.frame = 1824, .followUp = FollowUp::ForwardA},
    {.frame = 1827, .sound = 4, .voice = 127},
    {.frame = 1828, .stepX = 11, .speedX = 1},
    {.frame = 1829, .onContact = kSuper},
    {.frame = 1830, .followUp = FollowUp::ForwardB},
    {.frame = 1831, .followUp = FollowUp::ForwardB},
    {.frame = 1834, .sound = 4, .voice = 128},
    {.frame = 1835, .stepX = 11, .speedX = 3},
    {.frame = 1836, .clearedOnContact = kSuper},
    // 1840 rush, strong
    {.frame = 1840, .sound = 4},
    {.frame = 1841, .stepX = 12, .speedX = 2},
    {.frame = 1842, .onContact = kSuper},
    {.frame = 1843, .followUp = FollowUp::ForwardA},
    {.frame = 1844, .followUp = FollowUp::ForwardA},
    {.frame = 1847, .sound = 4, .voice = 127},
    {.frame = 1848, .stepX = 12, .speedX = 2},
    {.frame = 1849, .onContact = kSuper},
    {.frame = 1850, .followUp = FollowUp::ForwardB},
    {.frame = 1851, .followUp = FollowUp::ForwardB},
    {.frame = 1854, .sound = 4, .voice = 128},
    {.frame = 1855, .stepX = 12, .speedX = 4},
    {.frame = 1856, .clearedOnContact = kSuper},
    // 1900-1940 dash specials: through the others from the second frame to the last
    {.frame = 1901, .stepX = 30, .sound = 26, .set = kDead},
    {.frame = 1902, .stepX = 10},
    {.frame = 1903, .cleared = kDead},
    {.frame = 1921, .stepX = 30, .sound = 26, .set = kDead},
    {.frame = 1922, .stepX = 10},
    {.frame = 1923, .cleared = kDead},
    {.frame = 1941, .stepX = 30, .sound = 26, .set = kDead},
    {.frame = 1942, .stepX = 30},
    {.frame = 1943, .stepX = 30},
    {.frame = 1944, .stepX = 10},
    {.frame = 1945, .cleared = kDead},
    // 2200 rising special, weak
    {.frame = 2200, .stepX = 2},
    {.frame = 2201, .stepX = 2},
    TakeOff(2210, 5.0f, 1, 108),
    {.frame = 2211, .sound = 4},
    {.frame = 2212, .sound = 4},
    // 2220 rising special, middle: the take-off loop until contact or the timer's end
    {.frame = 2220, .stepX = 5, .timer = 5},
    {.frame = 2221, .stepX = 5, .contactTo = 2230},
    {.frame = 2222, .stepX = 5},
    {.frame = 2223, .stepX = 5},
    {.frame = 2224, .stepX = 5, .countdownTo = 2230},
    TakeOff(2230, 7.0f, 2, 108),
    {.frame = 2231, .sound = 4},
    {.frame = 2232, .sound = 4},
    // 2240 rising special, strong
    {.frame = 2240, .stepX = 8, .timer = 10},
    {.frame = 2241, .stepX = 8, .contactTo = 2250},
    {.frame = 2242, .stepX = 8},
    {.frame = 2243, .stepX = 8},
    {.frame = 2244, .stepX = 8, .countdownTo = 2250},
    TakeOff(2250, 9.0f, 3, 108),
    {.frame = 2251, .sound = 4},
    {.frame = 2252, .sound = 4},
};
// clang-format on

const MoveStep* FindStep(int32_t frame) {
    for (const MoveStep& step : kSteps) {
        if (step.frame == frame) {
            return &step;
        }
    }
    return nullptr;
}

void SetFlags(CCharacter& fighter, uint32_t flags, BYTE value) {
    for (int i = 0; i < kFlagByteCount; ++i) {
        if ((flags & (1u << i)) != 0) {
            fighter.*CCharacter::kFlagBytes[i] = value;
        }
    }
}

bool InContact(const CCharacter& fighter) {
    return fighter.m_bAttackHit || fighter.m_bAttackGuarded;
}

// (1) and (2) of a step.
void RunStepBeforeHit(CCharacter& fighter, const MoveStep& step, int32_t f) {
    if (step.stepX != 0) {
        fighter.m_fX += static_cast<float>(step.stepX * f);
    }
    if (step.takeOff) {
        fighter.m_fY -= 1.0f;
        fighter.m_fVelX = static_cast<float>(step.speedX * f);
        fighter.m_fJumpPower = step.lift;
        fighter.m_fVelY = 0.0f;
    } else if (step.speedX != 0) {
        fighter.m_fVelX += static_cast<float>(step.speedX * f);
    }
    if (step.sound != kNone) {
        fighter.PlaySoundOnce(step.sound);
    }
    if (step.voice != kNone) {
        fighter.PlayVoiceOnce(step.voice);
    }

    SetFlags(fighter, step.set, 1);
    SetFlags(fighter, step.cleared, 0);
    if (step.freezeAll != kKeep) {
        fighter.m_bFreezeAll = static_cast<BYTE>(step.freezeAll);
    }
    if (step.timer != kNone) {
        fighter.m_nTimer = step.timer;
    }
    if (InContact(fighter)) {
        SetFlags(fighter, step.onContact, 1);
        SetFlags(fighter, step.clearedOnContact, 0);
    }
}

// (3) of a step.
void RunStepAfterHit(CCharacterHONEKAWA& fighter, const MoveStep& step, int32_t f) {
    if (step.freezeAllAfter != kKeep) {
        fighter.m_bFreezeAll = static_cast<BYTE>(step.freezeAllAfter);
    }
    if (fighter.m_bAttackHit) {
        SetFlags(fighter, step.onHit, 1);
    }
    if (step.contactTo != kNone && InContact(fighter)) {
        RequestFrame(fighter, step.contactTo);
    }
    if (step.countdownTo != kNone) {
        fighter.m_nTimer -= 1;
        if (fighter.m_nTimer < 0) {
            fighter.m_fVelX += static_cast<float>(step.countdownSpeedX * f);
            RequestFrame(fighter, step.countdownTo);
        }
    }
    switch (step.followUp) {
        case FollowUp::Back:
            fighter.FollowUpBack();
            break;
        case FollowUp::ForwardA:
            fighter.FollowUpForwardA();
            break;
        case FollowUp::ForwardB:
            fighter.FollowUpForwardB();
            break;
        case FollowUp::None:
            break;
    }
}

}  // namespace

// Hit frames: frame, attack box (front, width, top, height), spark box, spark refreshed on
// every stage frame; reaction, guard rule, hit sound, spark kind, damage n, scaled, bonus,
// chip, stun, gauge, knock-back, launch x, launch impulse, super.
// clang-format off
const HitFrameRecord kHonekawaHitFrames[] = {
    // normals
    {1001, {20, 40, 80, 20},     {30, 100, 30, 100},    false, 0,  0, 6,  10, 20, 10, 0,  0, 1,  1,  2,  0,  3},
    {1021, {10, 40, 70, 30},     {30, 100, 30, 100},    false, 1,  0, 7,  10, 20, 20, 1,  0, 4,  3,  4,  0,  3},
    {1042, {20, 80, 90, 30},     {60, 200, 50, 100},    false, 2,  0, 10, 30, 30, 20, 5,  0, 10, 10, 3,  15, 3},
    {1061, {20, 35, 140, 35},    {40, 80, 100, 80},     false, 0,  0, 6,  20, 20, 12, 0,  0, 1,  1,  2,  0,  3},
    {1081, {15, 80, 70, 40},     {30, 120, -30, 240},   false, 1,  0, 9,  20, 25, 15, 0,  0, 4,  4,  4,  0,  3},
    {1102, {10, 85, 70, 45},     {-10, 300, 30, 100},   false, 2,  0, 8,  20, 30, 20, 5,  0, 10, 10, 8,  0,  3},
    {1121, {15, 68, 80, 30},     {50, 120, 50, 120},    false, 2,  0, 9,  10, 20, 20, 5,  0, 5,  5,  5,  0,  3},
    {1141, {10, 50, 20, 90},     {30, 120, -30, 240},   false, 9,  0, 8,  20, 20, 15, 0,  0, 5,  5,  0,  3,  20},
    {1161, {20, 60, 150, 35},    {40, 100, 120, 80},    false, 0,  1, 6,  20, 20, 12, 0,  0, 1,  1,  3,  0,  3},
    {1182, {20, 80, 150, 20},    {40, 160, 120, 80},    false, 1,  1, 9,  20, 25, 20, 0,  0, 4,  6,  4,  0,  3},
    {1201, {20, 80, 150, 20},    {20, 200, 60, 160},    false, 3,  1, 9,  20, 30, 20, 5,  0, 10, 10, 0,  0,  3},
    {1401, {35, 35, 50, 30},     {30, 100, 60, 100},    true,  11, 2, 6,  10, 20, 10, 1,  0, 2,  3,  0,  0,  3},
    {1421, {20, 50, 80, 35},     {40, 140, 60, 140},    true,  11, 2, 7,  10, 30, 20, 2,  0, 4,  6,  3,  0,  3},
    {1441, {20, 60, 50, 30},     {0, 200, 0, 100},      true,  13, 2, 8,  20, 20, 20, 5,  0, 7,  8,  9,  3,  3},
    {1461, {5, 80, 80, 60},      {40, 120, 60, 80},     true,  11, 2, 6,  20, 20, 10, 1,  0, 2,  3,  0,  0,  3},
    {1481, {0, 80, 120, 40},     {30, 150, 90, 100},    true,  11, 2, 9,  20, 20, 15, 1,  0, 6,  3,  3,  0,  5},
    {1501, {20, 60, 80, 120},    {60, 120, 30, 240},    true,  13, 2, 8,  20, 30, 20, 5,  0, 10, 8,  10, 8,  6},
    // back-stick follow-up and dive kicks
    {1602, {20, 50, 80, 50},     {20, 150, -100, 400},  false, 3,  0, 19, 20, 30, 20, 5,  0, 10, 10, 0,  5,  5},
    {1642, {0, 40, 150, 20},     {40, 120, 20, 200},    true,  2,  2, 9,  20, 15, 15, 10, 0, 4,  6,  4,  0,  3},
    {1652, {0, 40, 150, 20},     {40, 120, 20, 200},    true,  2,  2, 9,  20, 15, 15, 10, 0, 4,  6,  4,  0,  3},
    {1662, {0, 40, 150, 20},     {40, 120, 20, 200},    true,  2,  2, 9,  20, 15, 15, 10, 0, 4,  6,  4,  0,  3},
    // super A
    {1703, {15, 80, 80, 35},     {-105, 400, -110, 400}, false, 14, 0, 27, 70, 50, 10, 10, 1, 5,  0,  0,  0,  5,  true},
    {1710, {20, 60, 80, 30},     {0, 300, -100, 300},   true,  3,  0, 25, 30, 0,  10, 10, 1, 5,  0,  0,  0,  3,  true},
    {1711, {-20, 100, 80, 30},   {0, 300, -100, 300},   true,  2,  0, 25, 30, 0,  10, 10, 1, 5,  0,  0,  0,  3,  true},
    {1712, {-60, 140, 80, 30},   {0, 300, -100, 300},   true,  3,  0, 25, 30, 0,  10, 10, 1, 5,  0,  0,  0,  3,  true},
    {1713, {-100, 180, 80, 30},  {0, 300, -100, 300},   true,  3,  0, 25, 30, 0,  10, 10, 1, 5,  0,  0,  0,  3,  true},
    {1714, {-140, 220, 80, 30},  {0, 300, -100, 300},   true,  3,  0, 25, 30, 0,  10, 10, 1, 5,  0,  0,  0,  3,  true},
    // super B
    {1722, {20, 60, 100, 100},   {20, 150, 0, 200},     false, 2,  0, 9,  20, 20, 10, 5,  1, 8,  0,  0,  0,  3,  true},
    {1727, {20, 60, 100, 100},   {20, 150, 0, 200},     false, 2,  0, 9,  20, 10, 5,  5,  1, 2,  0,  0,  0,  3,  true},
    {1728, {20, 60, 100, 100},   {20, 150, 0, 200},     false, 2,  0, 9,  20, 10, 5,  5,  1, 2,  0,  0,  0,  3,  true},
    {1729, {20, 60, 100, 100},   {20, 150, 0, 200},     false, 2,  0, 9,  20, 10, 5,  5,  1, 2,  0,  0,  0,  3,  true},
    {1730, {20, 60, 100, 100},   {20, 150, 0, 200},     false, 2,  0, 9,  20, 10, 5,  0,  1, 2,  0,  0,  0,  3,  true},
    {1732, {20, 60, 100, 100},   {20, 150, 0, 200},     false, 3,  0, 9,  20, 10, 5,  0,  1, 2,  0,  0,  0,  15, true},
    {1733, {20, 60, 100, 100},   {20, 150, 0, 200},     false, 11, 0, 9,  20, 10, 5,  0,  1, 2,  0,  0,  0,  5,  true},
    {1735, {20, 60, 100, 100},   {20, 150, 0, 200},     false, 3,  0, 19, 20, 0,  5,  15, 1, 2,  0,  0,  0,  3,  true},
    {1739, {20, 60, 20, 140},    {20, 150, 0, 200},     false, 13, 0, 9,  20, 0,  15, 5,  1, 2,  0,  0,  0,  -5, true},
    {1743, {20, 60, 100, 100},   {20, 150, 0, 200},     false, 3,  0, 19, 20, 0,  15, 15, 1, 2,  0,  0,  2,  25, true},
    // rush
    {1802, {10, 90, 80, 60},     {20, 200, 50, 100},    true,  2,  0, 25, 20, 20, 10, 0,  1, 5,  5,  2,  0,  3},
    {1809, {10, 90, 80, 60},     {20, 200, 50, 100},    true,  2,  0, 25, 20, 20, 10, 0,  1, 5,  5,  2,  0,  3},
    {1816, {10, 90, 80, 60},     {20, 200, 50, 100},    true,  3,  0, 25, 20, 20, 20, 5,  1, 8,  8,  2,  5,  3},
    {1822, {10, 90, 80, 60},     {20, 200, 50, 100},    true,  2,  0, 25, 20, 20, 10, 0,  1, 5,  5,  2,  0,  3},
    {1829, {10, 90, 80, 60},     {20, 200, 50, 100},    true,  2,  0, 25, 20, 20, 10, 0,  1, 5,  5,  2,  0,  3},
    {1836, {10, 90, 80, 60},     {20, 200, 50, 100},    true,  3,  0, 25, 20, 20, 20, 5,  1, 8,  8,  2,  9,  3},
    {1842, {10, 90, 80, 60},     {20, 200, 50, 100},    true,  2,  0, 25, 20, 20, 10, 0,  1, 5,  5,  2,  0,  3},
    {1849, {10, 90, 80, 60},     {20, 200, 50, 100},    true,  2,  0, 25, 20, 20, 15, 0,  1, 5,  5,  2,  0,  3},
    {1856, {10, 90, 80, 60},     {20, 200, 50, 100},    true,  3,  0, 25, 20, 25, 25, 5,  1, 10, 10, 2,  15, 3},
    // rising specials
    {2211, {20, 40, 120, 30},    {20, 150, 0, 200},     false, 3,  0, 9,  20, 30, 10, 5,  1, 5,  5,  0,  1,  3},
    {2212, {10, 40, 30, 90},     {20, 200, -100, 300},  false, 3,  0, 9,  20, 30, 10, 5,  1, 5,  10, 0,  1,  5},
    {2221, {20, 40, 120, 30},    {20, 150, 0, 200},     false, 3,  0, 9,  20, 20, 10, 5,  1, 8,  7,  0,  0,  3},
    {2232, {10, 40, 30, 90},     {20, 200, -100, 300},  false, 3,  0, 9,  20, 20, 20, 5,  1, 10, 10, 0,  2,  6},
    {2241, {20, 40, 120, 30},    {20, 150, 0, 200},     false, 3,  0, 9,  20, 10, 10, 5,  1, 5,  5,  0,  0,  3},
    {2251, {20, 40, 120, 30},    {20, 150, 0, 200},     false, 3,  0, 9,  20, 10, 10, 5,  1, 5,  5,  0,  1,  4},
    {2252, {10, 40, 30, 90},     {20, 200, -100, 300},  false, 3,  0, 9,  20, 20, 10, 5,  1, 10, 10, 0,  4,  7},
};
// clang-format on

const size_t kHonekawaHitFrameCount = sizeof(kHonekawaHitFrames) / sizeof(kHonekawaHitFrames[0]);

void BehaveHonekawaMove(CCharacterHONEKAWA& fighter) {
    const int32_t frame = fighter.m_pAnimation->m_nFrame;
    const int32_t f = fighter.m_pAnimation->m_nDirection;
    const MoveStep* step = FindStep(frame);
    const HitFrameRecord* hit = FindHitFrame(kHonekawaHitFrames, kHonekawaHitFrameCount, frame);

    if (step != nullptr) {
        RunStepBeforeHit(fighter, *step, f);
    }
    if (hit != nullptr) {
        const bool writesRecord = fighter.m_bAttackSet == 0;
        ApplyHitFrame(fighter, *hit, HitFrameFamily::AdditionalFighter);
        if (writesRecord && step != nullptr && step->launchAsWritten) {
            fighter.m_Attack.fLaunchPower = static_cast<float>(hit->launchPower);
        }
    }
    if (step != nullptr) {
        RunStepAfterHit(fighter, *step, f);
    }
}
