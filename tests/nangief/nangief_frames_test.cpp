// NANGIEF's frame table against the animators' sequence sheet, entry by entry: countdowns
// (base-relative or absolute), next frames, sheets, poses and cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/roster/Nangief.h"
#include "frame_rows.h"
#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"

namespace {

// One sequence per line: its frames in order, each "id (countdown; sheet; pose; c,r)", where
// "b+n" is the base wait plus n and a plain number is absolute; after the bar, the next frame
// of the last one. Every other frame is followed by the next of its line.
constexpr std::string_view kSequences = R"(
0 (b+10; 1; 0; 0,0), 1 (b+7; 1; 0; 1,0), 2 (b+12; 1; 0; 2,0) | 0
20 (b+5; 1; 0; 0,1), 21 (b+8; 1; 0; 0,2) | 0
40 (b+4; 1; 0; 0,2), 41 (1; 1; 2; 0,4), 42 (b+1; 1; 2; 0,4), 43 (b+255; 1; 2; 0,4) | 43
60 (b+12; 1; 0; 0,2), 61 (1; 1; 2; 0,4), 62 (b+1; 1; 2; 0,4), 63 (b+255; 1; 2; 0,4) | 63
80 (b+255; 1; 2; 0,4) | 80
100 (b+1; 1; 0; 3,0) | 100
120 (b+1; 1; 1; 4,2) | 120
140 (b+16; 1; 0; 0,1), 141 (b+16; 1; 0; 1,0), 142 (b+16; 1; 0; 0,1), 143 (b+16; 1; 0; 2,1) | 140
160 (b+8; 1; 0; 0,5), 161 (b+8; 1; 0; 1,5), 162 (b+8; 1; 0; 2,5), 163 (b+8; 1; 0; 1,5) | 160
180 (255; 2; 1; 0,5) | 180
200 (b+1; 1; 1; 4,0) | 200
220 (b+10; 1; 0; 3,0) | 0
240 (b+10; 1; 1; 4,0) | 0
260 (b+1; 1; 1; 4,0), 261 (b+1; 1; 1; 4,0), 262 (b+1; 1; 1; 4,0), 263 (b+1; 1; 1; 4,0) | 0
500 (20; 1; 0; 1,4) | 0
520 (6; 1; 0; 1,4), 521 (12; 1; 0; 2,4), 522 (3; 1; 0; 1,4) | 0
540 (6; 1; 0; 1,4), 541 (22; 1; 0; 2,4), 542 (5; 1; 0; 1,4) | 0
560 (8; 1; 0; 4,4), 561 (8; 1; 0; 4,4), 562 (255; 1; 0; 4,4) | 562
580 (8; 1; 0; 5,4), 581 (4; 1; 0; 1,2), 582 (255; 1; 0; 5,0) | 582
600 (15; 1; 3; 1,2), 601 (15; 1; 3; 1,2), 602 (4; 1; 3; 2,2), 603 (5; 1; 1; 0,2) | 0
620 (b+1; 1; 1; 2,2), 621 (b+1; 1; 1; 2,2), 622 (b+1; 1; 1; 4,2), 623 (b+1; 1; 1; 4,2), 624 (b+3; 1; 1; 4,2) | 0
640 (6; 1; 0; 1,4), 641 (42; 1; 0; 2,4), 642 (1; 1; 0; 1,4), 643 (1; 1; 0; 1,4) | 642
644 (5; 1; 0; 1,4) | 0
700 (3; 1; 1; 4,1) | 720
720 (5; 1; 3; 1,2), 721 (5; 1; 3; 1,2), 722 (5; 1; 3; 1,2), 723 (5; 1; 3; 1,2) | 723
740 (150; 1; 0; 5,1) | 0
760 (35; 1; 0; 3,5), 761 (45; 1; 0; 4,5), 762 (3; 1; 0; 5,5), 763 (3; 1; 0; 5,5), 764 (3; 1; 0; 5,5) | 763
765 (3; 1; 0; 5,5) | 765
800 (22; 1; 1; 4,1) | 0
820 (6; 1; 1; 4,1), 821 (7; 1; 1; 4,1), 822 (5; 1; 1; 4,1) | 0
840 (6; 1; 1; 4,1), 841 (27; 1; 1; 4,1), 842 (5; 1; 1; 4,1) | 0
1000 (b+3; 1; 0; 2,0), 1001 (b+5; 2; 0; 3,3), 1002 (b+3; 1; 0; 2,0) | 0
1020 (b+8; 1; 0; 0,2), 1021 (b+5; 2; 0; 3,3), 1022 (b+15; 2; 0; 3,3), 1023 (b+5; 1; 0; 2,0) | 0
1040 (b+3; 2; 0; 2,2), 1041 (b+3; 2; 0; 3,2), 1042 (b+3; 2; 0; 4,2), 1043 (b+5; 2; 0; 5,2), 1044 (b+15; 2; 0; 5,2), 1045 (b+3; 2; 0; 4,2), 1046 (b+6; 2; 0; 3,2) | 0
1060 (b+2; 2; 1; 4,1), 1061 (b+2; 2; 1; 5,1), 1062 (b+2; 2; 1; 4,1), 1063 (b+0; 2; 1; 4,1) | 0
1080 (b+3; 2; 4; 0,3), 1081 (b+5; 2; 4; 1,3), 1082 (b+5; 2; 4; 1,3), 1083 (b+5; 2; 4; 0,3), 1084 (b+5; 2; 4; 0,3) | 0
1100 (b+5; 2; 4; 0,3), 1101 (b+5; 2; 4; 1,3), 1102 (b+15; 2; 4; 1,3), 1103 (b+8; 2; 4; 0,3), 1104 (b+0; 2; 4; 0,3) | 0
1480 (b+2; 2; 0; 3,2), 1481 (b+5; 2; 0; 0,0), 1482 (b+16; 2; 0; 0,0), 1483 (b+4; 2; 0; 3,2) | 0
1500 (b+2; 2; 5; 0,5), 1501 (b+90; 2; 5; 4,3), 1502 (b+4; 2; 5; 5,3), 1503 (b+12; 2; 5; 0,5) | 0
)";

// Cell edge in pixels. MakeSprite gives the sprite this width and height, and the source-rectangle
// checks compute their expected values from it, so both must use the same number.
constexpr int32_t kCell = 300;

// One frame of the sheet. Its next frame is not in the item itself; ParseSequences fills it in
// after reading the whole line.
struct Row {
    int32_t id;
    int32_t wait;  // n of b+n, or the absolute countdown
    bool relative;
    int32_t next;
    int32_t sheet;
    int32_t pose;
    int32_t col;
    int32_t rowIndex;
};

// Reads "id (b+n; sheet; pose; c,r)" from `in`; false on a malformed item.
bool ReadItem(std::istringstream& in, Row& row) {
    // Each punctuation char starts at 0, so if an extraction fails, the final check sees a wrong
    // char and rejects the item.
    char open = 0;
    char semi1 = 0;
    char semi2 = 0;
    char semi3 = 0;
    char comma = 0;
    char close = 0;
    in >> row.id >> open;
    row.relative = false;
    // peek does not skip whitespace, so "b+" is seen only when it follows the '(' directly, as
    // every item in the sheet is written.
    if (in.peek() == 'b') {
        char b = 0;
        char plus = 0;
        in >> b >> plus;
        // A 'b' without a following '+' rejects the item rather than letting it be read as an
        // absolute countdown.
        row.relative = b == 'b' && plus == '+';
        if (!row.relative) {
            return false;
        }
    }
    in >> row.wait >> semi1 >> row.sheet >> semi2 >> row.pose >> semi3 >> row.col >> comma >> row.rowIndex >>
        close;
    // A failed extraction anywhere in the item leaves the stream false, so the item is rejected
    // even if its punctuation chars came out right.
    return in && open == '(' && semi1 == ';' && semi2 == ';' && semi3 == ';' && comma == ',' && close == ')';
}

std::vector<Row> ParseSequences() {
    std::vector<Row> rows;
    // The raw string opens with a newline, so the first line read is empty and skipped below.
    std::istringstream lines{std::string(kSequences)};
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty()) {
            continue;
        }
        SCOPED_TRACE(line);
        // The bar with its spaces separates the items from the next frame of the line's last item;
        // bar + 3 is where that number starts.
        const size_t bar = line.find(" | ");
        EXPECT_NE(bar, std::string::npos);
        if (bar == std::string::npos) {
            continue;
        }
        std::istringstream items(line.substr(0, bar));
        std::vector<Row> sequence;
        // Items are separated by commas. The loop stops when no char is left after an item, which
        // is the normal end of the line.
        while (true) {
            Row row{};
            if (!ReadItem(items, row)) {
                // Reports the malformed item's 1-based position in its line. The items read before
                // it are still kept.
                ADD_FAILURE() << "malformed frame " << sequence.size() + 1;
                break;
            }
            sequence.push_back(row);
            char sep = 0;
            if (!(items >> sep)) {
                break;
            }
            EXPECT_EQ(sep, ',');
        }
        // For example, "0 (...), 1 (...), 2 (...) | 0" gives the chain 0→1, 1→2, 2→0. In the 640
        // line, the bar makes 643 lead back to 642.
        const int32_t last = std::stoi(line.substr(bar + 3));
        for (size_t i = 0; i < sequence.size(); ++i) {
            sequence[i].next = i + 1 < sequence.size() ? sequence[i + 1].id : last;
            rows.push_back(sequence[i]);
        }
    }
    return rows;
}

using frame_rows::Poison;

// Only the cell size is set here; everything else keeps the value it has after construction.
std::unique_ptr<CAnimationNANGIEF> MakeSprite() {
    auto sprite = std::make_unique<CAnimationNANGIEF>();
    sprite->m_nCellWidth = kCell;
    sprite->m_nCellHeight = kCell;
    return sprite;
}

// insert reports false for an id already seen, so an id that appears on two lines fails the test
// by name.
TEST(NangiefFrameTable, TheSheetHas114DistinctFrames) {
    const std::vector<Row> rows = ParseSequences();
    std::set<int32_t> ids;
    for (const Row& row : rows) {
        EXPECT_TRUE(ids.insert(row.id).second) << "frame " << row.id << " twice";
    }
    EXPECT_EQ(ids.size(), 114u);
}

// The count is compared as well as the set, because a duplicate entry in the table would vanish
// inside the set.
TEST(NangiefFrameTable, TableListsExactlyTheSheetsFrames) {
    std::set<int32_t> want;
    for (const Row& row : ParseSequences()) {
        want.insert(row.id);
    }
    const FrameTable& table = NangiefFrameTable();
    std::set<int32_t> have;
    for (size_t i = 0; i < table.count; ++i) {
        have.insert(table.entries[i].id);
    }
    EXPECT_EQ(table.count, want.size());
    EXPECT_EQ(have, want);
}

// Each frame at two base waits: the b+n countdowns follow the base wait, the absolute ones
// (the hit reactions, the take-offs 41 and 61, the back hop 180) do not.
TEST(NangiefFrameTable, EveryFrameLoadsItsEntry) {
    // Two base waits separate relative from absolute countdowns. Frame 1000 (b+3) must load 5 and
    // then 12, while frame 41 (absolute 1) must load 1 both times.
    for (int32_t baseWait : {2, 9}) {
        auto owned = MakeSprite();
        CAnimationNANGIEF& sprite = *owned;
        sprite.m_nBaseWait = baseWait;
        for (const Row& row : ParseSequences()) {
            SCOPED_TRACE(testing::Message() << "frame " << row.id << ", base wait " << baseWait);
            Poison(sprite);
            sprite.SetFrame(row.id);
            EXPECT_EQ(sprite.m_nWait, row.wait + (row.relative ? baseWait : 0));
            EXPECT_EQ(sprite.m_nNextFrame, row.next);
            EXPECT_EQ(sprite.m_nSheet, row.sheet);
            EXPECT_EQ(sprite.m_nPose, row.pose);
            // A cell spans from one pixel past its start to its end. For example, col 3 gives left
            // 901 and right 1200.
            EXPECT_EQ(sprite.m_rcSource.left, kCell * row.col + 1);
            EXPECT_EQ(sprite.m_rcSource.top, kCell * row.rowIndex + 1);
            EXPECT_EQ(sprite.m_rcSource.right, kCell * row.col + kCell);
            EXPECT_EQ(sprite.m_rcSource.bottom, kCell * row.rowIndex + kCell);
        }
    }
}

// The frames below 1000 are taken from the table itself, not from the sheet, so an extra low frame
// on the second sheet would also fail.
TEST(NangiefFrameTable, BackHopIsTheOnlyFrameBelow1000OnTheSecondSheet) {
    auto owned = MakeSprite();
    CAnimationNANGIEF& sprite = *owned;
    sprite.m_nBaseWait = 9;
    const FrameTable& table = NangiefFrameTable();
    for (size_t i = 0; i < table.count; ++i) {
        const int32_t id = table.entries[i].id;
        if (id >= 1000) {
            continue;
        }
        sprite.SetFrame(id);
        EXPECT_EQ(sprite.m_nSheet, id == 180 ? 2 : 1) << "frame " << id;
    }
    sprite.SetFrame(180);
    EXPECT_EQ(sprite.m_nPose, 1);
    // 255 at base wait 9 shows that the countdown is absolute; a relative b+255 would give 264.
    EXPECT_EQ(sprite.m_nWait, 255) << "absolute, whatever the base wait";
    EXPECT_EQ(sprite.m_nNextFrame, 180);
}

TEST(NangiefFrameTable, AnUnlistedIdChangesNothing) {
    auto owned = MakeSprite();
    CAnimationNANGIEF& sprite = *owned;
    // Each id sits just past a listed frame or falls in a gap between sequences, so only an exact
    // match may load an entry.
    for (int32_t id : {3, 181, 741, 766, 1003, 1400, 1504}) {
        Poison(sprite);
        sprite.SetFrame(id);
        SCOPED_TRACE(testing::Message() << "frame " << id);
        frame_rows::ExpectUntouched(sprite);
    }
}

// The stand, as the portrait plays it: 0, 1, 2 and round again, for 13, 10 and 15 steps.
TEST(NangiefFrameTable, StandLoopsThroughThreeFrames) {
    // No SetFrame call is made, so the steps start from the sprite as constructed.
    auto owned = MakeSprite();
    CAnimationNANGIEF& sprite = *owned;
    std::vector<int32_t> shown;
    // The expected counts imply a base wait of 3 at construction: b+10, b+7 and b+12 give 13, 10
    // and 15. The extra step shows the wrap.
    for (int step = 0; step < 13 + 10 + 15 + 1; ++step) {
        sprite.Update();
        shown.push_back(sprite.m_nFrame);
    }
    std::vector<int32_t> want(13, 0);
    want.insert(want.end(), 10, 1);
    want.insert(want.end(), 15, 2);
    // Frame 2's next frame is 0, so after 15 steps the loop starts again.
    want.push_back(0);
    EXPECT_EQ(shown, want) << "the first step loads frame 0 (countdown 0 at construction)";
}

}  // namespace
