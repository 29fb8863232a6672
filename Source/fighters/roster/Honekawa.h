// HONEKAWA, fighter type 3: the full fighter among the further fighters. Ground, crouching and
// air normals with stick variants, command specials read from the stick history, a three-step
// rush with follow-ups, two supers paid from the special gauge, the level-up, its own AI, and
// the behaviour of every frame it shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fighters/Character.h"
#include "fighters/HitFrame.h"
#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

// HONEKAWA's sprite: 200 x 200 cells on both sheets of texture slot 18.
class CAnimationHONEKAWA : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};

// The frame table, one array of 305 entries seen whole and in its two parts: the frames
// below 1000 that every further fighter has, and HONEKAWA's moves from 1000 up.
const FrameTable& HonekawaFrameTable();  // the frames below 1000
const FrameTable& HonekawaMoveFrameTable();
const FrameTable& HonekawaWholeFrameTable();

// The hit frames of every move, one record each.
extern const HitFrameRecord kHonekawaHitFrames[];
extern const size_t kHonekawaHitFrameCount;

class CCharacterHONEKAWA : public CCharacter {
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

    // The follow-ups of the strong punch and the rush. Each acts only on a punch pushed in
    // this frame and reads the stick of pad 0, whichever HONEKAWA runs it: away from the
    // facing switches the strong punch to 1600; toward the facing requests the first (A) or
    // second (B) rush follow-up of m_nStrength. Bare requests: no flag changes.
    void FollowUpBack();
    void FollowUpForwardA();
    void FollowUpForwardB();

    // The AI's six routines; Think picks one.
    void AiComboFollowUp();
    void AiSpecial();
    void AiSuper();
    void AiApproach();
    void AiMove();
    void AiAttack();
};

// One stage frame of the move frame HONEKAWA shows (1000 and up): movement and sounds, the
// windows, the hit frame's box and record, then the late tests. Frames without work do
// nothing. The caller has already returned for a pending frame change.
void BehaveHonekawaMove(CCharacterHONEKAWA& fighter);
