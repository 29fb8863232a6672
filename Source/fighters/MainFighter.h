// What the two main fighters, TOLVANBOY and ALPHA, share: the body boxes and crouch query, the
// command recognition, the six buttons, the supers, the level-up, the move frames that both
// run with the same steps and the hit-frame records that both hold with the same values, and
// the AI's decision and special routine. Each fighter keeps its own rows and code where it
// differs and joins its rows with the shared ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "fighters/Character.h"
#include "fighters/HitFrame.h"

class CInputStateManager;

// ---- Set-up queries ------------------------------------------------------------------------

// The body box by the pose class of the frame shown, in the coordinates of the 200 x 200 cell.
void SetMainFighterBodyRect(CCharacter& fighter);
// True for the crouching and the low pose (1 and 4).
bool IsMainFighterCrouchPose(const CCharacter& fighter);

// ---- Commands and buttons ------------------------------------------------------------------

// What the four recognisers found; tested in this order, a later match replacing an earlier.
enum class MainCommand {
    None,
    QuarterCircleForward,
    ForwardDownDownForward,
    DoubleQuarterCircle,
    QuarterCircleBack
};
MainCommand RecogniseMainCommand(const CInputStateManager* history, int32_t facing);

// First frames of the specials by strength 1, 2, 3.
inline constexpr int32_t kQuarterCircleFrames[3] = {1800, 1820, 1840};
inline constexpr int32_t kForwardDownDownForwardFrames[3] = {1900, 1920, 1940};
inline constexpr int32_t kAirCommandKickFrame = 1360;

// Starts the frame of the fighter's m_nStrength (1-3) with the attack-start block; any other
// strength starts nothing.
void StartByStrength(CCharacter& fighter, const int32_t (&frames)[3]);

// The punch command: a quarter circle forward starts the special of m_nStrength from
// kQuarterCircleFrames; a forward-down-downforward the one from kForwardDownDownForwardFrames,
// in the air only where `forwardDownDownForwardInAir` (else there the push is used up without
// a move, still true); a double quarter circle is the fighter's SuperPunch; anything else is
// not used (false).
bool MainCommandPunch(CCharacter& fighter, bool forwardDownDownForwardInAir);

// The kick command: a double quarter circle is the fighter's SuperKick; a quarter circle back
// in the air the spinning kick 1360; anything else is not used (false).
bool MainCommandKick(CCharacter& fighter);

// The six buttons. Each acts only while the fighter is free to act or in its own chain
// window, and starts the air frame in the air, else the ground frame that the stick of pad
// m_nId chooses (deflections count beyond 500; y grows downwards).
enum class MainButton { PunchWeak, PunchMiddle, PunchStrong, KickWeak, KickMiddle, KickStrong };
void PressMainButton(CCharacter& fighter, MainButton button);

// ---- Supers and the level-up ---------------------------------------------------------------

inline constexpr int32_t kSuperPunchFrame = 1700;
inline constexpr int32_t kSuperKickFrame = 1720;
inline constexpr int32_t kSuperPunchCost = 100;

// A super: refused (false, nothing changed) while the gauge is below `cost`; else the gauge
// pays (a result below 1 becomes 0), `frame` is requested, the super effect is put behind
// the fighter, sound 13 plays at once, the attack-start block and invincibility follow.
bool StartMainSuper(CCharacter& fighter, int32_t cost, int32_t frame);

// Super B: refused in the air (false), else StartMainSuper at `cost` and kSuperKickFrame.
bool MainSuperKick(CCharacter& fighter, int32_t cost);

// Experience needed to leave level L (1-9): entry L - 1.
inline constexpr int32_t kMainFighterLevelThresholds[9] = {100,  300,  800,   2000, 4000,
                                                           6000, 8000, 10000, 12000};

// One level up when the experience reaches the current level's threshold (levels 1-9), then
// the fighter's own CheckLevelUp again, so one grant can raise several levels.
void MainFighterCheckLevelUp(CCharacter& fighter);

// ---- Move frames ---------------------------------------------------------------------------

// Flag bytes a frame sets, by their place in CCharacter::kFlagBytes.
enum : uint32_t {
    kPunchWeakChain = 1u << 0,
    kPunchMiddleChain = 1u << 1,
    kPunchStrongChain = 1u << 2,
    kKickWeakChain = 1u << 3,
    kKickMiddleChain = 1u << 4,
    kKickStrongChain = 1u << 5,
    kSpecialWindowFlag = 1u << 6,
    kSuperWindowFlag = 1u << 7,
    kCanActFlag = 1u << 8,
    kCanGuardFlag = 1u << 9,
    kCanJumpFlag = 1u << 12,
    kAirControlFlag = 1u << 13,
    kDeadFlag = 1u << 24,
};
inline constexpr uint32_t kAllKickChains = kKickWeakChain | kKickMiddleChain | kKickStrongChain;
inline constexpr uint32_t kSpecialWindows = kSpecialWindowFlag | kSuperWindowFlag;

inline constexpr int32_t kStepNone = -1;
inline constexpr int8_t kStepKeep = -1;

// The steps of one move frame, applied on every stage frame in which it is current, in the
// order of the columns: movement, flags set, flags cleared, invincibility, freeze, take-off,
// sound and voice (each once per frame), the windows opened on contact; then the hit, then
// what follows it.
struct MoveStep {
    int32_t frame;
    int32_t advance;     // m_fX += facing x advance
    uint32_t always;     // flags set on every stage frame
    int8_t invincible;   // m_bInvincible: kStepKeep, 0 or 1
    int8_t freezeAll;    // m_bFreezeAll: kStepKeep, 0 or 1
    int32_t sound;       // effect sound, kStepNone
    int32_t voice;       // voice, kStepNone
    uint32_t onContact;  // flags set while the attack hit or was guarded
    uint32_t onHit;      // after the hit: flags set while the attack hit
    float takeOff;       // take-off with this jump power; 0: none
    int32_t fallTo;      // once falling (m_fVelY > m_fJumpPower), request this; kStepNone
    int32_t hitTo;       // after the hit: request this while the attack hit; kStepNone
    int32_t pushAction;  // after the hit: a fresh push of this action ...
    int32_t pushTo;      // ... requests this frame
    uint32_t cleared;    // flags cleared on every stage frame
};

// Shorthands for the rows.
constexpr MoveStep Step(int32_t frame, int32_t advance, uint32_t always, int32_t sound, int32_t voice,
                        uint32_t onContact = 0) {
    return MoveStep{frame, advance, always,    kStepKeep, kStepKeep, sound,     voice, onContact,
                    0,     0.0f,    kStepNone, kStepNone, kStepNone, kStepNone, 0u};
}
constexpr MoveStep WithInvincible(MoveStep step, int8_t value) {
    step.invincible = value;
    return step;
}
constexpr MoveStep WithFreeze(MoveStep step, int8_t value) {
    step.freezeAll = value;
    return step;
}
constexpr MoveStep WithOnHit(MoveStep step, uint32_t flags) {
    step.onHit = flags;
    return step;
}
constexpr MoveStep WithCleared(MoveStep step, uint32_t flags) {
    step.cleared = flags;
    return step;
}
constexpr MoveStep TakeOff(int32_t frame, float power) {
    MoveStep step = Step(frame, 0, 0, kStepNone, kStepNone);
    step.takeOff = power;
    return step;
}
constexpr MoveStep FallTo(MoveStep step, int32_t frame) {
    step.fallTo = frame;
    return step;
}
constexpr MoveStep HitTo(MoveStep step, int32_t frame) {
    step.hitTo = frame;
    return step;
}
constexpr MoveStep PushTo(MoveStep step, int32_t action, int32_t frame) {
    step.pushAction = action;
    step.pushTo = frame;
    return step;
}

// The frames both main fighters run with the same steps: the normals, the crouching kicks,
// the air command kick, the air normals but for 1421 and 1481, super A and the quarter-circle
// specials. Steps: frame, advance, flags every stage frame, sound, voice, windows on contact.
inline constexpr MoveStep kMainFighterSharedSteps[] = {
    // 1000 weak punch
    Step(1000, 0, 0, 1, kStepNone),
    Step(1001, 0, kCanActFlag, kStepNone, kStepNone),
    // 1020 middle punch
    Step(1020, 2, 0, 1, 100),
    Step(1021, 0, 0, kStepNone, kStepNone, kPunchStrongChain | kAllKickChains | kSpecialWindows),
    Step(1023, -2, 0, kStepNone, kStepNone),
    // 1040 strong punch
    Step(1040, 5, 0, 3, 103),
    Step(1041, 0, 0, kStepNone, kStepNone, kSuperWindowFlag),
    // 1060 weak kick
    Step(1060, 3, 0, 1, kStepNone),
    Step(1061, 0, kKickMiddleChain, kStepNone, kStepNone,
         kPunchMiddleChain | kPunchStrongChain | kKickMiddleChain | kKickStrongChain | kSpecialWindows),
    Step(1062, -3, 0, kStepNone, kStepNone),
    // 1080 middle kick
    Step(1080, 3, 0, 1, 102),
    Step(1081, 0, kKickStrongChain, kStepNone, kStepNone,
         kPunchStrongChain | kKickStrongChain | kSpecialWindows),
    Step(1082, -3, 0, kStepNone, kStepNone),
    // 1100 strong kick
    Step(1100, 3, 0, 1, 100),
    Step(1101, 1, 0, kStepNone, kStepNone),
    Step(1102, 0, 0, kStepNone, kStepNone, kSuperWindowFlag),
    Step(1103, -3, 0, kStepNone, kStepNone),
    // 1120 forward middle punch
    Step(1120, 4, 0, 1, 102),
    Step(1121, 0, kPunchStrongChain, kStepNone, kStepNone,
         kPunchStrongChain | kAllKickChains | kSpecialWindows),
    Step(1123, -3, 0, kStepNone, kStepNone),
    // 1140 down-forward middle punch: the jump opens only on a hit
    Step(1140, 2, 0, 1, 100),
    WithOnHit(Step(1141, 1, 0, kStepNone, kStepNone), kCanJumpFlag),
    // 1160 crouching weak kick
    Step(1160, 0, 0, 2, kStepNone),
    Step(1161, 0, kCanActFlag, kStepNone, kStepNone),
    Step(1163, 0, kCanGuardFlag, kStepNone, kStepNone),
    // 1180 crouching middle kick
    Step(1180, 2, 0, 2, kStepNone),
    Step(1181, 0, 0, kStepNone, kStepNone, kPunchStrongChain | kKickStrongChain | kSpecialWindows),
    Step(1182, -2, 0, kStepNone, kStepNone),
    Step(1184, 0, kCanGuardFlag, kStepNone, kStepNone),
    // 1200 crouching strong kick
    Step(1200, 1, 0, kStepNone, kStepNone),
    Step(1201, 1, 0, 4, kStepNone, kPunchStrongChain | kSuperWindowFlag),
    Step(1204, 0, kCanGuardFlag, kStepNone, kStepNone),
    // 1360 air command kick: 1361 hits in front, 1363 behind
    Step(1361, 0, 0, 4, kStepNone),
    // 1400-1500 air normals (1421 and 1481 are each fighter's own)
    Step(1400, 0, kAirControlFlag, 1, kStepNone),
    Step(1401, 0, kCanActFlag | kCanJumpFlag, kStepNone, kStepNone),
    Step(1420, 0, kAirControlFlag, 1, 100),
    Step(1440, 5, 0, 3, 103),
    Step(1460, 0, kAirControlFlag, 1, kStepNone),
    Step(1461, 0, kCanActFlag | kCanJumpFlag, kStepNone, kStepNone),
    Step(1480, 0, kAirControlFlag, 1, 101),
    Step(1500, 5, 0, 1, 100),
    // 1700 super A: the scene freezes until its hit is written
    WithFreeze(Step(1700, 0, 0, kStepNone, kStepNone), 1),
    WithInvincible(Step(1703, 10, 0, kStepNone, 109), 1),
    WithFreeze(Step(1704, 0, 0, kStepNone, kStepNone), 0),
    WithInvincible(Step(1705, 0, 0, kStepNone, kStepNone), 0),
    // 1800-1840 quarter-circle specials
    Step(1801, 1, 0, kStepNone, kStepNone),
    Step(1802, 0, 0, kStepNone, 108, kSuperWindowFlag),
    Step(1821, 3, 0, kStepNone, kStepNone),
    Step(1822, 0, 0, kStepNone, 108, kSuperWindowFlag),
    Step(1842, 10, 0, kStepNone, 108, kSuperWindowFlag),
};

// The hit frames both main fighters hold with the same values. Entries: frame, attack box
// (front, width, top, height), spark box, spark refreshed on every stage frame; reaction,
// guard rule, hit sound, spark kind, damage n, scaled, bonus, chip, stun, gauge, knock-back,
// launch x, launch power.
inline constexpr HitFrameRecord kMainFighterSharedHitFrames[] = {
    {1001, {20, 35, 75, 25}, {30, 100, 30, 100}, false, 0, 0, 6, 10, 20, 10, 0, 0, 1, 1, 2, 0, 3},
    {1021, {20, 50, 80, 35}, {30, 120, 30, 120}, false, 1, 0, 7, 10, 20, 20, 1, 0, 4, 3, 4, 0, 3},
    {1041, {20, 65, 75, 35}, {10, 200, -10, 200}, false, 3, 0, 8, 10, 30, 20, 5, 0, 10, 10, 15, 15, 3},
    {1061, {20, 35, 140, 35}, {40, 80, 100, 80}, false, 0, 0, 6, 20, 20, 12, 0, 0, 1, 1, 2, 0, 3},
    {1081, {15, 60, 70, 50}, {30, 120, -30, 240}, false, 1, 0, 9, 20, 20, 25, 0, 0, 4, 4, 4, 0, 3},
    {1102, {10, 100, 70, 80}, {-10, 300, 10, 200}, false, 2, 0, 8, 20, 30, 20, 5, 0, 10, 10, 8, 0, 3},
    {1121, {15, 68, 80, 35}, {50, 200, 50, 80}, false, 1, 0, 10, 30, 20, 20, 5, 0, 5, 5, 5, 0, 3},
    {1141, {10, 30, 70, 80}, {30, 120, -30, 240}, false, 9, 0, 8, 20, 20, 15, 0, 0, 5, 5, 0, 3, 20},
    {1161, {20, 60, 150, 35}, {40, 100, 120, 80}, false, 0, 1, 6, 20, 20, 12, 0, 0, 1, 1, 3, 0, 3},
    {1181, {20, 65, 150, 35}, {40, 160, 120, 80}, false, 1, 1, 9, 20, 25, 20, 0, 0, 4, 6, 4, 0, 3},
    {1201, {20, 80, 110, 60}, {20, 200, 60, 160}, false, 3, 1, 9, 20, 30, 20, 5, 0, 10, 10, 0, 0, 3},
    {1361, {0, 80, 100, 30}, {20, 200, 30, 160}, false, 3, 1, 9, 20, 40, 20, 5, 1, 15, 15, 0, 0, 3},
    {1363, {-80, 80, 100, 30}, {-220, 200, 30, 160}, false, 3, 1, 9, 20, 40, 20, 5, 1, 15, 15, 0, 0, 3},
    {1401, {35, 35, 90, 30}, {30, 100, 60, 100}, true, 11, 2, 6, 10, 20, 10, 1, 0, 2, 3, 0, 0, 3},
    {1421, {20, 50, 80, 35}, {40, 140, 60, 140}, true, 11, 2, 7, 10, 30, 20, 2, 0, 4, 6, 3, 0, 3},
    {1441, {20, 60, 90, 70}, {0, 200, 40, 200}, true, 13, 2, 8, 10, 20, 20, 15, 0, 12, 13, 9, 3, 3},
    {1461, {15, 70, 130, 40}, {40, 160, 120, 80}, true, 11, 2, 6, 20, 20, 10, 1, 0, 2, 3, 0, 0, 3},
    {1481, {20, 50, 80, 35}, {30, 120, -30, 240}, true, 12, 2, 7, 20, 20, 15, 1, 0, 6, 3, 3, 0, 5},
    {1501, {20, 60, 100, 70}, {60, 120, 30, 240}, true, 13, 2, 8, 20, 30, 30, 5, 0, 12, 13, 12, 15, 3},
    {1704, {15, 68, 80, 35}, {65, 200, 45, 80}, false, 14, 0, 12, 30, 50, 30, 25, 1, 5, 0, 0, 0, 5},
    {1802, {10, 70, 70, 80}, {50, 150, 0, 200}, true, 2, 0, 8, 30, 30, 20, 10, 1, 15, 15, 6, 0, 3},
    {1822, {10, 100, 70, 80}, {50, 150, 0, 200}, true, 3, 0, 8, 30, 30, 20, 10, 1, 25, 25, 12, 2, 3},
    {1842, {10, 100, 70, 80}, {50, 150, 0, 200}, true, 2, 0, 8, 30, 40, 10, 0, 1, 15, 15, 2, 0, 3},
    {1843, {10, 100, 70, 80}, {50, 150, 0, 200}, true, 2, 0, 8, 30, 10, 10, 10, 1, 5, 5, 3, 0, 3},
    {1844, {10, 100, 70, 80}, {50, 150, 0, 200}, true, 3, 0, 8, 30, 10, 10, 10, 1, 5, 5, 10, 3, 3},
};

// A fighter's whole list: the shared rows followed by its own.
template <typename Row, size_t N, size_t M>
constexpr std::array<Row, N + M> JoinRows(const Row (&shared)[N], const Row (&own)[M]) {
    std::array<Row, N + M> joined{};
    for (size_t i = 0; i < N; ++i) {
        joined[i] = shared[i];
    }
    for (size_t i = 0; i < M; ++i) {
        joined[N + i] = own[i];
    }
    return joined;
}

// True when no frame has two rows.
template <typename Row, size_t N>
constexpr bool HasOneRowPerFrame(const std::array<Row, N>& rows) {
    for (size_t i = 0; i < N; ++i) {
        for (size_t j = i + 1; j < N; ++j) {
            if (rows[i].frame == rows[j].frame) {
                return false;
            }
        }
    }
    return true;
}

// The step row of `frame`, or null.
const MoveStep* FindMoveStep(const MoveStep* steps, size_t count, int32_t frame);

// One stage frame of a move frame: the step's part before the hit, the hit frame (ApplyHitFrame),
// then the step's part after it. Either may be null. The caller has already returned for a
// pending frame change.
void RunMoveFrame(CCharacter& fighter, const MoveStep* step, const HitFrameRecord* hit);

// ---- AI ------------------------------------------------------------------------------------

// One special the AI can pick: its draw k, the strength it records (0: unchanged), its first
// frame and where it may start. The strength is recorded even where the move does not start.
enum class AiWhere { Anywhere, InTheAir, OnTheGround };
struct AiSpecialChoice {
    int32_t k;
    int32_t strength;
    int32_t frame;
    AiWhere where;
};

// The special routine: no draw while a frame change is pending; r = rand(101), stopped below
// 100 - 10 x g_nAILevel; k = rand(11); then, only when free to act or in the special window,
// the fighter's row for k.
void AiMainSpecial(CCharacter& fighter, const AiSpecialChoice* choices, size_t count);
template <size_t N>
void AiMainSpecial(CCharacter& fighter, const AiSpecialChoice (&choices)[N]) {
    AiMainSpecial(fighter, choices, N);
}

// The decision both main fighters take, with the fighter's own six routines:
// d = |trunc(x - target x)|; k = rand(11): 1 the combo follow-up; 2 near the special; 3 near
// the super; otherwise rand(101) below 50 idles, rand(101) above 10 x g_nAILevel stops, the
// band routine runs, and rand(101) below 10 stops a walk just started (frame 0).
void MainFighterThinkSteps(CCharacter& fighter, CCharacter& target, void (*comboFollowUp)(CCharacter&),
                           void (*special)(CCharacter&), void (*super)(CCharacter&),
                           void (*approach)(CCharacter&), void (*move)(CCharacter&),
                           void (*attack)(CCharacter&));

template <typename Fighter>
void MainFighterThink(Fighter& fighter, CCharacter* target) {
    MainFighterThinkSteps(
        fighter, *target, [](CCharacter& f) { static_cast<Fighter&>(f).AiComboFollowUp(); },
        [](CCharacter& f) { static_cast<Fighter&>(f).AiSpecial(); },
        [](CCharacter& f) { static_cast<Fighter&>(f).AiSuper(); },
        [](CCharacter& f) { static_cast<Fighter&>(f).AiApproach(); },
        [](CCharacter& f) { static_cast<Fighter&>(f).AiMove(); },
        [](CCharacter& f) { static_cast<Fighter&>(f).AiAttack(); });
}
