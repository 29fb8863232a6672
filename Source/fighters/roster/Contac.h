// CONTAC, fighter type 12, enemy only: one short attack on every punch and kick button, on
// the ground and in the air; the shared frames without the shiver, table-A body boxes and the
// simple AI.
#pragma once

#include <cstdint>

#include "fighters/Character.h"
#include "fighters/HitFrame.h"
#include "fighters/roster/FighterTemplate.h"
#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

// CONTAC's sprite: 200 x 200 cells of texture slot 19.
class CAnimationCONTAC : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};

const FrameTable& ContacFrameTable();

// The hit frame 1021, and what the behaviour does in each attack frame.
extern const HitFrameRecord kContacHitFrames[1];
extern const AttackFrameStep kContacAttackSteps[2];

class CCharacterCONTAC : public CSimpleFighter {
public:
    CCharacterCONTAC();
};
