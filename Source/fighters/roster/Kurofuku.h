// KUROFUKU, fighter type 10: a lunging punch on the punch buttons and a low kick on the kick
// buttons; the shared frames, table-B body boxes and the simple AI.
#pragma once

#include <cstdint>

#include "fighters/Character.h"
#include "fighters/HitFrame.h"
#include "fighters/roster/FighterTemplate.h"
#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

// KUROFUKU's sprite: 200 x 200 cells of texture slot 16.
class CAnimationKUROFUKU : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};

const FrameTable& KurofukuFrameTable();

// The hit frames 1042 (punch) and 1061 (kick), and what the behaviour does in each attack frame.
extern const HitFrameRecord kKurofukuHitFrames[2];
extern const AttackFrameStep kKurofukuAttackSteps[5];

class CCharacterKUROFUKU : public CSimpleFighter {
public:
    CCharacterKUROFUKU();
};
