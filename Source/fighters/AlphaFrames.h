// ALPHA's sprite class and frame table.
#pragma once

#include <cstdint>

#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

// ALPHA's whole table: the rows shared with TOLVANBOY and ALPHA's own.
const FrameTable& AlphaFrameTable();

// The sprite of ALPHA (main animation and status-panel portrait): 200 x 200 cells on both
// sheets of texture slot 15.
class CAnimationALPHA : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};
