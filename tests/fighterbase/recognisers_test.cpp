// The command recognisers, each run over a table of stick histories.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fighters/InputStateManager.h"

namespace {

using Recogniser = bool (*)(const CInputStateManager*, int32_t);

// Entry index and code; every other entry is neutral.
using Entries = std::vector<std::pair<int32_t, int32_t>>;

// Codes 0-8, spelled as on the stick.
constexpr int32_t N = kStickNeutral;
// Short names keep each case's entry list on one table line; U is used only as an unrelated code
// placed between stages or after a held run.
constexpr int32_t DL = kStickDownLeft;
constexpr int32_t D = kStickDown;
constexpr int32_t DR = kStickDownRight;
constexpr int32_t L = kStickLeft;
constexpr int32_t R = kStickRight;
constexpr int32_t U = kStickUp;

// One table row: the recogniser is called once on a fresh history holding entries, with facing as
// its second argument, and its result must equal expected; what labels the failure message.
struct RecogniserCase {
    const char* what;
    Recogniser recogniser;
    // The cases pass 1 for facing right; both -1 and 0 make the recognisers read the mirrored
    // codes, as the "any facing but 1 is left" case shows.
    int32_t facing;
    Entries entries;
    bool expected;
};

// Runs of the same code from `newest` to `oldest`, both included.
Entries Held(int32_t code, int32_t oldest, int32_t newest) {
    Entries run;
    // Counts down from oldest to newest, so Held(DR, 12, 9) yields indexes 12, 11, 10 and 9; if
    // oldest is below newest the run is empty.
    for (int32_t n = oldest; n >= newest; --n) {
        run.emplace_back(n, code);
    }
    return run;
}

// Takes the first list by value and appends the second, so brace lists and Held runs can be mixed
// in one case.
Entries Join(Entries a, const Entries& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Both the fresh-history test and the read-only test walk this array, so a recogniser left out
// here escapes those two checks.
const Recogniser kAll[] = {HasQuarterCircleForward, HasForwardDownDownForward, HasDoubleQuarterCircleForward,
                           HasQuarterCircleBack, HasDoubleTapForward};

// Each recogniser is tried facing right and facing left on a default-constructed history, which
// must hold no stage of any command.
TEST(RecogniserTest, AFreshHistoryMatchesNothing) {
    CInputStateManager history;
    for (Recogniser recogniser : kAll) {
        EXPECT_FALSE(recogniser(&history, 1));
        EXPECT_FALSE(recogniser(&history, -1));
    }
}

TEST(RecogniserTest, HistoriesAgainstEachRecogniser) {
    // Entries are (index, code) pairs with index 0 the newest, so a forward at 9 lies among the
    // ten newest and one at 10 does not. In the fddf rows the down must follow the forward within
    // 10 entries (29 then 19 passes, 29 then 18 fails), and the down-forward must follow the down
    // within 10 (19 then 9 passes, 19 then 8 fails).
    const RecogniserCase cases[] = {
        // Quarter circles: only the last stage must be among the 10 newest.
        {"qcf, forward at 9", HasQuarterCircleForward, 1, {{30, D}, {20, DR}, {9, R}}, true},
        {"qcf, forward at 10", HasQuarterCircleForward, 1, {{30, D}, {20, DR}, {10, R}}, false},
        {"qcf, oldest entry and codes between",
         HasQuarterCircleForward,
         1,
         {{60, D}, {45, U}, {40, DR}, {39, L}, {0, R}},
         true},
        {"qcf, out of order", HasQuarterCircleForward, 1, {{30, DR}, {20, D}, {9, R}}, false},
        {"qcf facing left is 2, 1, 4", HasQuarterCircleForward, -1, {{30, D}, {20, DL}, {9, L}}, true},
        {"qcf facing left, right-hand codes",
         HasQuarterCircleForward,
         -1,
         {{30, D}, {20, DR}, {9, R}},
         false},
        {"any facing but 1 is left", HasQuarterCircleForward, 0, {{30, D}, {20, DL}, {9, L}}, true},
        {"qcb facing left is 2, 3, 5", HasQuarterCircleBack, -1, {{30, D}, {20, DR}, {9, R}}, true},
        {"qcb facing right is 2, 1, 4", HasQuarterCircleBack, 1, {{30, D}, {20, DL}, {9, L}}, true},
        {"qcb, back at 10", HasQuarterCircleBack, 1, {{30, D}, {20, DL}, {10, L}}, false},

        // Forward, down, down-forward: the counter starts on the forward and on the down.
        {"fddf", HasForwardDownDownForward, 1, {{20, R}, {15, D}, {9, DR}}, true},
        {"fddf, forward forgotten at 21", HasForwardDownDownForward, 1, {{31, R}, {15, D}, {9, DR}}, false},
        {"fddf, down after 10 entries", HasForwardDownDownForward, 1, {{29, R}, {19, D}, {9, DR}}, true},
        {"fddf, down after 11 entries", HasForwardDownDownForward, 1, {{29, R}, {18, D}, {9, DR}}, false},
        {"fddf, down-forward after 11 entries",
         HasForwardDownDownForward,
         1,
         {{29, R}, {19, D}, {8, DR}},
         false},
        {"fddf, held down-forward 12 to 9", HasForwardDownDownForward, 1,
         Join({{25, R}, {18, D}}, Held(DR, 12, 9)), true},
        {"fddf, held down-forward 12 to 10 only", HasForwardDownDownForward, 1,
         Join({{25, R}, {18, D}}, Held(DR, 12, 10)), false},
        {"fddf facing left", HasForwardDownDownForward, -1, {{20, L}, {15, D}, {9, DL}}, true},
        {"fddf, forgotten forward then a new one",
         HasForwardDownDownForward,
         1,
         {{40, R}, {20, R}, {15, D}, {9, DR}},
         true},

        // Double quarter circle.
        {"dqcf, 5 apart, last at 5",
         HasDoubleQuarterCircleForward,
         1,
         {{30, D}, {25, DR}, {20, R}, {15, D}, {10, DR}, {5, R}},
         true},
        {"dqcf, second down 10 after the forward",
         HasDoubleQuarterCircleForward,
         1,
         {{30, D}, {25, DR}, {20, R}, {10, D}, {7, DR}, {5, R}},
         true},
        {"dqcf, second down 11 after the forward",
         HasDoubleQuarterCircleForward,
         1,
         {{30, D}, {25, DR}, {20, R}, {9, D}, {7, DR}, {5, R}},
         false},
        {"dqcf, once the second down came the rest may take long",
         HasDoubleQuarterCircleForward,
         1,
         {{40, D}, {38, DR}, {36, R}, {35, D}, {20, DR}, {3, R}},
         true},
        {"dqcf, last forward at 10",
         HasDoubleQuarterCircleForward,
         1,
         {{30, D}, {25, DR}, {20, R}, {15, D}, {12, DR}, {10, R}},
         false},
        {"a single quarter circle is no dqcf",
         HasDoubleQuarterCircleForward,
         1,
         {{30, D}, {20, DR}, {9, R}},
         false},
        {"dqcf facing left",
         HasDoubleQuarterCircleForward,
         -1,
         {{30, D}, {25, DL}, {20, L}, {15, D}, {10, DL}, {5, L}},
         true},

        // The dash: only entries 10 to 0 are read.
        {"dash 10, 9, 8", HasDoubleTapForward, 1, {{10, R}, {9, N}, {8, R}}, true},
        {"dash from entry 11", HasDoubleTapForward, 1, {{11, R}, {9, N}, {8, R}}, false},
        {"dash without neutral between", HasDoubleTapForward, 1, Join(Held(R, 10, 5), Held(U, 4, 0)), false},
        {"dash facing left", HasDoubleTapForward, -1, {{3, L}, {2, N}, {0, L}}, true},
        {"dash facing left, right-hand codes", HasDoubleTapForward, -1, {{3, R}, {2, N}, {0, R}}, false},
    };
    // A new history per case keeps one case's entries from leaking into the next.
    for (const RecogniserCase& k : cases) {
        CInputStateManager history;
        for (const auto& [n, code] : k.entries) {
            history.m_pHistory[n] = code;
        }
        // The case label is streamed into the failure message so a failing row can be found in the
        // table.
        EXPECT_EQ(k.recogniser(&history, k.facing), k.expected) << k.what;
    }
}

// The down at 25 serves both commands: D40, DR35, R30, D25, DR20, R5 form the double quarter
// circle, while D25, DL15, L8 form the quarter circle back facing right, with L8 among the ten
// newest. Stages of one command lying between the other's stages must not stop either match.
TEST(RecogniserTest, AHistoryCanHoldADoubleQuarterCircleAndAQuarterCircleBack) {
    CInputStateManager history;
    const Entries entries = {{40, D}, {35, DR}, {30, R}, {25, D}, {20, DR}, {15, DL}, {8, L}, {5, R}};
    for (const auto& [n, code] : entries) {
        history.m_pHistory[n] = code;
    }
    EXPECT_TRUE(HasDoubleQuarterCircleForward(&history, 1));
    EXPECT_TRUE(HasQuarterCircleBack(&history, 1));
}

// Every slot gets a code from 0 to 8 in turn, so each recogniser meets every code at every index;
// each is called facing right, its result is ignored, and the history must come back unchanged.
TEST(RecogniserTest, RecognisersOnlyRead) {
    CInputStateManager history;
    for (int32_t n = 0; n < kStickHistoryCapacity; ++n) {
        history.m_pHistory[n] = n % 9;
    }
    for (Recogniser recogniser : kAll) {
        recogniser(&history, 1);
    }
    for (int32_t n = 0; n < kStickHistoryCapacity; ++n) {
        EXPECT_EQ(history.m_pHistory[n], n % 9);
    }
}

}  // namespace
