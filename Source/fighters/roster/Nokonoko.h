// NOKONOKO, fighter type 11: a slow lunging punch on the punch buttons and a stepping kick on the kick
// buttons; the shared frames, table-B body boxes and the simple AI.
#pragma once

#include <cstdint>

#include "fighters/Character.h"
#include "fighters/HitFrame.h"
#include "fighters/roster/FighterTemplate.h"
#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

// NOKONOKO's sprite: 200 x 200 cells of texture slot 17.
class CAnimationNOKONOKO : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};

const FrameTable& NokonokoFrameTable();

// The hit frames 1044 (punch) and 1062 (kick), and what the behaviour does in each attack frame.
extern const HitFrameRecord kNokonokoHitFrames[2];
extern const AttackFrameStep kNokonokoAttackSteps[6];

class CCharacterNOKONOKO : public CSimpleFighter {
public:
    CCharacterNOKONOKO();
};
