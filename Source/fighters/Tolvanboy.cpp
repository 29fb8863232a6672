/*
 * Connects TOLVANBOY to the main fighters' shared code. Init hands InitFighter the set-up record
 * and a sprite factory. Behave runs the common handling first and only runs the move steps when
 * that handling returns false. Each input, super, level-up and AI method passes the fighter to a
 * shared helper, adding its own data where needed: the rush check, the super B cost and the AI
 * specials table.
 */
#include "fighters/Tolvanboy.h"

#include "fighters/AiRoutines.h"
#include "fighters/CommonBehaviour.h"
#include "fighters/InputStateManager.h"
#include "fighters/MainFighter.h"
#include "fighters/TolvanboyFrames.h"
#include "fighters/TolvanboyMoves.h"
#include "framework/AnimationBase.h"

namespace {

constexpr FighterSetup kTolvanboySetup{
    /*type*/ 0,
    /*textureSlot*/ 11,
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

// Given to InitFighter so it can build the sprite itself; each call makes a fresh
// CAnimationTOLVANBOY.
CAnimationBase* MakeTolvanboySprite() {
    return new CAnimationTOLVANBOY();
}

// First frame of the rush (2100-2103 in the frame table).
constexpr int32_t kRushFrame = 2100;

// TOLVANBOY's super B costs two stocks.
constexpr int32_t kTolvanboySuperKickCost = 200;

// The AI's specials: k, strength, first frame, where it starts. The rising specials start
// in the air too.
constexpr AiSpecialChoice kTolvanboyAiSpecials[] = {
    {1, 1, kForwardDownDownForwardFrames[0], AiWhere::Anywhere},
    {2, 2, kForwardDownDownForwardFrames[1], AiWhere::Anywhere},
    {3, 3, kForwardDownDownForwardFrames[2], AiWhere::Anywhere},
    {4, 1, kQuarterCircleFrames[0], AiWhere::Anywhere},
    {5, 2, kQuarterCircleFrames[1], AiWhere::Anywhere},
    {6, 3, kQuarterCircleFrames[2], AiWhere::Anywhere},
    {7, 0, kAirCommandKickFrame, AiWhere::InTheAir},
};

}  // namespace

void CCharacterTOLVANBOY::Init(int32_t id) {
    InitFighter(id, kTolvanboySetup, MakeTolvanboySprite);
}

void CCharacterTOLVANBOY::Behave() {
    // A true result means the common handling owns this stage frame, so the move steps must not
    // run as well.
    if (BehaveCommon(*this)) {
        return;
    }
    BehaveTolvanboyMove(*this);
}

void CCharacterTOLVANBOY::SetBodyRect() {
    SetMainFighterBodyRect(*this);
}

bool CCharacterTOLVANBOY::IsCrouchPose() {
    return IsMainFighterCrouchPose(*this);
}

bool CCharacterTOLVANBOY::CommandPunch() {
    const int32_t facing = m_pAnimation->m_nDirection;
    // The rush needs a forward double tap relative to facing, strength 2 and the ground. It is
    // tested before the shared command punch, so it takes precedence over any special that input
    // could also match.
    if (HasDoubleTapForward(m_pInputState, facing) && m_nStrength == 2 && !m_bInAir) {
        StartAttackMove(*this, kRushFrame);
        return true;
    }
    // Passing true lets the forward-down-down-forward special start in the air, as the AI table's
    // Anywhere entries expect.
    return MainCommandPunch(*this, /*forwardDownDownForwardInAir*/ true);
}

bool CCharacterTOLVANBOY::CommandKick() {
    return MainCommandKick(*this);
}

void CCharacterTOLVANBOY::PunchWeak() {
    PressMainButton(*this, MainButton::PunchWeak);
}

void CCharacterTOLVANBOY::PunchMiddle() {
    PressMainButton(*this, MainButton::PunchMiddle);
}

void CCharacterTOLVANBOY::PunchStrong() {
    PressMainButton(*this, MainButton::PunchStrong);
}

void CCharacterTOLVANBOY::KickWeak() {
    PressMainButton(*this, MainButton::KickWeak);
}

void CCharacterTOLVANBOY::KickMiddle() {
    PressMainButton(*this, MainButton::KickMiddle);
}

void CCharacterTOLVANBOY::KickStrong() {
    PressMainButton(*this, MainButton::KickStrong);
}

bool CCharacterTOLVANBOY::SuperPunch() {
    return StartMainSuper(*this, kSuperPunchCost, kSuperPunchFrame);
}

bool CCharacterTOLVANBOY::SuperKick() {
    // Uses its own cost instead of the shared super cost.
    return MainSuperKick(*this, kTolvanboySuperKickCost);
}

void CCharacterTOLVANBOY::CheckLevelUp() {
    MainFighterCheckLevelUp(*this);
}

// ---- AI ----------------------------------------------------------------------------------

void CCharacterTOLVANBOY::Think(CCharacter* target) {
    MainFighterThink(*this, target);
}

void CCharacterTOLVANBOY::AiComboFollowUp() {
    AiMainComboFollowUp(*this);
}

void CCharacterTOLVANBOY::AiSpecial() {
    // The last entry is only picked while in the air.
    AiMainSpecial(*this, kTolvanboyAiSpecials);
}

void CCharacterTOLVANBOY::AiSuper() {
    AiMainSuper(*this);
}

// The global qualifier reaches the free function; unqualified lookup would find this member first.
void CCharacterTOLVANBOY::AiApproach() {
    ::AiApproach(*this);
}

void CCharacterTOLVANBOY::AiMove() {
    ::AiMove(*this);
}

void CCharacterTOLVANBOY::AiAttack() {
    AiMainAttack(*this);
}
