/*
 * Shared behaviour of the two main fighters, driven by constant tables: the pose boxes, the button
 * table, and the step and hit-frame rows declared alongside them. Input reaches moves in two ways:
 * the stick history goes through RecogniseMainCommand to MainCommandPunch or MainCommandKick, and
 * a button goes through PressMainButton. Both end in StartAttackMove with a frame number. On each
 * stage frame of a move, RunMoveFrame applies a MoveStep through SetFlags and the hit record
 * through ApplyHitFrame. Supers and the level-up change m_Status directly, and the AI routines
 * pick moves from Rand draws scaled by g_nAILevel.
 */
#include "fighters/MainFighter.h"

#include "fighters/AiRoutines.h"
#include "fighters/InputStateManager.h"
#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"
#include "framework/InputManager.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/AttackEffect.h"

namespace {

// Body boxes by pose class, in the coordinates of the 200 x 200 cell.
struct PoseBox {
    int32_t pose;
    RECT box;
};
// Poses missing from this table, 0 included, get kStandingBox.
constexpr PoseBox kPoseBoxes[] = {
    {1, {70, 110, 130, 190}},  // crouching
    {2, {70, 60, 130, 170}},   // in the air
    {3, {50, 160, 150, 190}},  // lying
    {4, {70, 120, 130, 190}},  // low
};
constexpr RECT kStandingBox{70, 60, 130, 190};

// Stick deflections count beyond 500.
constexpr int32_t kStickThreshold = 500;

// The buttons: chain window, air frame, and the ground frames: plain, with the stick toward
// the facing and down, toward the facing only, down only (kStepNone: no such variant).
struct ButtonRow {
    // Pointer to the button's chain-window byte, so PressMainButton can test it for any row.
    BYTE CCharacter::*chain;
    int32_t air;
    int32_t ground;
    int32_t towardAndDown;
    int32_t toward;
    int32_t down;
};
// Indexed by MainButton, so the row order must match that enum. Only the middle punch has
// stick-toward variants, and only the kicks have down variants.
constexpr ButtonRow kButtonRows[] = {
    {&CCharacter::m_bChainPunchWeak, 1400, 1000, kStepNone, kStepNone, kStepNone},
    {&CCharacter::m_bChainPunchMiddle, 1420, 1020, 1140, 1120, kStepNone},
    {&CCharacter::m_bChainPunchStrong, 1440, 1040, kStepNone, kStepNone, kStepNone},
    {&CCharacter::m_bChainKickWeak, 1460, 1060, kStepNone, kStepNone, 1160},
    {&CCharacter::m_bChainKickMiddle, 1480, 1080, kStepNone, kStepNone, 1180},
    {&CCharacter::m_bChainKickStrong, 1500, 1100, kStepNone, kStepNone, 1200},
};

// Supers.
constexpr int32_t kSuperEffectKind = 40;
constexpr int32_t kSuperSound = 13;

// Level-up.
constexpr int32_t kMaxLevel = 10;
constexpr int32_t kLevelUpSound = 23;
constexpr int32_t kMaxHpCap = 1024;

// The AI's bands and tests.
constexpr int32_t kIdleBelow = 50;
constexpr int32_t kStopWalkBelow = 10;

int32_t StickX(int32_t pad) {
    return VELMARON(InputGetXPosDirect)(g_pInput->m_Handle, pad);
}
int32_t StickY(int32_t pad) {
    return VELMARON(InputGetYPosDirect)(g_pInput->m_Handle, pad);
}

// Bit i of `flags` maps to kFlagBytes[i]; bits at or above kFlagByteCount are ignored. Example:
// kCanActFlag | kCanJumpFlag writes bytes 8 and 12.
void SetFlags(CCharacter& fighter, uint32_t flags, BYTE value) {
    for (int i = 0; i < kFlagByteCount; ++i) {
        if ((flags & (1u << i)) != 0) {
            fighter.*CCharacter::kFlagBytes[i] = value;
        }
    }
}

}  // namespace

void SetMainFighterBodyRect(CCharacter& fighter) {
    const int32_t pose = fighter.m_pAnimation->m_nPose;
    // Standing is the default; a matching pose entry then overwrites it.
    fighter.m_rcBody = kStandingBox;
    for (const PoseBox& entry : kPoseBoxes) {
        if (entry.pose == pose) {
            fighter.m_rcBody = entry.box;
        }
    }
}

bool IsMainFighterCrouchPose(const CCharacter& fighter) {
    return fighter.m_pAnimation->m_nPose == 1 || fighter.m_pAnimation->m_nPose == 4;
}

// A double quarter circle also contains a quarter circle forward, so testing it later lets the
// longer motion win. A quarter circle back, tested last, overrides all the others.
MainCommand RecogniseMainCommand(const CInputStateManager* history, int32_t facing) {
    MainCommand kind = MainCommand::None;
    if (HasQuarterCircleForward(history, facing)) {
        kind = MainCommand::QuarterCircleForward;
    }
    if (HasForwardDownDownForward(history, facing)) {
        kind = MainCommand::ForwardDownDownForward;
    }
    if (HasDoubleQuarterCircleForward(history, facing)) {
        kind = MainCommand::DoubleQuarterCircle;
    }
    if (HasQuarterCircleBack(history, facing)) {
        kind = MainCommand::QuarterCircleBack;
    }
    return kind;
}

void StartByStrength(CCharacter& fighter, const int32_t (&frames)[3]) {
    // Strength 2 picks frames[1], for example 1820 from kQuarterCircleFrames; a strength of 0 or 4
    // starts nothing.
    if (fighter.m_nStrength >= 1 && fighter.m_nStrength <= 3) {
        StartAttackMove(fighter, frames[fighter.m_nStrength - 1]);
    }
}

bool MainCommandPunch(CCharacter& fighter, bool forwardDownDownForwardInAir) {
    switch (RecogniseMainCommand(fighter.m_pInputState, fighter.m_pAnimation->m_nDirection)) {
        case MainCommand::QuarterCircleForward:
            StartByStrength(fighter, kQuarterCircleFrames);
            return true;
        case MainCommand::ForwardDownDownForward:
            if (forwardDownDownForwardInAir || !fighter.m_bInAir) {
                StartByStrength(fighter, kForwardDownDownForwardFrames);
            }
            return true;
        case MainCommand::DoubleQuarterCircle:
            return fighter.SuperPunch();
        default:
            return false;
    }
}

bool MainCommandKick(CCharacter& fighter) {
    switch (RecogniseMainCommand(fighter.m_pInputState, fighter.m_pAnimation->m_nDirection)) {
        case MainCommand::DoubleQuarterCircle:
            return fighter.SuperKick();
        case MainCommand::QuarterCircleBack:
            // A ground quarter circle back returns false, as do a quarter circle forward and a
            // forward-down-downforward.
            if (fighter.m_bInAir) {
                StartAttackMove(fighter, kAirCommandKickFrame);
                return true;
            }
            return false;
        default:
            return false;
    }
}

void PressMainButton(CCharacter& fighter, MainButton button) {
    const ButtonRow& row = kButtonRows[static_cast<int>(button)];
    // The chain byte lets a button cancel into its move while m_bCanAct is still clear.
    if (!fighter.m_bCanAct && !(fighter.*row.chain)) {
        return;
    }
    if (fighter.m_bInAir) {
        StartAttackMove(fighter, row.air);
        return;
    }
    const int32_t facing = fighter.m_pAnimation->m_nDirection;
    bool toward = false;
    // The stick is read only for rows that have the variant. Example, middle punch facing right: x
    // 600 with y 600 gives 1140, and x 600 alone gives 1120. y 600 alone keeps 1020, because the
    // row has no down-only frame. Facing left, x must be below -500 to count as toward.
    if (row.toward != kStepNone) {
        const int32_t x = StickX(fighter.m_nId);
        toward = (facing == 1) ? x > kStickThreshold : x < -kStickThreshold;
    }
    const bool down =
        (row.towardAndDown != kStepNone || row.down != kStepNone) && StickY(fighter.m_nId) > kStickThreshold;
    int32_t frame = row.ground;
    if (toward && down && row.towardAndDown != kStepNone) {
        frame = row.towardAndDown;
    } else if (toward) {
        frame = row.toward;
    } else if (down && row.down != kStepNone) {
        frame = row.down;
    }
    StartAttackMove(fighter, frame);
}

bool StartMainSuper(CCharacter& fighter, int32_t cost, int32_t frame) {
    if (fighter.m_Status.nGauge < cost) {
        return false;
    }
    // Example: a gauge of 250 with a cost of 100 leaves 150.
    fighter.m_Status.nGauge -= cost;
    if (fighter.m_Status.nGauge < 1) {
        fighter.m_Status.nGauge = 0;
    }
    fighter.m_pAnimation->GotoFrame(frame);

    const int32_t facing = fighter.m_pAnimation->m_nDirection;
    CAttackEffect* effect = new CAttackEffect(kSuperEffectKind);
    effect->m_pAnimation->m_nDirection = facing;
    // The effect sits 100 pixels behind the fighter and 150 above it, drawn at triple scale.
    effect->m_fX = (facing == 1) ? fighter.m_fX - 100.0f : fighter.m_fX + 100.0f;
    effect->m_fY = fighter.m_fY - 150.0f;
    effect->m_pAnimation->m_fScaleX = 3.0f;
    effect->m_pAnimation->m_fScaleY = 3.0f;
    fighter.m_Effects.Append(effect);

    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSuperSound, 0);
    fighter.ApplyAttackStartBlock();
    fighter.m_bInvincible = 1;
    return true;
}

bool MainSuperKick(CCharacter& fighter, int32_t cost) {
    if (fighter.m_bInAir) {
        return false;
    }
    return StartMainSuper(fighter, cost, kSuperKickFrame);
}

void MainFighterCheckLevelUp(CCharacter& fighter) {
    // Levels below 1 have no threshold; they never occur.
    if (fighter.m_nLevel < 1 || fighter.m_nLevel >= kMaxLevel) {
        return;
    }
    // Entry L - 1 is the bar for level L, so level 3 needs 800. Only one level is gained here; the
    // closing CheckLevelUp call is what can raise further levels.
    if (fighter.m_nExp < kMainFighterLevelThresholds[fighter.m_nLevel - 1]) {
        return;
    }
    CharacterStatus& status = fighter.m_Status;
    fighter.m_nLevel += 1;
    status.nAttack += 3;
    status.nMaxHp += 30;
    // Max HP is capped at 1024 before HP is raised, so HP is then capped against the capped
    // maximum: max 1010 and HP 1000 become max 1024 and HP 1024.
    if (status.nMaxHp > kMaxHpCap) {
        status.nMaxHp = kMaxHpCap;
    }
    status.nHp += 30;
    if (status.nHp > status.nMaxHp) {
        status.nHp = status.nMaxHp;
    }
    status.nDefence += 3;
    status.nStunMax += 3;
    status.nGaugeMax += 100;
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kLevelUpSound, 0);
    fighter.CheckLevelUp();
}

// Linear scan; the first row with the frame wins, so joined lists rely on having one row per
// frame.
const MoveStep* FindMoveStep(const MoveStep* steps, size_t count, int32_t frame) {
    for (size_t i = 0; i < count; ++i) {
        if (steps[i].frame == frame) {
            return &steps[i];
        }
    }
    return nullptr;
}

// Order matters. onContact reads the hit and guard bytes before this frame's ApplyHitFrame, while
// onHit and hitTo read m_bAttackHit after it. Within a step, `cleared` runs after `always`, so a
// flag listed in both ends at 0.
void RunMoveFrame(CCharacter& fighter, const MoveStep* step, const HitFrameRecord* hit) {
    CAnimationBase& animation = *fighter.m_pAnimation;
    const int32_t f = animation.m_nDirection;

    if (step != nullptr) {
        // The advance follows the facing: an advance of 3 facing left moves m_fX by -3.
        fighter.m_fX += static_cast<float>(f * step->advance);
        SetFlags(fighter, step->always, 1);
        SetFlags(fighter, step->cleared, 0);
        if (step->invincible != kStepKeep) {
            fighter.m_bInvincible = static_cast<BYTE>(step->invincible);
        }
        if (step->freezeAll != kStepKeep) {
            fighter.m_bFreezeAll = static_cast<BYTE>(step->freezeAll);
        }
        if (step->takeOff != 0.0f) {
            // Lifts the fighter off the floor so the motion pass lets it fly.
            fighter.m_fY -= 1.0f;
            // Also adds one unit of horizontal speed toward the facing and closes the super
            // window.
            fighter.m_fVelX += static_cast<float>(f);
            fighter.m_bSuperWindow = 0;
            fighter.m_fJumpPower = step->takeOff;
            fighter.m_fVelY = 0.0f;
        }
        if (step->sound != kStepNone) {
            fighter.PlaySoundOnce(step->sound);
        }
        if (step->voice != kStepNone) {
            fighter.PlayVoiceOnce(step->voice);
        }
        if (fighter.m_bAttackHit || fighter.m_bAttackGuarded) {
            SetFlags(fighter, step->onContact, 1);
        }
    }

    if (hit != nullptr) {
        ApplyHitFrame(fighter, *hit);
    }

    // Without a step, only the hit frame applies.
    if (step == nullptr) {
        return;
    }
    if (fighter.m_bAttackHit) {
        SetFlags(fighter, step->onHit, 1);
        if (step->hitTo != kStepNone) {
            animation.GotoFrame(step->hitTo);
        }
    }
    // Tested on every stage frame in which the step is current, so the request fires once m_fVelY
    // passes the jump power set at take-off.
    if (step->fallTo != kStepNone && fighter.m_fVelY > fighter.m_fJumpPower) {
        animation.GotoFrame(step->fallTo);
    }
    if (step->pushAction != kStepNone && g_pInputManager != nullptr &&
        g_pInputManager->IsPushed(step->pushAction)) {
        animation.GotoFrame(step->pushTo);
    }
}

// With g_nAILevel 3 only draws of 70 or more go on; at level 10 every draw does. k is drawn before
// the act check, so Rand advances even when nothing can start. Only the first row matching k is
// used, and the routine returns after it whether or not `where` allowed the move.
void AiMainSpecial(CCharacter& fighter, const AiSpecialChoice* choices, size_t count) {
    if (fighter.m_pAnimation->m_bChanged) {
        return;
    }
    const int32_t r = Rand(101);
    if (r < 100 - 10 * g_nAILevel) {
        return;
    }
    const int32_t k = Rand(11);
    if (!fighter.m_bCanAct && !fighter.m_bSpecialWindow) {
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const AiSpecialChoice& choice = choices[i];
        if (choice.k != k) {
            continue;
        }
        if (choice.strength != 0) {
            fighter.m_nStrength = choice.strength;
        }
        const bool allowed = choice.where == AiWhere::Anywhere ||
                             (choice.where == AiWhere::InTheAir && fighter.m_bInAir) ||
                             (choice.where == AiWhere::OnTheGround && !fighter.m_bInAir);
        if (allowed) {
            StartAttackMove(fighter, choice.frame);
        }
        return;
    }
}

// Example at AI level 4: once k misses 1 to 3 and the idle draw reaches 50, a level draw above 40
// ends the turn. A k of 2 or 3 at middle distance or farther falls through to these draws instead
// of returning.
void MainFighterThinkSteps(CCharacter& fighter, CCharacter& target, void (*comboFollowUp)(CCharacter&),
                           void (*special)(CCharacter&), void (*super)(CCharacter&),
                           void (*approach)(CCharacter&), void (*move)(CCharacter&),
                           void (*attack)(CCharacter&)) {
    const int32_t d = AiDistance(fighter, target);
    const int32_t k = Rand(11);
    if (k == 1) {
        comboFollowUp(fighter);
        return;
    }
    if (k == 2 && d < kAiMiddleDistance) {
        special(fighter);
        return;
    }
    if (k == 3 && d < kAiMiddleDistance) {
        super(fighter);
        return;
    }
    const int32_t idle = Rand(101);
    if (idle < kIdleBelow) {
        return;
    }
    const int32_t level = Rand(101);
    if (level > 10 * g_nAILevel) {
        return;
    }
    // Bands by distance: at or beyond kAiFarDistance the fighter approaches, between the two
    // distances it moves, and closer in it attacks.
    if (d >= kAiFarDistance) {
        approach(fighter);
    } else if (d >= kAiMiddleDistance) {
        move(fighter);
    } else {
        attack(fighter);
    }
    const int32_t stop = Rand(101);
    // Requests frame 0 for a walking fighter, after whichever band routine ran.
    if (stop < kStopWalkBelow && fighter.m_bWalking) {
        fighter.m_pAnimation->GotoFrame(0);
    }
}
