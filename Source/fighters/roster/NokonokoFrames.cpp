#include "fighters/roster/CommonFrameRows.h"
#include "fighters/roster/Nokonoko.h"

namespace {

// Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.
// NOKONOKO's own rows; the rest are the shared runs of CommonFrameRows.h.
constexpr FrameEntry kNokonokoOwnFrames[] = {
    // 0-2: stand
    Rel(0, 20, 1, 0, 0, 1, 0),
    Rel(1, 13, 2, 1, 0, 1, 0),
    Rel(2, 10, 0, 2, 0, 1, 0),
    // 160-163: dash
    Rel(160, 5, 161, 0, 6, 1, 0),
    Rel(161, 5, 162, 2, 6, 1, 0),
    Rel(162, 5, 163, 1, 6, 1, 0),
    Rel(163, 5, 160, 2, 6, 1, 0),
    // 760-761: start of the second death
    Abs(760, 35, 761, 6, 4, 1, 0),
    Abs(761, 5, 762, 7, 4, 1, 0),
    // 1040-1047: punch
    Rel(1040, 4, 1041, 2, 3, 1, 0),
    Rel(1041, 5, 1042, 2, 6, 1, 0),
    Rel(1042, 23, 1043, 0, 8, 1, 0),
    Rel(1043, 2, 1044, 0, 6, 1, 0),
    Rel(1044, 2, 1045, 2, 8, 1, 0),
    Rel(1045, 20, 1046, 2, 8, 1, 0),
    Rel(1046, 2, 1047, 2, 2, 1, 0),
    Rel(1047, 5, 0, 2, 3, 1, 0),
    // 1060-1064: kick
    Rel(1060, 4, 1061, 2, 3, 1, 0),
    Rel(1061, 3, 1062, 1, 3, 1, 0),
    Rel(1062, 5, 1063, 2, 7, 1, 0),
    Rel(1063, 10, 1064, 2, 7, 1, 0),
    Rel(1064, 5, 0, 2, 3, 1, 0),
};
constexpr auto kNokonokoFrames =
    JoinFrameEntries(kRosterCommonRows, kSimpleFighterRows, kJumpShiverRows, kBackHopRows, kCrouchHitRows,
                     kSlowWalkCountedDizzyRows, kNokonokoOwnFrames);
static_assert(IsClosedFrameTable(kNokonokoFrames), "an id twice, or a next frame the table lacks");

constexpr FrameTable kNokonokoFrameTable = MakeFrameTable(kNokonokoFrames);

}  // namespace

// clang-format off
//  frame  attack box          spark box            every  react guard sound spark  n  scaled bonus chip stun gauge  knock launch lift
const HitFrameRecord kNokonokoHitFrames[2] = {
    {1044, {0, 80, 70, 100},  {0, 200, -50, 300},  false, 2,    2,    9,    20,    35, 20,    10,   1,   20,  20,    8,    5,     3},
    {1062, {20, 65, 120, 20}, {40, 80, 100, 80},   false, 1,    0,    9,    10,    30, 0,     0,    0,   1,   1,     2,    0,     3},
};

//  frame  step  sound voice frees player  hit
const AttackFrameStep kNokonokoAttackSteps[6] = {
    {1042, 0,    0,    122,  false,        nullptr},
    {1043, 15,   3,    0,    false,        nullptr},
    {1044, 0,    0,    0,    false,        &kNokonokoHitFrames[0]},
    {1061, 5,    1,    0,    false,        nullptr},
    {1062, 0,    0,    0,    true,         &kNokonokoHitFrames[1]},
    {1064, -3,   0,    0,    false,        nullptr},
};
// clang-format on

const FrameTable& NokonokoFrameTable() {
    return kNokonokoFrameTable;
}

void CAnimationNOKONOKO::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, kNokonokoFrameTable, id);
}
