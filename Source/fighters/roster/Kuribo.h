// KURIBO, fighter type 8: a headbutt on the punch buttons and a low kick on the kick
// buttons; the shared frames, table-A body boxes and the simple AI.
#pragma once

#include <cstdint>

#include "fighters/Character.h"
#include "fighters/HitFrame.h"
#include "fighters/roster/FighterTemplate.h"
#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

// KURIBO's sprite: 200 x 200 cells of texture slot 14.
class CAnimationKURIBO : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};

const FrameTable& KuriboFrameTable();

// The hit frames 1042 (headbutt) and 1061 (low kick), and what the behaviour does in each attack frame.
extern const HitFrameRecord kKuriboHitFrames[2];
extern const AttackFrameStep kKuriboAttackSteps[5];

class CCharacterKURIBO : public CSimpleFighter {
public:
    CCharacterKURIBO();
};
