// TOLVANBOY's sprite class and frame table, and the frames the two main fighters share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "fighters/roster/CommonFrameRows.h"
#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

// The frames that ALPHA's table holds with exactly TOLVANBOY's values (all common frames below
// 1000 and most attacks), apart from the runs of CommonFrameRows.h that other fighters hold too.
// Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.
inline constexpr FrameEntry kMainFighterOwnSharedRows[] = {
    // 0-3: standing
    Rel(0, 2, 1, 0, 0, 1, 0),
    Rel(1, 2, 2, 1, 0, 1, 0),
    Rel(2, 2, 3, 2, 0, 1, 0),
    Rel(3, 2, 0, 3, 0, 1, 0),
    // 20-21: landing
    Rel(20, 5, 21, 0, 8, 1, 1),
    Rel(21, 8, 0, 2, 5, 1, 1),
    // 120: crouch
    Rel(120, 1, 120, 2, 5, 1, 1),
    // 183: end of the back dash
    Rel(183, 1, 20, 3, 7, 1, 4),
    // 740: stunned
    Abs(740, 150, 0, 0, 4, 1, 0),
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

// The rows the two main fighters share: the runs of CommonFrameRows.h that they hold, then the
// rows above. Each fighter's table is these rows followed by its own.
inline constexpr auto kMainFighterSharedFrames = JoinFrameEntries(
    kRosterCommonRows, kJumpShiverRows, kMainFighterHonekawaRows, kCrouchHitRows, kMainFighterOwnSharedRows);

// TOLVANBOY's whole table: the shared rows and TOLVANBOY's own.
const FrameTable& TolvanboyFrameTable();

// The sprite of TOLVANBOY (main animation and status-panel portrait): 200 x 200 cells on both
// sheets of texture slot 11.
class CAnimationTOLVANBOY : public CAnimationBase {
public:
    void SetFrame(int32_t id) override;
};
