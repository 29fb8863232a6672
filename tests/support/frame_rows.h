// The fighters' frame tables as their animators write them, one run of consecutive ids per
// line:
//   ids | sheet S, pose P | id: duration (column,row)[ sN][ pN][ -> next]; ...
// "w+n" is the base wait plus n, a plain number is absolute. "." for the sheet or pose: each
// entry names its own; "-": the table writes none. Without an arrow the next frame is the
// next id of the line. The reader here turns such text into expected entries, and the checks
// hold a sprite's loaded frame against them.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/AnimationBase.h"

namespace frame_rows {

constexpr int32_t kBaseWait = 2;
constexpr int32_t kNotWritten = -1000;  // sheet or pose "-"

struct Expected {
    int32_t id;
    int32_t wait;  // as loaded, base wait included
    int32_t next;
    int32_t sheet;
    int32_t pose;
    int32_t col;
    int32_t row;
};

// A small cursor over one line; any mismatch fails the test that reads it.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    bool Accept(std::string_view s) {
        if (text_.substr(pos_, s.size()) != s) {
            return false;
        }
        pos_ += s.size();
        return true;
    }
    void Expect(std::string_view s) {
        if (!Accept(s)) {
            ADD_FAILURE() << "expected \"" << s << "\" at \"" << text_.substr(pos_) << "\"";
            pos_ = text_.size();
        }
    }
    int32_t Number() {
        int32_t value = 0;
        const char* begin = text_.data() + pos_;
        auto [end, ec] = std::from_chars(begin, text_.data() + text_.size(), value);
        if (ec != std::errc()) {
            ADD_FAILURE() << "expected a number at \"" << text_.substr(pos_) << "\"";
            pos_ = text_.size();
            return 0;
        }
        pos_ += static_cast<size_t>(end - begin);
        return value;
    }
    // A line default: a number, -1 for "." (each entry names it), kNotWritten for "-".
    int32_t Default() {
        if (Accept(".")) {
            return -1;
        }
        if (Accept("-")) {
            return kNotWritten;
        }
        return Number();
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// The entries of one line of the row text.
inline std::vector<Expected> ParseLine(std::string_view line) {
    SCOPED_TRACE(std::string(line));
    Reader in(line);
    const int32_t first = in.Number();
    const int32_t last = in.Accept("-") ? in.Number() : first;
    in.Expect(" | sheet ");
    const int32_t lineSheet = in.Default();
    in.Expect(", pose ");
    const int32_t linePose = in.Default();
    in.Expect(" | ");

    std::vector<Expected> row;
    std::vector<bool> arrows;
    do {
        Expected e{};
        e.id = in.Number();
        in.Expect(": ");
        const bool relative = in.Accept("w+");
        e.wait = in.Number() + (relative ? kBaseWait : 0);
        in.Expect(" (");
        e.col = in.Number();
        in.Expect(",");
        e.row = in.Number();
        in.Expect(")");
        e.sheet = in.Accept(" s") ? in.Number() : lineSheet;
        e.pose = in.Accept(" p") ? in.Number() : linePose;
        const bool arrow = in.Accept(" -> ");
        e.next = arrow ? in.Number() : 0;
        EXPECT_NE(e.sheet, -1) << "frame " << e.id << " names no sheet";
        EXPECT_NE(e.pose, -1) << "frame " << e.id << " names no pose";
        row.push_back(e);
        arrows.push_back(arrow);
    } while (in.Accept("; "));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(arrows.back()) << "the last frame of a line gives its next frame";
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i].id, first + static_cast<int32_t>(i)) << "a line is a run of consecutive ids";
        if (!arrows[i] && i + 1 < row.size()) {
            row[i].next = row[i + 1].id;
        }
    }
    EXPECT_EQ(row.back().id, last);
    return row;
}

// Every non-empty line of `text`, in order.
inline std::vector<std::vector<Expected>> ParseLines(std::string_view text) {
    std::vector<std::vector<Expected>> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty()) {
            lines.push_back(ParseLine(line));
        }
    }
    return lines;
}

// A value no entry loads, so a field the lookup forgot to write shows.
constexpr int32_t kPoison = -1234;
constexpr int32_t kPoisonFrame = 4321;
constexpr DWORD kPoisonAlpha = 0x12000000u;

inline void Poison(CAnimationBase& sprite) {
    sprite.m_nWait = kPoison;
    sprite.m_nNextFrame = kPoison;
    sprite.m_nSheet = kPoison;
    sprite.m_nPose = kPoison;
    sprite.m_nFrame = kPoisonFrame;
    sprite.m_rcSource = RECT{-1, -1, -1, -1};
    sprite.m_dwAlpha = kPoisonAlpha;
}

// A poisoned sprite after SetFrame(e.id), with cells of `cell` pixels: the entry's fields, a
// sheet or pose the table does not write left as they were.
inline void ExpectLoaded(const CAnimationBase& sprite, const Expected& e, int32_t cell) {
    EXPECT_EQ(sprite.m_nWait, e.wait);
    EXPECT_EQ(sprite.m_nNextFrame, e.next);
    EXPECT_EQ(sprite.m_nSheet, e.sheet == kNotWritten ? kPoison : e.sheet);
    EXPECT_EQ(sprite.m_nPose, e.pose == kNotWritten ? kPoison : e.pose);
    const RECT rc = sprite.m_rcSource;
    EXPECT_EQ(rc.left, cell * e.col + 1);
    EXPECT_EQ(rc.top, cell * e.row + 1);
    EXPECT_EQ(rc.right, cell * e.col + cell);
    EXPECT_EQ(rc.bottom, cell * e.row + cell);
}

// A poisoned sprite after SetFrame of an id its table does not list: nothing changed.
inline void ExpectUntouched(const CAnimationBase& sprite) {
    EXPECT_EQ(sprite.m_nWait, kPoison);
    EXPECT_EQ(sprite.m_nNextFrame, kPoison);
    EXPECT_EQ(sprite.m_nSheet, kPoison);
    EXPECT_EQ(sprite.m_nPose, kPoison);
    EXPECT_EQ(sprite.m_rcSource.left, -1);
    EXPECT_EQ(sprite.m_rcSource.top, -1);
    EXPECT_EQ(sprite.m_rcSource.right, -1);
    EXPECT_EQ(sprite.m_rcSource.bottom, -1);
}

// A sprite of class T with square cells of `Cell` pixels.
template <class T, int32_t Cell>
std::unique_ptr<CAnimationBase> MakeSprite() {
    auto sprite = std::make_unique<T>();
    sprite->m_nCellWidth = Cell;
    sprite->m_nCellHeight = Cell;
    return sprite;
}

}  // namespace frame_rows
