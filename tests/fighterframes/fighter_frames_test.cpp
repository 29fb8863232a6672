// The two main fighters' frame tables against their written row tables, and their timing
// through the animation step.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/AlphaFrames.h"
#include "fighters/TolvanboyFrames.h"
#include "frame_rows.h"
#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

namespace {

// The row tables as the fighters' animators wrote them, one row per line, in the form that
// frame_rows.h describes and reads.
constexpr std::string_view kTolvanboyRows = R"(
0-3 | sheet 1, pose 0 | 0: w+2 (0,0); 1: w+2 (1,0); 2: w+2 (2,0); 3: w+2 (3,0) -> 0
20-21 | sheet 1, pose 1 | 20: w+5 (0,8); 21: w+8 (2,5) -> 0
40-43 | sheet 1, pose . | 40: w+0 (0,3) p0; 41: 1 (1,3) p0; 42: w+1 (1,3) p2; 43: w+255 (1,3) p2 -> 43
60-63 | sheet 1, pose . | 60: w+10 (0,3) p0; 61: 1 (1,3) p0; 62: w+1 (1,3) p2; 63: w+255 (1,3) p2 -> 63
80 | sheet 1, pose 2 | 80: w+255 (2,3) -> 80
100 | sheet 1, pose 0 | 100: w+1 (0,1) -> 100
120 | sheet 1, pose 1 | 120: w+1 (2,5) -> 120
140-143 | sheet 1, pose 0 | 140: w+5 (0,2); 141: w+5 (1,2); 142: w+5 (2,2); 143: w+5 (3,2) -> 140
160-163 | sheet 1, pose 0 | 160: w+1 (0,6); 161: w+1 (1,6); 162: w+1 (2,6); 163: w+1 (3,6) -> 160
180-183 | sheet 1, pose 4 | 180: w+1 (0,7); 181: w+1 (1,7); 182: w+1 (2,7); 183: w+1 (3,7) -> 20
200 | sheet 1, pose 1 | 200: w+1 (3,1) -> 200
220 | sheet 1, pose 0 | 220: w+10 (0,1) -> 0
240 | sheet 1, pose 1 | 240: w+10 (3,1) -> 0
260-263 | sheet 1, pose 4 | 260: w+1 (0,7); 261: w+1 (1,7); 262: w+1 (2,7); 263: w+1 (3,7) -> 0
500 | sheet 1, pose 0 | 500: 20 (0,4) -> 0
520-522 | sheet 1, pose 0 | 520: 6 (0,4); 521: 12 (1,4); 522: 5 (0,4) -> 0
540-542 | sheet 1, pose 0 | 540: 6 (0,4); 541: 22 (1,4); 542: 5 (0,4) -> 0
560-562 | sheet 1, pose 0 | 560: 8 (2,4); 561: 8 (3,4); 562: 255 (4,4) -> 562
580-582 | sheet 1, pose 0 | 580: 8 (3,4); 581: 8 (1,5); 582: 255 (4,5) -> 582
600-603 | sheet 1, pose . | 600: 15 (0,5) p3; 601: 15 (0,5) p3; 602: 4 (1,5) p3; 603: 5 (2,5) p1 -> 0
620-624 | sheet 1, pose . | 620: w+1 (0,7) p4; 621: w+1 (1,7) p4; 622: w+1 (2,7) p4; 623: w+1 (3,7) p4; 624: w+3 (2,5) p1 -> 0
640-644 | sheet 1, pose 0 | 640: 6 (0,4); 641: 42 (1,4); 642: 1 (0,4); 643: 1 (0,4) -> 642; 644: 5 (0,4) -> 0
700 | sheet 1, pose 0 | 700: 3 (4,0) -> 720
720-723 | sheet 1, pose 3 | 720: 5 (0,5); 721: 5 (0,5); 722: 5 (0,5); 723: 5 (0,5) -> 723
740 | sheet 1, pose 0 | 740: 150 (0,4) -> 0
760-765 | sheet 1, pose 0 | 760: 30 (6,4); 761: 40 (7,4); 762: 3 (8,4); 763: 3 (9,4); 764: 3 (9,4) -> 763; 765: 3 (9,4) -> 765
800 | sheet 1, pose 1 | 800: 22 (5,7) -> 0
820-822 | sheet 1, pose 1 | 820: 6 (5,7); 821: 17 (5,7); 822: 5 (5,7) -> 0
840-842 | sheet 1, pose 1 | 840: 6 (5,7); 841: 27 (5,7); 842: 5 (5,7) -> 0
1000-1002 | sheet 2, pose 0 | 1000: w+2 (1,5); 1001: w+3 (4,6); 1002: w+2 (1,5) -> 0
1020-1023 | sheet 2, pose 0 | 1020: w+3 (2,3); 1021: w+5 (1,3); 1022: w+5 (1,3); 1023: w+3 (2,3) -> 0
1040-1043 | sheet 2, pose 0 | 1040: w+5 (3,5); 1041: w+5 (4,5); 1042: w+15 (4,5); 1043: w+6 (5,5) -> 0
1060-1062 | sheet 2, pose 0 | 1060: w+2 (4,1); 1061: w+2 (5,1); 1062: w+2 (4,1) -> 0
1080-1082 | sheet 2, pose 0 | 1080: w+4 (4,1); 1081: w+10 (6,1); 1082: w+4 (4,1) -> 0
1100-1104 | sheet 2, pose 0 | 1100: w+7 (7,1); 1101: w+4 (8,1); 1102: w+5 (9,1); 1103: w+7 (7,1); 1104: w+8 (4,1) -> 0
1120-1123 | sheet 2, pose 0 | 1120: w+5 (2,3); 1121: w+5 (3,3); 1122: w+5 (3,3); 1123: w+7 (2,3) -> 0
1140-1143 | sheet 2, pose 0 | 1140: w+5 (0,9); 1141: w+4 (1,9); 1142: w+16 (2,9); 1143: w+2 (4,8) -> 0
1160-1163 | sheet ., pose 1 | 1160: w+2 (0,8) s1; 1161: w+3 (6,8) s2; 1162: w+2 (0,8) s1; 1163: w+1 (0,8) s1 -> 0
1180-1184 | sheet ., pose 1 | 1180: w+2 (0,8) s1; 1181: w+7 (7,8) s2; 1182: w+2 (0,8) s1; 1183: w+2 (0,8) s1; 1184: w+1 (0,8) s1 -> 0
1200-1204 | sheet ., pose 1 | 1200: w+5 (0,8) s1; 1201: w+8 (8,8) s2; 1202: w+6 (9,8) s2; 1203: w+6 (9,8) s2; 1204: w+1 (9,8) s2 -> 0
1220-1225 | sheet ., pose 1 | 1220: w+2 (0,8) s1; 1221: w+2 (0,8) s1; 1222: w+20 (7,8) s2; 1223: w+8 (0,8) s1; 1224: w+2 (0,8) s1; 1225: w+1 (0,8) s1 -> 0
1360-1363 | sheet 2, pose 2 | 1360: w+1 (3,8); 1361: w+1 (2,8); 1362: w+1 (0,8); 1363: w+1 (1,8) -> 1360
1400-1402 | sheet 2, pose 0 | 1400: w+2 (6,7); 1401: w+30 (5,7); 1402: w+4 (6,7) -> 0
1420-1423 | sheet 2, pose 0 | 1420: w+2 (6,7); 1421: w+2 (6,6); 1422: w+4 (7,6); 1423: w+4 (8,6) -> 0
1440-1443 | sheet 2, pose 0 | 1440: w+2 (6,7); 1441: w+6 (7,7); 1442: w+4 (8,7); 1443: w+12 (6,7) -> 0
1460-1462 | sheet 2, pose 0 | 1460: w+2 (6,7); 1461: w+120 (4,9); 1462: w+4 (6,7) -> 0
1480-1482 | sheet 2, pose 0 | 1480: w+6 (6,7); 1481: w+8 (5,9); 1482: w+6 (6,7) -> 0
1500-1503 | sheet 2, pose 0 | 1500: w+2 (6,7); 1501: w+12 (6,9); 1502: w+4 (7,9); 1503: w+12 (6,7) -> 0
1700-1706 | sheet 2, pose 0 | 1700: w+4 (2,3); 1701: w+4 (4,8); 1702: w+30 (0,0); 1703: w+2 (3,5); 1704: w+12 (1,0); 1705: w+20 (1,0); 1706: w+6 (5,5) -> 0
1720-1732 | sheet 2, pose 0 | 1720: w+1 (2,0); 1721: w+14 (2,0); 1722: w+1 (0,2); 1723: w+1 (3,0) -> 1740; 1724: w+21 (3,0); 1725: w+1 (4,0); 1726: w+1 (5,0); 1727: w+21 (5,0); 1728: w+4 (0,2); 1729: 1 (1,2); 1730: w+8 (1,2); 1731: w+0 (1,2); 1732: w+0 (1,2) -> 1731
1740-1743 | sheet 2, pose 0 | 1740: w+4 (0,2); 1741: 1 (1,2); 1742: w+0 (1,2); 1743: w+0 (1,2) -> 1742
1800-1803 | sheet 2, pose 0 | 1800: w+3 (3,4); 1801: w+5 (4,4); 1802: w+18 (5,4); 1803: w+5 (3,5) -> 0
1820-1823 | sheet 2, pose 0 | 1820: w+3 (3,4); 1821: w+6 (4,4); 1822: w+22 (5,4); 1823: w+7 (3,5) -> 0
1840-1846 | sheet 2, pose 0 | 1840: w+3 (3,4); 1841: w+8 (4,4); 1842: w+3 (5,4); 1843: w+7 (5,4); 1844: w+9 (5,4); 1845: w+20 (5,4); 1846: w+3 (3,5) -> 0
1900-1902 | sheet 2, pose 0 | 1900: w+4 (0,2); 1901: 1 (1,2); 1902: w+255 (1,2) -> 1902
1905 | sheet 2, pose 0 | 1905: w+255 (2,2) -> 1905
1920-1922 | sheet 2, pose 0 | 1920: w+5 (0,2); 1921: 1 (1,2); 1922: w+255 (1,2) -> 1922
1940-1943 | sheet 2, pose 0 | 1940: w+6 (0,2); 1941: w+0 (1,2); 1942: 1 (1,2); 1943: w+255 (1,2) -> 1943
2100-2103 | sheet 2, pose 0 | 2100: w+1 (5,3); 2101: w+8 (0,5); 2102: w+10 (0,5); 2103: w+10 (1,5) -> 0
2110-2113 | sheet 2, pose 0 | 2110: w+3 (5,3); 2111: w+2 (2,5); 2112: w+12 (2,5); 2113: w+10 (1,5) -> 0
)";

// Matches kTolvanboyRows below 1000, which CommonFramesAgreeBetweenFighters checks, and differs
// above. 1102 to 1104 and 1122 take other waits, 1720-1731 sets its sheet per frame and ends in
// 1954, and the 1900s rows end in three pairs, 1913/1914, 1933/1934 and 1953/1954, that loop into
// each other.
constexpr std::string_view kAlphaRows = R"(
0-3 | sheet 1, pose 0 | 0: w+2 (0,0); 1: w+2 (1,0); 2: w+2 (2,0); 3: w+2 (3,0) -> 0
20-21 | sheet 1, pose 1 | 20: w+5 (0,8); 21: w+8 (2,5) -> 0
40-43 | sheet 1, pose . | 40: w+0 (0,3) p0; 41: 1 (1,3) p0; 42: w+1 (1,3) p2; 43: w+255 (1,3) p2 -> 43
60-63 | sheet 1, pose . | 60: w+10 (0,3) p0; 61: 1 (1,3) p0; 62: w+1 (1,3) p2; 63: w+255 (1,3) p2 -> 63
80 | sheet 1, pose 2 | 80: w+255 (2,3) -> 80
100 | sheet 1, pose 0 | 100: w+1 (0,1) -> 100
120 | sheet 1, pose 1 | 120: w+1 (2,5) -> 120
140-143 | sheet 1, pose 0 | 140: w+5 (0,2); 141: w+5 (1,2); 142: w+5 (2,2); 143: w+5 (3,2) -> 140
160-163 | sheet 1, pose 0 | 160: w+1 (0,6); 161: w+1 (1,6); 162: w+1 (2,6); 163: w+1 (3,6) -> 160
180-183 | sheet 1, pose 4 | 180: w+1 (0,7); 181: w+1 (1,7); 182: w+1 (2,7); 183: w+1 (3,7) -> 20
200 | sheet 1, pose 1 | 200: w+1 (3,1) -> 200
220 | sheet 1, pose 0 | 220: w+10 (0,1) -> 0
240 | sheet 1, pose 1 | 240: w+10 (3,1) -> 0
260-263 | sheet 1, pose 4 | 260: w+1 (0,7); 261: w+1 (1,7); 262: w+1 (2,7); 263: w+1 (3,7) -> 0
500 | sheet 1, pose 0 | 500: 20 (0,4) -> 0
520-522 | sheet 1, pose 0 | 520: 6 (0,4); 521: 12 (1,4); 522: 5 (0,4) -> 0
540-542 | sheet 1, pose 0 | 540: 6 (0,4); 541: 22 (1,4); 542: 5 (0,4) -> 0
560-562 | sheet 1, pose 0 | 560: 8 (2,4); 561: 8 (3,4); 562: 255 (4,4) -> 562
580-582 | sheet 1, pose 0 | 580: 8 (3,4); 581: 8 (1,5); 582: 255 (4,5) -> 582
600-603 | sheet 1, pose . | 600: 15 (0,5) p3; 601: 15 (0,5) p3; 602: 4 (1,5) p3; 603: 5 (2,5) p1 -> 0
620-624 | sheet 1, pose . | 620: w+1 (0,7) p4; 621: w+1 (1,7) p4; 622: w+1 (2,7) p4; 623: w+1 (3,7) p4; 624: w+3 (2,5) p1 -> 0
640-644 | sheet 1, pose 0 | 640: 6 (0,4); 641: 42 (1,4); 642: 1 (0,4); 643: 1 (0,4) -> 642; 644: 5 (0,4) -> 0
700 | sheet 1, pose 0 | 700: 3 (4,0) -> 720
720-723 | sheet 1, pose 3 | 720: 5 (0,5); 721: 5 (0,5); 722: 5 (0,5); 723: 5 (0,5) -> 723
740 | sheet 1, pose 0 | 740: 150 (0,4) -> 0
760-765 | sheet 1, pose 0 | 760: 30 (6,4); 761: 40 (7,4); 762: 3 (8,4); 763: 3 (9,4); 764: 3 (9,4) -> 763; 765: 3 (9,4) -> 765
800 | sheet 1, pose 1 | 800: 22 (5,7) -> 0
820-822 | sheet 1, pose 1 | 820: 6 (5,7); 821: 17 (5,7); 822: 5 (5,7) -> 0
840-842 | sheet 1, pose 1 | 840: 6 (5,7); 841: 27 (5,7); 842: 5 (5,7) -> 0
1000-1002 | sheet 2, pose 0 | 1000: w+2 (1,5); 1001: w+3 (4,6); 1002: w+2 (1,5) -> 0
1020-1023 | sheet 2, pose 0 | 1020: w+3 (2,3); 1021: w+5 (1,3); 1022: w+5 (1,3); 1023: w+3 (2,3) -> 0
1040-1043 | sheet 2, pose 0 | 1040: w+5 (3,5); 1041: w+5 (4,5); 1042: w+15 (4,5); 1043: w+6 (5,5) -> 0
1060-1062 | sheet 2, pose 0 | 1060: w+2 (4,1); 1061: w+2 (5,1); 1062: w+2 (4,1) -> 0
1080-1082 | sheet 2, pose 0 | 1080: w+4 (4,1); 1081: w+10 (6,1); 1082: w+4 (4,1) -> 0
1100-1104 | sheet 2, pose 0 | 1100: w+7 (7,1); 1101: w+4 (8,1); 1102: w+6 (9,1); 1103: w+6 (7,1); 1104: w+5 (4,1) -> 0
1120-1123 | sheet 2, pose 0 | 1120: w+5 (2,3); 1121: w+5 (3,3); 1122: w+8 (3,3); 1123: w+7 (2,3) -> 0
1140-1143 | sheet 2, pose 0 | 1140: w+5 (0,9); 1141: w+4 (1,9); 1142: w+16 (2,9); 1143: w+2 (4,8) -> 0
1160-1163 | sheet ., pose 1 | 1160: w+2 (0,8) s1; 1161: w+3 (6,8) s2; 1162: w+2 (0,8) s1; 1163: w+1 (0,8) s1 -> 0
1180-1184 | sheet ., pose 1 | 1180: w+2 (0,8) s1; 1181: w+7 (7,8) s2; 1182: w+2 (0,8) s1; 1183: w+2 (0,8) s1; 1184: w+1 (0,8) s1 -> 0
1200-1204 | sheet ., pose 1 | 1200: w+5 (0,8) s1; 1201: w+8 (8,8) s2; 1202: w+6 (9,8) s2; 1203: w+6 (9,8) s2; 1204: w+1 (9,8) s2 -> 0
1220-1225 | sheet ., pose 1 | 1220: w+2 (0,8) s1; 1221: w+2 (0,8) s1; 1222: w+20 (7,8) s2; 1223: w+8 (0,8) s1; 1224: w+2 (0,8) s1; 1225: w+1 (0,8) s1 -> 0
1360-1363 | sheet 2, pose 2 | 1360: w+1 (3,8); 1361: w+1 (2,8); 1362: w+1 (0,8); 1363: w+1 (1,8) -> 1360
1400-1402 | sheet 2, pose 0 | 1400: w+2 (6,7); 1401: w+30 (5,7); 1402: w+4 (6,7) -> 0
1420-1423 | sheet 2, pose 0 | 1420: w+2 (6,7); 1421: w+2 (6,6); 1422: w+4 (7,6); 1423: w+4 (8,6) -> 0
1440-1443 | sheet 2, pose 0 | 1440: w+2 (6,7); 1441: w+6 (7,7); 1442: w+4 (8,7); 1443: w+12 (6,7) -> 0
1460-1462 | sheet 2, pose 0 | 1460: w+2 (6,7); 1461: w+120 (4,9); 1462: w+4 (6,7) -> 0
1480-1482 | sheet 2, pose 0 | 1480: w+6 (6,7); 1481: w+8 (5,9); 1482: w+6 (6,7) -> 0
1500-1503 | sheet 2, pose 0 | 1500: w+2 (6,7); 1501: w+12 (6,9); 1502: w+4 (7,9); 1503: w+12 (6,7) -> 0
1700-1706 | sheet 2, pose 0 | 1700: w+4 (2,3); 1701: w+4 (4,8); 1702: w+30 (0,0); 1703: w+2 (3,5); 1704: w+12 (1,0); 1705: w+20 (1,0); 1706: w+6 (5,5) -> 0
1720-1731 | sheet ., pose 0 | 1720: w+30 (4,2) s1; 1721: w+4 (7,2) s2; 1722: w+4 (6,3) s2; 1723: w+4 (4,0) s2; 1724: w+4 (7,3) s2; 1725: w+4 (7,3) s2; 1726: w+4 (8,3) s2; 1727: w+4 (7,3) s2; 1728: w+4 (7,3) s2; 1729: w+4 (7,3) s2; 1730: w+4 (8,3) s2; 1731: w+2 (8,3) s2 -> 1954
1800-1803 | sheet 2, pose 0 | 1800: w+3 (3,4); 1801: w+5 (4,4); 1802: w+18 (5,4); 1803: w+5 (3,5) -> 0
1820-1823 | sheet 2, pose 0 | 1820: w+3 (3,4); 1821: w+6 (4,4); 1822: w+22 (5,4); 1823: w+7 (3,5) -> 0
1840-1846 | sheet 2, pose 0 | 1840: w+3 (3,4); 1841: w+8 (4,4); 1842: w+3 (5,4); 1843: w+7 (5,4); 1844: w+9 (5,4); 1845: w+20 (5,4); 1846: w+3 (3,5) -> 0
1900-1904 | sheet 2, pose 0 | 1900: w+1 (0,2); 1901: w+1 (7,2); 1902: w+5 (6,3); 1903: w+15 (6,3); 1904: w+5 (5,2) -> 0
1906-1909 | sheet 2, pose 0 | 1906: w+1 (4,0); 1907: w+5 (7,3); 1908: w+15 (7,3); 1909: w+5 (5,2) -> 0
1911-1914 | sheet 2, pose 0 | 1911: w+1 (4,0); 1912: w+5 (8,3); 1913: w+0 (9,3); 1914: w+0 (8,3) -> 1913
1920-1924 | sheet 2, pose 0 | 1920: w+6 (0,2); 1921: w+4 (7,2); 1922: w+5 (6,3); 1923: w+20 (6,3); 1924: w+5 (5,2) -> 0
1926-1929 | sheet 2, pose 0 | 1926: w+5 (4,0); 1927: w+5 (7,3); 1928: w+20 (7,3); 1929: w+5 (5,2) -> 0
1931-1934 | sheet 2, pose 0 | 1931: w+5 (4,0); 1932: w+5 (8,3); 1933: w+0 (9,3); 1934: w+0 (8,3) -> 1933
1940-1944 | sheet 2, pose 0 | 1940: w+3 (0,2); 1941: w+5 (7,2); 1942: w+5 (6,3); 1943: w+25 (6,3); 1944: w+5 (5,2) -> 0
1946-1949 | sheet 2, pose 0 | 1946: w+5 (4,0); 1947: w+5 (7,3); 1948: w+25 (7,3); 1949: w+5 (5,2) -> 0
1951-1954 | sheet 2, pose 0 | 1951: w+5 (4,0); 1952: w+5 (8,3); 1953: w+0 (9,3); 1954: w+0 (8,3) -> 1953
)";

using frame_rows::Expected;
using frame_rows::Poison;

// Cell size in pixels handed to both the sprite factory and ExpectLoaded, the same 200 by 200 that
// kTestSetup gives the fighter.
constexpr int32_t kCell = 200;

// The rows of one text flattened into a single list of entries, with the number of rows kept so
// that a dropped or doubled line shows up.
struct Expectation {
    std::vector<Expected> entries;  // in row order
    int rows = 0;
};

// Each row from frame_rows::ParseLines adds one to rows and appends its entries in order, so
// entries follow the text from top to bottom.
Expectation ParseRows(std::string_view text) {
    Expectation out;
    for (const std::vector<Expected>& row : frame_rows::ParseLines(text)) {
        ++out.rows;
        out.entries.insert(out.entries.end(), row.begin(), row.end());
    }
    return out;
}

// One parameter of the frame tests: the written rows, the table accessor, a factory for the
// fighter's sprite, and the counts the rows must yield.
struct Fighter {
    const char* name;
    std::string_view rows;
    const FrameTable& (*table)();
    std::unique_ptr<CAnimationBase> (*make)();
    // Written out so that a row lost or added in the text or the table fails a count check instead
    // of passing silently.
    size_t ids;    // the number of ids the table lists
    int rowCount;  // in that many rows
};

// Adapts frame_rows::MakeSprite to the plain function pointer that Fighter::make expects, with the
// cell fixed at kCell.
template <class T>
std::unique_ptr<CAnimationBase> MakeSprite() {
    return frame_rows::MakeSprite<T, kCell>();
}

// TOLVANBOY lists 215 ids in 60 rows and ALPHA 230 in 62; rowCount is checked against the parsed
// text, and ids against both the text and the table's count.
const Fighter kFighters[] = {
    {"TOLVANBOY", kTolvanboyRows, &TolvanboyFrameTable, &MakeSprite<CAnimationTOLVANBOY>, 215, 60},
    {"ALPHA", kAlphaRows, &AlphaFrameTable, &MakeSprite<CAnimationALPHA>, 230, 62},
};

// Lets gtest print a Fighter by its name in failure output instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const Fighter& f) {
    return os << f.name;
}

// Parameterised over kFighters, so each frame test runs once per fighter.
class FighterFrames : public ::testing::TestWithParam<Fighter> {};

// Every written id is loaded into a freshly poisoned sprite and compared with its row, so any
// field SetFrame fails to write keeps its poison value and fails the check. SetFrame must also
// leave the current frame and the alpha at their poison values, loading the row's data without
// making the frame current.
TEST_P(FighterFrames, EveryFrameLoadsItsRow) {
    const Fighter& f = GetParam();
    const Expectation want = ParseRows(f.rows);
    // The counts are checked on the parsed text first, so a malformed row can be told apart from a
    // table that disagrees with the text.
    EXPECT_EQ(want.rows, f.rowCount);
    EXPECT_EQ(want.entries.size(), f.ids);

    auto sprite = f.make();
    for (const Expected& e : want.entries) {
        SCOPED_TRACE(testing::Message() << f.name << " frame " << e.id);
        Poison(*sprite);
        sprite->SetFrame(e.id);
        frame_rows::ExpectLoaded(*sprite, e, kCell);
        EXPECT_EQ(sprite->m_nFrame, frame_rows::kPoisonFrame) << "the table never sets the current frame";
        EXPECT_EQ(sprite->m_dwAlpha, frame_rows::kPoisonAlpha) << "fighter frames leave the alpha alone";
    }
}

// Checks the table against the text in both directions: no id is written or listed twice, each
// listed id and its next frame appear in the rows, and the listed set equals the written set.
// Sheet 0 and pose -1 count as unset, so each entry must carry a real sheet and pose, even in rows
// where these vary per frame.
TEST_P(FighterFrames, ListsExactlyTheWrittenIds) {
    const Fighter& f = GetParam();
    const Expectation want = ParseRows(f.rows);
    std::set<int32_t> wanted;
    for (const Expected& e : want.entries) {
        // insert reports false for an id already present, which flags a row written twice.
        EXPECT_TRUE(wanted.insert(e.id).second) << "frame " << e.id << " written twice";
    }

    const FrameTable& table = f.table();
    ASSERT_EQ(table.count, f.ids);
    std::set<int32_t> listed;
    for (size_t i = 0; i < table.count; ++i) {
        const FrameEntry& entry = table.entries[i];
        EXPECT_TRUE(listed.insert(entry.id).second) << "frame " << entry.id << " listed twice";
        EXPECT_TRUE(wanted.count(entry.id)) << "frame " << entry.id << " is not in the rows";
        // The next frame must be a written id too, so no entry leads to an id the table does not
        // list.
        EXPECT_TRUE(wanted.count(entry.next)) << "frame " << entry.id << " leads to unlisted " << entry.next;
        EXPECT_NE(entry.sheet, 0) << "frame " << entry.id << " sets no sheet";
        EXPECT_NE(entry.pose, -1) << "frame " << entry.id << " sets no pose";
        // Since ids are unique, Find must return the address of this very entry in the array.
        EXPECT_EQ(table.Find(entry.id), &entry);
    }
    EXPECT_EQ(listed, wanted);
}

// Ids the fighter's table does not list leave the sprite as it was.
TEST_P(FighterFrames, UnlistedIdChangesNothing) {
    // The candidates sit just past row ends or between rows, and any id in the fighter's own rows
    // is skipped, so one list serves both fighters. 1732, 1905 and 2100 are in TOLVANBOY's rows
    // and so are checked only for ALPHA; 1910 falls between ALPHA's 1906-1909 and 1911-1914 rows
    // and between TOLVANBOY's 1905 and 1920.
    const Fighter& f = GetParam();
    const Expectation want = ParseRows(f.rows);
    std::set<int32_t> wanted;
    for (const Expected& e : want.entries) {
        wanted.insert(e.id);
    }
    auto sprite = f.make();
    for (int32_t id : {-1, 4, 22, 999, 1226, 1732, 1905, 1910, 2100, 2114, 65535}) {
        if (wanted.count(id)) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << f.name << " frame " << id);
        Poison(*sprite);
        sprite->SetFrame(id);
        frame_rows::ExpectUntouched(*sprite);
    }
}

// Instances are named after Fighter::name; gtest needs these names to be unique and made only of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(MainFighters, FighterFrames, ::testing::ValuesIn(kFighters),
                         [](const testing::TestParamInfo<Fighter>& info) {
                             return std::string(info.param.name);
                         });

// Both fighters run the same common behaviour below 1000, so their tables must agree there.
TEST(FighterFramesShared, CommonFramesAgreeBetweenFighters) {
    // Only TOLVANBOY's ids below 1000 are walked. Because ALPHA's rows are written identically
    // there, any difference in the loaded wait, next frame, sheet, pose or source corner comes
    // from the two tables. The final count guards against a loop that checked nothing.
    const Expectation tolvanboy = ParseRows(kTolvanboyRows);
    auto a = MakeSprite<CAnimationTOLVANBOY>();
    auto b = MakeSprite<CAnimationALPHA>();
    int checked = 0;
    for (const Expected& e : tolvanboy.entries) {
        if (e.id >= 1000) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "frame " << e.id);
        Poison(*a);
        Poison(*b);
        a->SetFrame(e.id);
        b->SetFrame(e.id);
        EXPECT_EQ(a->m_nWait, b->m_nWait);
        EXPECT_EQ(a->m_nNextFrame, b->m_nNextFrame);
        EXPECT_EQ(a->m_nSheet, b->m_nSheet);
        EXPECT_EQ(a->m_nPose, b->m_nPose);
        EXPECT_EQ(a->m_rcSource.left, b->m_rcSource.left);
        EXPECT_EQ(a->m_rcSource.top, b->m_rcSource.top);
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// ---- Timing through the animation step ------------------------------------------------

// One stretch of the animation: the frame that a step loaded and for how many steps it stayed
// current, counting the loading step.
struct Stretch {
    int32_t frame;
    // A frame that reloads itself, such as the fall at 80, starts a new stretch each time, so {80,
    // 258}, {80, 258} means two full holds.
    int steps;

    // The defaulted comparison lets EXPECT_EQ compare whole vectors of stretches, and the operator
    // below prints each one as "frame xsteps" on failure.
    bool operator==(const Stretch&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Stretch& s) {
    return os << s.frame << " x" << s.steps;
}

// Requests `start` and steps the sprite until `count` stretches have completed.
std::vector<Stretch> StepThrough(CAnimationBase& sprite, int32_t start, size_t count) {
    // Update returning true marks a step that loaded a frame; that step opens a new stretch and
    // counts as its first step. Once count stretches exist, the next loading step ends the last
    // one and the loop stops without recording it, so every returned stretch is complete.
    sprite.GotoFrame(start);
    std::vector<Stretch> out;
    // The million-step cap keeps a frame that never ends from hanging the test; the result then
    // holds fewer or longer stretches and the comparison fails.
    for (int step = 0; step < 1000000; ++step) {
        const bool loaded = sprite.Update();
        if (loaded) {
            if (out.size() == count) {
                break;
            }
            out.push_back({sprite.m_nFrame, 0});
        }
        // If the step right after GotoFrame loads nothing, there is no stretch to count into, so
        // the test fails and stops.
        EXPECT_FALSE(out.empty()) << "the first step after a request loads the frame";
        if (out.empty()) {
            break;
        }
        ++out.back().steps;
    }
    return out;
}

// alpha picks ALPHA's sprite over TOLVANBOY's; start is the frame requested before the first step.
struct TimingCase {
    const char* what;
    bool alpha;
    int32_t start;
    std::vector<Stretch> stretches;
};

// Concatenates pattern times over, for cycles whose stretches repeat, such as the standing loop or
// a hold pair.
std::vector<Stretch> Repeat(std::vector<Stretch> pattern, int times) {
    std::vector<Stretch> out;
    for (int i = 0; i < times; ++i) {
        out.insert(out.end(), pattern.begin(), pattern.end());
    }
    return out;
}

// 1720 waits w+30 and so lasts 33 steps, 1721 to 1730 wait w+4 for 7 steps each, and 1731 waits
// w+2 for 5 steps and then leads to 1954; from there the 1954/1953 pair alternates at 3 steps
// each, cut after three rounds.
std::vector<Stretch> AlphaSuperB() {
    std::vector<Stretch> out{{1720, 33}};
    for (int32_t id = 1721; id <= 1730; ++id) {
        out.push_back({id, 7});
    }
    out.push_back({1731, 5});
    for (int i = 0; i < 3; ++i) {
        out.push_back({1954, 3});
        out.push_back({1953, 3});
    }
    return out;
}

// Names the failing case in gtest's parameter output.
std::ostream& operator<<(std::ostream& os, const TimingCase& c) {
    return os << c.what;
}

class FighterTiming : public ::testing::TestWithParam<TimingCase> {};

// Across the cases a w+N wait lasts N + 3 steps and a bare N lasts N + 1, counting the loading
// step: 1100 at w+7 lasts 10, 1913 at w+0 lasts 3, 740 at 150 lasts 151 and 641 at 42 lasts 43. A
// frame whose next is itself, like 43 at w+255, reloads and lasts another 258.
TEST_P(FighterTiming, FramesLastTheirCountdown) {
    const TimingCase& c = GetParam();
    std::unique_ptr<CAnimationBase> sprite =
        c.alpha ? MakeSprite<CAnimationALPHA>() : MakeSprite<CAnimationTOLVANBOY>();
    EXPECT_EQ(StepThrough(*sprite, c.start, c.stretches.size()), c.stretches);
}

// clang-format off
const TimingCase kTimingCases[] = {
    // Standing cycles in 20 steps, 5 a frame (w+2).
    {"TolvanboyStanding",    false,    0, Repeat({{0, 5}, {1, 5}, {2, 5}, {3, 5}}, 2)},
    {"AlphaStanding",        true,     0, Repeat({{0, 5}, {1, 5}, {2, 5}, {3, 5}}, 2)},
    {"TolvanboyWeakPunch",   false, 1000, {{1000, 5}, {1001, 6}, {1002, 5}, {0, 5}}},
    {"TolvanboyStun",        false,  740, {{740, 151}, {0, 5}}},
    {"AlphaStun",            true,   740, {{740, 151}, {0, 5}}},
    // Jump tops and the fall hold for 258 steps, then reload themselves.
    {"TolvanboyJumpHold",    false,   40, {{40, 3}, {41, 2}, {42, 4}, {43, 258}, {43, 258}, {43, 258}}},
    {"TolvanboyFallHold",    false,   80, {{80, 258}, {80, 258}}},
    {"AlphaHighJumpHold",    true,    60, {{60, 13}, {61, 2}, {62, 4}, {63, 258}, {63, 258}}},
    // An absolute 255 (launched, rising) is current for 256 steps, then reloads itself.
    {"TolvanboyLaunchHold",  false,  560, {{560, 9}, {561, 9}, {562, 256}, {562, 256}}},
    {"TolvanboyStrongKick",  false, 1100, {{1100, 10}, {1101, 7}, {1102, 8}, {1103, 10}, {1104, 11}, {0, 5}}},
    {"AlphaStrongKick",      true,  1100, {{1100, 10}, {1101, 7}, {1102, 9}, {1103, 9}, {1104, 8}, {0, 5}}},
    // Shiver: 642 and 643 alternate until something else is requested.
    {"TolvanboyShiver",      false,  640, {{640, 7}, {641, 43}, {642, 2}, {643, 2}, {642, 2}, {643, 2}}},
    // Super B without a hit falls through to the rising finish.
    {"TolvanboySuperBMiss",  false, 1720, {{1720, 4}, {1721, 17}, {1722, 4}, {1723, 4}, {1740, 7}, {1741, 2},
                                           {1742, 3}, {1743, 3}, {1742, 3}}},
    {"AlphaSuperB",          true,  1720, AlphaSuperB()},
    {"AlphaFollowUpB",       true,  1911, {{1911, 4}, {1912, 8}, {1913, 3}, {1914, 3}, {1913, 3}}},
    {"AlphaHoldPairWeak",    true,  1913, Repeat({{1913, 3}, {1914, 3}}, 3)},
    {"AlphaHoldPairMiddle",  true,  1933, Repeat({{1933, 3}, {1934, 3}}, 3)},
    {"AlphaHoldPairStrong",  true,  1953, Repeat({{1953, 3}, {1954, 3}}, 3)},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(MainFighters, FighterTiming, ::testing::ValuesIn(kTimingCases),
                         [](const testing::TestParamInfo<TimingCase>& info) {
                             // Test names come from TimingCase::what, so each must be unique and
                             // made only of letters, digits or underscores.
                             return std::string(info.param.what);
                         });

}  // namespace
