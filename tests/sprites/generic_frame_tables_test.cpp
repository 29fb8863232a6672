// The five generic frame tables, checked against their rows written out independently here,
// and the animations they give over many steps.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "framework/AnimationBase.h"
#include "framework/GenericFrameTables.h"
#include "sprite_test_support.h"

namespace {

using sprites_test::TextureTableTest;

using Cell = std::pair<int32_t, int32_t>;

// What one id loads.
struct Expected {
    // The row a listed id is expected to load: wait goes to m_nWait, next to m_nNextFrame, and
    // cell is the sheet cell as (column, row). A row with setsAlpha clear leaves the sprite's
    // alpha as it was.
    int32_t wait;
    int32_t next;
    Cell cell;
    bool setsAlpha = false;
    DWORD alpha = 0;
};
using ExpectedTable = std::map<int32_t, Expected>;

// The wait of a held cell. The item test below sees a held cell reloaded every 65 536 steps, which
// is this wait plus one.
constexpr int32_t kHoldWait = 65535;

// Single cells that hold and name themselves as next.
void AddHolds(ExpectedTable& table, const std::vector<int32_t>& ids, const std::vector<Cell>& cells) {
    // ASSERT_EQ here only returns from this helper. A list mismatch therefore leaves the table
    // short, and the test then fails on the listed count as well.
    ASSERT_EQ(ids.size(), cells.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        // A hold names itself as next, so when its wait runs out the sprite reloads the same cell.
        table[ids[i]] = Expected{kHoldWait, ids[i], cells[i]};
    }
}

// A loop: each id shows for its duration and passes to the next, the last back to the first.
void AddLoop(ExpectedTable& table, const std::vector<int32_t>& ids, const std::vector<int32_t>& waits,
             const std::vector<Cell>& cells) {
    ASSERT_EQ(ids.size(), waits.size());
    ASSERT_EQ(ids.size(), cells.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        // The modulo hands the last id back to the first. For ids {21, 22}, 21 passes to 22 and 22
        // passes to 21.
        table[ids[i]] = Expected{waits[i], ids[(i + 1) % ids.size()], cells[i]};
    }
}

// Both ends are included, so Range(0, 11) gives 12 ids. The result is empty when first is greater
// than last.
std::vector<int32_t> Range(int32_t first, int32_t last) {
    std::vector<int32_t> ids;
    for (int32_t id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

ExpectedTable ObjectRows() {
    ExpectedTable t;
    std::vector<Cell> first12;
    // Object ids 0 to 11 fill a block four columns wide: id i sits at column i % 4, row i / 4. For
    // example, id 5 is (1, 1) and id 11 is (3, 2).
    for (int32_t i = 0; i <= 11; ++i) first12.push_back({i % 4, i / 4});
    AddHolds(t, Range(0, 11), first12);
    AddHolds(t, Range(12, 19), {{4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}, {11, 0}});
    AddHolds(t, {20}, {{0, 3}});
    AddHolds(t, {28}, {{7, 1}});
    std::vector<Cell> digits;
    for (int32_t d = 0; d <= 9; ++d) digits.push_back({d, 6});
    AddHolds(t, Range(30, 39), digits);
    AddHolds(t, {50}, {{6, 3}});
    AddHolds(t, {61, 62, 63}, {{12, 0}, {12, 3}, {13, 3}});
    AddHolds(t, {80, 81, 82}, {{0, 7}, {1, 7}, {2, 7}});
    AddHolds(t, {83, 84, 85}, {{0, 8}, {1, 8}, {2, 8}});
    AddHolds(t, {86, 87}, {{3, 7}, {4, 7}});
    AddHolds(t, {130, 131}, {{13, 0}, {14, 0}});
    AddHolds(t, {150}, {{0, 4}});
    AddHolds(t, {162}, {{12, 4}});
    AddHolds(t, {173}, {{10, 5}});
    // The loops give 24 rows and the holds above give 49, which makes the 73 listed object ids.
    AddLoop(t, {21, 22}, {3, 3}, {{1, 3}, {2, 3}});
    AddLoop(t, {24, 25, 26}, {10, 10, 10}, {{3, 3}, {4, 3}, {5, 3}});
    AddLoop(t, {51, 52, 53, 54}, {3, 3, 3, 3}, {{7, 3}, {8, 3}, {9, 3}, {10, 3}});
    AddLoop(t, {70, 71, 72}, {10, 10, 10}, {{4, 1}, {5, 1}, {6, 1}});
    AddLoop(t, {90, 91, 92}, {10, 10, 20}, {{4, 2}, {5, 2}, {6, 2}});
    // Ids 100 and 101 show the same cell (7, 2) for 20 steps each. They differ only in the alpha
    // set below.
    AddLoop(t, {100, 101}, {20, 20}, {{7, 2}, {7, 2}});
    AddLoop(t, {110, 111, 112}, {1, 1, 1}, {{6, 7}, {7, 7}, {8, 7}});
    AddLoop(t, {120, 121, 122, 123}, {5, 5, 5, 5}, {{6, 8}, {7, 8}, {8, 8}, {9, 8}});
    // These are the only object rows expected to write the alpha word: 0 for id 100 and opaque for
    // id 101.
    t[100].setsAlpha = true;
    t[100].alpha = 0x00000000u;
    t[101].setsAlpha = true;
    t[101].alpha = 0xff000000u;
    return t;
}

ExpectedTable ItemRows() {
    // Item kind K uses ids K and K + 1. The first shows cell1 for wait1, then the second shows
    // cell2 for wait2, and then the loop returns to K.
    struct TwoFrameKind {
        int32_t kind;
        int32_t wait1;
        Cell cell1;
        int32_t wait2;
        Cell cell2;
    };
    // Kinds 90 to 120 share the second cell (4, 14). Kind 60 runs its two cells from column 3 to
    // column 2.
    const TwoFrameKind kinds[] = {
        {10, 15, {0, 9}, 1, {1, 9}},    {30, 29, {0, 11}, 1, {1, 11}},  {60, 1, {3, 12}, 1, {2, 12}},
        {70, 20, {2, 9}, 1, {3, 9}},    {80, 8, {0, 13}, 1, {1, 13}},   {90, 12, {0, 14}, 1, {4, 14}},
        {100, 12, {1, 14}, 1, {4, 14}}, {110, 12, {2, 14}, 1, {4, 14}}, {120, 12, {3, 14}, 1, {4, 14}},
        {130, 20, {5, 11}, 1, {6, 11}}, {140, 20, {5, 12}, 1, {6, 12}}, {150, 24, {5, 13}, 1, {6, 13}},
        {160, 14, {5, 14}, 1, {6, 14}}, {170, 14, {7, 11}, 1, {8, 11}}, {180, 4, {7, 12}, 1, {8, 12}},
        {190, 5, {7, 13}, 1, {8, 13}},  {200, 1, {7, 14}, 1, {8, 14}},
    };
    ExpectedTable t;
    for (const TwoFrameKind& k : kinds) {
        AddLoop(t, {k.kind, k.kind + 1}, {k.wait1, k.wait2}, {k.cell1, k.cell2});
    }
    // The 17 two-frame kinds give 34 rows. This three-cell loop and the two holds bring the item
    // total to 39.
    AddLoop(t, {20, 21, 22}, {3, 3, 3}, {{0, 10}, {1, 10}, {2, 10}});
    AddHolds(t, {40, 50}, {{0, 12}, {1, 12}});
    return t;
}

ExpectedTable NameLabelRows() {
    ExpectedTable t;
    // Name label type t holds column 0, row t. With 60-pixel cells, type 9's source runs from top
    // 541 to bottom 600.
    for (int32_t type = 0; type <= 12; ++type) AddHolds(t, {type}, {{0, type}});
    return t;
}

ExpectedTable BackGroundRows() {
    ExpectedTable t;
    // The background's single cell (0, 0) is held. When the cell size equals the picture, the cell
    // covers the whole picture.
    AddHolds(t, {0}, {{0, 0}});
    return t;
}

ExpectedTable AttackEffectRows() {
    // Each attack effect plays ids first, first + 1 and first + 2 once, with the given waits and
    // cells.
    struct Sequence {
        int32_t first;
        int32_t waits[3];
        Cell cells[3];
    };
    const Sequence sequences[] = {
        {10, {5, 5, 5}, {{1, 0}, {1, 1}, {1, 2}}}, {20, {6, 6, 5}, {{2, 0}, {2, 1}, {2, 2}}},
        {30, {5, 5, 5}, {{2, 3}, {2, 4}, {2, 5}}}, {40, {5, 5, 5}, {{4, 0}, {4, 1}, {4, 2}}},
        {50, {5, 5, 5}, {{3, 0}, {3, 1}, {3, 2}}}, {60, {10, 7, 4}, {{0, 3}, {0, 4}, {0, 5}}},
        {70, {5, 5, 4}, {{5, 0}, {5, 1}, {5, 2}}},
    };
    ExpectedTable t;
    for (const Sequence& s : sequences) {
        t[s.first] = Expected{s.waits[0], s.first + 1, s.cells[0]};
        t[s.first + 1] = Expected{s.waits[1], s.first + 2, s.cells[1]};
        // The third row hands on to -1, which is not a listed id. After it the sprite's frame
        // becomes -1, as the spark test shows.
        t[s.first + 2] = Expected{s.waits[2], -1, s.cells[2]};
    }
    return t;
}

// Ties one table to its written-out rows, its expected id count, a factory for the animation class
// that reads it, and the cell size the rectangle arithmetic is checked with.
struct TableCase {
    const char* name;
    const FrameTable* table;
    ExpectedTable (*rows)();
    size_t listedIds;
    // The factory returns the base class pointer, so every class is driven through the same
    // SetFrame and Update calls.
    std::unique_ptr<CAnimationBase> (*make)();
    int32_t cellWidth;
    int32_t cellHeight;
};

template <class T>
std::unique_ptr<CAnimationBase> Make() {
    return std::make_unique<T>();
}

// The background appears twice, with 2048 by 2048 and 640 by 480 cells, so the source rectangle is
// checked for two cell sizes.
const TableCase kTableCases[] = {
    {"object", &g_ObjectFrames, ObjectRows, 73, Make<CAnimationObject>, 50, 50},
    {"item", &g_ItemFrames, ItemRows, 39, Make<CAnimationItem>, 50, 50},
    {"name label", &g_CharacterNamePanelFrames, NameLabelRows, 13, Make<CAnimationCharacterNamePanel>, 250,
     60},
    {"background", &g_BackGroundFrames, BackGroundRows, 1, Make<CAnimationBackGround>, 2048, 2048},
    {"background 640", &g_BackGroundFrames, BackGroundRows, 1, Make<CAnimationBackGround>, 640, 480},
    {"attack effect", &g_AttackEffectFrames, AttackEffectRows, 21, Make<CAnimationAttackEffect>, 150, 150},
};

TEST(GenericTables, EveryListedIdThroughItsClass) {
    for (const TableCase& c : kTableCases) {
        SCOPED_TRACE(c.name);
        const ExpectedTable rows = c.rows();
        // The counts are a second check on the written-out rows. A repeated key in AddHolds or
        // AddLoop replaces the earlier row and shrinks the map.
        EXPECT_EQ(rows.size(), c.listedIds);
        // The table lists exactly these ids, each once.
        std::set<int32_t> listed;
        // insert() reports false for an id already seen, so an id listed twice fails and names
        // itself.
        for (size_t i = 0; i < c.table->count; ++i) {
            EXPECT_TRUE(listed.insert(c.table->entries[i].id).second)
                << "id twice: " << c.table->entries[i].id;
        }
        std::set<int32_t> expectedIds;
        for (const auto& [id, row] : rows) expectedIds.insert(id);
        EXPECT_EQ(listed, expectedIds);

        for (const auto& [id, row] : rows) {
            SCOPED_TRACE(testing::Message() << "id " << id);
            // Each id gets a fresh sprite, so no state carries over from the previous row.
            std::unique_ptr<CAnimationBase> sprite = c.make();
            // The sheet, pose, alpha and frame presets are values no row holds. This makes any
            // field the row should not touch visible if it changes.
            sprite->m_nCellWidth = c.cellWidth;
            sprite->m_nCellHeight = c.cellHeight;
            sprite->m_nSheet = 1;
            sprite->m_nPose = 0;
            sprite->m_dwAlpha = 0x12000000u;
            sprite->m_nFrame = 777;
            sprite->SetFrame(id);
            EXPECT_EQ(sprite->m_nWait, row.wait);
            EXPECT_EQ(sprite->m_nNextFrame, row.next);
            const auto [col, r] = row.cell;
            // Each cell's source rectangle is left = width * col + 1 and right = width * col +
            // width, and likewise for rows. For example, a 50-pixel cell (7, 2) gives left 351 and
            // top 101.
            EXPECT_EQ(sprite->m_rcSource.left, c.cellWidth * col + 1);
            EXPECT_EQ(sprite->m_rcSource.top, c.cellHeight * r + 1);
            EXPECT_EQ(sprite->m_rcSource.right, c.cellWidth * col + c.cellWidth);
            EXPECT_EQ(sprite->m_rcSource.bottom, c.cellHeight * r + c.cellHeight);
            EXPECT_EQ(sprite->m_nSheet, 1);
            EXPECT_EQ(sprite->m_nPose, 0);
            EXPECT_EQ(sprite->m_nFrame, 777);  // the table never changes the frame
            // The alpha preset survives unless the row sets it.
            EXPECT_EQ(sprite->m_dwAlpha, row.setsAlpha ? row.alpha : 0x12000000u);
            // Every row is expected to leave the colour word at 0x00ffffff.
            EXPECT_EQ(sprite->m_dwColor, 0x00ffffffu);
        }
    }
}

// Each table is checked with -1, 1000 and 99999. The ASSERT confirms that none of these is a
// listed id.
TEST(GenericTables, UnlistedIdsChangeNothing) {
    for (const TableCase& c : kTableCases) {
        SCOPED_TRACE(c.name);
        const ExpectedTable rows = c.rows();
        for (int32_t id : {-1, 1000, 99999}) {
            ASSERT_EQ(rows.count(id), 0u);
            std::unique_ptr<CAnimationBase> sprite = c.make();
            sprite->m_nCellWidth = c.cellWidth;
            sprite->m_nCellHeight = c.cellHeight;
            // A listed row is loaded first, so the sprite has a known state to compare against.
            sprite->SetFrame(rows.begin()->first);
            // -4 is a wait no row gives, so any reload from the unlisted id would show here.
            sprite->m_nWait = -4;
            const CAnimationBase& s = *sprite;
            const RECT before = s.m_rcSource;
            const int32_t next = s.m_nNextFrame;
            sprite->SetFrame(id);
            EXPECT_EQ(s.m_nWait, -4);
            EXPECT_EQ(s.m_nNextFrame, next);
            EXPECT_EQ(s.m_rcSource.left, before.left);
            EXPECT_EQ(s.m_rcSource.bottom, before.bottom);
            // The sum checks the alpha and colour words together. For example, alpha 0xff000000
            // plus colour 0x00ffffff gives 0xffffffff.
            EXPECT_EQ(s.m_dwAlpha + s.m_dwColor, 0xffffffffu);
        }
    }
}

// Properties of the rows that the stage relies on, read straight from the tables.
TEST(GenericTables, GoArrowFramesDifferOnlyInAlpha) {
    // Find returns nullptr for an id the table lacks, as the attack effect test shows for -1.
    // These ASSERTs stop the test before a dereference.
    const FrameEntry* off = g_ObjectFrames.Find(100);
    const FrameEntry* on = g_ObjectFrames.Find(101);
    ASSERT_NE(off, nullptr);
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(off->wait, on->wait);
    EXPECT_EQ(off->col, on->col);
    EXPECT_EQ(off->row, on->row);
    EXPECT_EQ(off->next, 101);
    EXPECT_EQ(on->next, 100);
    EXPECT_TRUE(off->setsAlpha);
    EXPECT_TRUE(on->setsAlpha);
    EXPECT_EQ(off->alpha, 0x00000000u);
    EXPECT_EQ(on->alpha, 0xff000000u);
    // No other object frame touches the alpha word.
    for (size_t i = 0; i < g_ObjectFrames.count; ++i) {
        const FrameEntry& e = g_ObjectFrames.entries[i];
        if (e.id != 100 && e.id != 101) {
            EXPECT_FALSE(e.setsAlpha) << e.id;
        }
    }
}

TEST(GenericTables, ItemKindsShareOrReverseCells) {
    for (int32_t kind : {90, 100, 110, 120}) {
        SCOPED_TRACE(kind);
        const FrameEntry* second = g_ItemFrames.Find(kind + 1);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->col, 4);
        EXPECT_EQ(second->row, 14);
        // The first cell's column is (kind - 90) / 10, so it is 0 for kind 90 and 3 for kind 120.
        EXPECT_EQ(g_ItemFrames.Find(kind)->col, (kind - 90) / 10);
    }
    // Kind 60 runs its cells right to left.
    EXPECT_EQ(g_ItemFrames.Find(60)->col, 3);
    EXPECT_EQ(g_ItemFrames.Find(61)->col, 2);
    EXPECT_EQ(g_ItemFrames.Find(60)->row, 12);
    EXPECT_EQ(g_ItemFrames.Find(61)->row, 12);
}

TEST(GenericTables, EveryAttackEffectEndsInMinusOne) {
    // The seven sequences start at 10, 20, and so on up to 70.
    for (int32_t first = 10; first <= 70; first += 10) {
        SCOPED_TRACE(first);
        ASSERT_NE(g_AttackEffectFrames.Find(first), nullptr);
        EXPECT_EQ(g_AttackEffectFrames.Find(first)->next, first + 1);
        EXPECT_EQ(g_AttackEffectFrames.Find(first + 1)->next, first + 2);
        EXPECT_EQ(g_AttackEffectFrames.Find(first + 2)->next, -1);
    }
    EXPECT_EQ(g_AttackEffectFrames.Find(-1), nullptr);
}

// ---- Over many steps ---------------------------------------------------------------------

// The frame ids seen after each of `steps` steps.
std::vector<int32_t> FramesOverSteps(CAnimationBase& sprite, int steps) {
    std::vector<int32_t> frames;
    for (int i = 0; i < steps; ++i) {
        sprite.Update();
        frames.push_back(sprite.m_nFrame);
    }
    return frames;
}

// `ids` in turn, each repeated `each` times, for `total` entries.
std::vector<int32_t> Runs(const std::vector<std::pair<int32_t, int>>& runs, size_t total) {
    std::vector<int32_t> out;
    while (out.size() < total) {
        for (const auto& [id, count] : runs) {
            for (int i = 0; i < count && out.size() < total; ++i) out.push_back(id);
        }
    }
    return out;
}

using GenericAnimations = TextureTableTest;

TEST_F(GenericAnimations, LoopTimings) {
    struct Case {
        int32_t kind;
        std::vector<std::pair<int32_t, int>> runs;
    };
    // Each id shows for its wait plus one step: wait 10 gives 11 steps, 3 gives 4, 1 gives 2, 20
    // gives 21 and 5 gives 6.
    const Case cases[] = {
        {24, {{24, 11}, {25, 11}, {26, 11}}},             // the dizzy star
        {110, {{110, 2}, {111, 2}, {112, 2}}},            // the push wave
        {21, {{21, 4}, {22, 4}}},                         //
        {90, {{90, 11}, {91, 11}, {92, 21}}},             // the story picture
        {120, {{120, 6}, {121, 6}, {122, 6}, {123, 6}}},  // the cursor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CObject object(c.kind);
        EXPECT_EQ(FramesOverSteps(*object.m_pAnimation, 100), Runs(c.runs, 100));
    }
}

TEST_F(GenericAnimations, DizzyStarChangesCellEvery11Frames) {
    CObject star(24);
    std::vector<int> changeSteps;
    std::vector<LONG> lefts;
    for (int step = 0; step < 45; ++step) {
        // Update returns true on the steps where it loads a new cell.
        if (star.m_pAnimation->Update()) {
            changeSteps.push_back(step);
            lefts.push_back(star.m_pAnimation->m_rcSource.left);
        }
    }
    // Each cell has a wait of 10, so a new cell loads every 11 steps, starting at step 0.
    EXPECT_EQ(changeSteps, (std::vector<int>{0, 11, 22, 33, 44}));
    // Cells (3, 3), (4, 3) and (5, 3) in 50-pixel cells give lefts of 151, 201 and 251, and then
    // the loop repeats.
    EXPECT_EQ(lefts, (std::vector<LONG>{151, 201, 251, 151, 201}));
}

TEST_F(GenericAnimations, GoArrowBlinks21Off21On) {
    CObject arrow(100);
    arrow.m_fX = 300.0f;
    arrow.m_fY = 200.0f;
    for (int frame = 0; frame < 84; ++frame) {
        arrow.m_pAnimation->Update();
        arrow.Draw();
    }
    const auto& draws = fake::Sprites();
    ASSERT_EQ(draws.size(), 84u);
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        // Id 100 shows first with alpha 0, so draws 0 to 20 carry colour 0x00ffffff. Draws 21 to
        // 41 carry the opaque alpha from id 101, and the pattern then repeats.
        const bool visible = (i / 21) % 2 == 1;
        EXPECT_EQ(draws[i].color, visible ? 0xffffffffu : 0x00ffffffu);
        EXPECT_EQ(draws[i].texture, "tools");
        EXPECT_EQ(draws[i].source.left, 351);  // cell (7, 2) throughout
        EXPECT_EQ(draws[i].source.top, 101);
    }
}

TEST_F(GenericAnimations, SparkOf60Draws11Then8Then5ThenIsGone) {
    // The spark is allocated with new so that it can be deleted through the base pointer at the
    // end, the way owners delete it.
    auto* spark = new CAnimationAttackEffect();
    spark->m_pTexture = &m_table->m_pTextures[10]->m_Texture1;
    spark->m_nCellWidth = 150;
    spark->m_nCellHeight = 150;
    // Frame 60 has waits of 10, 7 and 4, then hands on to -1.
    spark->GotoFrame(60);
    for (int frame = 0; frame < 40; ++frame) {
        spark->Update();
        spark->Draw(0.0f, 0.0f);
    }
    EXPECT_EQ(spark->m_nFrame, -1);
    std::vector<LONG> tops;
    for (const fake::SpriteDraw& draw : fake::Sprites()) {
        EXPECT_EQ(draw.texture, "sparks");
        EXPECT_EQ(draw.source.left, 1);
        tops.push_back(draw.source.top);
    }
    std::vector<LONG> expected;
    // Waits of 10, 7 and 4 give 11, 8 and 5 draws. In 150-pixel cells, rows 3, 4 and 5 start at
    // 451, 601 and 751. After the 24th draw the frame is -1 and nothing more is drawn in the 40
    // steps.
    expected.insert(expected.end(), 11, 451);  // cell (0, 3)
    expected.insert(expected.end(), 8, 601);   // cell (0, 4)
    expected.insert(expected.end(), 5, 751);   // cell (0, 5)
    EXPECT_EQ(tops, expected);
    CAnimationBase* owned = spark;  // owners delete through the base pointer
    delete owned;
}

TEST_F(GenericAnimations, NameLabelOfType9ShowsRow9) {
    CCharacterNamePanel label(9);
    for (int frame = 0; frame < 3; ++frame) {
        label.m_pAnimation->Update();
        label.Draw();
    }
    for (const fake::SpriteDraw& draw : fake::Sprites()) {
        EXPECT_EQ(draw.texture, "labels");
        EXPECT_EQ(draw.source.top, 541);
        EXPECT_EQ(draw.source.bottom, 600);
    }
    EXPECT_EQ(fake::Sprites().size(), 3u);
}

TEST(GenericAnimation, ItemOf40HoldsItsCellForEver) {
    CAnimationItem item;
    item.m_nCellWidth = 50;
    item.m_nCellHeight = 50;
    item.GotoFrame(40);
    int changes = 0;
    // 140 000 steps pass 131 072, which is two full holds of 65 536 steps each.
    for (int step = 0; step < 140000; ++step) {
        changes += item.Update() ? 1 : 0;
        ASSERT_EQ(item.m_nFrame, 40);
        // Item 40 holds cell (0, 12), which in 50-pixel cells spans 1 to 50 across and 601 to 650
        // down.
        ASSERT_EQ(item.m_rcSource.left, 1);
        ASSERT_EQ(item.m_rcSource.top, 601);
        ASSERT_EQ(item.m_rcSource.right, 50);
        ASSERT_EQ(item.m_rcSource.bottom, 650);
    }
    EXPECT_EQ(changes, 3);  // loaded, then reloaded after 65 536 and 131 072 steps
}

TEST(GenericAnimation, ItemOf10Shows16Then2) {
    CAnimationItem item;
    item.m_nCellWidth = 50;
    item.m_nCellHeight = 50;
    item.GotoFrame(10);
    std::vector<LONG> lefts;
    // Wait 15 gives 16 steps and wait 1 gives 2, so 36 steps are exactly two cycles of 18.
    for (int step = 0; step < 36; ++step) {
        item.Update();
        lefts.push_back(item.m_rcSource.left);
    }
    std::vector<LONG> expected;
    for (int cycle = 0; cycle < 2; ++cycle) {
        expected.insert(expected.end(), 16, 1);  // cell (0, 9)
        expected.insert(expected.end(), 2, 51);  // cell (1, 9)
    }
    EXPECT_EQ(lefts, expected);
}

TEST(GenericAnimation, BackGroundShowsTheWholePictureButItsFirstRowAndColumn) {
    CAnimationBackGround picture;
    picture.m_nCellWidth = 2048;
    picture.m_nCellHeight = 2048;
    // The first Update loads frame 0 without any GotoFrame call, and its held wait is 65535.
    EXPECT_TRUE(picture.Update());
    EXPECT_EQ(picture.m_nFrame, 0);
    EXPECT_EQ(picture.m_rcSource.left, 1);
    EXPECT_EQ(picture.m_rcSource.top, 1);
    EXPECT_EQ(picture.m_rcSource.right, 2048);
    EXPECT_EQ(picture.m_rcSource.bottom, 2048);
    EXPECT_EQ(picture.m_nWait, 65535);
}

}  // namespace
