// The area scripts: pictures, music with its stop-then-play order, items, and the waves with
// the exact interleaving of chance draws and spawn draws.
#include <functional>

#include "stageflow_fixture.h"

namespace stageflow_test {
namespace {

struct AreaLook {
    int32_t area;
    int32_t picture;
    int32_t music;
    std::vector<std::vector<int32_t>> items;  // kind, x, y
};

const std::vector<std::vector<int32_t>> kPotions = {{10, 500, 1200}, {10, 600, 1200}};

const AreaLook kAreaLooks[] = {
    {1, 2, 204, {{30, -500, 1000}, {70, -600, 1100}, {70, -700, 1200}}},
    {2, 5, 201, {{30, 500, 1200}}},
    {3, 1, 209, {{70, 500, 1200}, {70, 600, 1200}}},
    {4, 2, 203, {}},
    {5, 3, 202, {{30, 500, 1200}, {30, 600, 1200}}},
    {6, 6, 208, kPotions},
    {7, 2, 205, kPotions},
    {8, 1, 209, kPotions},
    {9, 5, 204, kPotions},
    {10, 7, 205, kPotions},
};

TEST_F(StageFlowTest, EveryAreaStopsTheLastMusicThenPlaysItsOwn) {
    StartStage(0);
    Flow();
    int32_t previous = kNoMusic;
    for (const AreaLook& look : kAreaLooks) {
        SCOPED_TRACE("area " + std::to_string(look.area));
        ASSERT_EQ(S().m_nArea, look.area);
        fake::ClearLog();
        Flow();  // the entry
        std::vector<std::string> expected;
        if (previous != kNoMusic) {
            expected.push_back("stop " + std::to_string(previous));
        }
        expected.push_back("play " + std::to_string(look.music));
        EXPECT_EQ(fake::Lines(), expected);
        EXPECT_EQ(S().m_nMusicId, look.music);
        EXPECT_TRUE(fake::IsPlaying(look.music));
        EXPECT_EQ(S().m_BackGround.m_nPicture, look.picture);
        EXPECT_EQ(g_GrobalObject.GroundY, 1770);
        EXPECT_EQ(g_GrobalObject.StageLeftBound, -1000);
        EXPECT_EQ(g_GrobalObject.StageRightBound, 1000);
        std::vector<std::vector<int32_t>> items;
        for (const CItem* item : S().m_ItemManager.m_Items) {
            items.push_back(
                {item->m_nKind, static_cast<int32_t>(item->m_fX), static_cast<int32_t>(item->m_fY)});
        }
        EXPECT_EQ(items, look.items);
        EXPECT_EQ(S().m_nStep, 1);
        previous = look.music;

        // Walk out: the last step of the area's shape.
        S().m_nStep = look.area == 4 || look.area == 8 ? 3 : 9;
        Player()->m_fX = 1101.0f;
        Flow();
    }
    EXPECT_EQ(S().m_nArea, 11);
}

TEST_F(StageFlowTest, EntryWithTheMusicStoppedOnlyPlays) {
    StartRun();
    VELMARON(MusicStopWav)(g_pMusic->m_Handle, 204);
    GoTo(2, 0);
    fake::ClearLog();
    Flow();
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"play 201"}));
}

TEST_F(StageFlowTest, SameMusicInTwoAreasStartsAgainFromTheBeginning) {
    StartRun();
    GoTo(3, 0);
    Flow();
    GoTo(8, 0);
    fake::ClearLog();
    Flow();
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"stop 209", "play 209"}));
}

// One wave run from a chosen point of the generator: the draws that follow, read below the
// given bounds, pick the place; then the types spawned and the draws used are checked.
struct WaveCase {
    std::string name;
    int32_t area;
    int32_t step;
    std::vector<int32_t> bounds;
    std::function<bool(const std::vector<int32_t>&)> accept;
    std::vector<int32_t> types;
    uint64_t draws;
};

// The bounds of n spawns' draws.
std::vector<int32_t> SpawnDraws(int n, std::vector<int32_t> then = {}) {
    std::vector<int32_t> bounds;
    for (int i = 0; i < n; ++i) {
        bounds.push_back(7);
        bounds.push_back(3);
    }
    bounds.insert(bounds.end(), then.begin(), then.end());
    return bounds;
}

const int32_t K = kTypeKuribo;
const int32_t C = kTypeContac;
const int32_t F = kTypeKurofuku;
const int32_t N = kTypeNokonoko;

std::vector<WaveCase> WaveCases() {
    return {
        // Area 1, wave 1: the second CONTAC's draw is taken only after the first CONTAC came.
        {"Area1NoContac", 1, 0, SpawnDraws(1, {101}), [](auto& v) { return v[2] >= 10; }, {K}, 3},
        {"Area1OneContac",
         1,
         0,
         SpawnDraws(1, {101, 7, 3, 101}),
         [](auto& v) { return v[2] < 10 && v[5] >= 10; },
         {K, C},
         6},
        {"Area1TwoContac",
         1,
         0,
         SpawnDraws(1, {101, 7, 3, 101}),
         [](auto& v) { return v[2] < 10 && v[5] < 10; },
         {K, C, C},
         8},
        // Area 2, wave 3: a draw of 39 is below 40, one of 40 is not.
        {"Area2ChanceAtThirtyNine",
         2,
         4,
         SpawnDraws(2, {101}),
         [](auto& v) { return v[4] == 39; },
         {K, F, C},
         7},
        {"Area2ChanceAtForty", 2, 4, SpawnDraws(2, {101}), [](auto& v) { return v[4] == 40; }, {K, F}, 5},
        // Area 4: exactly one of the three outcomes; the second draw only after the first failed.
        {"Area4Nangief", 4, 0, {101}, [](auto& v) { return v[0] < 80; }, {kTypeNangief}, 3},
        {"Area4Honekawa",
         4,
         0,
         {101, 101},
         [](auto& v) { return v[0] >= 80 && v[1] < 80; },
         {kTypeHonekawa},
         4},
        {"Area4Contacs",
         4,
         0,
         {101, 101},
         [](auto& v) { return v[0] >= 80 && v[1] >= 80; },
         {C, C, C, C, C},
         12},
        // Area 7, wave 4: two independent draws, both always taken.
        {"Area7None",
         7,
         6,
         SpawnDraws(6, {101, 101}),
         [](auto& v) { return v[12] >= 30 && v[13] >= 30; },
         {F, K, N, F, K, K},
         14},
        {"Area7First",
         7,
         6,
         SpawnDraws(6, {101, 7, 3, 101}),
         [](auto& v) { return v[12] < 30 && v[15] >= 30; },
         {F, K, N, F, K, K, C},
         16},
        {"Area7Second",
         7,
         6,
         SpawnDraws(6, {101, 101}),
         [](auto& v) { return v[12] >= 30 && v[13] < 30; },
         {F, K, N, F, K, K, C},
         16},
        {"Area7Both",
         7,
         6,
         SpawnDraws(6, {101, 7, 3, 101}),
         [](auto& v) { return v[12] < 30 && v[15] < 30; },
         {F, K, N, F, K, K, C, C},
         18},
        // Area 10, wave 4: thirteen fighters in one frame, no chance draw.
        {"Area10LastWave",
         10,
         6,
         {},
         [](auto&) { return true; },
         {K, K, K, K, K, K, K, K, K, K, C, C, C},
         26},
    };
}

class WaveTest : public StageFlowTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveTest, SpawnsAndDrawsInTheScriptsOrder) {
    const WaveCase& c = GetParam();
    StartRun();
    RemoveEnemies();
    GoTo(c.area, c.step);
    const int skipped = SeedBefore(c.bounds, c.accept);
    Flow();
    EXPECT_EQ(EnemyTypes(), c.types);
    EXPECT_EQ(RandomDrawCount() - static_cast<uint64_t>(skipped), c.draws);
    EXPECT_EQ(S().m_nStep, c.step + 1);
}

INSTANTIATE_TEST_SUITE_P(Chances, WaveTest, ::testing::ValuesIn(WaveCases()),
                         [](const ::testing::TestParamInfo<WaveCase>& info) { return info.param.name; });

TEST_F(StageFlowTest, AreaTenLastWaveAlternatesKuriboBaseLevels) {
    StartRun();
    RemoveEnemies();
    GoTo(10, 6);
    // Each KURIBO's level is the roll of its own two draws around its base.
    RandomSeed();
    const std::vector<int32_t> draws = DrawsAfterSeed(26);
    Flow();
    const std::vector<CCharacter*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 13u);
    for (int i = 0; i < 10; ++i) {
        const int32_t base = i % 2 == 0 ? 9 : 10;
        const int32_t level =
            std::clamp(base - 1 - Below(draws[2 * i], 7) + Below(draws[2 * i + 1], 3), 1, 10);
        EXPECT_EQ(enemies[i]->m_nLevel, level) << "KURIBO " << i;
        EXPECT_EQ(enemies[i]->m_fX, 1500.0f);
        EXPECT_EQ(enemies[i]->m_fY, 1000.0f);
    }
    for (int i = 10; i < 13; ++i) {
        EXPECT_EQ(enemies[i]->m_fX, 100.0f);
        EXPECT_EQ(enemies[i]->m_fY, 510.0f);
    }
}

TEST_F(StageFlowTest, SpawnsBeyondTheBoundsStandAtTheEdgesAfterTheFirstFrame) {
    StartStage(0);
    GameFrame();
    GameFrame();  // area 1 entered
    RemoveEnemies();
    GoTo(1, 2);  // wave 2: KURIBO -500 and KURIBO 1500
    S().m_nStepTimer = 0;
    S().UpdateStageFlow();
    const std::vector<CCharacter*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[1]->m_fX, 1500.0f);
    GameFrame();
    EXPECT_EQ(enemies[1]->m_fX, 1000.0f);
}

}  // namespace
}  // namespace stageflow_test
