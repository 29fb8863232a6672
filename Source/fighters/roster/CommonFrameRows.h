// Frame-table rows that several fighters (the main fighters TOLVANBOY and ALPHA, HONEKAWA and the
// simple fighters KURIBO, KUROFUKU, NOKONOKO, CONTAC) hold with exactly the same values. Each class's table
// joins the runs it shares with its own rows (JoinFrameEntries), so the rows where the classes differ stand
// in the class's own file.
#pragma once

#include "framework/FrameTable.h"

// Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.

// Held by all of them: guards, hits, down and first death.
inline constexpr FrameEntry kRosterCommonRows[] = {
    // 100: standing guard
    Rel(100, 1, 100, 0, 1, 1, 0),
    // 200: crouching guard
    Rel(200, 1, 200, 3, 1, 1, 1),
    // 220, 240: guarded
    Rel(220, 10, 0, 0, 1, 1, 0),
    Rel(240, 10, 0, 3, 1, 1, 1),
    // 500: light hit
    Abs(500, 20, 0, 0, 4, 1, 0),
    // 520-521: middle hit (522 differs)
    Abs(520, 6, 521, 0, 4, 1, 0),
    Abs(521, 12, 522, 1, 4, 1, 0),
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
    // 624: up after a hit while lying
    Rel(624, 3, 0, 2, 5, 1, 1),
    // 700: dying
    Abs(700, 3, 720, 4, 0, 1, 0),
    // 720-723: first death
    Abs(720, 5, 721, 0, 5, 1, 3),
    Abs(721, 5, 722, 0, 5, 1, 3),
    Abs(722, 5, 723, 0, 5, 1, 3),
    Abs(723, 5, 723, 0, 5, 1, 3),
};

// Held by TOLVANBOY, ALPHA and HONEKAWA.
inline constexpr FrameEntry kMainFighterHonekawaRows[] = {
    // 140-143: walk
    Rel(140, 5, 141, 0, 2, 1, 0),
    Rel(141, 5, 142, 1, 2, 1, 0),
    Rel(142, 5, 143, 2, 2, 1, 0),
    Rel(143, 5, 140, 3, 2, 1, 0),
    // 160-163: dash
    Rel(160, 1, 161, 0, 6, 1, 0),
    Rel(161, 1, 162, 1, 6, 1, 0),
    Rel(162, 1, 163, 2, 6, 1, 0),
    Rel(163, 1, 160, 3, 6, 1, 0),
    // 180-182: back dash (183 differs)
    Rel(180, 1, 181, 0, 7, 1, 4),
    Rel(181, 1, 182, 1, 7, 1, 4),
    Rel(182, 1, 183, 2, 7, 1, 4),
    // 260-263: roll
    Rel(260, 1, 261, 0, 7, 1, 4),
    Rel(261, 1, 262, 1, 7, 1, 4),
    Rel(262, 1, 263, 2, 7, 1, 4),
    Rel(263, 1, 0, 3, 7, 1, 4),
    // 522: end of the middle hit
    Abs(522, 5, 0, 0, 4, 1, 0),
    // 620-623: hit while lying
    Rel(620, 1, 621, 0, 7, 1, 4),
    Rel(621, 1, 622, 1, 7, 1, 4),
    Rel(622, 1, 623, 2, 7, 1, 4),
    Rel(623, 1, 624, 3, 7, 1, 4),
    // 760-765: second death
    Abs(760, 30, 761, 6, 4, 1, 0),
    Abs(761, 40, 762, 7, 4, 1, 0),
    Abs(762, 3, 763, 8, 4, 1, 0),
    Abs(763, 3, 764, 9, 4, 1, 0),
    Abs(764, 3, 763, 9, 4, 1, 0),
    Abs(765, 3, 765, 9, 4, 1, 0),
};

// Held by the four simple fighters.
inline constexpr FrameEntry kSimpleFighterRows[] = {
    // 20-21: landing
    Rel(20, 5, 21, 0, 3, 1, 1),
    Rel(21, 8, 0, 2, 5, 1, 1),
    // 120: crouch
    Rel(120, 1, 120, 2, 5, 1, 1),
    // 260-263: roll
    Rel(260, 1, 261, 1, 5, 1, 4),
    Rel(261, 1, 262, 1, 5, 1, 4),
    Rel(262, 1, 263, 2, 5, 1, 4),
    Rel(263, 1, 0, 2, 5, 1, 4),
    // 522: end of the middle hit
    Abs(522, 3, 0, 0, 4, 1, 0),
    // 620-623: hit while lying
    Rel(620, 1, 621, 1, 5, 1, 4),
    Rel(621, 1, 622, 1, 5, 1, 4),
    Rel(622, 1, 623, 2, 5, 1, 4),
    Rel(623, 1, 624, 2, 5, 1, 4),
    // 762-766: the end of the second death (760-761 differ)
    Abs(762, 5, 763, 7, 4, 1, 0),
    Abs(763, 3, 764, 8, 4, 1, 0),
    Abs(764, 3, 765, 9, 4, 1, 0),
    Abs(765, 3, 764, 9, 4, 1, 0),
    Abs(766, 3, 766, 9, 4, 1, 0),
};

// Held by all but CONTAC (it has its own cells and no shiver).
inline constexpr FrameEntry kJumpShiverRows[] = {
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
    // 640-644: shiver
    Abs(640, 6, 641, 0, 4, 1, 0),
    Abs(641, 42, 642, 1, 4, 1, 0),
    Abs(642, 1, 643, 0, 4, 1, 0),
    Abs(643, 1, 642, 0, 4, 1, 0),
    Abs(644, 5, 0, 0, 4, 1, 0),
};

// Held by KURIBO, KUROFUKU and NOKONOKO.
inline constexpr FrameEntry kBackHopRows[] = {
    // 180-181: back hop
    Rel(180, 1, 181, 0, 6, 1, 4),
    Rel(181, 1, 181, 0, 6, 1, 4),
};

// Held by TOLVANBOY, ALPHA, KURIBO, KUROFUKU and NOKONOKO.
inline constexpr FrameEntry kCrouchHitRows[] = {
    // 800: crouching light hit
    Abs(800, 22, 0, 5, 7, 1, 1),
    // 820-822: crouching middle hit
    Abs(820, 6, 821, 5, 7, 1, 1),
    Abs(821, 17, 822, 5, 7, 1, 1),
    Abs(822, 5, 0, 5, 7, 1, 1),
    // 840-842: crouching heavy hit
    Abs(840, 6, 841, 5, 7, 1, 1),
    Abs(841, 27, 842, 5, 7, 1, 1),
    Abs(842, 5, 0, 5, 7, 1, 1),
};

// Held by KUROFUKU and NOKONOKO: the slow walk and the counted dizziness.
inline constexpr FrameEntry kSlowWalkCountedDizzyRows[] = {
    // 140-143: walk
    Rel(140, 11, 141, 0, 2, 1, 0),
    Rel(141, 10, 142, 1, 2, 1, 0),
    Rel(142, 11, 143, 2, 2, 1, 0),
    Rel(143, 10, 140, 1, 2, 1, 0),
    // 740-743: dizzy, counted
    Abs(740, 1, 741, 0, 4, 1, 0),
    Abs(741, 10, 742, 0, 4, 1, 0),
    Abs(742, 10, 743, 1, 4, 1, 0),
    Abs(743, 10, 741, 4, 4, 1, 0),
};

// Held by KURIBO and CONTAC: the dizziness with the star and the start of the second death.
inline constexpr FrameEntry kStarDizzyRows[] = {
    // 740: dizzy, with the star
    Abs(740, 150, 0, 0, 4, 1, 0),
    // 760-761: second death
    Abs(760, 10, 761, 6, 4, 1, 0),
    Abs(761, 1, 762, 7, 4, 1, 0),
};
