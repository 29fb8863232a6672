// The soak's recovery check on small traces: which frame it takes for the first one after a
// device loss, and what it makes of the texts there.
#include "loss_recovery.h"

#include <gtest/gtest.h>

#include <string>

namespace reliability {
namespace {

const char* const kTitle =
    "text 200 100 ffff0000 TOLVAN -THE IRON LANTERN ROAD-\n"
    "text 265 260 ffffffff NEW GAME\n"
    "text 265 290 ffffffff BUTTON CONFIG\n";

// One frame of the trace: a clear, `texts` (lines without the frame number), a present.
std::string Frame(int frame, const std::string& clear, const std::string& texts) {
    const std::string n = std::to_string(frame) + " ";
    std::string out = n + "clear " + clear + "\n";
    for (size_t at = 0; at < texts.size();) {
        const size_t end = texts.find('\n', at);
        out += n + texts.substr(at, end - at) + "\n";
        at = end + 1;
    }
    return out + n + "present 1\n";
}

TraceFrames Parse(const std::string& trace) {
    return ByFrame(ParseTrace(trace));
}

// The title menu up to frame 14, where NEW GAME is pushed; the select (no texts) from 17 on.
// lost@12x3: frames 12 to 14 come after the loss in the engine's count, so they are the
// title's; 15 (12 + 3) and 16 run no screen, and the first frame presented from 15 on is
// already the select's.
std::string TitleThenSelect() {
    std::string trace;
    for (int f = 9; f <= 14; ++f) trace += Frame(f, "ff000000", kTitle);
    trace += "15 stop 207\n15 play 120\n";
    for (int f = 17; f <= 40; ++f) trace += Frame(f, "ffffffff", "");
    return trace;
}

TEST(LossRecovery, TheFirstFrameAfterALossIsTheNextPollNotTheLossPlusItsLength) {
    const TraceFrames frames = Parse(TitleThenSelect());
    const std::set<int> changes = ScriptChangeFrames("14: b8\n15:\n");
    const Recovery recovery = CheckRecovery(frames, changes, {12, 3});
    EXPECT_EQ(recovery.resumed, 12);
    EXPECT_EQ(recovery.outcome, Recovery::kKept);
    // The same trace with the title gone right after the loss is what a broken recovery
    // looks like, and it is told apart.
    std::string broken;
    for (int f = 9; f <= 11; ++f) broken += Frame(f, "ff000000", kTitle);
    for (int f = 12; f <= 40; ++f) broken += Frame(f, "ffffffff", "");
    const Recovery lost = CheckRecovery(Parse(broken), changes, {12, 3});
    EXPECT_EQ(lost.resumed, 12);
    EXPECT_EQ(lost.outcome, Recovery::kChanged);
}

TEST(LossRecovery, OutcomesAcrossTheLoss) {
    const std::string kStory1 = "text 40 300 ffffffff a line\ntext 40 330 ff99ffff another\n";
    const std::string kStory2 = "text 40 299 ffffffff a line\ntext 40 329 ff99ffff another\n";
    const std::string kMenuFirst = "text 265 260 ffff0000 CONTINUE\ntext 265 290 ffffffff GAME END\n";
    const std::string kMenuSecond = "text 265 260 ffffffff CONTINUE\ntext 265 290 ffff0000 GAME END\n";
    struct Case {
        const char* name;
        std::string before;  // texts of frames 1 to 9 (the loss is lost@10x4)
        std::string after;   // texts of frames `from` to 40
        int from;
        std::string script;
        Recovery::Outcome outcome;
        int resumed;
    };
    const Case cases[] = {
        {"the story scrolled on: the same words", kStory1, kStory2, 10, "", Recovery::kKept, 10},
        {"the texts gone, the input unchanged", kTitle, "", 10, "3: b1\n", Recovery::kChanged, 10},
        {"the menu cursor moved without input", kMenuFirst, kMenuSecond, 10, "", Recovery::kChanged, 10},
        {"the cursor moved by a push at the first frame after", kMenuFirst, kMenuSecond, 10,
         "10: down\n11:\n", Recovery::kMovedOn, 10},
        {"a push at the frame before the loss, seen there already", kMenuFirst, kMenuSecond, 10, "9: down\n",
         Recovery::kChanged, 10},
        {"nothing to compare", "", kTitle, 10, "", Recovery::kNoTextsBefore, 10},
        {"presented two frames later, the input changed between", kTitle, "", 12, "11: b8\n",
         Recovery::kMovedOn, 12},
        {"presented two frames later, the input unchanged", kTitle, "", 12, "", Recovery::kChanged, 12},
        {"the last frame of the window", kTitle, kTitle, 29, "", Recovery::kKept, 29},
        {"nothing presented within the window", kTitle, kTitle, 30, "", Recovery::kNotPresented, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string trace;
        for (int f = 1; f <= 9; ++f) trace += Frame(f, "ff000000", c.before);
        for (int f = c.from; f <= 40; ++f) trace += Frame(f, "ff000000", c.after);
        const Recovery recovery = CheckRecovery(Parse(trace), ScriptChangeFrames(c.script), {10, 4});
        EXPECT_EQ(recovery.outcome, c.outcome);
        EXPECT_EQ(recovery.resumed, c.resumed);
    }
}

}  // namespace
}  // namespace reliability
