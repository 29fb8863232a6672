// Every further fighter's frame table against its written rows, entry by entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/roster/Contac.h"
#include "fighters/roster/Godburi.h"
#include "fighters/roster/Honekawa.h"
#include "fighters/roster/Kuribo.h"
#include "fighters/roster/Kurofuku.h"
#include "fighters/roster/Nangief.h"
#include "fighters/roster/Nokonoko.h"
#include "frame_rows.h"
#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

namespace {

// The rows as the animators wrote them, one run of consecutive ids per line, in the form that
// frame_rows.h describes and reads.

// KUROFUKU's shared rows; the other simple classes are given as changes to them.
constexpr std::string_view kKurofukuShared = R"(
0-2 | sheet 1, pose 0 | 0: w+120 (0,0); 1: w+3 (1,0); 2: w+3 (2,0) -> 0
20-21 | sheet 1, pose 1 | 20: w+5 (0,3); 21: w+8 (2,5) -> 0
40-43 | sheet 1, pose . | 40: w+0 (0,3) p0; 41: 1 (1,3) p0; 42: w+1 (1,3) p2; 43: w+255 (1,3) p2 -> 43
60-63 | sheet 1, pose . | 60: w+10 (0,3) p0; 61: 1 (1,3) p0; 62: w+1 (1,3) p2; 63: w+255 (1,3) p2 -> 63
80 | sheet 1, pose 2 | 80: w+255 (2,3) -> 80
100 | sheet 1, pose 0 | 100: w+1 (0,1) -> 100
120 | sheet 1, pose 1 | 120: w+1 (2,5) -> 120
140-143 | sheet 1, pose 0 | 140: w+11 (0,2); 141: w+10 (1,2); 142: w+11 (2,2); 143: w+10 (1,2) -> 140
160-163 | sheet 1, pose 0 | 160: w+4 (0,6); 161: w+4 (1,6); 162: w+4 (2,6); 163: w+4 (1,6) -> 160
180-181 | sheet 1, pose 4 | 180: w+1 (0,6); 181: w+1 (0,6) -> 181
200 | sheet 1, pose 1 | 200: w+1 (3,1) -> 200
220 | sheet 1, pose 0 | 220: w+10 (0,1) -> 0
240 | sheet 1, pose 1 | 240: w+10 (3,1) -> 0
260-263 | sheet 1, pose 4 | 260: w+1 (1,5); 261: w+1 (1,5); 262: w+1 (2,5); 263: w+1 (2,5) -> 0
500 | sheet 1, pose 0 | 500: 20 (0,4) -> 0
520-522 | sheet 1, pose 0 | 520: 6 (0,4); 521: 12 (1,4); 522: 3 (0,4) -> 0
540-542 | sheet 1, pose 0 | 540: 6 (0,4); 541: 22 (1,4); 542: 5 (0,4) -> 0
560-562 | sheet 1, pose 0 | 560: 8 (2,4); 561: 8 (3,4); 562: 255 (4,4) -> 562
580-582 | sheet 1, pose 0 | 580: 8 (3,4); 581: 8 (1,5); 582: 255 (4,5) -> 582
600-603 | sheet 1, pose . | 600: 15 (0,5) p3; 601: 15 (0,5) p3; 602: 4 (1,5) p3; 603: 5 (2,5) p1 -> 0
620-624 | sheet 1, pose . | 620: w+1 (1,5) p4; 621: w+1 (1,5) p4; 622: w+1 (2,5) p4; 623: w+1 (2,5) p4; 624: w+3 (2,5) p1 -> 0
640-644 | sheet 1, pose 0 | 640: 6 (0,4); 641: 42 (1,4); 642: 1 (0,4); 643: 1 (0,4) -> 642; 644: 5 (0,4) -> 0
700 | sheet 1, pose 0 | 700: 3 (4,0) -> 720
720-723 | sheet 1, pose 3 | 720: 5 (0,5); 721: 5 (0,5); 722: 5 (0,5); 723: 5 (0,5) -> 723
740-743 | sheet 1, pose 0 | 740: 1 (0,4); 741: 10 (0,4); 742: 10 (1,4); 743: 10 (4,4) -> 741
760-766 | sheet 1, pose 0 | 760: 30 (6,4); 761: 25 (7,4); 762: 5 (7,4); 763: 3 (8,4); 764: 3 (9,4); 765: 3 (9,4) -> 764; 766: 3 (9,4) -> 766
800 | sheet 1, pose 1 | 800: 22 (5,7) -> 0
820-822 | sheet 1, pose 1 | 820: 6 (5,7); 821: 17 (5,7); 822: 5 (5,7) -> 0
840-842 | sheet 1, pose 1 | 840: 6 (5,7); 841: 27 (5,7); 842: 5 (5,7) -> 0
)";

// KUROFUKU's own attacks, the punch 1040-1044 and the kick 1060-1063, added to the shared rows.
constexpr std::string_view kKurofukuOwn = R"(
1040-1044 | sheet 1, pose 0 | 1040: w+2 (2,2); 1041: w+2 (2,2); 1042: w+3 (2,7); 1043: w+24 (2,7); 1044: w+8 (2,2) -> 0
1060-1063 | sheet 1, pose 0 | 1060: w+4 (2,6); 1061: w+3 (2,8); 1062: w+8 (2,8); 1063: w+4 (0,6) -> 0
)";

// A line replaces only the ids it lists. Here 760-761 replaces those two and keeps 762-766 from
// the shared rows, while 0-2 and 160-163 replace the shared lines whole.
constexpr std::string_view kNokonokoOwn = R"(
0-2 | sheet 1, pose 0 | 0: w+20 (0,0); 1: w+13 (1,0); 2: w+10 (2,0) -> 0
160-163 | sheet 1, pose 0 | 160: w+5 (0,6); 161: w+5 (2,6); 162: w+5 (1,6); 163: w+5 (2,6) -> 160
760-761 | sheet 1, pose 0 | 760: 35 (6,4); 761: 5 (7,4) -> 762
1040-1047 | sheet 1, pose 0 | 1040: w+4 (2,3); 1041: w+5 (2,6); 1042: w+23 (0,8); 1043: w+2 (0,6); 1044: w+2 (2,8); 1045: w+20 (2,8); 1046: w+2 (2,2); 1047: w+5 (2,3) -> 0
1060-1064 | sheet 1, pose 0 | 1060: w+4 (2,3); 1061: w+3 (1,3); 1062: w+5 (2,7); 1063: w+10 (2,7); 1064: w+5 (2,3) -> 0
)";

// The 740 line replaces the shared 740 alone. The shared 741-743 would remain, which is why
// KURIBO's entry lists them under without.
constexpr std::string_view kKuriboOwn = R"(
0-2 | sheet 1, pose 0 | 0: w+10 (0,0); 1: w+3 (1,0); 2: w+8 (2,0) -> 0
140-143 | sheet 1, pose 0 | 140: w+5 (0,2); 141: w+5 (1,0); 142: w+5 (3,2); 143: w+5 (2,0) -> 140
160-163 | sheet 1, pose 0 | 160: w+4 (0,6); 161: w+4 (1,6); 162: w+4 (2,6); 163: w+4 (3,6) -> 160
740 | sheet 1, pose 0 | 740: 150 (0,4) -> 0
760-761 | sheet 1, pose 0 | 760: 10 (6,4); 761: 1 (7,4) -> 762
1040-1044 | sheet 1, pose 0 | 1040: w+10 (0,8); 1041: w+2 (1,8); 1042: w+3 (2,8); 1043: w+24 (2,8); 1044: w+8 (1,6) -> 0
1060-1063 | sheet 1, pose 0 | 1060: w+4 (1,6); 1061: w+3 (2,8); 1062: w+8 (2,8); 1063: w+4 (1,6) -> 0
)";

// The 0-1 line leaves the shared id 2 behind, and the 640 line leaves 641-644. These are all
// removed through CONTAC's without list, along with 741-743.
constexpr std::string_view kContacOwn = R"(
0-1 | sheet 1, pose 0 | 0: w+10 (0,0); 1: w+10 (1,0) -> 0
40-43 | sheet 1, pose . | 40: w+0 (1,0) p0; 41: 1 (1,0) p0; 42: w+1 (0,0) p2; 43: w+255 (0,0) p2 -> 43
60-63 | sheet 1, pose . | 60: w+10 (1,0) p0; 61: 1 (1,0) p0; 62: w+1 (0,0) p2; 63: w+255 (0,0) p2 -> 63
80 | sheet 1, pose 2 | 80: w+255 (0,0) -> 80
140-143 | sheet 1, pose 0 | 140: w+5 (0,2); 141: w+5 (1,0); 142: w+5 (1,2); 143: w+5 (0,0) -> 140
160-163 | sheet 1, pose 0 | 160: w+4 (0,2); 161: w+4 (1,0); 162: w+4 (1,2); 163: w+4 (0,0) -> 160
180-181 | sheet 1, pose 4 | 180: w+1 (0,0); 181: w+1 (1,0) -> 181
640 | sheet 1, pose 0 | 640: 6 (0,4) -> 540
740 | sheet 1, pose 0 | 740: 150 (0,4) -> 0
760-761 | sheet 1, pose 0 | 760: 10 (6,4); 761: 1 (7,4) -> 762
800 | sheet 1, pose 1 | 800: 22 (0,4) -> 0
820-822 | sheet 1, pose 1 | 820: 6 (0,4); 821: 17 (0,4); 822: 5 (0,4) -> 0
840-842 | sheet 1, pose 1 | 840: 6 (0,4); 841: 27 (0,4); 842: 5 (0,4) -> 0
1020-1022 | sheet 1, pose 0 | 1020: w+1 (3,8); 1021: w+1 (3,8); 1022: w+1 (3,8) -> 0
)";

// GODBURI shares no rows: its table holds only ids 0-3 and 20.
constexpr std::string_view kGodburiRows = R"(
0-3 | sheet -, pose - | 0: 5 (0,0); 1: 5 (1,0); 2: 5 (2,0); 3: 5 (3,0) -> 0
20 | sheet -, pose - | 20: 4 (0,0) -> 0
)";

// NANGIEF's full table, not built on the shared rows. Here 640-643 and 644 stand on separate
// lines, as do 760-764 and 765.
constexpr std::string_view kNangiefRows = R"(
0-2 | sheet 1, pose 0 | 0: w+10 (0,0); 1: w+7 (1,0); 2: w+12 (2,0) -> 0
20-21 | sheet 1, pose 0 | 20: w+5 (0,1); 21: w+8 (0,2) -> 0
40-43 | sheet 1, pose . | 40: w+4 (0,2) p0; 41: 1 (0,4) p2; 42: w+1 (0,4) p2; 43: w+255 (0,4) p2 -> 43
60-63 | sheet 1, pose . | 60: w+12 (0,2) p0; 61: 1 (0,4) p2; 62: w+1 (0,4) p2; 63: w+255 (0,4) p2 -> 63
80 | sheet 1, pose 2 | 80: w+255 (0,4) -> 80
100 | sheet 1, pose 0 | 100: w+1 (3,0) -> 100
120 | sheet 1, pose 1 | 120: w+1 (4,2) -> 120
140-143 | sheet 1, pose 0 | 140: w+16 (0,1); 141: w+16 (1,0); 142: w+16 (0,1); 143: w+16 (2,1) -> 140
160-163 | sheet 1, pose 0 | 160: w+8 (0,5); 161: w+8 (1,5); 162: w+8 (2,5); 163: w+8 (1,5) -> 160
180 | sheet 2, pose 1 | 180: 255 (0,5) -> 180
200 | sheet 1, pose 1 | 200: w+1 (4,0) -> 200
220 | sheet 1, pose 0 | 220: w+10 (3,0) -> 0
240 | sheet 1, pose 1 | 240: w+10 (4,0) -> 0
260-263 | sheet 1, pose 1 | 260: w+1 (4,0); 261: w+1 (4,0); 262: w+1 (4,0); 263: w+1 (4,0) -> 0
500 | sheet 1, pose 0 | 500: 20 (1,4) -> 0
520-522 | sheet 1, pose 0 | 520: 6 (1,4); 521: 12 (2,4); 522: 3 (1,4) -> 0
540-542 | sheet 1, pose 0 | 540: 6 (1,4); 541: 22 (2,4); 542: 5 (1,4) -> 0
560-562 | sheet 1, pose 0 | 560: 8 (4,4); 561: 8 (4,4); 562: 255 (4,4) -> 562
580-582 | sheet 1, pose 0 | 580: 8 (5,4); 581: 4 (1,2); 582: 255 (5,0) -> 582
600-603 | sheet 1, pose . | 600: 15 (1,2) p3; 601: 15 (1,2) p3; 602: 4 (2,2) p3; 603: 5 (0,2) p1 -> 0
620-624 | sheet 1, pose 1 | 620: w+1 (2,2); 621: w+1 (2,2); 622: w+1 (4,2); 623: w+1 (4,2); 624: w+3 (4,2) -> 0
640-643 | sheet 1, pose 0 | 640: 6 (1,4); 641: 42 (2,4); 642: 1 (1,4); 643: 1 (1,4) -> 642
644 | sheet 1, pose 0 | 644: 5 (1,4) -> 0
700 | sheet 1, pose 1 | 700: 3 (4,1) -> 720
720-723 | sheet 1, pose 3 | 720: 5 (1,2); 721: 5 (1,2); 722: 5 (1,2); 723: 5 (1,2) -> 723
740 | sheet 1, pose 0 | 740: 150 (5,1) -> 0
760-764 | sheet 1, pose 0 | 760: 35 (3,5); 761: 45 (4,5); 762: 3 (5,5); 763: 3 (5,5); 764: 3 (5,5) -> 763
765 | sheet 1, pose 0 | 765: 3 (5,5) -> 765
800 | sheet 1, pose 1 | 800: 22 (4,1) -> 0
820-822 | sheet 1, pose 1 | 820: 6 (4,1); 821: 7 (4,1); 822: 5 (4,1) -> 0
840-842 | sheet 1, pose 1 | 840: 6 (4,1); 841: 27 (4,1); 842: 5 (4,1) -> 0
1000-1002 | sheet ., pose 0 | 1000: w+3 (2,0) s1; 1001: w+5 (3,3) s2; 1002: w+3 (2,0) s1 -> 0
1020-1023 | sheet ., pose 0 | 1020: w+8 (0,2) s1; 1021: w+5 (3,3) s2; 1022: w+15 (3,3) s2; 1023: w+5 (2,0) s1 -> 0
1040-1046 | sheet 2, pose 0 | 1040: w+3 (2,2); 1041: w+3 (3,2); 1042: w+3 (4,2); 1043: w+5 (5,2); 1044: w+15 (5,2); 1045: w+3 (4,2); 1046: w+6 (3,2) -> 0
1060-1063 | sheet 2, pose 1 | 1060: w+2 (4,1); 1061: w+2 (5,1); 1062: w+2 (4,1); 1063: w+0 (4,1) -> 0
1080-1084 | sheet 2, pose 4 | 1080: w+3 (0,3); 1081: w+5 (1,3); 1082: w+5 (1,3); 1083: w+5 (0,3); 1084: w+5 (0,3) -> 0
1100-1104 | sheet 2, pose 4 | 1100: w+5 (0,3); 1101: w+5 (1,3); 1102: w+15 (1,3); 1103: w+8 (0,3); 1104: w+0 (0,3) -> 0
1480-1483 | sheet 2, pose 0 | 1480: w+2 (3,2); 1481: w+5 (0,0); 1482: w+16 (0,0); 1483: w+4 (3,2) -> 0
1500-1503 | sheet 2, pose 5 | 1500: w+2 (0,5); 1501: w+90 (4,3); 1502: w+4 (5,3); 1503: w+12 (0,5) -> 0
)";

// HONEKAWA's full table, close to the shared rows but with its own values. For example, 180-183
// returns to 0, where the shared 180-181 ends on 181.
constexpr std::string_view kHonekawaRows = R"(
0-3 | sheet 1, pose 0 | 0: w+9 (0,0); 1: w+9 (1,0); 2: w+9 (2,0); 3: w+5 (3,0) -> 0
20-21 | sheet 1, pose 0 | 20: w+5 (0,8); 21: w+8 (2,5) -> 0
40-43 | sheet 1, pose . | 40: w+0 (0,3) p0; 41: 1 (1,3) p0; 42: w+1 (1,3) p2; 43: w+255 (1,3) p2 -> 43
60-63 | sheet 1, pose . | 60: w+10 (0,3) p0; 61: 1 (1,3) p0; 62: w+1 (1,3) p2; 63: w+255 (1,3) p2 -> 63
80 | sheet 1, pose 2 | 80: w+255 (2,3) -> 80
100 | sheet 1, pose 0 | 100: w+1 (0,1) -> 100
120 | sheet 1, pose 1 | 120: w+1 (4,7) -> 120
140-143 | sheet 1, pose 0 | 140: w+5 (0,2); 141: w+5 (1,2); 142: w+5 (2,2); 143: w+5 (3,2) -> 140
160-163 | sheet 1, pose 0 | 160: w+1 (0,6); 161: w+1 (1,6); 162: w+1 (2,6); 163: w+1 (3,6) -> 160
180-183 | sheet 1, pose 4 | 180: w+1 (0,7); 181: w+1 (1,7); 182: w+1 (2,7); 183: w+1 (3,7) -> 0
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
820-822 | sheet 1, pose 1 | 820: 6 (5,7); 821: 17 (6,7); 822: 5 (5,7) -> 0
840-842 | sheet 1, pose 1 | 840: 6 (5,7); 841: 27 (6,7); 842: 5 (5,7) -> 0
)";

using frame_rows::Expected;
using frame_rows::MakeSprite;
using frame_rows::Poison;

// Expected entries by id.
using Expectation = std::map<int32_t, Expected>;

// Parses `text` into `out`; a line replaces the entries of its ids.
void ParseRows(std::string_view text, Expectation& out) {
    // Each parsed line gives one vector of entries, one per id in its run.
    for (const std::vector<Expected>& row : frame_rows::ParseLines(text)) {
        for (const Expected& e : row) {
            // Assigning by id lets a later line override an earlier entry for the same id, and
            // keeps each id once.
            out[e.id] = e;
        }
    }
}

// One parameter of the suite: how to build a class's expected rows, and how to reach its table and
// a sprite.
struct Fighter {
    const char* name;
    std::vector<std::string_view> rows;  // applied in order, later lines replacing earlier
    std::vector<int32_t> without;        // ids of the earlier lines that the class lacks
    // Returns the class's frame table, checked id by id against the expected rows.
    const FrameTable& (*table)();
    // Builds the sprite that SetFrame loads entries into.
    std::unique_ptr<CAnimationBase> (*make)();
    // Passed to ExpectLoaded; in every entry it equals the number given to MakeSprite.
    int32_t cell;
};

// Lets gtest print a parameter by its name in failure messages.
std::ostream& operator<<(std::ostream& os, const Fighter& f) {
    return os << f.name;
}

// The shared-row classes start from kKurofukuShared and add their own lines; GODBURI, NANGIEF and
// HONEKAWA each give one full table.
const Fighter kFighters[] = {
    {"KUROFUKU",
     {kKurofukuShared, kKurofukuOwn},
     {},
     &KurofukuFrameTable,
     &MakeSprite<CAnimationKUROFUKU, 200>,
     200},
    {"NOKONOKO",
     {kKurofukuShared, kNokonokoOwn},
     {},
     &NokonokoFrameTable,
     &MakeSprite<CAnimationNOKONOKO, 200>,
     200},
    {"KURIBO",
     {kKurofukuShared, kKuriboOwn},
     {741, 742, 743},
     &KuriboFrameTable,
     &MakeSprite<CAnimationKURIBO, 200>,
     200},
    {"CONTAC",
     {kKurofukuShared, kContacOwn},
     {2, 641, 642, 643, 644, 741, 742, 743},
     &ContacFrameTable,
     &MakeSprite<CAnimationCONTAC, 200>,
     200},
    {"GODBURI", {kGodburiRows}, {}, &GodburiFrameTable, &MakeSprite<CAnimationGODBURI, 48>, 48},
    {"NANGIEF", {kNangiefRows}, {}, &NangiefFrameTable, &MakeSprite<CAnimationNANGIEF, 300>, 300},
    {"HONEKAWA", {kHonekawaRows}, {}, &HonekawaFrameTable, &MakeSprite<CAnimationHONEKAWA, 200>, 200},
};

// Builds one class's expectation: it parses the texts in order into one map, then deletes the
// without ids.
Expectation ExpectationOf(const Fighter& f) {
    Expectation want;
    for (std::string_view rows : f.rows) {
        ParseRows(rows, want);
    }
    for (int32_t id : f.without) {
        // erase returns 1 only when the id was there, so a without id that no earlier line gives
        // fails here instead of being ignored.
        EXPECT_EQ(want.erase(id), 1u) << "id " << id << " was not in the earlier lines";
    }
    return want;
}

// Each test below runs once per entry of kFighters.
class RosterFrames : public ::testing::TestWithParam<Fighter> {};

// Every expected id, set on a new sprite, must load exactly its row.
TEST_P(RosterFrames, EveryFrameLoadsItsRow) {
    const Fighter& f = GetParam();
    const Expectation want = ExpectationOf(f);
    auto sprite = f.make();
    // The map visits ids in ascending order, so a failure trace names the lowest wrong id first.
    for (const auto& [id, e] : want) {
        SCOPED_TRACE(testing::Message() << f.name << " frame " << id);
        // Poisoning before each SetFrame means a field the load leaves alone can't pass by keeping
        // the previous id's value.
        Poison(*sprite);
        sprite->SetFrame(id);
        // The class's cell number goes along, since the loaded values are checked against it.
        frame_rows::ExpectLoaded(*sprite, e, f.cell);
    }
}

// The table must have as many entries as the expectation, and each entry's id must be expected.
TEST_P(RosterFrames, TableListsExactlyTheseIds) {
    const Fighter& f = GetParam();
    const Expectation want = ExpectationOf(f);
    const FrameTable& table = f.table();
    // A table with an id missing or extra shows here as a count that differs from the map's size.
    EXPECT_EQ(table.count, want.size());
    for (size_t i = 0; i < table.count; ++i) {
        EXPECT_TRUE(want.count(table.entries[i].id)) << f.name << " lists frame " << table.entries[i].id;
    }
}

// Every table but GODBURI's lists the frames that the stage and combat request of any
// fighter; GODBURI's lacks all of them but its idle frame 0.
TEST_P(RosterFrames, TheFramesTheStageOrCombatRequest) {
    const Fighter& f = GetParam();
    const bool godburi = std::string_view(f.name) == "GODBURI";
    const FrameTable& table = f.table();
    // Ids requested from outside a fighter's own code. For GODBURI only 20 of them must be listed,
    // and every other one must be missing.
    for (int32_t id : {20,  40,  60,  80,  100, 120, 140, 160, 180, 200, 220, 240, 260, 500,
                       520, 540, 560, 600, 620, 640, 700, 720, 740, 760, 800, 820, 840}) {
        const bool listed = table.Find(id) != nullptr;
        EXPECT_EQ(listed, !godburi || id == 20) << f.name << " frame " << id;
    }
    // Frame 0 must be listed for every class, GODBURI included.
    EXPECT_NE(table.Find(0), nullptr);
}

// SetFrame with an id no table lists must leave every poisoned field as it was.
TEST_P(RosterFrames, AnUnlistedIdChangesNothing) {
    const Fighter& f = GetParam();
    auto sprite = f.make();
    Poison(*sprite);
    sprite->SetFrame(9999);
    frame_rows::ExpectUntouched(*sprite);
}

// Names each instance after its fighter; every name here is letters only, so it works as a test
// name.
INSTANTIATE_TEST_SUITE_P(AllClasses, RosterFrames, ::testing::ValuesIn(kFighters),
                         [](const ::testing::TestParamInfo<Fighter>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
