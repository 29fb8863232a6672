// TOLVANBOY's sprite class and frame table, and the frames the two main fighters share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

// The frames that ALPHA's table holds with exactly TOLVANBOY's values: all common frames below
// 1000 and most attacks. Each fighter's table is these rows followed by its own.
// Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.
inline constexpr FrameEntry kMainFighterSharedFrames[] = {
    // 0-3: standing
    Rel(0, 2, 1, 0, 0, 1, 0),
    Rel(1, 2, 2, 1, 0, 1, 0),
    Rel(2, 2, 3, 2, 0, 1, 0),
    Rel(3, 2, 0, 3, 0, 1, 0),
    // 20-21: landing
    Rel(20, 5, 21, 0, 8, 1, 1),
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
    Rel(141, 5, 142, 1, 2, 1, 0),
    Rel(142, 5, 143, 2, 2, 1, 0),
    Rel(143, 5, 140, 3, 2, 1, 0),
    // 160-163: dash
    Rel(160, 1, 161, 0, 6, 1, 0),
    Rel(161, 1, 162, 1, 6, 1, 0),
    Rel(162, 1, 163, 2, 6, 1, 0),
    Rel(163, 1, 160, 3, 6, 1, 0),
    // 180-183: back dash
    Rel(180, 1, 181, 0, 7, 1, 4),
    Rel(181, 1, 182, 1, 7, 1, 4),
    Rel(182, 1, 183, 2, 7, 1, 4),
    Rel(183, 1, 20, 3, 7, 1, 4),
    // 200: crouching guard
    Rel(200, 1, 200, 3, 1, 1, 1),
    // 220: standing guard hit
    Rel(220, 10, 0, 0, 1, 1, 0),
    // 240: crouching guard hit
    Rel(240, 10, 0, 3, 1, 1, 1),
    // 260-263: roll
    Rel(260, 1, 261, 0, 7, 1, 4),
    Rel(261, 1, 262, 1, 7, 1, 4),
    Rel(262, 1, 263, 2, 7, 1, 4),
    Rel(263, 1, 0, 3, 7, 1, 4),
    // 500: light hit
    Abs(500, 20, 0, 0, 4, 1, 0),
    // 520-522: middle hit
    Abs(520, 6, 521, 0, 4, 1, 0),
    Abs(521, 12, 522, 1, 4, 1, 0),
    Abs(522, 5, 0, 0, 4, 1, 0),
    // 540-542: heavy hit
    Abs(540, 6, 541, 0, 4, 1, 0),
    Abs(541, 22, 542, 1, 4, 1, 0),
    Abs(542, 5, 0, 0, 4, 1, 0),
    // 560-562: launched
    Abs(560, 8, 561, 2, 4, 1, 0),
    Abs(561, 8, 562, 3, 4, 1, 0),
    Abs(562, 255, 562, 4, 4, 1, 0),
    // 580-582: falling after a launch
    Abs(580, 8, 581, 3, 4, 1, 0),
    Abs(581, 8, 582, 1, 5, 1, 0),
    Abs(582, 255, 582, 4, 5, 1, 0),
    // 600-603: down
    Abs(600, 15, 601, 0, 5, 1, 3),
    Abs(601, 15, 602, 0, 5, 1, 3),
    Abs(602, 4, 603, 1, 5, 1, 3),
    Abs(603, 5, 0, 2, 5, 1, 1),
    // 620-624: hit while lying
    Rel(620, 1, 621, 0, 7, 1, 4),
    Rel(621, 1, 622, 1, 7, 1, 4),
    Rel(622, 1, 623, 2, 7, 1, 4),
    Rel(623, 1, 624, 3, 7, 1, 4),
    Rel(624, 3, 0, 2, 5, 1, 1),
    // 640-644: shiver
    Abs(640, 6, 641, 0, 4, 1, 0),
    Abs(641, 42, 642, 1, 4, 1, 0),
    Abs(642, 1, 643, 0, 4, 1, 0),
    Abs(643, 1, 642, 0, 4, 1, 0),
    Abs(644, 5, 0, 0, 4, 1, 0),
    // 700: dying
    Abs(700, 3, 720, 4, 0, 1, 0),
    // 720-723: death
    Abs(720, 5, 721, 0, 5, 1, 3),
    Abs(721, 5, 722, 0, 5, 1, 3),
    Abs(722, 5, 723, 0, 5, 1, 3),
    Abs(723, 5, 723, 0, 5, 1, 3),
    // 740: stunned
    Abs(740, 150, 0, 0, 4, 1, 0),
    // 760-765: second death
    Abs(760, 30, 761, 6, 4, 1, 0),
    Abs(761, 40, 762, 7, 4, 1, 0),
    Abs(762, 3, 763, 8, 4, 1, 0),
    Abs(763, 3, 764, 9, 4, 1, 0),
    Abs(764, 3, 763, 9, 4, 1, 0),
    Abs(765, 3, 765, 9, 4, 1, 0),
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
    // 1000-1002: weak punch
    Rel(1000, 2, 1001, 1, 5, 2, 0),
    Rel(1001, 3, 1002, 4, 6, 2, 0),
    Rel(1002, 2, 0, 1, 5, 2, 0),
    // 1020-1023: middle punch
    Rel(1020, 3, 1021, 2, 3, 2, 0),
    Rel(1021, 5, 1022, 1, 3, 2, 0),
    Rel(1022, 5, 1023, 1, 3, 2, 0),
    Rel(1023, 3, 0, 2, 3, 2, 0),
    // 1040-1043: strong punch
    Rel(1040, 5, 1041, 3, 5, 2, 0),
    Rel(1041, 5, 1042, 4, 5, 2, 0),
    Rel(1042, 15, 1043, 4, 5, 2, 0),
    Rel(1043, 6, 0, 5, 5, 2, 0),
    // 1060-1062: weak kick
    Rel(1060, 2, 1061, 4, 1, 2, 0),
    Rel(1061, 2, 1062, 5, 1, 2, 0),
    Rel(1062, 2, 0, 4, 1, 2, 0),
    // 1080-1082: middle kick
    Rel(1080, 4, 1081, 4, 1, 2, 0),
    Rel(1081, 10, 1082, 6, 1, 2, 0),
    Rel(1082, 4, 0, 4, 1, 2, 0),
    // 1140-1143: down-forward middle punch
    Rel(1140, 5, 1141, 0, 9, 2, 0),
    Rel(1141, 4, 1142, 1, 9, 2, 0),
    Rel(1142, 16, 1143, 2, 9, 2, 0),
    Rel(1143, 2, 0, 4, 8, 2, 0),
    // 1160-1163: crouching weak kick
    Rel(1160, 2, 1161, 0, 8, 1, 1),
    Rel(1161, 3, 1162, 6, 8, 2, 1),
    Rel(1162, 2, 1163, 0, 8, 1, 1),
    Rel(1163, 1, 0, 0, 8, 1, 1),
    // 1180-1184: crouching middle kick
    Rel(1180, 2, 1181, 0, 8, 1, 1),
    Rel(1181, 7, 1182, 7, 8, 2, 1),
    Rel(1182, 2, 1183, 0, 8, 1, 1),
    Rel(1183, 2, 1184, 0, 8, 1, 1),
    Rel(1184, 1, 0, 0, 8, 1, 1),
    // 1200-1204: crouching strong kick
    Rel(1200, 5, 1201, 0, 8, 1, 1),
    Rel(1201, 8, 1202, 8, 8, 2, 1),
    Rel(1202, 6, 1203, 9, 8, 2, 1),
    Rel(1203, 6, 1204, 9, 8, 2, 1),
    Rel(1204, 1, 0, 9, 8, 2, 1),
    // 1220-1225: crouching kick (never requested)
    Rel(1220, 2, 1221, 0, 8, 1, 1),
    Rel(1221, 2, 1222, 0, 8, 1, 1),
    Rel(1222, 20, 1223, 7, 8, 2, 1),
    Rel(1223, 8, 1224, 0, 8, 1, 1),
    Rel(1224, 2, 1225, 0, 8, 1, 1),
    Rel(1225, 1, 0, 0, 8, 1, 1),
    // 1360-1363: air command kick
    Rel(1360, 1, 1361, 3, 8, 2, 2),
    Rel(1361, 1, 1362, 2, 8, 2, 2),
    Rel(1362, 1, 1363, 0, 8, 2, 2),
    Rel(1363, 1, 1360, 1, 8, 2, 2),
    // 1400-1402: air weak punch
    Rel(1400, 2, 1401, 6, 7, 2, 0),
    Rel(1401, 30, 1402, 5, 7, 2, 0),
    Rel(1402, 4, 0, 6, 7, 2, 0),
    // 1420-1423: air middle punch
    Rel(1420, 2, 1421, 6, 7, 2, 0),
    Rel(1421, 2, 1422, 6, 6, 2, 0),
    Rel(1422, 4, 1423, 7, 6, 2, 0),
    Rel(1423, 4, 0, 8, 6, 2, 0),
    // 1440-1443: air strong punch
    Rel(1440, 2, 1441, 6, 7, 2, 0),
    Rel(1441, 6, 1442, 7, 7, 2, 0),
    Rel(1442, 4, 1443, 8, 7, 2, 0),
    Rel(1443, 12, 0, 6, 7, 2, 0),
    // 1460-1462: air weak kick
    Rel(1460, 2, 1461, 6, 7, 2, 0),
    Rel(1461, 120, 1462, 4, 9, 2, 0),
    Rel(1462, 4, 0, 6, 7, 2, 0),
    // 1480-1482: air middle kick
    Rel(1480, 6, 1481, 6, 7, 2, 0),
    Rel(1481, 8, 1482, 5, 9, 2, 0),
    Rel(1482, 6, 0, 6, 7, 2, 0),
    // 1500-1503: air strong kick
    Rel(1500, 2, 1501, 6, 7, 2, 0),
    Rel(1501, 12, 1502, 6, 9, 2, 0),
    Rel(1502, 4, 1503, 7, 9, 2, 0),
    Rel(1503, 12, 0, 6, 7, 2, 0),
    // 1700-1706: super A
    Rel(1700, 4, 1701, 2, 3, 2, 0),
    Rel(1701, 4, 1702, 4, 8, 2, 0),
    Rel(1702, 30, 1703, 0, 0, 2, 0),
    Rel(1703, 2, 1704, 3, 5, 2, 0),
    Rel(1704, 12, 1705, 1, 0, 2, 0),
    Rel(1705, 20, 1706, 1, 0, 2, 0),
    Rel(1706, 6, 0, 5, 5, 2, 0),
    // 1800-1803: quarter-circle special, weak
    Rel(1800, 3, 1801, 3, 4, 2, 0),
    Rel(1801, 5, 1802, 4, 4, 2, 0),
    Rel(1802, 18, 1803, 5, 4, 2, 0),
    Rel(1803, 5, 0, 3, 5, 2, 0),
    // 1820-1823: quarter-circle special, middle
    Rel(1820, 3, 1821, 3, 4, 2, 0),
    Rel(1821, 6, 1822, 4, 4, 2, 0),
    Rel(1822, 22, 1823, 5, 4, 2, 0),
    Rel(1823, 7, 0, 3, 5, 2, 0),
    // 1840-1846: quarter-circle special, strong
    Rel(1840, 3, 1841, 3, 4, 2, 0),
    Rel(1841, 8, 1842, 4, 4, 2, 0),
    Rel(1842, 3, 1843, 5, 4, 2, 0),
    Rel(1843, 7, 1844, 5, 4, 2, 0),
    Rel(1844, 9, 1845, 5, 4, 2, 0),
    Rel(1845, 20, 1846, 5, 4, 2, 0),
    Rel(1846, 3, 0, 3, 5, 2, 0),
};

// Joins two runs of rows into one array at compile time, so a table built from shared rows
// stays a single allocation-free array.
template <size_t N, size_t M>
constexpr std::array<FrameEntry, N + M> JoinFrameEntries(const FrameEntry (&first)[N],
                                                         const FrameEntry (&second)[M]) {
    std::array<FrameEntry, N + M> joined{};
    for (size_t i = 0; i < N; ++i) {
        joined[i] = first[i];
    }
    for (size_t i = 0; i < M; ++i) {
        joined[N + i] = second[i];
    }
    return joined;
}

// True when no id occurs twice and every next frame is an id of the table.
template <size_t N>
constexpr bool IsClosedFrameTable(const std::array<FrameEntry, N>& entries) {
    for (size_t i = 0; i < N; ++i) {
        bool nextListed = false;
        for (size_t j = 0; j < N; ++j) {
            if (j != i && entries[j].id == entries[i].id) {
                return false;
            }
            if (entries[j].id == entries[i].next) {
                nextListed = true;
            }
        }
        if (!nextListed) {
            return false;
        }
    }
    return true;
}

// TOLVANBOY's whole table: the shared rows and TOLVANBOY's own.
const FrameTable& TolvanboyFrameTable();

// The sprite of TOLVANBOY (main animation and status-panel portrait): 200 x 200 cells on both
// sheets of texture slot 11.
class CAnimationTOLVANBOY : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};
