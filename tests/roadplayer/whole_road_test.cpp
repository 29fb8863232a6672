// The whole road for every playable fighter: the test player plays from boot through the
// title, the select, the ten areas and the ending back to the title. A fighter with a fair
// road wins it without help, and the road it plays is the one recorded for the replay test;
// a fighter that cannot win fairly is kept alive, so that its road is still covered.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "road_player.h"

namespace {

const std::string kRoads = TOLVAN_WHOLE_ROAD_DIR;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RoadCase {
    const char* name;
    bool fair;  // wins without help; otherwise its vitality is restored when it runs low
};

// What the test's name and log show of a case: the fighter, not the struct's bytes.
void PrintTo(const RoadCase& road, std::ostream* out) {
    *out << road.name << (road.fair ? "" : " (kept alive)");
}

class WholeRoad : public ::testing::TestWithParam<RoadCase> {};

TEST_P(WholeRoad, TheFighterPlaysFromTheTitleThroughTheTenAreasAndTheEndingBackToTheTitle) {
    const RoadCase& road = GetParam();
    const road::Fighter* fighter = road::FindFighter(road.name);
    ASSERT_NE(fighter, nullptr);
    const std::string recorded = ReadFile(kRoads + "/" + road.name + ".txt");
    if (road.fair) {
        ASSERT_FALSE(recorded.empty()) << "no recorded road for " << road.name;
    }

    road::RoadOptions options;
    options.keepAlive = !road.fair;
    // Searching for the winning road takes many plays of the hard areas; the sanitizer build
    // plays the road the search found, once.
    options.search = TOLVAN_ROAD_SEARCH && road.fair;
    if (road.fair && !options.search) {
        ASSERT_TRUE(road::ReadStyles(recorded, options.styles));
    }
    const road::RoadRun run = road::PlayRoad(*fighter, options);
    std::fputs(road::Describe(*fighter, run).c_str(), stdout);

    EXPECT_TRUE(run.newGame);
    EXPECT_TRUE(run.reachedEnding);
    EXPECT_TRUE(run.backAtTitle);
    EXPECT_EQ(run.failedArea, 0);
    for (int area = 0; area < road::kAreas; ++area) {
        EXPECT_GT(run.areas[area].frames, 0) << "area " << area + 1;
        EXPECT_GT(run.areas[area].defeated, 0) << "area " << area + 1;
    }
    if (!road.fair) return;
    EXPECT_EQ(run.restores, 0);
    EXPECT_TRUE(road::RecordedScript(run) == recorded &&
                run.events == ReadFile(kRoads + "/" + road.name + ".events"))
        << "the player now plays another road than the one recorded for " << road.name
        << ": record it again with build/road_record " << road.name << " tests/e2e/whole-road";
}

INSTANTIATE_TEST_SUITE_P(Fighters, WholeRoad,
                         ::testing::Values(RoadCase{"ALPHA", true}, RoadCase{"TOLVANBOY", true},
                                           RoadCase{"NANGIEF", true}, RoadCase{"HONEKAWA", false},
                                           RoadCase{"KURIBO", false}, RoadCase{"KUROFUKU", false},
                                           RoadCase{"NOKONOKO", false}),
                         [](const ::testing::TestParamInfo<RoadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(RecordedRoad, TheStylesLineReadsBack) {
    road::RoadRun run;
    for (int area = 1; area <= road::kAreas; ++area) run.styles[area] = area % 3;
    run.frames = 1234;
    run.script = "1:\n8: b8\n";
    const std::string file = road::RecordedScript(run);
    EXPECT_EQ(file, "# styles: 1 2 0 1 2 0 1 2 0 1\n# frames: 1234\n1:\n8: b8\n");
    road::Styles styles{};
    ASSERT_TRUE(road::ReadStyles(file, styles));
    EXPECT_EQ(styles, run.styles);
    EXPECT_FALSE(road::ReadStyles("1:\n8: b8\n", styles));
    EXPECT_FALSE(road::ReadStyles("# styles: 1 2 3\n", styles));
}

}  // namespace
