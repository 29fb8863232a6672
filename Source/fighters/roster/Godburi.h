// GODBURI, fighter type 6: the passive figure of the ending, a four-cell idle loop on a 48 x 48
// cell with no attacks, no AI, no dizziness and no death frames.
#pragma once

#include <cstdint>

#include "fighters/Character.h"
#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

// GODBURI's sprite: 48 x 48 cells of texture slot 13. Its table writes neither sheet nor pose.
class CAnimationGODBURI : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};

const FrameTable& GodburiFrameTable();

// Overrides only the set-up, the behaviour and the body box.
class CCharacterGODBURI : public CCharacter {
public:
    void Init(int32_t id) override;
    void Behave() override;
    void SetBodyRect() override;
};
