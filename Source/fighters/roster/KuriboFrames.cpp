#include "fighters/roster/CommonFrameRows.h"
#include "fighters/roster/Kuribo.h"

namespace {

// Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.
// KURIBO's own rows; the rest are the shared runs of CommonFrameRows.h.
constexpr FrameEntry kKuriboOwnFrames[] = {
    // 0-2: stand
    Rel(0, 10, 1, 0, 0, 1, 0),
    Rel(1, 3, 2, 1, 0, 1, 0),
    Rel(2, 8, 0, 2, 0, 1, 0),
    // 140-143: walk
    Rel(140, 5, 141, 0, 2, 1, 0),
    Rel(141, 5, 142, 1, 0, 1, 0),
    Rel(142, 5, 143, 3, 2, 1, 0),
    Rel(143, 5, 140, 2, 0, 1, 0),
    // 160-163: dash
    Rel(160, 4, 161, 0, 6, 1, 0),
    Rel(161, 4, 162, 1, 6, 1, 0),
    Rel(162, 4, 163, 2, 6, 1, 0),
    Rel(163, 4, 160, 3, 6, 1, 0),
    // 1040-1044: headbutt
    Rel(1040, 10, 1041, 0, 8, 1, 0),
    Rel(1041, 2, 1042, 1, 8, 1, 0),
    Rel(1042, 3, 1043, 2, 8, 1, 0),
    Rel(1043, 24, 1044, 2, 8, 1, 0),
    Rel(1044, 8, 0, 1, 6, 1, 0),
    // 1060-1063: low kick
    Rel(1060, 4, 1061, 1, 6, 1, 0),
    Rel(1061, 3, 1062, 2, 8, 1, 0),
    Rel(1062, 8, 1063, 2, 8, 1, 0),
    Rel(1063, 4, 0, 1, 6, 1, 0),
};
constexpr auto kKuriboFrames =
    JoinFrameEntries(kRosterCommonRows, kSimpleFighterRows, kJumpShiverRows, kBackHopRows, kCrouchHitRows,
                     kStarDizzyRows, kKuriboOwnFrames);
static_assert(IsClosedFrameTable(kKuriboFrames), "an id twice, or a next frame the table lacks");

constexpr FrameTable kKuriboFrameTable = MakeFrameTable(kKuriboFrames);

}  // namespace

// clang-format off
//  frame  attack box           spark box             every  react guard sound spark  n  scaled bonus chip stun gauge  knock launch lift
const HitFrameRecord kKuriboHitFrames[2] = {
    {1042, {20, 80, 75, 100},  {10, 200, -10, 200},  false, 2,    0,    9,    20,    35, 8,     5,    0,   10,  10,    5,    5,     2},
    {1061, {20, 75, 140, 35},  {40, 160, 100, 80},   false, 0,    0,    6,    20,    10, 5,     0,    0,   1,   1,     2,    0,     0},
};

//  frame  step  sound voice frees player  hit
const AttackFrameStep kKuriboAttackSteps[5] = {
    {1041, 8,    3,    117,  false,        nullptr},
    {1042, 0,    0,    0,    false,        &kKuriboHitFrames[0]},
    {1060, 3,    1,    0,    false,        nullptr},
    {1061, 0,    0,    0,    true,         &kKuriboHitFrames[1]},
    {1063, -3,   0,    0,    false,        nullptr},
};
// clang-format on

const FrameTable& KuriboFrameTable() {
    return kKuriboFrameTable;
}

void CAnimationKURIBO::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, kKuriboFrameTable, id);
}
