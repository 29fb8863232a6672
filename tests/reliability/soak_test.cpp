// The soak: seeded random play through the whole game with device losses injected at random
// frames, checked for sanitizer reports, errors, leaks at exit, a flat resident size, recovery
// from every loss with the texts drawn again; and determinism: the same seed twice gives
// byte-identical traces.
//   TOLVAN_SOAK_FRAMES    length of the soak (default: the configured value)
//   TOLVAN_SOAK_SEED      its seed (default 1)
//   TOLVAN_DETERMINISM_FRAMES  length of each determinism run (default 3000)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "game_runner.h"
#include "loss_recovery.h"
#include "soak_script.h"

namespace reliability {
namespace {

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

#define REQUIRE_BUILD()                                                                     \
    do {                                                                                    \
        const std::string missing_ = Missing();                                             \
        if (!missing_.empty())                                                              \
            GTEST_SKIP() << "the game, the engine or the packs are not built:" << missing_; \
    } while (0)

const std::string kGameOver = "text 240 180 ffff0000 G A M E   O V E R";
const std::string kNewGame = "text 265 260 ffffffff NEW GAME";

std::string Joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "" : "\n  ") + t;
    return out.empty() ? "(no texts)" : out;
}

TEST(Soak, SeededPlayThroughTheWholeGameWithDeviceLosses) {
    REQUIRE_BUILD();
    const int frames = EnvInt("TOLVAN_SOAK_FRAMES", TOLVAN_SOAK_FRAMES_DEFAULT);
    const uint32_t seed = static_cast<uint32_t>(EnvInt("TOLVAN_SOAK_SEED", 1));
    const SoakPlan plan = MakeSoakPlan(seed, frames);
    Folder dir;
    RunOptions options;
    options.script = plan.script;
    options.quitAfter = frames;
    options.extraAutomation = "fault=" + plan.faults + "\n";
    // Often enough that even a machine many times faster than ours, running the soak in a
    // second or two, gives the resident size check below its samples.
    options.rssSampleMs = 10;
    options.timeoutSeconds = 3500;
    const RunResult run = RunGame(dir, options);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 20000);
    EXPECT_TRUE(FaultLines(run.output).empty()) << run.output.substr(0, 20000);

    const std::vector<Event> events = ParseTrace(run.trace);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().frame, frames) << "the game ended before the soak did: " << events.back().what;
    int errors = 0, titles = 0, gameOvers = 0, stages = 0;
    bool inStage = false;
    int lastFrame = 0, lastTitleFrame = -10, lastGameOverFrame = -10;
    for (const Event& e : events) {
        if (e.what.rfind("error ", 0) == 0 && ++errors <= 10) ADD_FAILURE() << e.frame << " " << e.what;
        if (e.frame != lastFrame) {
            lastFrame = e.frame;
        }
        if (e.what == kNewGame && e.frame > lastTitleFrame + 1) ++titles;
        if (e.what == kNewGame) lastTitleFrame = e.frame;
        if (e.what == kGameOver) {
            if (e.frame > lastGameOverFrame + 1) ++gameOvers;
            lastGameOverFrame = e.frame;
        }
        if (e.what == "clear ff000000" && !inStage) ++stages;
        if (e.what.rfind("clear ", 0) == 0) inStage = e.what == "clear ff000000";
    }

    // Every loss recovers: a frame is presented again soon after it, with the same texts as
    // the frame before it unless the input has changed by then (loss_recovery.h).
    const TraceFrames byFrame = ByFrame(events);
    const std::set<int> inputChanges = ScriptChangeFrames(plan.script);
    int textsKept = 0, textsCompared = 0, movedOn = 0;
    for (const DeviceLoss& loss : plan.losses) {
        if (loss.frame + kRecoveryWindow > frames) continue;
        const Recovery recovery = CheckRecovery(byFrame, inputChanges, loss);
        const std::string at = std::to_string(loss.frame) + "x" + std::to_string(loss.frames);
        switch (recovery.outcome) {
            case Recovery::kNotPresented:
                ADD_FAILURE() << "no frame presented after the loss at " << at;
                break;
            case Recovery::kNoTextsBefore:
                break;
            case Recovery::kMovedOn:
                ++movedOn;
                break;
            case Recovery::kKept:
                ++textsCompared;
                ++textsKept;
                break;
            case Recovery::kChanged:
                ++textsCompared;
                ADD_FAILURE() << "other texts after the loss at " << at << ": frame " << loss.frame - 1
                              << " drew\n  " << Joined(byFrame.at(loss.frame - 1).texts) << "\nframe "
                              << recovery.resumed << " drew\n  "
                              << Joined(byFrame.at(recovery.resumed).texts);
                break;
        }
    }

    // Resident size: flat once the game has been through its screens. The engine keeps
    // every texture's pixels from the boot on and makes a renderer copy of a sheet the first
    // time it is drawn, so a fighter first met late in the run may add its two sheets
    // (2 x 16 MiB); anything beyond that in the last quarter is growth.
    const auto& rss = run.rssKiB;
    uint64_t early = 0, late = 0;
    if (rss.size() >= 8) {
        for (size_t i = 0; i < 3 * rss.size() / 4; ++i) early = std::max(early, rss[i]);
        for (size_t i = 3 * rss.size() / 4; i < rss.size(); ++i) late = std::max(late, rss[i]);
        EXPECT_LE(late, early + early / 10 + 40 * 1024)
            << "resident size grew from " << early / 1024 << " MiB to " << late / 1024 << " MiB";
    }
    std::printf(
        "soak: seed %u, %d frames in %.1f s (%.0f frames/s), %zu device losses (%d with texts, %d kept, "
        "%d moved on), %d visits to the title menu, %d stages entered, %d game overs, "
        "resident %llu -> %llu MiB, peak %llu MiB\n",
        seed, frames, run.seconds, frames / run.seconds, plan.losses.size(), textsCompared, textsKept,
        movedOn, titles, stages, gameOvers, static_cast<unsigned long long>(early / 1024),
        static_cast<unsigned long long>(late / 1024), static_cast<unsigned long long>(run.peakRssKiB / 1024));
    EXPECT_GT(titles, 0);
    EXPECT_GT(stages, 0);
}

TEST(Determinism, TheSameSeedTwiceGivesByteIdenticalTraces) {
    REQUIRE_BUILD();
    const int frames = EnvInt("TOLVAN_DETERMINISM_FRAMES", 3000);
    const uint32_t seed = static_cast<uint32_t>(EnvInt("TOLVAN_SOAK_SEED", 1));
    const SoakPlan plan = MakeSoakPlan(seed, frames);
    RunOptions options;
    options.script = plan.script;
    options.quitAfter = frames;
    options.extraAutomation = "fault=" + plan.faults + "\nsprites=1\n";
    Folder one, two;
    const RunResult first = RunGame(one, options);
    const RunResult second = RunGame(two, options);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_EQ(second.exitCode, 0) << second.output;
    ASSERT_FALSE(first.trace.empty());
    if (first.trace != second.trace) {
        size_t at = 0;
        while (at < first.trace.size() && at < second.trace.size() && first.trace[at] == second.trace[at])
            ++at;
        const size_t line =
            first.trace.rfind('\n', at) == std::string::npos ? 0 : first.trace.rfind('\n', at) + 1;
        FAIL() << "the traces differ from byte " << at << ":\n"
               << first.trace.substr(line, 200) << "\n---\n"
               << second.trace.substr(line, 200);
    }
    std::printf("determinism: seed %u, %d frames, %zu trace bytes identical\n", seed, frames,
                first.trace.size());
}

}  // namespace
}  // namespace reliability
