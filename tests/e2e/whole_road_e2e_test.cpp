// The recorded whole roads, replayed by the real binary: from boot through the title, the
// select, the ten areas and the ending back to the title, headless and fast. Each replay must
// start the very sounds the player's run started, frame by frame; where it does not, the test
// names the frame and the area where the replay left the recorded road.
#include <future>
#include <map>
#include <sstream>

#include "e2e_support.h"

namespace e2e {
namespace {

const fs::path kRoads = TOLVAN_WHOLE_ROAD_DIR;
constexpr int kReplayTimeout = TOLVAN_WHOLE_ROAD_TIMEOUT;

constexpr int kNewGameSound = 120;
// The areas' music, area 1 to 10.
constexpr int kAreaMusic[] = {204, 201, 209, 203, 202, 208, 205, 209, 204, 205};
constexpr int kOpeningMusic = 206;
// The first line of the ending's first page and of its last page, as the trace shows them.
const std::string kFirstPage = "text 230 120 ffffffff エクセレント！";
const std::string kLastPage = "text 230 120 ffffffff なお、";

struct RecordedRoad {
    std::string script;
    int frames = 0;
    std::vector<std::string> plays;  // "<frame> play <id>", in order
    std::map<int, int> areaStarts;   // frame -> area
};

RecordedRoad ReadRoad(const std::string& name) {
    RecordedRoad road;
    road.script = ReadAll(kRoads / (name + ".txt"));
    const std::string marker = "# frames: ";
    const size_t at = road.script.find(marker);
    if (at != std::string::npos) road.frames = std::atoi(road.script.c_str() + at + marker.size());
    std::istringstream events(ReadAll(kRoads / (name + ".events")));
    for (std::string line; std::getline(events, line);) {
        int frame = 0;
        char what[16] = {};
        int value = 0;
        if (std::sscanf(line.c_str(), "%d %15s %d", &frame, what, &value) != 3) continue;
        if (std::string(what) == "play") road.plays.push_back(line);
        if (std::string(what) == "area") road.areaStarts[frame] = value;
    }
    return road;
}

// The area (0 before the first, 11 the ending) running at `frame` of the recorded road.
int AreaAt(const RecordedRoad& road, int frame) {
    int area = 0;
    for (const auto& [start, value] : road.areaStarts)
        if (start <= frame) area = value;
    return area;
}

std::vector<std::string> Plays(const GameRun& run) {
    std::vector<std::string> plays;
    for (const Event& event : run.events)
        if (event.what.compare(0, 5, "play ") == 0)
            plays.push_back(std::to_string(event.frame) + " " + event.what);
    return plays;
}

GameRun Replay(const Folder& folder, const RecordedRoad& road) {
    Options options;
    options.timeoutSeconds = kReplayTimeout;
    return RunGame(folder, road.script, road.frames, options);
}

std::vector<std::string> RecordedNames() {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(kRoads, ignored))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class WholeRoadReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(WholeRoadReplay, TheRealBinaryPlaysTheRecordedRoadToTheEndingAndBackToTheTitle) {
    E2E_REQUIRE_BUILD();
    const RecordedRoad road = ReadRoad(GetParam());
    ASSERT_GT(road.frames, 0) << "no '# frames:' line in " << GetParam() << ".txt";
    Folder folder;
    const GameRun run = Replay(folder, road);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.FindPrefix("quit"), road.frames);

    // Frame by frame the sounds of the recorded road.
    const std::vector<std::string> plays = Plays(run);
    for (size_t i = 0; i < std::max(plays.size(), road.plays.size()); ++i) {
        const std::string recorded = i < road.plays.size() ? road.plays[i] : "(nothing)";
        const std::string replayed = i < plays.size() ? plays[i] : "(nothing)";
        if (recorded == replayed) continue;
        const int frame = std::min(std::atoi(recorded.c_str()), std::atoi(replayed.c_str()));
        FAIL() << "the replay left the recorded road of " << GetParam() << " at frame " << frame
               << " in area " << AreaAt(road, frame) << ": recorded '" << recorded << "', replayed '"
               << replayed << "'. Record the road again: build/road_record " << GetParam()
               << " tests/e2e/whole-road";
    }

    // NEW GAME, the ten areas' music in order, the ending's pages, the opening music again.
    int frame = run.Find("play " + std::to_string(kNewGameSound));
    ASSERT_GT(frame, 0) << "no NEW GAME";
    for (int area = 0; area < 10; ++area) {
        const int started = run.Find("play " + std::to_string(kAreaMusic[area]), frame + 1);
        ASSERT_GT(started, frame) << "no music of area " << area + 1 << " after frame " << frame;
        frame = started;
    }
    const int firstPage = run.Find(kFirstPage, frame);
    ASSERT_GT(firstPage, frame) << "no ending";
    const int lastPage = run.Find(kLastPage, firstPage);
    ASSERT_GT(lastPage, firstPage) << "the ending's last page was never shown";
    EXPECT_GT(run.Find("play " + std::to_string(kOpeningMusic), lastPage), lastPage)
        << "no title after the ending";
}

INSTANTIATE_TEST_SUITE_P(Recorded, WholeRoadReplay, ::testing::ValuesIn(RecordedNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(WholeRoadReplay);

// The longest determinism check: two replays of a whole road, side by side, give the same
// trace byte for byte.
TEST(WholeRoadDeterminism, TwoReplaysOfAWholeRoadGiveTheSameTraceByteForByte) {
    E2E_REQUIRE_BUILD();
    const std::vector<std::string> names = RecordedNames();
    if (names.empty()) GTEST_SKIP() << "no recorded road";
    const RecordedRoad road = ReadRoad(names.front());
    Folder first, second;
    auto other = std::async(std::launch::async, [&] { return Replay(second, road); });
    const GameRun one = Replay(first, road);
    const GameRun two = other.get();
    ASSERT_EQ(one.exitCode, 0) << one.output;
    ASSERT_EQ(two.exitCode, 0) << two.output;
    ASSERT_GT(one.trace.size(), 0u);
    EXPECT_TRUE(one.trace == two.trace) << "the two replays of " << names.front() << " differ";
}

}  // namespace
}  // namespace e2e
