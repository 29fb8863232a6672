// TOLVANBOY, fighter type 0: set-up, body boxes, command specials with the rush, the six
// buttons, two supers, the level-up, the AI and the behaviour of its moves.
#pragma once

#include <cstdint>

#include "fighters/Character.h"

class CCharacterTOLVANBOY : public CCharacter {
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
    bool SuperPunch() override;
    bool SuperKick() override;
    void CheckLevelUp() override;

    // The AI's six routines (Think picks one).
    void AiComboFollowUp();
    void AiSpecial();
    void AiSuper();
    void AiApproach();
    void AiMove();
    void AiAttack();
};
