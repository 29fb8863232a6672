// HONEKAWA's frame table: 305 frames on the two sheets of texture slot 18, 200 x 200 cells.
#include <array>
#include <iterator>

#include "fighters/roster/CommonFrameRows.h"
#include "fighters/roster/Honekawa.h"

namespace {

// Entries: id, countdown (Rel: base wait + n), next, column, row, sheet, pose.
// clang-format off
// HONEKAWA's own frames below 1000; the rest below 1000 are shared runs of CommonFrameRows.h.
constexpr FrameEntry kHonekawaOwnBasicFrames[] = {
    // 0-3: stand
    Rel(0, 9, 1, 0, 0, 1, 0),
    Rel(1, 9, 2, 1, 0, 1, 0),
    Rel(2, 9, 3, 2, 0, 1, 0),
    Rel(3, 5, 0, 3, 0, 1, 0),
    // 20-21: landing
    Rel(20, 5, 21, 0, 8, 1, 0),
    Rel(21, 8, 0, 2, 5, 1, 0),
    // 120: crouch
    Rel(120, 1, 120, 4, 7, 1, 1),
    // 183: end of the back dash
    Rel(183, 1, 0, 3, 7, 1, 4),
    // 740: stunned
    Abs(740, 150, 0, 0, 4, 1, 0),
    // 800-842: crouching hits
    Abs(800, 22, 0, 5, 7, 1, 1),
    Abs(820, 6, 821, 5, 7, 1, 1),
    Abs(821, 17, 822, 6, 7, 1, 1),
    Abs(822, 5, 0, 5, 7, 1, 1),
    Abs(840, 6, 841, 5, 7, 1, 1),
    Abs(841, 27, 842, 6, 7, 1, 1),
    Abs(842, 5, 0, 5, 7, 1, 1),
};

// Frames from 1000 up, each row running id, countdown, next frame, column, row, sheet and pose. A
// next of 0 returns to the stand frame of kHonekawaOwnBasicFrames. Two runs loop on themselves.
// 1725 leads back to 1722, and that loop is left only through the requests of HonekawaMoves.cpp:
// 1722 goes to 1727 on contact, and 1725 goes to 20 when the timer runs out. In the same way, 2224
// leads back to 2221, and 2221 goes to 2230 on contact while 2224 goes to 2230 on timeout. This
// array must stay the last argument of JoinFrameEntries, because kMoveTable is the tail slice
// after kBasicCount.
constexpr FrameEntry kHonekawaMoveFrames[] = {
    // 1000-1002: weak punch
    Rel(1000, 1, 1001, 1, 5, 2, 0),
    Rel(1001, 1, 1002, 4, 6, 2, 0),
    Rel(1002, 2, 0, 1, 5, 2, 0),
    // 1020-1023: middle punch
    Rel(1020, 2, 1021, 1, 6, 2, 0),
    Rel(1021, 2, 1022, 2, 6, 2, 0),
    Rel(1022, 2, 1023, 3, 6, 2, 0),
    Rel(1023, 2, 0, 2, 6, 2, 0),
    // 1040-1044: strong punch
    Rel(1040, 6, 1041, 3, 5, 2, 0),
    Rel(1041, 4, 1042, 4, 5, 2, 0),
    Rel(1042, 2, 1043, 5, 5, 2, 0),
    Rel(1043, 12, 1044, 5, 5, 2, 0),
    Rel(1044, 4, 0, 5, 5, 2, 0),
    // 1060-1062: weak kick
    Rel(1060, 2, 1061, 4, 1, 2, 0),
    Rel(1061, 2, 1062, 5, 1, 2, 0),
    Rel(1062, 2, 0, 4, 1, 2, 0),
    // 1080-1084: middle kick
    Rel(1080, 4, 1081, 4, 1, 2, 0),
    Rel(1081, 2, 1082, 6, 1, 2, 0),
    Rel(1082, 5, 1083, 6, 1, 2, 0),
    Rel(1083, 2, 1084, 5, 1, 2, 0),
    Rel(1084, 1, 0, 4, 1, 2, 0),
    // 1100-1105: strong kick
    Rel(1100, 1, 1101, 7, 1, 2, 0),
    Rel(1101, 1, 1102, 8, 1, 2, 0),
    Rel(1102, 2, 1103, 9, 1, 2, 0),
    Rel(1103, 4, 1104, 9, 1, 2, 0),
    Rel(1104, 7, 1105, 7, 1, 2, 0),
    Rel(1105, 6, 0, 4, 1, 2, 0),
    // 1120-1123: middle punch toward
    Rel(1120, 5, 1121, 1, 6, 2, 0),
    Rel(1121, 5, 1122, 0, 6, 2, 0),
    Rel(1122, 8, 1123, 0, 6, 2, 0),
    Rel(1123, 7, 0, 2, 6, 2, 0),
    // 1140-1143: launcher (middle kick down and toward)
    Rel(1140, 5, 1141, 0, 9, 2, 0),
    Rel(1141, 4, 1142, 1, 9, 2, 0),
    Rel(1142, 16, 1143, 2, 9, 2, 0),
    Rel(1143, 2, 0, 4, 8, 2, 0),
    // 1160-1163: crouching weak kick
    Rel(1160, 2, 1161, 4, 7, 1, 1),
    Rel(1161, 3, 1162, 6, 8, 2, 1),
    Rel(1162, 2, 1163, 4, 7, 1, 1),
    Rel(1163, 1, 0, 4, 7, 1, 1),
    // 1180-1185: crouching middle kick
    Rel(1180, 1, 1181, 4, 7, 1, 1),
    Rel(1181, 1, 1182, 4, 8, 2, 1),
    Rel(1182, 2, 1183, 7, 8, 2, 1),
    Rel(1183, 5, 1184, 7, 8, 2, 1),
    Rel(1184, 2, 1185, 4, 8, 2, 1),
    Rel(1185, 1, 0, 4, 7, 1, 1),
    // 1200-1204: sweep
    Rel(1200, 5, 1201, 4, 7, 1, 1),
    Rel(1201, 8, 1202, 8, 8, 2, 1),
    Rel(1202, 6, 1203, 9, 8, 2, 1),
    Rel(1203, 6, 1204, 9, 8, 2, 1),
    Rel(1204, 1, 0, 9, 8, 2, 1),
    // 1400-1402: air weak punch
    Rel(1400, 2, 1401, 7, 6, 2, 0),
    Rel(1401, 3, 1402, 5, 7, 2, 0),
    Rel(1402, 2, 0, 6, 7, 2, 0),
    // 1420-1423: air middle punch
    Rel(1420, 2, 1421, 8, 7, 2, 0),
    Rel(1421, 2, 1422, 6, 6, 2, 0),
    Rel(1422, 4, 1423, 7, 6, 2, 0),
    Rel(1423, 4, 0, 6, 7, 2, 0),
    // 1440-1444: air strong punch
    Rel(1440, 2, 1441, 8, 7, 2, 0),
    Rel(1441, 6, 1442, 7, 7, 2, 0),
    Rel(1442, 6, 1443, 7, 7, 2, 0),
    Rel(1443, 4, 1444, 5, 7, 2, 0),
    Rel(1444, 12, 0, 6, 7, 2, 0),
    // 1460-1462: air weak kick
    Rel(1460, 2, 1461, 6, 7, 2, 0),
    Rel(1461, 120, 1462, 4, 9, 2, 0),
    Rel(1462, 4, 0, 6, 7, 2, 0),
    // 1480-1482: air middle kick
    Rel(1480, 6, 1481, 6, 7, 2, 0),
    Rel(1481, 24, 1482, 5, 9, 2, 0),
    Rel(1482, 6, 0, 6, 7, 2, 0),
    // 1500-1503: air strong kick
    Rel(1500, 2, 1501, 6, 7, 2, 0),
    Rel(1501, 3, 1502, 6, 9, 2, 0),
    Rel(1502, 14, 1503, 7, 9, 2, 0),
    Rel(1503, 12, 0, 6, 7, 2, 0),
    // 1600-1603: strong punch follow-up
    Rel(1600, 6, 1601, 0, 2, 2, 0),
    Rel(1601, 3, 1602, 0, 2, 2, 0),
    Rel(1602, 6, 1603, 2, 2, 2, 0),
    Rel(1603, 16, 0, 2, 2, 2, 0),
    // 1640-1662: dive kicks (weak, middle, strong)
    Abs(1640, 1, 1641, 6, 7, 2, 0),
    Rel(1641, 3, 1642, 6, 7, 2, 0),
    Rel(1642, 255, 0, 8, 9, 2, 0),
    Abs(1650, 1, 1651, 6, 7, 2, 0),
    Rel(1651, 3, 1652, 6, 7, 2, 0),
    Rel(1652, 255, 0, 8, 9, 2, 0),
    Abs(1660, 1, 1661, 6, 7, 2, 0),
    Rel(1661, 3, 1662, 6, 7, 2, 0),
    Rel(1662, 255, 0, 8, 9, 2, 0),
    // 1700-1705: super with a punch
    Rel(1700, 7, 1701, 0, 0, 2, 0),
    Rel(1701, 20, 1702, 1, 0, 2, 0),
    Rel(1702, 0, 1703, 4, 5, 2, 0),
    Rel(1703, 4, 1704, 5, 5, 2, 0),
    Rel(1704, 6, 1705, 5, 5, 2, 0),
    Rel(1705, 3, 0, 4, 5, 2, 0),
    // 1707-1716: its continuation after contact
    Rel(1707, 3, 1708, 2, 0, 2, 0),
    Rel(1708, 5, 1709, 3, 0, 2, 0),
    Rel(1709, 12, 1710, 4, 0, 2, 0),
    Rel(1710, 0, 1711, 8, 6, 2, 0),
    Rel(1711, 0, 1712, 9, 6, 2, 0),
    Rel(1712, 0, 1713, 9, 6, 2, 0),
    Rel(1713, 0, 1714, 9, 6, 2, 0),
    Rel(1714, 0, 1715, 8, 6, 2, 0),
    Rel(1715, 30, 1716, 5, 5, 2, 0),
    Rel(1716, 3, 0, 4, 5, 2, 0),
    // 1720-1725: super with a kick; 1722-1725 loop
    Rel(1720, 20, 1721, 0, 7, 1, 4),
    Abs(1721, 1, 1722, 0, 7, 1, 4),
    Rel(1722, -1, 1723, 0, 7, 1, 4),
    Rel(1723, -1, 1724, 1, 7, 1, 4),
    Rel(1724, -1, 1725, 2, 7, 1, 4),
    Rel(1725, -1, 1722, 3, 7, 1, 4),
    // 1727-1745: its continuation after contact
    Rel(1727, 1, 1728, 1, 7, 1, 4),
    Rel(1728, 1, 1729, 2, 7, 1, 4),
    Rel(1729, 1, 1730, 3, 7, 1, 4),
    Rel(1730, 2, 1731, 0, 8, 2, 4),
    Abs(1731, 1, 1732, 1, 8, 2, 4),
    Rel(1732, 3, 1733, 1, 8, 2, 4),
    Rel(1733, 14, 1734, 2, 8, 2, 4),
    Rel(1734, 2, 1735, 6, 7, 2, 0),
    Rel(1735, 3, 1736, 6, 9, 2, 0),
    Rel(1736, 14, 1737, 7, 9, 2, 0),
    Rel(1737, 1, 1738, 0, 3, 2, 0),
    Rel(1738, 1, 1739, 1, 3, 2, 0),
    Rel(1739, 1, 1740, 2, 3, 2, 0),
    Rel(1740, 1, 1741, 3, 3, 2, 0),
    Rel(1741, 1, 1742, 4, 3, 2, 0),
    Rel(1742, 2, 1743, 6, 7, 2, 0),
    Rel(1743, 3, 1744, 6, 9, 2, 0),
    Rel(1744, 14, 1745, 7, 9, 2, 0),
    Rel(1745, 12, 0, 6, 7, 2, 0),
    // 1800-1805: rush, weak
    Rel(1800, 1, 1801, 0, 4, 2, 0),
    Rel(1801, 1, 1802, 1, 4, 2, 0),
    Rel(1802, 1, 1803, 2, 4, 2, 0),
    Rel(1803, 1, 1804, 3, 4, 2, 0),
    Rel(1804, 15, 1805, 4, 4, 2, 0),
    Rel(1805, 5, 0, 4, 5, 2, 0),
    // 1807-1812: first follow-up, weak
    Rel(1807, 1, 1808, 5, 4, 2, 0),
    Rel(1808, 1, 1809, 6, 4, 2, 0),
    Rel(1809, 1, 1810, 7, 4, 2, 0),
    Rel(1810, 1, 1811, 8, 4, 2, 0),
    Rel(1811, 15, 1812, 8, 4, 2, 0),
    Rel(1812, 5, 0, 4, 5, 2, 0),
    // 1814-1819: second follow-up, weak
    Rel(1814, 1, 1815, 6, 5, 2, 0),
    Rel(1815, 1, 1816, 7, 5, 2, 0),
    Rel(1816, 1, 1817, 8, 5, 2, 0),
    Rel(1817, 1, 1818, 9, 5, 2, 0),
    Rel(1818, 15, 1819, 9, 5, 2, 0),
    Rel(1819, 5, 0, 4, 5, 2, 0),
    // 1820-1825: rush, middle
    Rel(1820, 2, 1821, 0, 4, 2, 0),
    Rel(1821, 2, 1822, 1, 4, 2, 0),
    Rel(1822, 2, 1823, 2, 4, 2, 0),
    Rel(1823, 2, 1824, 3, 4, 2, 0),
    Rel(1824, 20, 1825, 4, 4, 2, 0),
    Rel(1825, 5, 0, 4, 5, 2, 0),
    // 1827-1832: first follow-up, middle
    Rel(1827, 2, 1828, 5, 4, 2, 0),
    Rel(1828, 2, 1829, 6, 4, 2, 0),
    Rel(1829, 2, 1830, 7, 4, 2, 0),
    Rel(1830, 2, 1831, 8, 4, 2, 0),
    Rel(1831, 20, 1832, 8, 4, 2, 0),
    Rel(1832, 5, 0, 4, 5, 2, 0),
    // 1834-1839: second follow-up, middle
    Rel(1834, 2, 1835, 6, 5, 2, 0),
    Rel(1835, 2, 1836, 7, 5, 2, 0),
    Rel(1836, 2, 1837, 8, 5, 2, 0),
    Rel(1837, 2, 1838, 9, 5, 2, 0),
    Rel(1838, 20, 1839, 9, 5, 2, 0),
    Rel(1839, 5, 0, 4, 5, 2, 0),
    // 1840-1845: rush, strong
    Rel(1840, 3, 1841, 0, 4, 2, 0),
    Rel(1841, 3, 1842, 1, 4, 2, 0),
    Rel(1842, 3, 1843, 2, 4, 2, 0),
    Rel(1843, 3, 1844, 3, 4, 2, 0),
    Rel(1844, 25, 1845, 4, 4, 2, 0),
    Rel(1845, 5, 0, 4, 5, 2, 0),
    // 1847-1852: first follow-up, strong
    Rel(1847, 3, 1848, 5, 4, 2, 0),
    Rel(1848, 3, 1849, 6, 4, 2, 0),
    Rel(1849, 3, 1850, 7, 4, 2, 0),
    Rel(1850, 3, 1851, 8, 4, 2, 0),
    Rel(1851, 25, 1852, 8, 4, 2, 0),
    Rel(1852, 5, 0, 4, 5, 2, 0),
    // 1854-1859: second follow-up, strong
    Rel(1854, 3, 1855, 6, 5, 2, 0),
    Rel(1855, 3, 1856, 7, 5, 2, 0),
    Rel(1856, 3, 1857, 8, 5, 2, 0),
    Rel(1857, 3, 1858, 9, 5, 2, 0),
    Rel(1858, 25, 1859, 9, 5, 2, 0),
    Rel(1859, 5, 0, 4, 5, 2, 0),
    // 1900-1945: dash specials
    Rel(1900, 2, 1901, 6, 5, 2, 0),
    Rel(1901, 3, 1902, 9, 3, 2, 0),
    Rel(1902, 1, 1903, 9, 4, 2, 0),
    Rel(1903, 5, 0, 9, 5, 2, 0),
    Rel(1920, 5, 1921, 6, 5, 2, 0),
    Rel(1921, 7, 1922, 9, 3, 2, 0),
    Rel(1922, 2, 1923, 9, 4, 2, 0),
    Rel(1923, 8, 0, 9, 5, 2, 0),
    Rel(1940, 8, 1941, 6, 5, 2, 0),
    Rel(1941, 1, 1942, 9, 3, 2, 0),
    Rel(1942, 5, 1943, 9, 6, 2, 0),
    Rel(1943, 1, 1944, 9, 3, 2, 0),
    Rel(1944, 4, 1945, 9, 4, 2, 0),
    Rel(1945, 12, 0, 9, 5, 2, 0),
    // 2200-2215: rising special, weak
    Rel(2200, 1, 2201, 0, 7, 1, 4),
    Rel(2201, 1, 2210, 1, 7, 1, 4),
    Abs(2210, 1, 2211, 0, 8, 2, 0),
    Rel(2211, 3, 2212, 1, 8, 2, 0),
    Rel(2212, 5, 2213, 2, 8, 2, 0),
    Rel(2213, 5, 2214, 2, 8, 2, 0),
    Rel(2214, 2, 2215, 2, 7, 1, 0),
    Rel(2215, 2, 0, 2, 7, 1, 0),
    // 2220-2224: rising special, middle: take-off; 2221-2224 loop
    Abs(2220, 1, 2221, 0, 7, 1, 4),
    Rel(2221, 1, 2222, 0, 7, 1, 4),
    Rel(2222, 1, 2223, 1, 7, 1, 4),
    Rel(2223, 1, 2224, 2, 7, 1, 4),
    Rel(2224, 1, 2221, 3, 7, 1, 4),
    // 2230-2235: rising special, middle: the rise
    Abs(2230, 1, 2231, 0, 8, 2, 0),
    Rel(2231, 3, 2232, 1, 8, 2, 0),
    Rel(2232, 5, 2233, 2, 8, 2, 0),
    Rel(2233, 5, 2234, 2, 8, 2, 0),
    Rel(2234, 2, 2235, 2, 7, 1, 0),
    Rel(2235, 2, 0, 2, 7, 1, 0),
    // 2240-2244: rising special, strong: take-off; 2241-2244 loop
    Abs(2240, 1, 2241, 0, 7, 1, 4),
    Rel(2241, 1, 2242, 0, 7, 1, 4),
    Rel(2242, 1, 2243, 1, 7, 1, 4),
    Rel(2243, 1, 2244, 2, 7, 1, 4),
    Rel(2244, 1, 2241, 3, 7, 1, 4),
    // 2250-2255: rising special, strong: the rise
    Abs(2250, 1, 2251, 0, 8, 2, 0),
    Rel(2251, 3, 2252, 1, 8, 2, 0),
    Rel(2252, 5, 2253, 2, 8, 2, 0),
    Rel(2253, 5, 2254, 2, 8, 2, 0),
    Rel(2254, 2, 2255, 2, 7, 1, 0),
    Rel(2255, 2, 0, 2, 7, 1, 0),
};
// clang-format on

constexpr auto kHonekawaFrames =
    JoinFrameEntries(kRosterCommonRows, kJumpShiverRows, kMainFighterHonekawaRows, kHonekawaOwnBasicFrames,
                     kHonekawaMoveFrames);
// The count is the sum of the five joined arrays, so adding or removing any row in any of them
// needs this number changed too. The three FrameTable slices below are cut from this same total.
static_assert(kHonekawaFrames.size() == 305, "HONEKAWA shows 305 frames");
// This rejects a repeated id and any next frame absent from the joined table, the 0 of the stand
// and the loop targets 1722, 2221 and 2241 included. Ids reached only through RequestFrame or
// StartAttackMove, such as the AI combo targets and the contact jumps, are not checked here.
static_assert(IsClosedFrameTable(kHonekawaFrames), "an id twice, or a next frame the table lacks");

// The frames below 1000 come first: the shared runs and HONEKAWA's own.
constexpr size_t kBasicCount = std::size(kRosterCommonRows) + std::size(kJumpShiverRows) +
                               std::size(kMainFighterHonekawaRows) + std::size(kHonekawaOwnBasicFrames);

// Views over the joined array by pointer and count. kHonekawaFrames has static storage in this
// namespace, so the pointers stay valid for the whole program.
constexpr FrameTable kWholeTable{kHonekawaFrames.data(), kHonekawaFrames.size()};
// The first kBasicCount entries of the join are the ids below 1000. This holds only while the
// join's arguments keep the order of the sum in kBasicCount: the three shared runs, then the own
// basic frames, then the moves.
constexpr FrameTable kBasicTable{kHonekawaFrames.data(), kBasicCount};
// This is the tail after the basic frames, starting at frame 1000. Its count,
// kHonekawaFrames.size() - kBasicCount, comes out equal to std::size(kHonekawaMoveFrames) because
// the moves are joined last.
constexpr FrameTable kMoveTable{kHonekawaFrames.data() + kBasicCount, kHonekawaFrames.size() - kBasicCount};

}  // namespace

// Returns only the ids below 1000, meaning the shared runs plus HONEKAWA's stand, landing, crouch,
// back dash end, stunned and crouching-hit frames. The reference points to a namespace constant,
// so callers may keep it.
const FrameTable& HonekawaFrameTable() {
    return kBasicTable;
}

// Returns only the ids from 1000 up, the slice that kHonekawaMoveFrames fills. The frames named by
// kSteps and kHonekawaHitFrames in HonekawaMoves.cpp fall in this range.
const FrameTable& HonekawaMoveFrameTable() {
    return kMoveTable;
}

// Returns all entries, basic and move frames alike, in the order they were joined. SetFrame looks
// up its ids in this same table.
const FrameTable& HonekawaWholeFrameTable() {
    return kWholeTable;
}

// The lookup goes through kWholeTable, not one of the slices, so a request for a move frame such
// as 1707 and a request for a basic frame such as 0 or 20 both resolve here.
void CAnimationHONEKAWA::SetFrame(int32_t id) {
    ApplyFrameEntry(*this, kWholeTable, id);
}
