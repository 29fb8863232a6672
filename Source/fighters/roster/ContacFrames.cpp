#include "fighters/roster/CommonFrameRows.h"
#include "fighters/roster/Contac.h"

namespace {

// Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.
// CONTAC's own rows; the rest are the shared runs of CommonFrameRows.h.
constexpr FrameEntry kContacOwnFrames[] = {
    // 0-1: stand (no frame 2)
    Rel(0, 10, 1, 0, 0, 1, 0),
    Rel(1, 10, 0, 1, 0, 1, 0),
    // 40-43: small jump
    Rel(40, 0, 41, 1, 0, 1, 0),
    Abs(41, 1, 42, 1, 0, 1, 0),
    Rel(42, 1, 43, 0, 0, 1, 2),
    Rel(43, 255, 43, 0, 0, 1, 2),
    // 60-63: high jump
    Rel(60, 10, 61, 1, 0, 1, 0),
    Abs(61, 1, 62, 1, 0, 1, 0),
    Rel(62, 1, 63, 0, 0, 1, 2),
    Rel(63, 255, 63, 0, 0, 1, 2),
    // 80: fall
    Rel(80, 255, 80, 0, 0, 1, 2),
    // 140-143: walk
    Rel(140, 5, 141, 0, 2, 1, 0),
    Rel(141, 5, 142, 1, 0, 1, 0),
    Rel(142, 5, 143, 1, 2, 1, 0),
    Rel(143, 5, 140, 0, 0, 1, 0),
    // 160-163: dash
    Rel(160, 4, 161, 0, 2, 1, 0),
    Rel(161, 4, 162, 1, 0, 1, 0),
    Rel(162, 4, 163, 1, 2, 1, 0),
    Rel(163, 4, 160, 0, 0, 1, 0),
    // 180-181: back hop
    Rel(180, 1, 181, 0, 0, 1, 4),
    Rel(181, 1, 181, 1, 0, 1, 4),
    // 640: no shiver: straight on to the heavy hit
    Abs(640, 6, 540, 0, 4, 1, 0),
    // 800-842: crouching hits
    Abs(800, 22, 0, 0, 4, 1, 1),
    Abs(820, 6, 821, 0, 4, 1, 1),
    Abs(821, 17, 822, 0, 4, 1, 1),
    Abs(822, 5, 0, 0, 4, 1, 1),
    Abs(840, 6, 841, 0, 4, 1, 1),
    Abs(841, 27, 842, 0, 4, 1, 1),
    Abs(842, 5, 0, 0, 4, 1, 1),
    // 1020-1022: the attack
    Rel(1020, 1, 1021, 3, 8, 1, 0),
    Rel(1021, 1, 1022, 3, 8, 1, 0),
    Rel(1022, 1, 0, 3, 8, 1, 0),
};
constexpr auto kContacFrames =
    JoinFrameEntries(kRosterCommonRows, kSimpleFighterRows, kStarDizzyRows, kContacOwnFrames);
static_assert(IsClosedFrameTable(kContacFrames), "an id twice, or a next frame the table lacks");

constexpr FrameTable kContacFrameTable = MakeFrameTable(kContacFrames);

}  // namespace

// clang-format off
//  frame  attack box         spark box            every  react guard sound spark  n  scaled bonus chip stun gauge  knock launch lift
const HitFrameRecord kContacHitFrames[1] = {
    {1021, {0, 80, 65, 60},  {20, 150, 10, 150},  false, 1,    0,    9,    10,    35, 8,     5,    0,   10,  10,    5,    5,     2},
};

//  frame  step  sound voice frees player  hit
const AttackFrameStep kContacAttackSteps[2] = {
    {1020, 0,    1,    0,    false,        nullptr},
    {1021, 0,    0,    0,    false,        &kContacHitFrames[0]},
};
// clang-format on

const FrameTable& ContacFrameTable() {
    return kContacFrameTable;
}

void CAnimationCONTAC::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, kContacFrameTable, id);
}
