// The player's fighter and the enemy spawner: classes by type, ids, placement, facing, the
// level roll and its bonuses.
#include "stageflow_fixture.h"

namespace stageflow_test {
namespace {

// One row of the player test: a fighter type and the y that class's fighter should stand at right
// after StartStage.
struct PlayerCase {
    int32_t type;
    float y;  // the floor line 1770 plus the class's foot offset
};

// The player test runs once for each PlayerCase row listed in the EveryClass instantiation below.
class CreatePlayerTest : public StageFlowTest, public ::testing::WithParamInterface<PlayerCase> {};

TEST_P(CreatePlayerTest, PlayerStandsOnTheFloorAtTheLeftFacingRight) {
    const PlayerCase& c = GetParam();
    // StartStage must leave exactly one fighter in the list, the player of the given type, with no
    // enemy beside it.
    StartStage(c.type);
    ASSERT_EQ(S().m_CharacterManager.m_Characters.size(), 1u);
    CCharacter* player = S().m_CharacterManager.m_Characters.front();
    EXPECT_EQ(player->m_nType, c.type);
    // The player always takes id 0 on team 0. Enemies go on team 1 and take ids from m_nNextId,
    // which creating the player must not advance; the last check makes sure of that.
    EXPECT_EQ(player->m_nId, 0);
    EXPECT_EQ(player->m_nTeam, 0);
    EXPECT_EQ(player->m_fX, -900.0f);
    EXPECT_EQ(player->m_fY, c.y);
    // The player starts at level 1 with no experience and no roll. Spawned enemies instead get
    // their level from two draws.
    EXPECT_EQ(player->m_nLevel, 1);
    EXPECT_EQ(player->m_nExp, 0);
    EXPECT_EQ(player->m_pAnimation->m_nDirection, 1);
    EXPECT_EQ(S().m_CharacterManager.m_nNextId, 0) << "the player takes no enemy id";
}

// Types 0, 2, 3, 6 and 8 to 12 have a class. Type 2 stands 65 above the floor line (1770 - 65 =
// 1705) and type 6 stands 60 below it (1770 + 60 = 1830); every other class stands on the line.
INSTANTIATE_TEST_SUITE_P(EveryClass, CreatePlayerTest,
                         ::testing::Values(PlayerCase{0, 1770.0f}, PlayerCase{2, 1705.0f},
                                           PlayerCase{3, 1770.0f}, PlayerCase{6, 1830.0f},
                                           PlayerCase{8, 1770.0f}, PlayerCase{9, 1770.0f},
                                           PlayerCase{10, 1770.0f}, PlayerCase{11, 1770.0f},
                                           PlayerCase{12, 1770.0f}));

// Types 1, 4, 5, 7, 13 and -1 have no class. Neither CreatePlayer nor SpawnCharacter may add a
// fighter for them, take a draw or use up an id.
TEST_F(StageFlowTest, TypesWithoutAClassMakeNoFighterAndUseNoId) {
    StartStage(0);
    for (int32_t type : {1, 4, 5, 7, 13, -1}) {
        S().CreatePlayer(type);
        S().SpawnCharacter(type, 0, 500, 5);
    }
    EXPECT_EQ(S().m_CharacterManager.m_Characters.size(), 1u);
    EXPECT_EQ(RandomDrawCount(), 0u);
    // Twelve failed creations have passed, yet the first real enemy still gets id 1. So failed
    // spawns use no id, and enemy ids count from 1.
    S().SpawnCharacter(kTypeKuribo, 0, 500, 5);
    EXPECT_EQ(Enemies().front()->m_nId, 1);
}

TEST_F(StageFlowTest, SpawnedEnemyIsPlacedOnTeamOneBehindThePlayer) {
    StartStage(0);
    // Enemies are added behind the player, which stays at the front of the list. They keep the
    // given x, but the stored y here is the passed value plus 500: 500 becomes 1000 and 10 becomes
    // 510.
    S().SpawnCharacter(kTypeKurofuku, -500, 500, 3);
    S().SpawnCharacter(kTypeContac, 100, 10, 1);
    ASSERT_EQ(S().m_CharacterManager.m_Characters.size(), 3u);
    EXPECT_EQ(S().m_CharacterManager.m_Characters.front(), Player());
    const std::vector<CCharacter*> enemies = Enemies();
    EXPECT_EQ(enemies[0]->m_nType, kTypeKurofuku);
    EXPECT_EQ(enemies[0]->m_nTeam, 1);
    EXPECT_EQ(enemies[0]->m_fX, -500.0f);
    EXPECT_EQ(enemies[0]->m_fY, 1000.0f);
    EXPECT_EQ(enemies[1]->m_nType, kTypeContac);
    EXPECT_EQ(enemies[1]->m_fX, 100.0f);
    EXPECT_EQ(enemies[1]->m_fY, 510.0f);
    EXPECT_EQ(enemies[0]->m_nExp, 0);
}

// A tie faces left. An enemy at the player's x of -900 faces -1; only one strictly left of the
// player faces right.
TEST_F(StageFlowTest, EnemyFacesThePlayerAndFacesLeftAtTheSameX) {
    StartStage(0);  // the player stands at x -900
    const struct {
        int32_t x;
        int32_t direction;
    } cases[] = {{-1000, 1}, {-900, -1}, {-899, -1}, {500, -1}};
    for (const auto& c : cases) {
        // Each case adds one more enemy, so back() is always the one just spawned.
        S().SpawnCharacter(kTypeKuribo, c.x, 500, 1);
        EXPECT_EQ(Enemies().back()->m_pAnimation->m_nDirection, c.direction) << "x " << c.x;
    }
}

// Enemy ids are never reset. Neither a second StartStage nor a walk into a new area restarts the
// count, so four spawns across them get ids 1 to 4.
TEST_F(StageFlowTest, IdsCountOnAcrossStageStartsAndAreas) {
    StartStage(0);
    S().SpawnCharacter(kTypeKuribo, 0, 500, 1);
    S().SpawnCharacter(kTypeKuribo, 0, 500, 1);
    std::vector<int32_t> ids;
    for (CCharacter* enemy : Enemies()) {
        ids.push_back(enemy->m_nId);
    }
    // The run's start removes the two earlier enemies, so back() below is the new spawn.
    StartStage(8);  // a restart from the pause menu
    Flow();         // the start of the run
    S().SpawnCharacter(kTypeKuribo, 0, 500, 1);
    ids.push_back(Enemies().back()->m_nId);
    // With area 1's last step forced and the player past the bound, the next Flow walks out into
    // area 2.
    S().m_nArea = 1;
    S().m_nStep = 9;
    Player()->m_fX = 1200.0f;
    Flow();  // walks out: area 2
    S().SpawnCharacter(kTypeKuribo, 0, 500, 1);
    ids.push_back(Enemies().back()->m_nId);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4}));
}

// The level is base - 1 - (first draw read below 7) + (second draw read below 3), clamped to
// 1..10. For example, base 3 with reads 6 and 0 gives -4, which is raised to 1.
TEST_F(StageFlowTest, EachSpawnTakesTwoDrawsSevenFirstThenThree) {
    StartStage(0);
    constexpr int kSpawns = 300;
    // These are the values the generator produces from this point on, so spawn i uses entries 2i
    // and 2i+1.
    const std::vector<int32_t> draws = DrawsAfterSeed(2 * kSpawns);
    // Cycling through these bases reaches both clamps: base 1 can go below 1, and base 10 can go
    // above 10.
    const int32_t bases[] = {1, 3, 5, 7, 9, 10};
    for (int i = 0; i < kSpawns; ++i) {
        const int32_t base = bases[i % 6];
        const uint64_t before = RandomDrawCount();
        S().SpawnCharacter(kTypeKurofuku, 0, 500, base);
        EXPECT_EQ(RandomDrawCount() - before, 2u);
        const int32_t rolled = base - 1 - Below(draws[2 * i], 7) + Below(draws[2 * i + 1], 3);
        EXPECT_EQ(Enemies().back()->m_nLevel, std::clamp(rolled, 1, 10)) << "spawn " << i;
    }
}

// 400 spawns per base should hit every outcome. Base 1 rolls from 0-6 to 0+2, so it clamps to
// 1..2. Base 10 rolls from 9-6 = 3 up to 9+2 = 11, so it clamps to 3..10.
TEST_F(StageFlowTest, BaseLevelsOneAndTenGiveTheirRanges) {
    StartStage(0);
    const struct {
        int32_t base;
        int32_t low;
        int32_t high;
    } cases[] = {{1, 1, 2}, {10, 3, 10}};
    for (const auto& c : cases) {
        int32_t seenLow = 99;
        int32_t seenHigh = -1;
        for (int i = 0; i < 400; ++i) {
            S().SpawnCharacter(kTypeKuribo, 0, 500, c.base);
            const int32_t level = Enemies().back()->m_nLevel;
            seenLow = std::min(seenLow, level);
            seenHigh = std::max(seenHigh, level);
        }
        EXPECT_EQ(seenLow, c.low) << "base " << c.base;
        EXPECT_EQ(seenHigh, c.high) << "base " << c.base;
        // The list is emptied and the player is made again, so each base starts with only the
        // player present.
        S().m_CharacterManager.m_Characters.DeleteAll();
        S().CreatePlayer(0);
    }
}

TEST_F(StageFlowTest, LevelTenNangiefIsTintedAndStronger) {
    StartStage(0);
    // base 10: level 9 - a + b is 10 only when b is greater than a
    SeedBefore({7, 3}, [](const std::vector<int32_t>& v) { return v[1] > v[0]; });
    // Compared with the level 9 case below, level 10 adds 3 attack, 3 defence, 100 to the gauge
    // maximum and 300 hit points. Maximum and current hit points rise together, while the current
    // gauge does not.
    S().SpawnCharacter(kTypeNangief, 0, 500, 10);
    CCharacter* nangief = Enemies().back();
    ASSERT_EQ(nangief->m_nLevel, 10);
    EXPECT_EQ(nangief->m_Status.nAttack, 130);
    EXPECT_EQ(nangief->m_Status.nDefence, 160);
    EXPECT_EQ(nangief->m_Status.nGaugeMax, 1300);
    EXPECT_EQ(nangief->m_Status.nMaxHp, 812);
    EXPECT_EQ(nangief->m_Status.nHp, 812);
    EXPECT_EQ(nangief->m_Status.nStunMax, 90);
    EXPECT_EQ(nangief->m_Status.nGauge, 100) << "only the gauge maximum grows";
    // The low 24 bits of the color hold the tint. The alpha is checked through its sum with the
    // color.
    EXPECT_EQ(nangief->m_pAnimation->m_dwColor & 0x00ffffffu, 0x0077ffffu);
    EXPECT_EQ(nangief->m_pAnimation->m_dwAlpha + nangief->m_pAnimation->m_dwColor, 0xff77ffffu);
}

TEST_F(StageFlowTest, LevelNineGetsBonusesButNoTintOrVitality) {
    StartStage(0);
    // Equal reads roll 9 - a + a, which is 9.
    SeedBefore({7, 3}, [](const std::vector<int32_t>& v) { return v[1] == v[0]; });
    S().SpawnCharacter(kTypeNangief, 0, 500, 10);
    CCharacter* nangief = Enemies().back();
    ASSERT_EQ(nangief->m_nLevel, 9);
    EXPECT_EQ(nangief->m_Status.nAttack, 127);
    EXPECT_EQ(nangief->m_Status.nDefence, 157);
    EXPECT_EQ(nangief->m_Status.nGaugeMax, 1200);
    EXPECT_EQ(nangief->m_Status.nMaxHp, 512);
    EXPECT_EQ(nangief->m_Status.nHp, 512);
    // At level 9 the sum is all ones, meaning no tint has been applied.
    EXPECT_EQ(nangief->m_pAnimation->m_dwAlpha + nangief->m_pAnimation->m_dwColor, 0xffffffffu);
}

}  // namespace
}  // namespace stageflow_test
