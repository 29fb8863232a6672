/*
 * Holds the further fighters' set-up constants and pose body tables, plus the per-frame helpers
 * their classes call, and builds CSimpleFighter on top of them. Each CSimpleFighter method
 * forwards to a helper with one part of its traits. Behave runs the shared frames, then the
 * current frame's attack step. The six buttons go through StartAttackFromButton, and SetBodyRect
 * looks up the body table by the current pose. The traits are held by pointer, so they must
 * outlive the fighter.
 */
#include "fighters/roster/FighterTemplate.h"

#include "fighters/AiRoutines.h"
#include "fighters/FlagBlocks.h"
#include "framework/AnimationBase.h"

// clang-format off
//                                   type slot two    cell      portrait spares foot   x        moves  star    jump air
const FighterSetup kNangiefSetup  {  2,   12, true,  300, 300, true,    true,  -65,   200.0f,  true,  0, 10,  4,   0};
const FighterSetup kHonekawaSetup {  3,   18, true,  200, 200, true,    true,  0,     0.0f,    true,  0, 20,  5,   2};
const FighterSetup kGodburiSetup  {  6,   13, false, 48,  48,  false,   true,  60,    -200.0f, false, 0, 0,   0,   0};
const FighterSetup kKuriboSetup   {  8,   14, false, 200, 200, true,    true,  0,     0.0f,    true,  0, 30,  6,   1};
const FighterSetup kKurofukuSetup {  10,  16, false, 200, 200, true,    true,  0,     0.0f,    true,  0, 30,  6,   1};
const FighterSetup kNokonokoSetup {  11,  17, false, 200, 200, true,    true,  0,     0.0f,    true,  0, 30,  5,   1};
const FighterSetup kContacSetup   {  12,  19, false, 200, 200, true,    true,  0,     0.0f,    true,  0, 50,  6,   1};
// clang-format on

namespace {

// pose: (left, top, right, bottom)
constexpr PoseBody kBodiesA[] = {
    {1, {70, 110, 130, 190}},  // crouching
    {2, {70, 60, 130, 170}},   // airborne
    {3, {50, 160, 150, 190}},  // lying
    {4, {70, 120, 130, 190}},  // low
};
// Differs from table A only in the crouching top: 100 instead of 110, so the crouching body is 10
// pixels taller.
constexpr PoseBody kBodiesB[] = {
    {1, {70, 100, 130, 190}},
    {2, {70, 60, 130, 170}},
    {3, {50, 160, 150, 190}},
    {4, {70, 120, 130, 190}},
};

}  // namespace

const PoseBodyTable kBodyTableA{kBodiesA, 4, {70, 60, 130, 190}};
const PoseBodyTable kBodyTableB{kBodiesB, 4, {70, 50, 130, 190}};

// The first entry matching the current pose wins. An unlisted pose takes otherPoses, unless
// othersKeepBody is set, in which case m_rcBody stays as it was. With table A, pose 2 gives left
// 70, top 60, right 70 + 60 = 130 and bottom 60 + 110 = 170. Pose 0 is unlisted, so it gives 70,
// 60, 130, 190.
void SetBodyFromPose(CCharacter& fighter, const PoseBodyTable& table) {
    const int32_t pose = fighter.m_pAnimation->m_nPose;
    RECT box = table.otherPoses;
    bool listed = false;
    for (size_t i = 0; i < table.count; ++i) {
        if (table.boxes[i].pose == pose) {
            box = table.boxes[i].box;
            listed = true;
            break;
        }
    }
    if (!listed && table.othersKeepBody) {
        return;
    }
    // Left and top are stored; right and bottom follow from the width and height.
    fighter.m_rcBody.left = box.left;
    fighter.m_rcBody.top = box.top;
    fighter.m_rcBody.right = box.left + (box.right - box.left);
    fighter.m_rcBody.bottom = box.top + (box.bottom - box.top);
}

bool IsRosterCrouchPose(const CCharacter& fighter) {
    const int32_t pose = fighter.m_pAnimation->m_nPose;
    return pose == 1 || pose == 4;
}

void RequestFrame(CCharacter& fighter, int32_t frame) {
    fighter.m_pAnimation->GotoFrame(frame);
}

// The chain byte is read through a member pointer and lets the fighter act even while m_bCanAct is
// clear. With airFrame 0, as in CONTAC's starter, an airborne press still starts firstFrame.
void StartAttackFromButton(CCharacter& fighter, const AttackStarter& starter) {
    if (starter.groundOnly && fighter.m_bInAir) {
        return;
    }
    if (!fighter.m_bCanAct && !(fighter.*starter.chain)) {
        return;
    }
    const bool airborne = fighter.m_bInAir != 0 && starter.airFrame != 0;
    StartAttackMove(fighter, airborne ? starter.airFrame : starter.firstFrame);
}

// Only the first step whose frame equals the current frame runs, since the loop returns after it;
// a later step with the same frame is never reached. m_fX moves by stepX times m_nDirection, so
// stepX 3 with direction -1 subtracts 3.
void RunAttackFrameStep(CCharacter& fighter, const AttackFrameStep* steps, size_t count) {
    const int32_t frame = fighter.m_pAnimation->m_nFrame;
    for (size_t i = 0; i < count; ++i) {
        const AttackFrameStep& step = steps[i];
        if (step.frame != frame) {
            continue;
        }
        const int32_t f = fighter.m_pAnimation->m_nDirection;
        if (step.stepX != 0) {
            fighter.m_fX += static_cast<float>(step.stepX * f);
        }
        if (step.sound != 0) {
            fighter.PlaySoundOnce(step.sound);
        }
        if (step.voice != 0) {
            fighter.PlayVoiceOnce(step.voice);
        }
        // This sets m_bCanAct only for id 0. The frees flag below sets it for any id, after the
        // hit frame.
        if (step.freesPlayer && fighter.m_nId == 0) {
            fighter.m_bCanAct = 1;
        }
        if (step.hit != nullptr) {
            ApplyHitFrame(fighter, *step.hit, HitFrameFamily::AdditionalFighter);
        }
        if (step.frees) {
            fighter.m_bCanAct = 1;
        }
        if (step.allowsGuard) {
            fighter.m_bCanGuard = 1;
        }
        return;
    }
}

// ---- The simple fighters ---------------------------------------------------------------------

void CSimpleFighter::Init(int32_t id) {
    InitFighter(id, *m_traits->setup, m_traits->makeSprite);
}

// When BehaveSharedFrames returns true, the attack steps are skipped for that stage frame.
void CSimpleFighter::Behave() {
    if (BehaveSharedFrames(*this, *m_traits->sharedValues)) {
        return;
    }
    RunAttackFrameStep(*this, m_traits->attackSteps, m_traits->attackStepCount);
}

void CSimpleFighter::SetBodyRect() {
    SetBodyFromPose(*this, *m_traits->body);
}

void CSimpleFighter::Think(CCharacter* target) {
    RunSimpleThink(*this, target);
}

bool CSimpleFighter::IsCrouchPose() {
    return IsRosterCrouchPose(*this);
}

// No command moves, so neither command query ever starts anything.
bool CSimpleFighter::CommandPunch() {
    return false;
}

bool CSimpleFighter::CommandKick() {
    return false;
}

void CSimpleFighter::PunchWeak() {
    StartAttackFromButton(*this, m_traits->punch);
}

void CSimpleFighter::PunchMiddle() {
    StartAttackFromButton(*this, m_traits->punch);
}

void CSimpleFighter::PunchStrong() {
    StartAttackFromButton(*this, m_traits->punch);
}

void CSimpleFighter::KickWeak() {
    StartAttackFromButton(*this, m_traits->kick);
}

void CSimpleFighter::KickMiddle() {
    StartAttackFromButton(*this, m_traits->kick);
}

void CSimpleFighter::KickStrong() {
    StartAttackFromButton(*this, m_traits->kick);
}

void CSimpleFighter::AiApproach() {
    ::AiApproach(*this);
}

void CSimpleFighter::AiMove() {
    ::AiMove(*this);
}

void CSimpleFighter::AiAttack() {
    SimpleAiAttack(*this, m_traits->nearAttacks);
}
