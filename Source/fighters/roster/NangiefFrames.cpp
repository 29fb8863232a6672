/*
 * Defines NANGIEF's whole animation table as one literal array, plus the eight hit records and the
 * 23 attack steps the behaviour runs frame by frame. Frames chain through their next id: moves end
 * by naming 0, the stand loop, and held states name themselves, as 43 does with 255. The pose
 * column picks a body box, so 4 gives the kicks 1080-1104 the low box and 5 gives 1500-1503 the
 * dive box. A step with a hit points to a record by index whose frame matches its own, as [7] does
 * for 1501, so reordering records means repointing steps.
 */
#include <array>

#include "fighters/TolvanboyFrames.h"
#include "fighters/roster/Nangief.h"

namespace {

// Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.
constexpr FrameEntry kNangiefFrames[] = {
    // 0-2: stand
    Rel(0, 10, 1, 0, 0, 1, 0),
    Rel(1, 7, 2, 1, 0, 1, 0),
    Rel(2, 12, 0, 2, 0, 1, 0),
    // 20-21: landing
    Rel(20, 5, 21, 0, 1, 1, 0),
    Rel(21, 8, 0, 0, 2, 1, 0),
    // 40-43: small jump
    Rel(40, 4, 41, 0, 2, 1, 0),
    Abs(41, 1, 42, 0, 4, 1, 2),
    Rel(42, 1, 43, 0, 4, 1, 2),
    Rel(43, 255, 43, 0, 4, 1, 2),
    // 60-63: high jump
    Rel(60, 12, 61, 0, 2, 1, 0),
    Abs(61, 1, 62, 0, 4, 1, 2),
    Rel(62, 1, 63, 0, 4, 1, 2),
    Rel(63, 255, 63, 0, 4, 1, 2),
    // 80: fall
    Rel(80, 255, 80, 0, 4, 1, 2),
    // 100: standing guard
    Rel(100, 1, 100, 3, 0, 1, 0),
    // 120: crouch
    Rel(120, 1, 120, 4, 2, 1, 1),
    // 140-143: walk
    Rel(140, 16, 141, 0, 1, 1, 0),
    Rel(141, 16, 142, 1, 0, 1, 0),
    Rel(142, 16, 143, 0, 1, 1, 0),
    Rel(143, 16, 140, 2, 1, 1, 0),
    // 160-163: dash
    Rel(160, 8, 161, 0, 5, 1, 0),
    Rel(161, 8, 162, 1, 5, 1, 0),
    Rel(162, 8, 163, 2, 5, 1, 0),
    Rel(163, 8, 160, 1, 5, 1, 0),
    // 180: back hop, the one frame below 1000 on the second sheet
    Abs(180, 255, 180, 0, 5, 2, 1),
    // 200: crouching guard
    Rel(200, 1, 200, 4, 0, 1, 1),
    // 220, 240: guarded
    Rel(220, 10, 0, 3, 0, 1, 0),
    Rel(240, 10, 0, 4, 0, 1, 1),
    // 260-263: roll
    Rel(260, 1, 261, 4, 0, 1, 1),
    Rel(261, 1, 262, 4, 0, 1, 1),
    Rel(262, 1, 263, 4, 0, 1, 1),
    Rel(263, 1, 0, 4, 0, 1, 1),
    // 500: light hit
    Abs(500, 20, 0, 1, 4, 1, 0),
    // 520-522: middle hit
    Abs(520, 6, 521, 1, 4, 1, 0),
    Abs(521, 12, 522, 2, 4, 1, 0),
    Abs(522, 3, 0, 1, 4, 1, 0),
    // 540-542: heavy hit
    Abs(540, 6, 541, 1, 4, 1, 0),
    Abs(541, 22, 542, 2, 4, 1, 0),
    Abs(542, 5, 0, 1, 4, 1, 0),
    // 560-562: launched
    Abs(560, 8, 561, 4, 4, 1, 0),
    Abs(561, 8, 562, 4, 4, 1, 0),
    Abs(562, 255, 562, 4, 4, 1, 0),
    // 580-582: launched, falling
    Abs(580, 8, 581, 5, 4, 1, 0),
    Abs(581, 4, 582, 1, 2, 1, 0),
    Abs(582, 255, 582, 5, 0, 1, 0),
    // 600-603: down
    Abs(600, 15, 601, 1, 2, 1, 3),
    Abs(601, 15, 602, 1, 2, 1, 3),
    Abs(602, 4, 603, 2, 2, 1, 3),
    Abs(603, 5, 0, 0, 2, 1, 1),
    // 620-624: hit while lying
    Rel(620, 1, 621, 2, 2, 1, 1),
    Rel(621, 1, 622, 2, 2, 1, 1),
    Rel(622, 1, 623, 4, 2, 1, 1),
    Rel(623, 1, 624, 4, 2, 1, 1),
    Rel(624, 3, 0, 4, 2, 1, 1),
    // 640-644: shiver
    Abs(640, 6, 641, 1, 4, 1, 0),
    Abs(641, 42, 642, 2, 4, 1, 0),
    Abs(642, 1, 643, 1, 4, 1, 0),
    Abs(643, 1, 642, 1, 4, 1, 0),
    Abs(644, 5, 0, 1, 4, 1, 0),
    // 700: dying
    Abs(700, 3, 720, 4, 1, 1, 1),
    // 720-723: first death
    Abs(720, 5, 721, 1, 2, 1, 3),
    Abs(721, 5, 722, 1, 2, 1, 3),
    Abs(722, 5, 723, 1, 2, 1, 3),
    Abs(723, 5, 723, 1, 2, 1, 3),
    // 740: dizzy
    Abs(740, 150, 0, 5, 1, 1, 0),
    // 760-765: second death
    Abs(760, 35, 761, 3, 5, 1, 0),
    Abs(761, 45, 762, 4, 5, 1, 0),
    Abs(762, 3, 763, 5, 5, 1, 0),
    Abs(763, 3, 764, 5, 5, 1, 0),
    Abs(764, 3, 763, 5, 5, 1, 0),
    Abs(765, 3, 765, 5, 5, 1, 0),
    // 800-842: crouching hits
    Abs(800, 22, 0, 4, 1, 1, 1),
    Abs(820, 6, 821, 4, 1, 1, 1),
    Abs(821, 7, 822, 4, 1, 1, 1),
    Abs(822, 5, 0, 4, 1, 1, 1),
    Abs(840, 6, 841, 4, 1, 1, 1),
    Abs(841, 27, 842, 4, 1, 1, 1),
    Abs(842, 5, 0, 4, 1, 1, 1),
    // 1000-1002: weak punch
    Rel(1000, 3, 1001, 2, 0, 1, 0),
    Rel(1001, 5, 1002, 3, 3, 2, 0),
    Rel(1002, 3, 0, 2, 0, 1, 0),
    // 1020-1023: middle punch
    Rel(1020, 8, 1021, 0, 2, 1, 0),
    Rel(1021, 5, 1022, 3, 3, 2, 0),
    Rel(1022, 15, 1023, 3, 3, 2, 0),
    Rel(1023, 5, 0, 2, 0, 1, 0),
    // 1040-1046: strong punch
    Rel(1040, 3, 1041, 2, 2, 2, 0),
    Rel(1041, 3, 1042, 3, 2, 2, 0),
    Rel(1042, 3, 1043, 4, 2, 2, 0),
    Rel(1043, 5, 1044, 5, 2, 2, 0),
    Rel(1044, 15, 1045, 5, 2, 2, 0),
    Rel(1045, 3, 1046, 4, 2, 2, 0),
    Rel(1046, 6, 0, 3, 2, 2, 0),
    // 1060-1063: weak kick
    Rel(1060, 2, 1061, 4, 1, 2, 1),
    Rel(1061, 2, 1062, 5, 1, 2, 1),
    Rel(1062, 2, 1063, 4, 1, 2, 1),
    Rel(1063, 0, 0, 4, 1, 2, 1),
    // 1080-1084: low kick
    Rel(1080, 3, 1081, 0, 3, 2, 4),
    Rel(1081, 5, 1082, 1, 3, 2, 4),
    Rel(1082, 5, 1083, 1, 3, 2, 4),
    Rel(1083, 5, 1084, 0, 3, 2, 4),
    Rel(1084, 5, 0, 0, 3, 2, 4),
    // 1100-1104: strong kick
    Rel(1100, 5, 1101, 0, 3, 2, 4),
    Rel(1101, 5, 1102, 1, 3, 2, 4),
    Rel(1102, 15, 1103, 1, 3, 2, 4),
    Rel(1103, 8, 1104, 0, 3, 2, 4),
    Rel(1104, 0, 0, 0, 3, 2, 4),
    // 1480-1483: air kick
    Rel(1480, 2, 1481, 3, 2, 2, 0),
    Rel(1481, 5, 1482, 0, 0, 2, 0),
    Rel(1482, 16, 1483, 0, 0, 2, 0),
    Rel(1483, 4, 0, 3, 2, 2, 0),
    // 1500-1503: dive
    Rel(1500, 2, 1501, 0, 5, 2, 5),
    Rel(1501, 90, 1502, 4, 3, 2, 5),
    Rel(1502, 4, 1503, 5, 3, 2, 5),
    Rel(1503, 12, 0, 0, 5, 2, 5),
};
// Pins the row count at 114, so any row added or dropped must update this number; this catches a
// row lost while editing the long list.
static_assert(std::size(kNangiefFrames) == 114, "NANGIEF's table has 114 frames");
// The check receives a std::array copy of the plain array made by std::to_array. It fails on a
// repeated id or on a next id that has no row. Self loops such as 80 and 562, and the two-frame
// cycles 642-643 and 763-764, pass because their targets exist.
static_assert(IsClosedFrameTable(std::to_array(kNangiefFrames)),
              "an id twice, or a next frame the table lacks");

// The table is built from the plain array at compile time. Rel rows add their n to a base wait.
// Abs rows, used mostly for hit, down and death frames such as 500 with 20, do not add it.
constexpr FrameTable kNangiefFrameTable = MakeFrameTable(kNangiefFrames);

}  // namespace

// clang-format off
//  frame  attack box            spark box             every  react guard sound spark  n  scaled bonus chip stun gauge  knock launch lift
const HitFrameRecord kNangiefHitFrames[8] = {
    {1001, {70, 50, 125, 25},   {70, 100, 80, 100},   false, 0,    0,    6,    20,    20, 10,    0,    0,   1,   1,     2,    0,     3},
    {1021, {70, 50, 125, 25},   {70, 150, 70, 120},   false, 2,    0,    9,    20,    20, 20,    0,    0,   10,  10,    8,    0,     3},
    {1043, {50, 90, 110, 40},   {60, 200, 10, 200},   false, 3,    0,    19,   10,    30, 20,    5,    0,   10,  10,    10,   3,     3},
    {1060, {55, 50, 165, 25},   {70, 100, 120, 100},  false, 0,    0,    6,    20,    20, 10,    0,    0,   2,   1,     2,    0,     3},
    {1081, {30, 120, 220, 50},  {30, 200, 170, 120},  false, 1,    1,    9,    20,    20, 25,    0,    0,   8,   8,     4,    0,     3},
    {1101, {30, 120, 220, 50},  {30, 300, 170, 120},  false, 3,    1,    9,    20,    20, 25,    10,   0,   14,  14,    1,    1,     3},
    {1481, {20, 80, 120, 40},   {30, 120, 30, 120},   true,  12,   2,    7,    20,    20, 15,    1,    0,   6,   3,     3,    0,     5},
    {1501, {-40, 120, 160, 60}, {60, 120, 30, 240},   true,  2,    2,    8,    20,    30, 30,    5,    0,   12,  13,    5,    5,     3},
};

//  frame  step  sound voice frees player  hit                       frees  guard
const AttackFrameStep kNangiefAttackSteps[23] = {
    {1000, 2,    1,    0,    false,        nullptr},
    {1001, 0,    0,    0,    false,        &kNangiefHitFrames[0],    true},
    {1002, -2,   0,    0,    false,        nullptr},
    {1020, 2,    1,    0,    false,        nullptr},
    {1021, 0,    0,    0,    false,        &kNangiefHitFrames[1]},
    {1042, 10,   3,    0,    false,        nullptr},
    {1043, 0,    0,    0,    false,        &kNangiefHitFrames[2]},
    {1045, -10,  0,    0,    false,        nullptr},
    {1060, 0,    1,    0,    false,        &kNangiefHitFrames[3]},
    {1061, 0,    0,    0,    false,        nullptr,                  true},
    {1063, 0,    0,    0,    false,        nullptr,                  false, true},
    {1080, 2,    1,    0,    false,        nullptr},
    {1081, 0,    0,    0,    false,        &kNangiefHitFrames[4]},
    {1083, -1,   0,    0,    false,        nullptr},
    {1084, 0,    0,    0,    false,        nullptr,                  false, true},
    {1100, 3,    4,    0,    false,        nullptr},
    {1101, 0,    0,    0,    false,        &kNangiefHitFrames[5]},
    {1103, -3,   0,    0,    false,        nullptr},
    {1104, 0,    0,    0,    false,        nullptr,                  false, true},
    {1480, 0,    1,    0,    false,        nullptr},
    {1481, 0,    0,    0,    false,        &kNangiefHitFrames[6],    true},
    {1500, 0,    4,    114,  false,        nullptr},
    {1501, 0,    0,    0,    false,        &kNangiefHitFrames[7]},
};
// clang-format on

const FrameTable& NangiefFrameTable() {
    // Returns a reference to the namespace-scope constexpr table, which has static storage and so
    // stays valid for the whole program.
    return kNangiefFrameTable;
}

// Looks up id in NANGIEF's table and lets ApplyFrameEntry set this sprite's cell and pose from
// that row. For example, 180, the back hop, selects column 0, row 5 of sheet 2 and pose 1, the
// crouching box.
void CAnimationNANGIEF::SetFrame(int32_t id) {
    // Every frame change passes through here, so a wrong row shows at once as a wrong cell or body
    // box. Stand, for instance, cycles 0, 1, 2 with the base wait plus 10, 7 and 12.
    ApplyFrameEntry(*this, kNangiefFrameTable, id);
}
