#include "fighters/TolvanboyMoves.h"

#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/InputManager.h"

namespace {

// Flag bytes a frame sets to 1, by their place in CCharacter::kFlagBytes.
enum : uint32_t {
    kPunchWeakChain = 1u << 0,
    kPunchMiddleChain = 1u << 1,
    kPunchStrongChain = 1u << 2,
    kKickWeakChain = 1u << 3,
    kKickMiddleChain = 1u << 4,
    kKickStrongChain = 1u << 5,
    kSpecial = 1u << 6,
    kSuper = 1u << 7,
    kAct = 1u << 8,
    kGuard = 1u << 9,
    kJump = 1u << 12,
    kAirControl = 1u << 13,
};

constexpr int32_t kNone = -1;
constexpr int8_t kKeep = -1;

// The steps of one move frame, applied on every stage frame in which it is current, in the
// order of the columns: movement, flags, invincibility, freeze, sound and voice (each once
// per frame), the windows opened on contact; then the hit, then what follows it.
struct MoveStep {
    int32_t frame;
    int32_t advance;     // m_fX += facing x advance
    uint32_t always;     // flags set on every stage frame
    int8_t invincible;   // m_bInvincible: kKeep, 0 or 1
    int8_t freezeAll;    // m_bFreezeAll: kKeep, 0 or 1
    int32_t sound;       // effect sound, kNone
    int32_t voice;       // voice, kNone
    uint32_t onContact;  // flags set while the attack hit or was guarded
    uint32_t onHit;      // after the hit: flags set while the attack hit
    float takeOff;       // take-off with this jump power; 0: none
    int32_t fallTo;      // once falling (m_fVelY > m_fJumpPower), request this; kNone
    int32_t hitTo;       // after the hit: request this while the attack hit; kNone
    int32_t pushAction;  // after the hit: a fresh push of this action ...
    int32_t pushTo;      // ... requests this frame
};

// Shorthands for the rows below.
constexpr MoveStep Step(int32_t frame, int32_t advance, uint32_t always, int32_t sound, int32_t voice,
                        uint32_t onContact = 0) {
    return MoveStep{frame,     advance, always, kKeep, kKeep, sound, voice,
                    onContact, 0,       0.0f,   kNone, kNone, kNone, kNone};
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
constexpr MoveStep TakeOff(int32_t frame, float power) {
    MoveStep step = Step(frame, 0, 0, kNone, kNone);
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

constexpr uint32_t kAllKickChains = kKickWeakChain | kKickMiddleChain | kKickStrongChain;
constexpr uint32_t kWindows = kSpecial | kSuper;
constexpr int32_t kMiddlePunchAction = 4;
constexpr int32_t kStrongPunchAction = 5;
constexpr int32_t kRisingEnd = 1905;

// Frames of the moves that do something besides their hit. Steps: frame, advance, flags
// every stage frame, sound, voice, windows on contact.
constexpr MoveStep kSteps[] = {
    // 1000 weak punch
    Step(1000, 0, 0, 1, kNone),
    Step(1001, 0, kAct, kNone, kNone),
    // 1020 middle punch
    Step(1020, 2, 0, 1, 100),
    Step(1021, 0, 0, kNone, kNone, kPunchStrongChain | kAllKickChains | kWindows),
    Step(1023, -2, 0, kNone, kNone),
    // 1040 strong punch
    Step(1040, 5, 0, 3, 103),
    Step(1041, 0, 0, kNone, kNone, kSuper),
    // 1060 weak kick
    Step(1060, 3, 0, 1, kNone),
    Step(1061, 0, kKickMiddleChain, kNone, kNone,
         kPunchMiddleChain | kPunchStrongChain | kKickMiddleChain | kKickStrongChain | kWindows),
    Step(1062, -3, 0, kNone, kNone),
    // 1080 middle kick
    Step(1080, 3, 0, 1, 102),
    Step(1081, 0, kKickStrongChain, kNone, kNone, kPunchStrongChain | kKickStrongChain | kWindows),
    Step(1082, -3, 0, kNone, kNone),
    // 1100 strong kick
    Step(1100, 3, 0, 1, 100),
    Step(1101, 1, 0, kNone, kNone),
    Step(1102, 0, 0, kNone, kNone, kSuper),
    Step(1103, -3, 0, kNone, kNone),
    // 1120 forward middle punch
    Step(1120, 4, 0, 1, 102),
    Step(1121, 0, kPunchStrongChain, kNone, kNone, kPunchStrongChain | kAllKickChains | kWindows),
    Step(1123, -3, 0, kNone, kNone),
    // 1140 down-forward middle punch: the jump opens only on a hit
    Step(1140, 2, 0, 1, 100),
    WithOnHit(Step(1141, 1, 0, kNone, kNone), kJump),
    // 1160 crouching weak kick
    Step(1160, 0, 0, 2, kNone),
    Step(1161, 0, kAct, kNone, kNone),
    Step(1163, 0, kGuard, kNone, kNone),
    // 1180 crouching middle kick
    Step(1180, 2, 0, 2, kNone),
    Step(1181, 0, 0, kNone, kNone, kPunchStrongChain | kKickStrongChain | kWindows),
    Step(1182, -2, 0, kNone, kNone),
    Step(1184, 0, kGuard, kNone, kNone),
    // 1200 crouching strong kick
    Step(1200, 1, 0, kNone, kNone),
    Step(1201, 1, 0, 4, kNone, kPunchStrongChain | kSuper),
    Step(1204, 0, kGuard, kNone, kNone),
    // 1360 air command kick: 1361 hits in front, 1363 behind
    Step(1361, 0, 0, 4, kNone),
    // 1400-1500 air normals
    Step(1400, 0, kAirControl, 1, kNone),
    Step(1401, 0, kAct | kJump, kNone, kNone),
    Step(1420, 0, kAirControl, 1, 100),
    Step(1421, 0, kAct, kNone, kNone),
    Step(1440, 5, 0, 3, 103),
    Step(1460, 0, kAirControl, 1, kNone),
    Step(1461, 0, kAct | kJump, kNone, kNone),
    Step(1480, 0, kAirControl, 1, 101),
    Step(1481, 0, kAct, kNone, kNone),
    Step(1500, 5, 0, 1, 100),
    // 1700 super A: the scene freezes until its hit is written
    WithFreeze(Step(1700, 0, 0, kNone, kNone), 1),
    WithInvincible(Step(1703, 10, 0, kNone, 109), 1),
    WithFreeze(Step(1704, 0, 0, kNone, kNone), 0),
    WithInvincible(Step(1705, 0, 0, kNone, kNone), 0),
    // 1720 super B: the dash; on a hit the combo from 1724, else the rising finish 1740
    WithFreeze(Step(1720, 13, 0, kNone, kNone), 1),
    HitTo(WithFreeze(Step(1723, 0, 0, kNone, kNone), 0), 1724),
    Step(1725, 13, 0, kNone, kNone),
    WithInvincible(Step(1728, 0, 0, kNone, 106), 1),
    TakeOff(1729, 7.0f),
    FallTo(Step(1732, 0, 0, kNone, kNone), kRisingEnd),
    WithInvincible(Step(1740, 0, 0, kNone, 105), 1),
    TakeOff(1741, 10.0f),
    FallTo(Step(1742, 0, 0, kNone, kNone), kRisingEnd),
    // 1800-1840 quarter-circle specials
    Step(1801, 1, 0, kNone, kNone),
    Step(1802, 0, 0, kNone, 108, kSuper),
    Step(1821, 3, 0, kNone, kNone),
    Step(1822, 0, 0, kNone, 108, kSuper),
    Step(1842, 10, 0, kNone, 108, kSuper),
    // 1900-1940 rising specials
    WithInvincible(Step(1900, 0, 0, kNone, 106), 1),
    TakeOff(1901, 7.0f),
    FallTo(Step(1902, 0, 0, kNone, kNone), kRisingEnd),
    WithInvincible(Step(1920, 0, 0, kNone, 105), 1),
    TakeOff(1921, 10.0f),
    FallTo(Step(1922, 0, 0, kNone, kNone), kRisingEnd),
    WithInvincible(Step(1940, 0, 0, kNone, 105, kSuper), 1),
    TakeOff(1942, 12.0f),
    FallTo(Step(1943, 0, 0, kNone, kNone), kRisingEnd),
    WithInvincible(Step(kRisingEnd, 0, 0, kNone, kNone), 0),
    // 2100 rush, with its follow-ups on a fresh push
    Step(2100, 0, 0, 4, kNone),
    PushTo(Step(2101, 8, 0, kNone, kNone, kSuper), kMiddlePunchAction, 2110),
    PushTo(Step(2102, 0, 0, kNone, kNone), kMiddlePunchAction, 2110),
    PushTo(Step(2103, 0, 0, kNone, kNone), kMiddlePunchAction, 2110),
    Step(2110, 4, 0, kNone, 100),
    PushTo(Step(2111, 2, 0, kNone, kNone, kSuper), kStrongPunchAction, 1040),
    PushTo(Step(2112, 0, 0, kNone, kNone), kStrongPunchAction, 1040),
    PushTo(Step(2113, 0, 0, kNone, kNone), kStrongPunchAction, 1040),
};

template <size_t N>
const MoveStep* FindStep(const MoveStep (&steps)[N], int32_t frame) {
    for (const MoveStep& step : steps) {
        if (step.frame == frame) {
            return &step;
        }
    }
    return nullptr;
}

void SetFlags(CCharacter& fighter, uint32_t flags) {
    for (int i = 0; i < kFlagByteCount; ++i) {
        if ((flags & (1u << i)) != 0) {
            fighter.*CCharacter::kFlagBytes[i] = 1;
        }
    }
}

}  // namespace

// Hit frames: frame, attack box (front, width, top, height), spark box, spark refreshed on
// every stage frame; reaction, guard rule, hit sound, spark kind, damage n, scaled, bonus,
// chip, stun, gauge, knock-back, launch x, launch power.
const HitFrameRecord kTolvanboyHitFrames[] = {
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
    {1723, {15, 40, 80, 40}, {-60, 240, 0, 240}, false, 10, 0, 19, 60, 60, 25, 20, 1, 5, 0, 0, 0, 5},
    {1726, {15, 40, 80, 40}, {-100, 300, -80, 300}, false, 10, 0, 19, 60, 50, 25, 20, 1, 5, 0, 0, 0, 7},
    {1728, {-10, 50, 100, 60}, {-120, 400, -120, 400}, false, 10, 0, 19, 60, 40, 20, 10, 1, 15, 0, 0, 0, 3},
    {1730, {-10, 50, 10, 150}, {-120, 400, -240, 400}, false, 3, 0, 19, 60, 40, 20, 10, 1, 15, 0, 0, 2, 20},
    {1732, {-10, 50, 10, 150}, {-40, 220, -80, 220}, true, 3, 0, 8, 10, 40, 10, 1, 1, 15, 0, 0, 1, 3},
    {1742, {-10, 50, 10, 150}, {-40, 220, -80, 220}, true, 3, 0, 8, 10, 40, 10, 1, 1, 15, 0, 0, 1, 3},
    {1802, {10, 70, 70, 80}, {50, 150, 0, 200}, true, 2, 0, 8, 30, 30, 20, 10, 1, 15, 15, 6, 0, 3},
    {1822, {10, 100, 70, 80}, {50, 150, 0, 200}, true, 3, 0, 8, 30, 30, 20, 10, 1, 25, 25, 12, 2, 3},
    {1842, {10, 100, 70, 80}, {50, 150, 0, 200}, true, 2, 0, 8, 30, 40, 10, 0, 1, 15, 15, 2, 0, 3},
    {1843, {10, 100, 70, 80}, {50, 150, 0, 200}, true, 2, 0, 8, 30, 10, 10, 10, 1, 5, 5, 3, 0, 3},
    {1844, {10, 100, 70, 80}, {50, 150, 0, 200}, true, 3, 0, 8, 30, 10, 10, 10, 1, 5, 5, 10, 3, 3},
    {1902, {-10, 50, 10, 150}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 40, 20, 5, 1, 15, 15, 0, 3, 10},
    {1922, {-10, 50, 10, 150}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 40, 20, 5, 1, 15, 15, 0, 3, 10},
    {1940, {-10, 50, 130, 30}, {10, 120, 0, 240}, true, 1, 0, 8, 20, 40, 20, 5, 1, 15, 15, 0, 0, 3},
    {1943, {-10, 50, 10, 150}, {0, 220, -200, 500}, true, 3, 0, 8, 20, 40, 20, 5, 1, 15, 15, 0, 3, 10},
    {2101, {20, 45, 80, 35}, {50, 140, 20, 140}, true, 2, 0, 7, 10, 20, 10, 2, 0, 4, 6, 3, 0, 3},
    {2111, {20, 45, 60, 60}, {20, 140, 0, 140}, true, 2, 0, 7, 10, 20, 10, 2, 0, 4, 6, 3, 0, 3},
};

const size_t kTolvanboyHitFrameCount = sizeof(kTolvanboyHitFrames) / sizeof(kTolvanboyHitFrames[0]);

void BehaveTolvanboyMove(CCharacter& fighter) {
    CAnimationBase& animation = *fighter.m_pAnimation;
    const int32_t frame = animation.m_nFrame;
    const int32_t f = animation.m_nDirection;
    const MoveStep* step = FindStep(kSteps, frame);
    const HitFrameRecord* hit = FindHitFrame(kTolvanboyHitFrames, kTolvanboyHitFrameCount, frame);

    if (step != nullptr) {
        fighter.m_fX += static_cast<float>(f * step->advance);
        SetFlags(fighter, step->always);
        if (step->invincible != kKeep) {
            fighter.m_bInvincible = static_cast<BYTE>(step->invincible);
        }
        if (step->freezeAll != kKeep) {
            fighter.m_bFreezeAll = static_cast<BYTE>(step->freezeAll);
        }
        if (step->takeOff != 0.0f) {
            // Lifts the fighter off the floor so the motion pass lets it fly.
            fighter.m_fY -= 1.0f;
            fighter.m_fVelX += static_cast<float>(f);
            fighter.m_bSuperWindow = 0;
            fighter.m_fJumpPower = step->takeOff;
            fighter.m_fVelY = 0.0f;
        }
        if (step->sound != kNone) {
            fighter.PlaySoundOnce(step->sound);
        }
        if (step->voice != kNone) {
            fighter.PlayVoiceOnce(step->voice);
        }
        if (fighter.m_bAttackHit || fighter.m_bAttackGuarded) {
            SetFlags(fighter, step->onContact);
        }
    }

    if (hit != nullptr) {
        ApplyHitFrame(fighter, *hit);
    }

    if (step == nullptr) {
        return;
    }
    if (fighter.m_bAttackHit) {
        SetFlags(fighter, step->onHit);
        if (step->hitTo != kNone) {
            animation.GotoFrame(step->hitTo);
        }
    }
    if (step->fallTo != kNone && fighter.m_fVelY > fighter.m_fJumpPower) {
        animation.GotoFrame(step->fallTo);
    }
    if (step->pushAction != kNone && g_pInputManager != nullptr &&
        g_pInputManager->IsPushed(step->pushAction)) {
        animation.GotoFrame(step->pushTo);
    }
}
