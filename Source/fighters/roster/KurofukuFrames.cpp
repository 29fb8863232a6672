#include "fighters/roster/CommonFrameRows.h"
#include "fighters/roster/Kurofuku.h"

namespace {

// Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.
// KUROFUKU's own rows; the rest are the shared runs of CommonFrameRows.h.
constexpr FrameEntry kKurofukuOwnFrames[] = {
    // 0-2: stand
    Rel(0, 120, 1, 0, 0, 1, 0),
    Rel(1, 3, 2, 1, 0, 1, 0),
    Rel(2, 3, 0, 2, 0, 1, 0),
    // 160-163: dash
    Rel(160, 4, 161, 0, 6, 1, 0),
    Rel(161, 4, 162, 1, 6, 1, 0),
    Rel(162, 4, 163, 2, 6, 1, 0),
    Rel(163, 4, 160, 1, 6, 1, 0),
    // 760-761: start of the second death
    Abs(760, 30, 761, 6, 4, 1, 0),
    Abs(761, 25, 762, 7, 4, 1, 0),
    // 1040-1044: punch
    Rel(1040, 2, 1041, 2, 2, 1, 0),
    Rel(1041, 2, 1042, 2, 2, 1, 0),
    Rel(1042, 3, 1043, 2, 7, 1, 0),
    Rel(1043, 24, 1044, 2, 7, 1, 0),
    Rel(1044, 8, 0, 2, 2, 1, 0),
    // 1060-1063: kick
    Rel(1060, 4, 1061, 2, 6, 1, 0),
    Rel(1061, 3, 1062, 2, 8, 1, 0),
    Rel(1062, 8, 1063, 2, 8, 1, 0),
    Rel(1063, 4, 0, 0, 6, 1, 0),
};
constexpr auto kKurofukuFrames =
    JoinFrameEntries(kRosterCommonRows, kSimpleFighterRows, kJumpShiverRows, kBackHopRows, kCrouchHitRows,
                     kSlowWalkCountedDizzyRows, kKurofukuOwnFrames);
static_assert(IsClosedFrameTable(kKurofukuFrames), "an id twice, or a next frame the table lacks");

constexpr FrameTable kKurofukuFrameTable = MakeFrameTable(kKurofukuFrames);

}  // namespace

// clang-format off
//  frame  attack box          spark box            every  react guard sound spark  n  scaled bonus chip stun gauge  knock launch lift
const HitFrameRecord kKurofukuHitFrames[2] = {
    {1042, {20, 45, 70, 20},  {0, 200, -20, 200},  false, 1,    0,    9,    10,    35, 8,     5,    0,   10,  10,    5,    5,     3},
    {1061, {20, 40, 120, 40}, {40, 80, 100, 80},   false, 1,    0,    9,    20,    40, 0,     0,    0,   1,   1,     2,    0,     3},
};

//  frame  step  sound voice frees player  hit
const AttackFrameStep kKurofukuAttackSteps[5] = {
    {1041, 14,   4,    119,  false,        nullptr},
    {1042, 0,    0,    0,    false,        &kKurofukuHitFrames[0]},
    {1060, 3,    1,    0,    false,        nullptr},
    {1061, 0,    0,    0,    true,         &kKurofukuHitFrames[1]},
    {1063, -3,   0,    0,    false,        nullptr},
};
// clang-format on

const FrameTable& KurofukuFrameTable() {
    return kKurofukuFrameTable;
}

void CAnimationKUROFUKU::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, kKurofukuFrameTable, id);
}
