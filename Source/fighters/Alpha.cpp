/*
 * Defines ALPHA by binding its setup and sprite factory at Init and routing every behaviour, pose,
 * button, super and AI hook to the routines shared by the main fighters. ALPHA adds only its own
 * data: its super kick cost, its AI special table and BehaveAlphaMove for its own frames.
 */
#include "fighters/Alpha.h"

#include "fighters/AiRoutines.h"
#include "fighters/AlphaFrames.h"
#include "fighters/AlphaMoves.h"
#include "fighters/CommonBehaviour.h"
#include "fighters/MainFighter.h"
#include "framework/AnimationBase.h"

namespace {

constexpr FighterSetup kAlphaSetup{
    /*type*/ 9,
    /*textureSlot*/ 15,
    /*twoSheets*/ true,
    /*cellWidth*/ 200,
    /*cellHeight*/ 200,
    /*hasPortrait*/ true,
    /*hasSpareObjects*/ false,
    /*footOffset*/ 0,
    /*x*/ 0.0f,
    /*setsMovement*/ true,
    /*starOffsetX*/ 0,
    /*starOffsetY*/ 20,
    /*jumpSpeedX*/ 6,
    /*airJumpMax*/ 1,
};

// Handed to InitFighter as the factory of this fighter's sprite.
CAnimationBase* MakeAlphaSprite() {
    return new CAnimationALPHA();
}

// ALPHA's super B costs one stock, like super A.
constexpr int32_t kAlphaSuperKickCost = 100;

// The AI's specials: k, strength, first frame, where it starts. The forward-down-downforward
// specials need the ground; in the air only the strength is recorded.
constexpr AiSpecialChoice kAlphaAiSpecials[] = {
    {1, 1, kForwardDownDownForwardFrames[0], AiWhere::OnTheGround},
    {2, 2, kForwardDownDownForwardFrames[1], AiWhere::OnTheGround},
    {3, 3, kForwardDownDownForwardFrames[2], AiWhere::OnTheGround},
    {4, 1, kQuarterCircleFrames[0], AiWhere::Anywhere},
    {5, 2, kQuarterCircleFrames[1], AiWhere::Anywhere},
    {6, 3, kQuarterCircleFrames[2], AiWhere::Anywhere},
    {7, 0, kAirCommandKickFrame, AiWhere::InTheAir},
};

}  // namespace

void CCharacterALPHA::Init(int32_t id) {
    InitFighter(id, kAlphaSetup, MakeAlphaSprite);
}

void CCharacterALPHA::Behave() {
    // A true result means the common behaviour handled this call; only otherwise do ALPHA's own
    // steps, hit frames and extras run.
    if (BehaveCommon(*this)) {
        return;
    }
    BehaveAlphaMove(*this);
}

void CCharacterALPHA::SetBodyRect() {
    SetMainFighterBodyRect(*this);
}

bool CCharacterALPHA::IsCrouchPose() {
    return IsMainFighterCrouchPose(*this);
}

bool CCharacterALPHA::CommandPunch() {
    // Passes false for the forward-down-downforward-in-air option; the AI table likewise starts
    // those specials only on the ground.
    return MainCommandPunch(*this, /*forwardDownDownForwardInAir*/ false);
}

bool CCharacterALPHA::CommandKick() {
    return MainCommandKick(*this);
}

void CCharacterALPHA::PunchWeak() {
    PressMainButton(*this, MainButton::PunchWeak);
}

void CCharacterALPHA::PunchMiddle() {
    PressMainButton(*this, MainButton::PunchMiddle);
}

void CCharacterALPHA::PunchStrong() {
    PressMainButton(*this, MainButton::PunchStrong);
}

void CCharacterALPHA::KickWeak() {
    PressMainButton(*this, MainButton::KickWeak);
}

void CCharacterALPHA::KickMiddle() {
    PressMainButton(*this, MainButton::KickMiddle);
}

void CCharacterALPHA::KickStrong() {
    PressMainButton(*this, MainButton::KickStrong);
}

bool CCharacterALPHA::SuperPunch() {
    // Uses the shared cost and first frame, while SuperKick passes ALPHA's own cost.
    return StartMainSuper(*this, kSuperPunchCost, kSuperPunchFrame);
}

bool CCharacterALPHA::SuperKick() {
    return MainSuperKick(*this, kAlphaSuperKickCost);
}

void CCharacterALPHA::CheckLevelUp() {
    MainFighterCheckLevelUp(*this);
}

// ---- AI ----------------------------------------------------------------------------------

void CCharacterALPHA::Think(CCharacter* target) {
    MainFighterThink(*this, target);
}

void CCharacterALPHA::AiComboFollowUp() {
    AiMainComboFollowUp(*this);
}

void CCharacterALPHA::AiSpecial() {
    // Hands ALPHA's table of seven AI specials to the shared routine.
    AiMainSpecial(*this, kAlphaAiSpecials);
}

void CCharacterALPHA::AiSuper() {
    AiMainSuper(*this);
}

// The global qualifier reaches the shared free routine; the unqualified name would find this
// member, which takes no fighter.
void CCharacterALPHA::AiApproach() {
    ::AiApproach(*this);
}

void CCharacterALPHA::AiMove() {
    ::AiMove(*this);
}

void CCharacterALPHA::AiAttack() {
    AiMainAttack(*this);
}
