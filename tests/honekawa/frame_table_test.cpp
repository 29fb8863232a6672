// HONEKAWA's frame table against the animators' chart, entry by entry. The chart is kept here
// as written (one sequence per line) and read by a small parser, so the expectation does not
// come from the table it checks.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/roster/Honekawa.h"
#include "framework/FrameTable.h"

namespace {

// | ids | frames of | countdowns | links | sheet | pose | cells (column, row) |
// b is the base wait; "×n": n consecutive frames show the cell; (a-b, r): columns a to b.
constexpr std::string_view kChart = R"(
| 0-3 | standing | b+9, b+9, b+9, b+5 | → 0 | 1 | 0 | (0-3, 0) |
| 20-21 | landing | b+5, b+8 | → 0 | 1 | 0 | (0, 8), (2, 5) |
| 40-43 | small jump | b, 1, b+1, b+255 | → 43 | 1 | 0, 0, 2, 2 | (0, 3), (1, 3) ×3 |
| 60-63 | high jump | b+10, 1, b+1, b+255 | → 63 | 1 | 0, 0, 2, 2 | (0, 3), (1, 3) ×3 |
| 80 | falling | b+255 | → 80 | 1 | 2 | (2, 3) |
| 100 | standing guard | b+1 | → 100 | 1 | 0 | (0, 1) |
| 120 | crouching | b+1 | → 120 | 1 | 1 | (4, 7) |
| 140-143 | walking | b+5 each | → 140 | 1 | 0 | (0-3, 2) |
| 160-163 | dash | b+1 each | → 160 | 1 | 0 | (0-3, 6) |
| 180-183 | back dash | b+1 each | → 0 | 1 | 4 | (0-3, 7) |
| 200 | crouching guard | b+1 | → 200 | 1 | 1 | (3, 1) |
| 220 | standing guard hit | b+10 | → 0 | 1 | 0 | (0, 1) |
| 240 | crouching guard hit | b+10 | → 0 | 1 | 1 | (3, 1) |
| 260-263 | roll | b+1 each | → 0 | 1 | 4 | (0-3, 7) |
| 500 | light hit | 20 | → 0 | 1 | 0 | (0, 4) |
| 520-522 | middle hit | 6, 12, 5 | → 0 | 1 | 0 | (0, 4), (1, 4), (0, 4) |
| 540-542 | heavy hit | 6, 22, 5 | → 0 | 1 | 0 | (0, 4), (1, 4), (0, 4) |
| 560-562 | launched | 8, 8, 255 | → 562 | 1 | 0 | (2-4, 4) |
| 580-582 | falling after a launch | 8, 8, 255 | → 582 | 1 | 0 | (3, 4), (1, 5), (4, 5) |
| 600-603 | down, getting up | 15, 15, 4, 5 | → 0 | 1 | 3, 3, 3, 1 | (0, 5) ×2, (1, 5), (2, 5) |
| 620-624 | hit while lying | b+1, b+1, b+1, b+1, b+3 | → 0 | 1 | 4, 4, 4, 4, 1 | (0-3, 7), (2, 5) |
| 640-644 | shiver | 6, 42, 1, 1, 5 | 643 → 642; 644 → 0 | 1 | 0 | (0, 4), (1, 4), (0, 4) ×3 |
| 700 | dying | 3 | → 720 | 1 | 0 | (4, 0) |
| 720-723 | fading death | 5 each | → 723 | 1 | 3 | (0, 5) ×4 |
| 740 | stunned | 150 | → 0 | 1 | 0 | (0, 4) |
| 760-765 | second death | 30, 40, 3, 3, 3, 3 | 764 → 763; 765 → 765 | 1 | 0 | (6-9, 4), (9, 4) ×2 |
| 800 | crouching light hit | 22 | → 0 | 1 | 1 | (5, 7) |
| 820-822 | crouching middle hit | 6, 17, 5 | → 0 | 1 | 1 | (5, 7), (6, 7), (5, 7) |
| 840-842 | crouching heavy hit | 6, 27, 5 | → 0 | 1 | 1 | (5, 7), (6, 7), (5, 7) |
| 1000-1002 | weak punch | b+1, b+1, b+2 | → 0 | 2 | 0 | (1, 5), (4, 6), (1, 5) |
| 1020-1023 | middle punch | b+2 each | → 0 | 2 | 0 | (1-3, 6), (2, 6) |
| 1040-1044 | strong punch | b+6, b+4, b+2, b+12, b+4 | → 0 | 2 | 0 | (3-5, 5), (5, 5) ×2 |
| 1060-1062 | weak kick | b+2 each | → 0 | 2 | 0 | (4, 1), (5, 1), (4, 1) |
| 1080-1084 | middle kick | b+4, b+2, b+5, b+2, b+1 | → 0 | 2 | 0 | (4, 1), (6, 1) ×2, (5, 1), (4, 1) |
| 1100-1105 | strong kick | b+1, b+1, b+2, b+4, b+7, b+6 | → 0 | 2 | 0 | (7-9, 1), (9, 1), (7, 1), (4, 1) |
| 1120-1123 | middle punch toward | b+5, b+5, b+8, b+7 | → 0 | 2 | 0 | (1, 6), (0, 6) ×2, (2, 6) |
| 1140-1143 | middle kick down and toward | b+5, b+4, b+16, b+2 | → 0 | 2 | 0 | (0-2, 9), (4, 8) |
| 1160-1163 | crouching weak kick | b+2, b+3, b+2, b+1 | → 0 | 1, 2, 1, 1 | 1 | (4, 7), (6, 8), (4, 7) ×2 |
| 1180-1185 | crouching middle kick | b+1, b+1, b+2, b+5, b+2, b+1 | → 0 | 1, 2, 2, 2, 2, 1 | 1 | (4, 7), (4, 8), (7, 8) ×2, (4, 8), (4, 7) |
| 1200-1204 | crouching strong kick | b+5, b+8, b+6, b+6, b+1 | → 0 | 1, 2, 2, 2, 2 | 1 | (4, 7), (8, 8), (9, 8) ×3 |
| 1400-1402 | air weak punch | b+2, b+3, b+2 | → 0 | 2 | 0 | (7, 6), (5, 7), (6, 7) |
| 1420-1423 | air middle punch | b+2, b+2, b+4, b+4 | → 0 | 2 | 0 | (8, 7), (6, 6), (7, 6), (6, 7) |
| 1440-1444 | air strong punch | b+2, b+6, b+6, b+4, b+12 | → 0 | 2 | 0 | (8, 7), (7, 7) ×2, (5, 7), (6, 7) |
| 1460-1462 | air weak kick | b+2, b+120, b+4 | → 0 | 2 | 0 | (6, 7), (4, 9), (6, 7) |
| 1480-1482 | air middle kick | b+6, b+24, b+6 | → 0 | 2 | 0 | (6, 7), (5, 9), (6, 7) |
| 1500-1503 | air strong kick | b+2, b+3, b+14, b+12 | → 0 | 2 | 0 | (6, 7), (6, 9), (7, 9), (6, 7) |
| 1600-1603 | strong punch follow-up | b+6, b+3, b+6, b+16 | → 0 | 2 | 0 | (0, 2) ×2, (2, 2) ×2 |
| 1640-1642 | air weak kick down and toward | 1, b+3, b+255 | → 0 | 2 | 0 | (6, 7) ×2, (8, 9) |
| 1650-1652 | air middle kick down and toward | 1, b+3, b+255 | → 0 | 2 | 0 | (6, 7) ×2, (8, 9) |
| 1660-1662 | air strong kick down and toward | 1, b+3, b+255 | → 0 | 2 | 0 | (6, 7) ×2, (8, 9) |
| 1700-1705 | super with a punch | b+7, b+20, b, b+4, b+6, b+3 | → 0 | 2 | 0 | (0, 0), (1, 0), (4, 5), (5, 5) ×2, (4, 5) |
| 1707-1716 | its continuation after contact | b+3, b+5, b+12, b, b, b, b, b, b+30, b+3 | → 0 | 2 | 0 | (2-4, 0), (8, 6), (9, 6) ×3, (8, 6), (5, 5), (4, 5) |
| 1720-1725 | super with a kick | b+20, 1, b-1, b-1, b-1, b-1 | → 1722 | 1 | 4 | (0, 7) ×3, (1-3, 7) |
| 1727-1745 | its continuation after contact | 1727-1729: b+1 each; 1730: b+2; 1731: 1; 1732: b+3; 1733: b+14; 1734: b+2; 1735: b+3; 1736: b+14; 1737-1741: b+1 each; 1742: b+2; 1743: b+3; 1744: b+14; 1745: b+12 | → 0 | 1727-1729: 1; from 1730: 2 | 1727-1733: 4; from 1734: 0 | (1-3, 7), (0, 8), (1, 8) ×2, (2, 8), (6, 7), (6, 9), (7, 9), (0-4, 3), (6, 7), (6, 9), (7, 9), (6, 7) |
| 1800-1805 | rush, weak | b+1, b+1, b+1, b+1, b+15, b+5 | → 0 | 2 | 0 | (0-4, 4), (4, 5) |
| 1807-1812 | first follow-up, weak | b+1, b+1, b+1, b+1, b+15, b+5 | → 0 | 2 | 0 | (5-8, 4), (8, 4), (4, 5) |
| 1814-1819 | second follow-up, weak | b+1, b+1, b+1, b+1, b+15, b+5 | → 0 | 2 | 0 | (6-9, 5), (9, 5), (4, 5) |
| 1820-1825 | rush, middle | b+2, b+2, b+2, b+2, b+20, b+5 | → 0 | 2 | 0 | (0-4, 4), (4, 5) |
| 1827-1832 | first follow-up, middle | b+2, b+2, b+2, b+2, b+20, b+5 | → 0 | 2 | 0 | (5-8, 4), (8, 4), (4, 5) |
| 1834-1839 | second follow-up, middle | b+2, b+2, b+2, b+2, b+20, b+5 | → 0 | 2 | 0 | (6-9, 5), (9, 5), (4, 5) |
| 1840-1845 | rush, strong | b+3, b+3, b+3, b+3, b+25, b+5 | → 0 | 2 | 0 | (0-4, 4), (4, 5) |
| 1847-1852 | first follow-up, strong | b+3, b+3, b+3, b+3, b+25, b+5 | → 0 | 2 | 0 | (5-8, 4), (8, 4), (4, 5) |
| 1854-1859 | second follow-up, strong | b+3, b+3, b+3, b+3, b+25, b+5 | → 0 | 2 | 0 | (6-9, 5), (9, 5), (4, 5) |
| 1900-1903 | dash special, weak | b+2, b+3, b+1, b+5 | → 0 | 2 | 0 | (6, 5), (9, 3), (9, 4), (9, 5) |
| 1920-1923 | dash special, middle | b+5, b+7, b+2, b+8 | → 0 | 2 | 0 | (6, 5), (9, 3), (9, 4), (9, 5) |
| 1940-1945 | dash special, strong | b+8, b+1, b+5, b+1, b+4, b+12 | → 0 | 2 | 0 | (6, 5), (9, 3), (9, 6), (9, 3), (9, 4), (9, 5) |
| 2200, 2201, 2210-2215 | rising special, weak | b+1, b+1, 1, b+3, b+5, b+5, b+2, b+2 | 2201 → 2210; 2215 → 0 | 1, 1, 2, 2, 2, 2, 1, 1 | 4, 4, 0, 0, 0, 0, 0, 0 | (0, 7), (1, 7), (0-2, 8), (2, 8), (2, 7) ×2 |
| 2220-2224 | rising special, middle: take-off | 1, b+1, b+1, b+1, b+1 | 2224 → 2221 | 1 | 4 | (0, 7) ×2, (1-3, 7) |
| 2230-2235 | rising special, middle: the rise | 1, b+3, b+5, b+5, b+2, b+2 | → 0 | 2, 2, 2, 2, 1, 1 | 0 | (0-2, 8), (2, 8), (2, 7) ×2 |
| 2240-2244 | rising special, strong: take-off | 1, b+1, b+1, b+1, b+1 | 2244 → 2241 | 1 | 4 | (0, 7) ×2, (1-3, 7) |
| 2250-2255 | rising special, strong: the rise | 1, b+3, b+5, b+5, b+2, b+2 | → 0 | 2, 2, 2, 2, 1, 1 | 0 | (0-2, 8), (2, 8), (2, 7) ×2 |
)";

// The value substituted for "b" when the chart is read, so "b+9" is expected as 11, "b" as 2 and
// "b-1" as 1. EveryFrameLoadsItsChartRow never sets m_nBaseWait, so its expectations hold only
// while the sprite's own base wait equals this value.
constexpr int32_t kBaseWait = 2;
// Cell width and height handed to the sprite. A cell (column, row) is expected at left
// 200*column+1 and right 200*column+200; for (3, 1) that is left 601, top 201, right 800, bottom
// 400.
constexpr int32_t kCell = 200;

// One chart frame's expectations. -1 marks a field that no column wrote. ReadColumn fills wait,
// sheet and pose through a member pointer, ReadChart fills next, and ReadCells fills col and row.
struct Expected {
    int32_t wait = -1;
    int32_t next = -1;
    int32_t sheet = -1;
    int32_t pose = -1;
    int32_t col = -1;
    int32_t row = -1;
};

// Strips only spaces, not tabs or newlines, and returns a view into the same text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

// Splits on the exact separator and keeps empty pieces, so the result never has fewer than one
// element. Split("1, 2,3", ", ") gives "1" and "2,3", because the second comma has no space after
// it.
std::vector<std::string_view> Split(std::string_view s, std::string_view by) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(by, start);
        if (at == std::string_view::npos) {
            parts.push_back(Trim(s.substr(start)));
            return parts;
        }
        parts.push_back(Trim(s.substr(start, at - start)));
        start = at + by.size();
    }
}

// The whole trimmed text must be digits with an optional leading '-'; a '+' is rejected. On
// failure it records a non-fatal failure and returns 0, since from_chars leaves value untouched.
int32_t Number(std::string_view s) {
    s = Trim(s);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == s.data() + s.size()) << "not a number: \"" << s << "\"";
    return value;
}

// "a-b" or "a".
std::vector<int32_t> Range(std::string_view s) {
    // The search starts at index 1 so that a leading minus sign is not read as a range dash. "0-3"
    // gives 0, 1, 2, 3 and "80" gives only 80; a reversed range gives an empty list.
    const size_t dash = s.find('-', 1);
    const int32_t first = Number(s.substr(0, dash));
    const int32_t last = dash == std::string_view::npos ? first : Number(s.substr(dash + 1));
    std::vector<int32_t> ids;
    for (int32_t id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

// "b", "b+n", "b-n" or an absolute count.
int32_t Countdown(std::string_view s) {
    // Only s[1] is tested for '-'; any other character there is taken as '+', and the digits are
    // read from index 2. So "b+255" gives 257, "b-1" gives 1, and "255" stays absolute at 255.
    s = Trim(s);
    if (s.substr(0, 1) == "b") {
        return s.size() == 1 ? kBaseWait
                             : kBaseWait + (s[1] == '-' ? -Number(s.substr(2)) : Number(s.substr(2)));
    }
    return Number(s);
}

// A column of one value per frame: one value for all, a list, or "ids: value" segments
// ("1727-1729: b+1 each; 1730: b+2", "1727-1733: 4; from 1734: 0").
void ReadColumn(std::string_view text, const std::vector<int32_t>& ids, int32_t (*value)(std::string_view),
                int32_t Expected::*field, std::map<int32_t, Expected>& out) {
    // Cuts " each" and everything after it, so "b+5 each" reads as "b+5". It is applied to a
    // single value and to segment values, but not to items of a list.
    auto strip = [](std::string_view v) {
        const size_t each = v.find(" each");
        return each == std::string_view::npos ? v : v.substr(0, each);
    };
    // Any ':' switches to segments. "1727-1729: b+1 each" writes 3 to 1727, 1728 and 1729, while
    // "from 1734: 0" writes 0 to every listed id of 1734 or more. A range segment writes its ids
    // even if the row does not list them.
    if (text.find(':') != std::string_view::npos) {
        for (std::string_view segment : Split(text, "; ")) {
            const size_t colon = segment.find(':');
            std::string_view which = Trim(segment.substr(0, colon));
            const int32_t v = value(strip(segment.substr(colon + 1)));
            if (which.substr(0, 5) == "from ") {
                const int32_t from = Number(which.substr(5));
                for (int32_t id : ids) {
                    if (id >= from) {
                        out[id].*field = v;
                    }
                }
            } else {
                for (int32_t id : Range(which)) {
                    out[id].*field = v;
                }
            }
        }
        return;
    }
    // A single value, such as "b+5 each", is given to every id of the row. Otherwise the list must
    // pair one-to-one with the ids.
    const std::vector<std::string_view> values = Split(text, ", ");
    if (values.size() == 1) {
        for (int32_t id : ids) {
            out[id].*field = value(strip(values[0]));
        }
        return;
    }
    // Because the helper returns void, ASSERT_EQ may be used here, but it only leaves this helper;
    // ReadChart goes on with the next column.
    ASSERT_EQ(values.size(), ids.size()) << text;
    for (size_t i = 0; i < ids.size(); ++i) {
        out[ids[i]].*field = value(values[i]);
    }
}

// "(a-b, r), (c, r) ×n, ...".
void ReadCells(std::string_view text, const std::vector<int32_t>& ids, std::map<int32_t, Expected>& out) {
    // frame walks the row's ids in order. Each group fills (number of columns × repeat count)
    // frames. For "(0, 3), (1, 3) ×3" over 40-43, frame 40 gets (0, 3) and frames 41 to 43 get (1,
    // 3).
    size_t frame = 0;
    size_t pos = 0;
    while ((pos = text.find('(', pos)) != std::string_view::npos) {
        const size_t close = text.find(')', pos);
        const std::vector<std::string_view> parts = Split(text.substr(pos + 1, close - pos - 1), ", ");
        const std::vector<int32_t> cols = Range(parts[0]);
        const int32_t row = Number(parts[1]);
        int32_t times = 1;
        const std::string_view rest = text.substr(close + 1);
        // The repeat mark is the UTF-8 multiplication sign. It counts only when ')' is followed by
        // exactly one space and then the sign.
        const std::string_view mark = "\u00d7";
        if (rest.substr(0, 1 + mark.size()) == std::string(" ") + std::string(mark)) {
            const std::string_view count = rest.substr(1 + mark.size());
            // Reads digits up to the first non-digit, so in "×3, (0, 4)" the count is 3.
            times = Number(count.substr(0, count.find_first_not_of("0123456789")));
        }
        // A repeat covers the whole column range, so "(a-b, r) ×n" spans (b-a+1)·n frames; "(0-3,
        // 7)" alone spans four.
        for (int32_t t = 0; t < times; ++t) {
            for (int32_t col : cols) {
                ASSERT_LT(frame, ids.size()) << text;
                out[ids[frame]].col = col;
                out[ids[frame]].row = row;
                ++frame;
            }
        }
        // The next search starts from this ')', which moves the scan past the group just read.
        pos = close;
    }
    // The assertion inside the loop catches a row with more cells than ids; this check catches a
    // row with fewer.
    EXPECT_EQ(frame, ids.size()) << text;
}

// The raw chart starts and ends with a newline, so Split yields empty first and last lines, which
// are skipped.
std::map<int32_t, Expected> ReadChart() {
    std::map<int32_t, Expected> out;
    for (std::string_view line : Split(kChart, "\n")) {
        if (line.empty()) {
            continue;
        }
        // Ties every failure raised in the helpers below to the chart line being read.
        SCOPED_TRACE(std::string(line));
        // Splitting on " | " leaves "| " on the first column and " |" on the last; the next two
        // lines trim them off.
        std::vector<std::string_view> columns = Split(line, " | ");
        columns.front().remove_prefix(2);  // "| "
        columns.back().remove_suffix(2);   // " |"
        // A malformed row is reported and skipped rather than read with shifted columns.
        EXPECT_EQ(columns.size(), 7u);
        if (columns.size() != 7u) {
            continue;
        }
        // The id column may mix lists and ranges: "2200, 2201, 2210-2215" gives eight ids, in that
        // order.
        std::vector<int32_t> ids;
        for (std::string_view part : Split(columns[0], ", ")) {
            for (int32_t id : Range(part)) {
                ids.push_back(id);
            }
        }
        ReadColumn(columns[2], ids, &Countdown, &Expected::wait, out);
        // Links: each frame leads to the next listed id; "→ n" alone gives the last one's.
        for (size_t i = 0; i + 1 < ids.size(); ++i) {
            out[ids[i]].next = ids[i + 1];
        }
        for (std::string_view link : Split(columns[3], "; ")) {
            const std::string_view arrow = "\u2192";
            const size_t at = link.find(arrow);
            const std::string_view from = Trim(link.substr(0, at));
            const int32_t to = Number(link.substr(at + arrow.size()));
            // An arrow with nothing before it applies to the last listed id, so "→ 0" on 2220-2224
            // would set only 2224.
            out[from.empty() ? ids.back() : Number(from)].next = to;
        }
        // The sheet and pose columns use the plain number reader, so "b" is not allowed there.
        ReadColumn(columns[4], ids, &Number, &Expected::sheet, out);
        ReadColumn(columns[5], ids, &Number, &Expected::pose, out);
        ReadCells(columns[6], ids, out);
    }
    return out;
}

TEST(HonekawaFrameTable, EveryFrameLoadsItsChartRow) {
    const std::map<int32_t, Expected> want = ReadChart();
    // The chart lists 305 frames in all; this count guards against a row being lost to a parsing
    // slip.
    EXPECT_EQ(want.size(), 305u);
    CAnimationHONEKAWA sprite;
    // The cell size must be set before SetFrame so that the source rectangle can be computed from
    // column and row.
    sprite.m_nCellWidth = kCell;
    sprite.m_nCellHeight = kCell;
    for (const auto& [id, e] : want) {
        SCOPED_TRACE(testing::Message() << "frame " << id);
        // These fields are filled with values no chart row uses before each SetFrame. A lookup
        // that skips one of them then fails instead of passing on leftovers from the previous
        // frame.
        sprite.m_nWait = -1234;
        sprite.m_nNextFrame = -1234;
        sprite.m_nSheet = -1234;
        sprite.m_nPose = -1234;
        sprite.m_rcSource = RECT{-1, -1, -1, -1};
        sprite.SetFrame(id);
        EXPECT_EQ(sprite.m_nWait, e.wait);
        EXPECT_EQ(sprite.m_nNextFrame, e.next);
        EXPECT_EQ(sprite.m_nSheet, e.sheet);
        EXPECT_EQ(sprite.m_nPose, e.pose);
        // left and top sit one past the cell's corner, while right and bottom sit on its far edge.
        // For (2, 3) that gives 401, 601, 600, 800.
        EXPECT_EQ(sprite.m_rcSource.left, kCell * e.col + 1);
        EXPECT_EQ(sprite.m_rcSource.top, kCell * e.row + 1);
        EXPECT_EQ(sprite.m_rcSource.right, kCell * e.col + kCell);
        EXPECT_EQ(sprite.m_rcSource.bottom, kCell * e.row + kCell);
    }
}

TEST(HonekawaFrameTable, ListsExactlyTheChartsFramesAndItsPartsSplitAt1000) {
    const std::map<int32_t, Expected> want = ReadChart();
    const FrameTable& whole = HonekawaWholeFrameTable();
    // The counts must be equal and every entry must be a charted id. Together with the first test,
    // which looks up each charted id, this ties the whole table to the chart.
    ASSERT_EQ(whole.count, want.size());
    for (size_t i = 0; i < whole.count; ++i) {
        EXPECT_TRUE(want.count(whole.entries[i].id)) << "frame " << whole.entries[i].id;
    }
    const FrameTable& basic = HonekawaFrameTable();
    const FrameTable& moves = HonekawaMoveFrameTable();
    // The basic table and the move table must add up to the whole table, with the split at id
    // 1000.
    EXPECT_EQ(basic.count + moves.count, whole.count);
    for (size_t i = 0; i < basic.count; ++i) {
        EXPECT_LT(basic.entries[i].id, 1000);
    }
    for (size_t i = 0; i < moves.count; ++i) {
        EXPECT_GE(moves.entries[i].id, 1000);
    }
}

TEST(HonekawaFrameTable, WaitsReadTheSpritesBaseWaitAtLookup) {
    CAnimationHONEKAWA sprite;
    // A base wait other than 2 shows that "b" is resolved from the sprite when the frame is set:
    // 1722 is "b-1" and gives 5-1 = 4, while 562's absolute 255 does not move.
    sprite.m_nBaseWait = 5;
    sprite.SetFrame(1722);  // b-1
    EXPECT_EQ(sprite.m_nWait, 4);
    sprite.SetFrame(562);  // absolute 255
    EXPECT_EQ(sprite.m_nWait, 255);
}

}  // namespace
