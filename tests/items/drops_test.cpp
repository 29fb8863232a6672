// The removal of defeated enemies: drop tables, the capsule, experience and the draws.
#include <string>
#include <vector>

#include "framework/Random.h"
#include "items_test_support.h"
#include "stage/ItemManager.h"
#include "stage/StageManager.h"

namespace items_test {
namespace {

// The stage list starts with the player alone, so every enemy added later stands behind it and the
// tests can check both what is removed and the order of what stays.
class DropTest : public ItemsFixture {
protected:
    DropTest() {
        player = new CPlainFighter(0, 0, 1);
        stage.m_CharacterManager.m_Characters.push_back(player);
    }

    // Sets the largest combo, which feeds the drop score, and whether the enemy is flagged for
    // removal, then appends the enemy at the end of the list.
    CPlainFighter* AddEnemy(int32_t id, int32_t type, int32_t level, int32_t maxCombo, bool remove) {
        CPlainFighter* enemy = new CPlainFighter(id, type, level);
        enemy->m_nMaxComboHits = maxCombo;
        enemy->m_bRemove = remove ? 1 : 0;
        stage.m_CharacterManager.m_Characters.push_back(enemy);
        return enemy;
    }

    std::list<CItem*>& Items() { return stage.m_ItemManager.m_Items; }

    CStageManager stage;
    CPlainFighter* player = nullptr;  // owned by the list
};

// For score 3 and combo 3 each of the 16 rows covers the draws from the previous row's bound up to
// one below its own, so both ends are checked: row 0 gives kind 180 for 0 to 2, row 7 gives 190
// for 21 to 87, and from 2736 on no kind is dropped.
TEST(DropTables, AKuribosRowBoundsPickTheKinds) {
    // A KURIBO (factor 1) of level 5 with a 3-hit combo: score 3, the first table, e = 3.
    const int32_t score = DropFactor(8) * 5 * 3 / 5;
    // In integer arithmetic 1 × 5 × 3 is 15, and 15 / 5 is 3.
    ASSERT_EQ(score, 3);
    const int32_t bounds[] = {3, 6, 9, 12, 15, 18, 21, 88, 155, 222, 289, 420, 679, 1194, 1709, 2736};
    const int32_t kinds[] = {180, 160, 120, 110, 100, 90, 80, 190, 150, 20, 60, 10, 30, 70, 50, 40};
    int32_t previous = 0;
    for (size_t row = 0; row < 16; ++row) {
        EXPECT_EQ(DropKind(score, 3, previous), kinds[row]) << row;
        EXPECT_EQ(DropKind(score, 3, bounds[row] - 1), kinds[row]) << row;
        previous = bounds[row];
    }
    EXPECT_EQ(DropKind(score, 3, 2736), 0);
    EXPECT_EQ(DropKind(score, 3, 4096), 0);
}

// Scores 0 and 99 share a top bound of 2688, 100 and 199 one of 3104, and 200 and 500 one of 3840;
// at combo 0 the first table ends at 2688 where combo 3 reached 2736, so the bounds move with the
// combo as well.
TEST(DropTables, ScoresChooseTheTable) {
    struct Case {
        int32_t score;
        int32_t combo;
        int32_t t;
        int32_t kind;
    };
    const Case cases[] = {
        {0, 0, 0, 190},  // no hit taken: rows 0 to 6 have bound 0
        {0, 0, 63, 190},    {0, 0, 64, 150},    {99, 0, 2687, 40},
        {99, 0, 2688, 0},   {100, 10, 25, 200},  // second table: (0 + 1) * 10 + 16
        {100, 10, 26, 130}, {199, 0, 3103, 70}, {199, 0, 3104, 0},
        {200, 20, 83, 200},  // a level-10 TOLVANBOY with 20 hits
        {200, 20, 84, 130}, {500, 0, 3839, 70}, {500, 0, 3840, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DropKind(c.score, c.combo, c.t), c.kind) << c.score << " " << c.t;
    }
    // Type 0 has factor 5, so 5 × 10 × 20 / 5 = 200, the score of the case with combo 20.
    EXPECT_EQ(DropFactor(0) * 10 * 20 / 5, 200);
}

TEST(DropTables, FactorsAndExperienceByType) {
    const int32_t factors[] = {5, 5, 6, 7, 1, 1, 1, 1, 1, 5, 3, 4, 1, 1};
    const int32_t exp[] = {20, 20, 20, 20, 0, 0, 0, 0, 5, 20, 8, 6, 10, 0};
    for (int32_t type = 0; type < 14; ++type) {
        EXPECT_EQ(DropFactor(type), factors[type]) << type;
        EXPECT_EQ(ExpForType(type), exp[type]) << type;
    }
    EXPECT_EQ(DropFactor(-1), 1);
    EXPECT_EQ(ExpForType(-1), 0);
    EXPECT_EQ(DropFactor(100), 1);
}

// Enemies 1, 3 and 4 are flagged and enemy 2 is not; each flagged one takes one draw, the KURIBO
// and the GODBURI for their table and type 12 for its capsule, and only the player and enemy 2
// stay, in that order.
TEST_F(DropTest, EachRemovedEnemyTakesExactlyOneDrawInListOrder) {
    AddEnemy(1, 8, 5, 3, true);
    AddEnemy(2, 8, 5, 3, false);
    AddEnemy(3, 12, 2, 0, true);
    AddEnemy(4, 6, 9, 0, true);
    player->m_bRemove = 1;  // never removed here
    RandomSeed();

    stage.RemoveDefeated(&stage.m_ItemManager);

    EXPECT_EQ(RandomDrawCount(), 3u);
    ASSERT_EQ(stage.m_CharacterManager.m_Characters.size(), 2u);
    EXPECT_EQ(stage.m_CharacterManager.m_Characters.front(), player);
    EXPECT_EQ(stage.m_CharacterManager.m_Characters.back()->m_nId, 2);

    // The same draws again, by hand: the KURIBO's table draw, the capsule, the GODBURI's.
    RandomSeed();
    // The seeded stream is replayed by hand in the same order as the removal, so t1, r and t3 are
    // the values it saw.
    const int32_t t1 = Rand(4097);
    const int32_t r = Rand(4);
    const int32_t t3 = Rand(4097);
    std::vector<int32_t> expected;
    // A table kind of 0 means no item, so a table draw is expected only when it gives a non-zero
    // kind, while the capsule is always added.
    if (int32_t kind = DropKind(3, 3, t1)) expected.push_back(kind);
    const int32_t capsules[4] = {100, 90, 110, 120};
    expected.push_back(capsules[r]);
    // The GODBURI has factor 1, level 9 and combo 0, so its score is 1 × 9 × 0 / 5 = 0.
    if (int32_t kind = DropKind(0, 0, t3)) expected.push_back(kind);
    std::vector<int32_t> kinds;
    for (const CItem* item : Items()) kinds.push_back(item->m_nKind);
    EXPECT_EQ(kinds, expected);

    // Experience: 5 x 5 + 10 x 2 + 0 x 9, each followed by the check.
    EXPECT_EQ(player->m_nExp, 45);
    // Each check sees the running total: 25 after the KURIBO (5 × 5), 45 after type 12 (10 × 2),
    // and 45 again after the GODBURI adds 0, so the check runs even when nothing was gained.
    EXPECT_EQ(player->levelChecks, (std::vector<int32_t>{25, 45, 45}));
}

TEST_F(DropTest, AContacAlwaysDropsACapsuleChosenByRand4BelowItsTop) {
    const int32_t capsules[4] = {100, 90, 110, 120};
    bool seen[4] = {};
    for (int skip = 0; skip < 24; ++skip) {
        CPlainFighter* contac = AddEnemy(10 + skip, 12, 1, 50, true);  // the score plays no part
        contac->m_fX = 123.75f;
        contac->m_fY = 1500.5f;
        RandomSeed();
        for (int i = 0; i < skip; ++i) RandomDraw();
        stage.RemoveDefeated(&stage.m_ItemManager);
        // The skipped draws plus exactly one for the capsule, since a type-12 enemy draws no table
        // value.
        EXPECT_EQ(RandomDrawCount(), static_cast<uint64_t>(skip + 1));

        RandomSeed();
        for (int i = 0; i < skip; ++i) RandomDraw();
        const int32_t r = Rand(4);
        seen[r] = true;
        ASSERT_EQ(Items().size(), 1u);
        EXPECT_EQ(Items().front()->m_nKind, capsules[r]);
        EXPECT_FLOAT_EQ(Items().front()->m_fX, 123.0f);
        EXPECT_FLOAT_EQ(Items().front()->m_fY, 1600.0f);
        stage.m_ItemManager.Clear();
    }
    for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(DropTest, ExperienceIsTheTypeValueTimesTheLevelThenTheCheck) {
    struct Case {
        int32_t type;
        int32_t level;
        int32_t exp;
    };
    const Case cases[] = {
        {10, 7, 56},  // KUROFUKU
        {0, 3, 60},  {8, 5, 25}, {11, 4, 24}, {12, 2, 20}, {9, 10, 200}, {6, 9, 0}, {4, 3, 0}, {13, 3, 0},
    };
    int32_t id = 1;
    for (const Case& c : cases) {
        player->m_nExp = 0;
        player->levelChecks.clear();
        AddEnemy(id++, c.type, c.level, 0, true);
        stage.RemoveDefeated(&stage.m_ItemManager);
        EXPECT_EQ(player->m_nExp, c.exp) << c.type;
        EXPECT_EQ(player->levelChecks, (std::vector<int32_t>{c.exp})) << c.type;
    }
    EXPECT_EQ(stage.m_CharacterManager.m_Characters.size(), 1u);
}

// A type-2 enemy at level 1 with combo 0 scores 6 × 1 × 0 / 5 = 0; up to 64 offsets of the stream
// are tried until the replayed draw gives a kind, and the removal then runs from that same offset.
TEST_F(DropTest, ATableDropLandsAtTheEnemysCentreAndFallsFromThere) {
    // Find a draw that gives a drop for a score-0 enemy, then check where it is made.
    for (int skip = 0; skip < 64; ++skip) {
        RandomSeed();
        for (int i = 0; i < skip; ++i) RandomDraw();
        const int32_t t = Rand(4097);
        const int32_t kind = DropKind(0, 0, t);
        if (kind == 0) continue;

        CPlainFighter* enemy = AddEnemy(1, 2, 1, 0, true);
        enemy->m_fX = -40.5f;
        enemy->m_fY = 1700.9f;
        RandomSeed();
        for (int i = 0; i < skip; ++i) RandomDraw();
        stage.RemoveDefeated(&stage.m_ItemManager);
        ASSERT_EQ(Items().size(), 1u);
        EXPECT_EQ(Items().front()->m_nKind, kind);
        // As with the capsule, x -40.5 loses its fraction toward zero to give -40, and y 1700.9
        // becomes 1800.
        EXPECT_FLOAT_EQ(Items().front()->m_fX, -40.0f);
        EXPECT_FLOAT_EQ(Items().front()->m_fY, 1800.0f);
        return;
    }
    FAIL() << "no draw gave a drop";
}

}  // namespace
}  // namespace items_test
