// NANGIEF, fighter type 2: the heavy fighter. Five ground attacks on the six buttons (the
// middle kick repeats the weak kick), the dive that every button starts in the air, a low kick
// and an air kick that only its AI uses; the shared frames with its own values, acting already
// in the stage frame in which a frame is requested; its own body boxes and AI.
#pragma once

#include <cstdint>

#include "fighters/AiRoutines.h"
#include "fighters/Character.h"
#include "fighters/HitFrame.h"
#include "fighters/roster/FighterTemplate.h"
#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

// NANGIEF's sprite: 300 x 300 cells on both sheets of texture slot 12.
class CAnimationNANGIEF : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};

const FrameTable& NangiefFrameTable();

// The hit frames A to H (1001, 1021, 1043, 1060, 1081, 1101, 1481, 1501), what the behaviour
// does in each attack frame, and the body boxes by pose.
extern const HitFrameRecord kNangiefHitFrames[8];
extern const AttackFrameStep kNangiefAttackSteps[23];
extern const PoseBodyTable kNangiefBodyTable;

// The near-band choices of the AI.
extern const AiAttackChoice kNangiefAiAttacks[6];

class CCharacterNANGIEF : public CCharacter {
public:
    void Init(int32_t id) override;
    void Behave() override;
    void SetBodyRect() override;
    void Think(CCharacter* target) override;
    bool IsCrouchPose() override;
    bool CommandPunch() override;
    bool CommandKick() override;
    void PunchWeak() override;
    void PunchMiddle() override;
    void PunchStrong() override;
    void KickWeak() override;
    void KickMiddle() override;
    void KickStrong() override;

    // The AI's routines, called only by Think.
    void AiComboFollowUp();
    void AiSpecial();
    void AiApproach();
    void AiMove();
    void AiAttack();
};
