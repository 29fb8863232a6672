#include "fighters/Tolvanboy.h"

#include "fighters/AiRoutines.h"
#include "fighters/CommonBehaviour.h"
#include "fighters/InputStateManager.h"
#include "fighters/TolvanboyFrames.h"
#include "fighters/TolvanboyMoves.h"
#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"
#include "framework/Random.h"
#include "platform/Application.h"
#include "stage/AttackEffect.h"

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

CAnimationBase* MakeTolvanboySprite() {
    return new CAnimationTOLVANBOY();
}

// Body boxes by pose class, in the coordinates of the 200 x 200 cell.
struct PoseBox {
    int32_t pose;
    RECT box;
};
constexpr PoseBox kPoseBoxes[] = {
    {1, {70, 110, 130, 190}},  // crouching
    {2, {70, 60, 130, 170}},   // in the air
    {3, {50, 160, 150, 190}},  // lying
    {4, {70, 120, 130, 190}},  // low
};
constexpr RECT kStandingBox{70, 60, 130, 190};

// Stick deflections count beyond 500.
constexpr int32_t kStickThreshold = 500;

// First frames of the moves, by strength 1, 2, 3.
constexpr int32_t kQuarterCircleFrames[3] = {1800, 1820, 1840};
constexpr int32_t kRisingFrames[3] = {1900, 1920, 1940};
constexpr int32_t kRushFrame = 2100;
constexpr int32_t kAirCommandKickFrame = 1360;

// What the recognisers found; the later match replaces the earlier.
enum CommandKind {
    kNoCommand,
    kQuarterCircleForward,
    kForwardDownDownForward,
    kDoubleQuarterCircle,
    kQuarterCircleBack
};

// Supers.
constexpr int32_t kSuperEffectKind = 40;
constexpr int32_t kSuperSound = 13;
constexpr int32_t kSuperPunchCost = 100;
constexpr int32_t kSuperKickCost = 200;
constexpr int32_t kSuperPunchFrame = 1700;
constexpr int32_t kSuperKickFrame = 1720;

// Level-up.
constexpr int32_t kMaxLevel = 10;
constexpr int32_t kLevelUpSound = 23;
constexpr int32_t kMaxHpCap = 1024;

// The AI's specials: k, strength, first frame, only in the air.
struct AiSpecialChoice {
    int32_t k;
    int32_t strength;  // 0: unchanged
    int32_t frame;
    bool airOnly;
};
constexpr AiSpecialChoice kAiSpecials[] = {
    {1, 1, 1900, false},
    {2, 2, 1920, false},
    {3, 3, 1940, false},
    {4, 1, 1800, false},
    {5, 2, 1820, false},
    {6, 3, 1840, false},
    {7, 0, kAirCommandKickFrame, true},
};

int32_t StickX(int32_t pad) {
    return VELMARON(InputGetXPosDirect)(g_pInput->m_Handle, pad);
}
int32_t StickY(int32_t pad) {
    return VELMARON(InputGetYPosDirect)(g_pInput->m_Handle, pad);
}

bool IsTowardFacing(int32_t x, int32_t facing) {
    return facing == 1 ? x > kStickThreshold : x < -kStickThreshold;
}

CommandKind RecogniseCommand(const CInputStateManager* history, int32_t facing) {
    CommandKind kind = kNoCommand;
    if (HasQuarterCircleForward(history, facing)) {
        kind = kQuarterCircleForward;
    }
    if (HasForwardDownDownForward(history, facing)) {
        kind = kForwardDownDownForward;
    }
    if (HasDoubleQuarterCircleForward(history, facing)) {
        kind = kDoubleQuarterCircle;
    }
    if (HasQuarterCircleBack(history, facing)) {
        kind = kQuarterCircleBack;
    }
    return kind;
}

// The strength's frame of a special; strengths outside 1-3 start nothing.
void StartByStrength(CCharacter& fighter, const int32_t (&frames)[3]) {
    if (fighter.m_nStrength >= 1 && fighter.m_nStrength <= 3) {
        StartAttackMove(fighter, frames[fighter.m_nStrength - 1]);
    }
}

// Both supers: the cost, the frame, the effect behind the fighter, the sound, the block and
// invincibility.
void StartSuper(CCharacter& fighter, int32_t cost, int32_t frame) {
    fighter.m_Status.nGauge -= cost;
    if (fighter.m_Status.nGauge < 1) {
        fighter.m_Status.nGauge = 0;
    }
    fighter.m_pAnimation->GotoFrame(frame);

    const int32_t facing = fighter.m_pAnimation->m_nDirection;
    CAttackEffect* effect = new CAttackEffect(kSuperEffectKind);
    effect->m_pAnimation->m_nDirection = facing;
    effect->m_fX = (facing == 1) ? fighter.m_fX - 100.0f : fighter.m_fX + 100.0f;
    effect->m_fY = fighter.m_fY - 150.0f;
    effect->m_pAnimation->m_fScaleX = 3.0f;
    effect->m_pAnimation->m_fScaleY = 3.0f;
    fighter.m_Effects.Append(effect);

    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kSuperSound, 0);
    fighter.ApplyAttackStartBlock();
    fighter.m_bInvincible = 1;
}

}  // namespace

const int32_t kTolvanboyLevelThresholds[9] = {100, 300, 800, 2000, 4000, 6000, 8000, 10000, 12000};

void CCharacterTOLVANBOY::Init(int32_t id) {
    InitFighter(id, kTolvanboySetup, MakeTolvanboySprite);
}

void CCharacterTOLVANBOY::Behave() {
    if (BehaveCommon(*this)) {
        return;
    }
    BehaveTolvanboyMove(*this);
}

void CCharacterTOLVANBOY::SetBodyRect() {
    const int32_t pose = m_pAnimation->m_nPose;
    m_rcBody = kStandingBox;
    for (const PoseBox& entry : kPoseBoxes) {
        if (entry.pose == pose) {
            m_rcBody = entry.box;
        }
    }
}

bool CCharacterTOLVANBOY::IsCrouchPose() {
    return m_pAnimation->m_nPose == 1 || m_pAnimation->m_nPose == 4;
}

bool CCharacterTOLVANBOY::CommandPunch() {
    const int32_t facing = m_pAnimation->m_nDirection;
    if (HasDoubleTapForward(m_pInputState, facing) && m_nStrength == 2 && !m_bInAir) {
        StartAttackMove(*this, kRushFrame);
        return true;
    }
    switch (RecogniseCommand(m_pInputState, facing)) {
        case kQuarterCircleForward:
            StartByStrength(*this, kQuarterCircleFrames);
            return true;
        case kForwardDownDownForward:
            StartByStrength(*this, kRisingFrames);
            return true;
        case kDoubleQuarterCircle:
            return SuperPunch();
        default:
            return false;
    }
}

bool CCharacterTOLVANBOY::CommandKick() {
    switch (RecogniseCommand(m_pInputState, m_pAnimation->m_nDirection)) {
        case kDoubleQuarterCircle:
            return SuperKick();
        case kQuarterCircleBack:
            if (m_bInAir) {
                StartAttackMove(*this, kAirCommandKickFrame);
                return true;
            }
            return false;
        default:
            return false;
    }
}

void CCharacterTOLVANBOY::PunchWeak() {
    if (!m_bCanAct && !m_bChainPunchWeak) {
        return;
    }
    StartAttackMove(*this, m_bInAir ? 1400 : 1000);
}

void CCharacterTOLVANBOY::PunchMiddle() {
    if (!m_bCanAct && !m_bChainPunchMiddle) {
        return;
    }
    if (m_bInAir) {
        StartAttackMove(*this, 1420);
        return;
    }
    const bool toward = IsTowardFacing(StickX(m_nId), m_pAnimation->m_nDirection);
    const bool down = StickY(m_nId) > kStickThreshold;
    if (toward && down) {
        StartAttackMove(*this, 1140);
    } else if (toward) {
        StartAttackMove(*this, 1120);
    } else {
        StartAttackMove(*this, 1020);
    }
}

void CCharacterTOLVANBOY::PunchStrong() {
    if (!m_bCanAct && !m_bChainPunchStrong) {
        return;
    }
    StartAttackMove(*this, m_bInAir ? 1440 : 1040);
}

void CCharacterTOLVANBOY::KickWeak() {
    if (!m_bCanAct && !m_bChainKickWeak) {
        return;
    }
    if (m_bInAir) {
        StartAttackMove(*this, 1460);
        return;
    }
    StartAttackMove(*this, StickY(m_nId) > kStickThreshold ? 1160 : 1060);
}

void CCharacterTOLVANBOY::KickMiddle() {
    if (!m_bCanAct && !m_bChainKickMiddle) {
        return;
    }
    if (m_bInAir) {
        StartAttackMove(*this, 1480);
        return;
    }
    StartAttackMove(*this, StickY(m_nId) > kStickThreshold ? 1180 : 1080);
}

void CCharacterTOLVANBOY::KickStrong() {
    if (!m_bCanAct && !m_bChainKickStrong) {
        return;
    }
    if (m_bInAir) {
        StartAttackMove(*this, 1500);
        return;
    }
    StartAttackMove(*this, StickY(m_nId) > kStickThreshold ? 1200 : 1100);
}

bool CCharacterTOLVANBOY::SuperPunch() {
    if (m_Status.nGauge < kSuperPunchCost) {
        return false;
    }
    StartSuper(*this, kSuperPunchCost, kSuperPunchFrame);
    return true;
}

bool CCharacterTOLVANBOY::SuperKick() {
    if (m_bInAir || m_Status.nGauge < kSuperKickCost) {
        return false;
    }
    StartSuper(*this, kSuperKickCost, kSuperKickFrame);
    return true;
}

void CCharacterTOLVANBOY::CheckLevelUp() {
    // Levels below 1 have no threshold; they never occur.
    if (m_nLevel < 1 || m_nLevel >= kMaxLevel) {
        return;
    }
    if (m_nExp < kTolvanboyLevelThresholds[m_nLevel - 1]) {
        return;
    }
    m_nLevel += 1;
    m_Status.nAttack += 3;
    m_Status.nMaxHp += 30;
    if (m_Status.nMaxHp > kMaxHpCap) {
        m_Status.nMaxHp = kMaxHpCap;
    }
    m_Status.nHp += 30;
    if (m_Status.nHp > m_Status.nMaxHp) {
        m_Status.nHp = m_Status.nMaxHp;
    }
    m_Status.nDefence += 3;
    m_Status.nStunMax += 3;
    m_Status.nGaugeMax += 100;
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, kLevelUpSound, 0);
    CheckLevelUp();
}

// ---- AI ----------------------------------------------------------------------------------

void CCharacterTOLVANBOY::Think(CCharacter* target) {
    const int32_t d = AiDistance(*this, *target);
    const int32_t k = Rand(11);
    if (k == 1) {
        AiComboFollowUp();
        return;
    }
    if (k == 2 && d < kAiMiddleDistance) {
        AiSpecial();
        return;
    }
    if (k == 3 && d < kAiMiddleDistance) {
        AiSuper();
        return;
    }
    const int32_t idle = Rand(101);
    if (idle < 50) {
        return;
    }
    const int32_t level = Rand(101);
    if (level > 10 * g_nAILevel) {
        return;
    }
    if (d >= kAiFarDistance) {
        AiApproach();
    } else if (d >= kAiMiddleDistance) {
        AiMove();
    } else {
        AiAttack();
    }
    const int32_t stop = Rand(101);
    if (stop < 10 && m_bWalking) {
        m_pAnimation->GotoFrame(0);
    }
}

void CCharacterTOLVANBOY::AiComboFollowUp() {
    AiMainComboFollowUp(*this);
}

void CCharacterTOLVANBOY::AiSpecial() {
    if (m_pAnimation->m_bChanged) {
        return;
    }
    const int32_t r = Rand(101);
    if (r < 100 - 10 * g_nAILevel) {
        return;
    }
    const int32_t k = Rand(11);
    if (!m_bCanAct && !m_bSpecialWindow) {
        return;
    }
    for (const AiSpecialChoice& choice : kAiSpecials) {
        if (choice.k != k) {
            continue;
        }
        if (choice.airOnly && !m_bInAir) {
            return;
        }
        if (choice.strength != 0) {
            m_nStrength = choice.strength;
        }
        StartAttackMove(*this, choice.frame);
        return;
    }
}

void CCharacterTOLVANBOY::AiSuper() {
    AiMainSuper(*this);
}

void CCharacterTOLVANBOY::AiApproach() {
    ::AiApproach(*this);
}

void CCharacterTOLVANBOY::AiMove() {
    ::AiMove(*this);
}

void CCharacterTOLVANBOY::AiAttack() {
    AiMainAttack(*this);
}
