#include <array>

#include "fighters/TolvanboyFrames.h"
#include "fighters/roster/Kuribo.h"

namespace {

// Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.
constexpr FrameEntry kKuriboFrames[] = {
    // 0-2: stand
    Rel(0, 10, 1, 0, 0, 1, 0),
    Rel(1, 3, 2, 1, 0, 1, 0),
    Rel(2, 8, 0, 2, 0, 1, 0),
    // 20-21: landing
    Rel(20, 5, 21, 0, 3, 1, 1),
    Rel(21, 8, 0, 2, 5, 1, 1),
    // 40-43: small jump
    Rel(40, 0, 41, 0, 3, 1, 0),
    Abs(41, 1, 42, 1, 3, 1, 0),
    Rel(42, 1, 43, 1, 3, 1, 2),
    Rel(43, 255, 43, 1, 3, 1, 2),
    // 60-63: high jump
    Rel(60, 10, 61, 0, 3, 1, 0),
    Abs(61, 1, 62, 1, 3, 1, 0),
    Rel(62, 1, 63, 1, 3, 1, 2),
    Rel(63, 255, 63, 1, 3, 1, 2),
    // 80: fall
    Rel(80, 255, 80, 2, 3, 1, 2),
    // 100: standing guard
    Rel(100, 1, 100, 0, 1, 1, 0),
    // 120: crouch
    Rel(120, 1, 120, 2, 5, 1, 1),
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
    // 180-181: back hop
    Rel(180, 1, 181, 0, 6, 1, 4),
    Rel(181, 1, 181, 0, 6, 1, 4),
    // 200: crouching guard
    Rel(200, 1, 200, 3, 1, 1, 1),
    // 220, 240: guarded
    Rel(220, 10, 0, 0, 1, 1, 0),
    Rel(240, 10, 0, 3, 1, 1, 1),
    // 260-263: roll
    Rel(260, 1, 261, 1, 5, 1, 4),
    Rel(261, 1, 262, 1, 5, 1, 4),
    Rel(262, 1, 263, 2, 5, 1, 4),
    Rel(263, 1, 0, 2, 5, 1, 4),
    // 500: light hit
    Abs(500, 20, 0, 0, 4, 1, 0),
    // 520-522: middle hit
    Abs(520, 6, 521, 0, 4, 1, 0),
    Abs(521, 12, 522, 1, 4, 1, 0),
    Abs(522, 3, 0, 0, 4, 1, 0),
    // 540-542: heavy hit
    Abs(540, 6, 541, 0, 4, 1, 0),
    Abs(541, 22, 542, 1, 4, 1, 0),
    Abs(542, 5, 0, 0, 4, 1, 0),
    // 560-562: launched
    Abs(560, 8, 561, 2, 4, 1, 0),
    Abs(561, 8, 562, 3, 4, 1, 0),
    Abs(562, 255, 562, 4, 4, 1, 0),
    // 580-582: falling from a launch
    Abs(580, 8, 581, 3, 4, 1, 0),
    Abs(581, 8, 582, 1, 5, 1, 0),
    Abs(582, 255, 582, 4, 5, 1, 0),
    // 600-603: down and up
    Abs(600, 15, 601, 0, 5, 1, 3),
    Abs(601, 15, 602, 0, 5, 1, 3),
    Abs(602, 4, 603, 1, 5, 1, 3),
    Abs(603, 5, 0, 2, 5, 1, 1),
    // 620-624: hit while lying
    Rel(620, 1, 621, 1, 5, 1, 4),
    Rel(621, 1, 622, 1, 5, 1, 4),
    Rel(622, 1, 623, 2, 5, 1, 4),
    Rel(623, 1, 624, 2, 5, 1, 4),
    Rel(624, 3, 0, 2, 5, 1, 1),
    // 640-644: shiver
    Abs(640, 6, 641, 0, 4, 1, 0),
    Abs(641, 42, 642, 1, 4, 1, 0),
    Abs(642, 1, 643, 0, 4, 1, 0),
    Abs(643, 1, 642, 0, 4, 1, 0),
    Abs(644, 5, 0, 0, 4, 1, 0),
    // 700: dying
    Abs(700, 3, 720, 4, 0, 1, 0),
    // 720-723: first death
    Abs(720, 5, 721, 0, 5, 1, 3),
    Abs(721, 5, 722, 0, 5, 1, 3),
    Abs(722, 5, 723, 0, 5, 1, 3),
    Abs(723, 5, 723, 0, 5, 1, 3),
    // 740: dizzy, with the star
    Abs(740, 150, 0, 0, 4, 1, 0),
    // 760-766: second death
    Abs(760, 10, 761, 6, 4, 1, 0),
    Abs(761, 1, 762, 7, 4, 1, 0),
    Abs(762, 5, 763, 7, 4, 1, 0),
    Abs(763, 3, 764, 8, 4, 1, 0),
    Abs(764, 3, 765, 9, 4, 1, 0),
    Abs(765, 3, 764, 9, 4, 1, 0),
    Abs(766, 3, 766, 9, 4, 1, 0),
    // 800-842: crouching hits
    Abs(800, 22, 0, 5, 7, 1, 1),
    Abs(820, 6, 821, 5, 7, 1, 1),
    Abs(821, 17, 822, 5, 7, 1, 1),
    Abs(822, 5, 0, 5, 7, 1, 1),
    Abs(840, 6, 841, 5, 7, 1, 1),
    Abs(841, 27, 842, 5, 7, 1, 1),
    Abs(842, 5, 0, 5, 7, 1, 1),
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
static_assert(IsClosedFrameTable(std::to_array(kKuriboFrames)),
              "an id twice, or a next frame the table lacks");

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
