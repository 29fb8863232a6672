// The battle HUD, through the sprites it hands to the recording fake.
#include <string>
#include <vector>

#include "items_test_support.h"
#include "stage/BattleInfoPanel.h"
#include "stage/StageManager.h"

namespace items_test {
namespace {

// The digit sprites sit in row 6 of the sheet, and the digit value gives the column.
constexpr Cell kDigitCell(int32_t d) {
    return Cell{d, 6};
}
constexpr Cell kComboLabel{0, 3};    // frame 20
constexpr Cell kVitalityRow1{5, 0};  // frame 13
constexpr Cell kComboDamage{10, 0};  // frame 18, also the stun bar
constexpr Cell kLastDamage{9, 0};    // frame 17
constexpr Cell kFullMark{14, 0};     // frame 131
constexpr Cell kSpacornBar{7, 3};    // frame 51
constexpr Cell kSpacornBack{6, 3};   // frame 50
constexpr Cell kGoArrow{7, 2};       // frame 100
// The player's and the target's vitality rows use the same cells; only these y scales tell them
// apart in the log.
constexpr float kPlayerVitalityScaleY = 0.4f;
constexpr float kTargetVitalityScaleY = 0.1f;

// Keeps the draws whose y scale is exactly scaleY; the compare is exact, so only an equal float
// matches.
std::vector<fake::SpriteDraw> WithScaleY(const std::vector<fake::SpriteDraw>& draws, float scaleY) {
    std::vector<fake::SpriteDraw> kept;
    for (const fake::SpriteDraw& draw : draws) {
        if (draw.transform._22 == scaleY) kept.push_back(draw);
    }
    return kept;
}

class HudTest : public ItemsFixture {
protected:
    CBattleInfoPanel panel;
};

// Counts below 2 draw nothing; from 2 on, the ones digit comes first at x, the label 40 to its
// right, then each higher digit 25 further left, so 123 gives 3 at x, 2 at x - 25 and 1 at x - 50,
// while 1000 shows only three zeros.
TEST_F(HudTest, ComboCountsShowTheirDigitsFromTwoHitsOn) {
    struct Case {
        int32_t count;
        std::vector<Cell> cells;  // in drawing order
        std::vector<float> lefts;
    };
    const float x = 100.0f;
    const std::vector<Case> cases = {
        {0, {}, {}},
        {1, {}, {}},
        {2, {kDigitCell(2), kComboLabel}, {ScreenLeft(x), ScreenLeft(x + 40)}},
        {10,
         {kDigitCell(0), kComboLabel, kDigitCell(1)},
         {ScreenLeft(x), ScreenLeft(x + 40), ScreenLeft(x - 25)}},
        {123,
         {kDigitCell(3), kComboLabel, kDigitCell(2), kDigitCell(1)},
         {ScreenLeft(x), ScreenLeft(x + 40), ScreenLeft(x - 25), ScreenLeft(x - 50)}},
        {1000,
         {kDigitCell(0), kComboLabel, kDigitCell(0), kDigitCell(0)},
         {ScreenLeft(x), ScreenLeft(x + 40), ScreenLeft(x - 25), ScreenLeft(x - 50)}},
    };
    for (const Case& c : cases) {
        fake::ClearLog();
        panel.m_PlayerCombo.Draw(c.count, 100, 20);
        ASSERT_EQ(fake::Sprites().size(), c.cells.size()) << c.count;
        for (size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(CellOf(fake::Sprites()[i]), c.cells[i]) << c.count << " " << i;
            EXPECT_FLOAT_EQ(fake::Sprites()[i].transform._41, c.lefts[i]) << c.count << " " << i;
        }
    }
}

// Starts the player at 256 of 256; DrawPlayer empties the log and draws the panel with no target.
class HudFighterTest : public HudTest {
protected:
    HudFighterTest() {
        player.m_Status.nMaxHp = 256;
        player.m_Status.nHp = 256;
    }
    void DrawPlayer() {
        fake::ClearLog();
        panel.Draw(&player, nullptr, 0, 0);
    }
    CPlainFighter player{0, 0, 1};
};

// At 200 of 256, a combo damage of 100 would run to 300, so its segment is cut to the 56 points
// left and is 0.02 × 56 wide; the last damage of 30 fits and keeps its 0.6, and the first row is
// 0.02 × 200 = 4 wide.
TEST_F(HudFighterTest, TheDamageSegmentIsCutToEndAt256) {
    player.m_Status.nHp = 200;
    player.m_nComboDamage = 100;
    player.m_nLastDamage = 30;
    DrawPlayer();

    const auto combo = WithScaleY(DrawsOf(kComboDamage), kPlayerVitalityScaleY);
    ASSERT_EQ(combo.size(), 1u);
    EXPECT_FLOAT_EQ(combo[0].transform._11, 0.02f * 56);
    // The segment starts where the 200-point row ends (0.98 pixels per point).
    const float segmentX = static_cast<float>(-200 + 0.98 * 200);
    EXPECT_FLOAT_EQ(combo[0].transform._41, ScreenLeft(segmentX));
    EXPECT_FLOAT_EQ(combo[0].transform._42, ScreenTop(-220));

    const auto last = WithScaleY(DrawsOf(kLastDamage), kPlayerVitalityScaleY);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_FLOAT_EQ(last[0].transform._11, static_cast<float>(0.02 * 30));
    EXPECT_FLOAT_EQ(last[0].transform._41, ScreenLeft(segmentX));

    const auto row = WithScaleY(DrawsOf(kVitalityRow1), kPlayerVitalityScaleY);
    ASSERT_EQ(row.size(), 1u);
    EXPECT_FLOAT_EQ(row[0].transform._11, 4.0f);
    EXPECT_FLOAT_EQ(row[0].transform._41, ScreenLeft(-200));
    // Not at full vitality: no full mark.
    EXPECT_TRUE(DrawsOf(kFullMark).empty());
}

// At full vitality no room is left below 256, so neither damage segment is drawn and there is no
// second row; the full mark is 0.02 × 256 = 5.12 wide.
TEST_F(HudFighterTest, FullVitalityOf256ShowsAFullRowAndTheMarkOnly) {
    player.m_nComboDamage = 100;
    DrawPlayer();
    EXPECT_TRUE(WithScaleY(DrawsOf(kComboDamage), kPlayerVitalityScaleY).empty());
    EXPECT_TRUE(DrawsOf(kLastDamage).empty());
    EXPECT_TRUE(DrawsOf(Cell{6, 0}).empty());  // second row, frame 14
    ASSERT_EQ(DrawsOf(kFullMark).size(), 1u);
    EXPECT_FLOAT_EQ(DrawsOf(kFullMark)[0].transform._11, static_cast<float>(0.02 * 256));
}

TEST_F(HudFighterTest, VitalityAbove256StacksFurtherRows) {
    player.m_Status.nMaxHp = 1024;
    player.m_Status.nHp = 600;
    DrawPlayer();
    EXPECT_FLOAT_EQ(DrawsOf(Cell{6, 0}).at(0).transform._11, static_cast<float>(0.02 * 256));  // row 2
    EXPECT_FLOAT_EQ(DrawsOf(Cell{7, 0}).at(0).transform._11, static_cast<float>(0.02 * 88));   // row 3
    EXPECT_TRUE(DrawsOf(Cell{8, 0}).empty());                                                  // row 4
}

// A gauge of 100 of 300 with unit 100 reads stock 1 and an empty bar over a full 4-wide back,
// whereas a full 300 in the next test shows the bar full; the stock digit is told apart by its
// 0.75 y scale.
TEST_F(HudFighterTest, AGaugeOfExactlyOneUnitShowsBarZeroAndStockOne) {
    player.m_Status.nGauge = 100;  // of 300, unit 100
    DrawPlayer();
    const auto bar = DrawsOf(kSpacornBar);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_FLOAT_EQ(bar[0].transform._11, 0.0f);
    EXPECT_FLOAT_EQ(DrawsOf(kSpacornBack).at(0).transform._11, 4.0f);
    const auto stock = WithScaleY(DrawsOf(kDigitCell(1)), 0.75f);
    ASSERT_EQ(stock.size(), 1u);
    EXPECT_FLOAT_EQ(stock[0].transform._41, ScreenLeft(-200 + 200));
    EXPECT_FLOAT_EQ(stock[0].transform._42, ScreenTop(180));
    EXPECT_TRUE(DrawsOf(Cell{12, 4}).empty());  // no full marks
}

// Each of the three full marks has its own cell and x, at 51, 84 and 113 from the left end at
// -200.
TEST_F(HudFighterTest, AFullGaugeShowsBar100TheStockAndThreeMarks) {
    player.m_Status.nGauge = 300;
    DrawPlayer();
    EXPECT_FLOAT_EQ(DrawsOf(kSpacornBar).at(0).transform._11, 4.0f);
    EXPECT_EQ(WithScaleY(DrawsOf(kDigitCell(3)), 0.75f).size(), 1u);
    EXPECT_FLOAT_EQ(DrawsOf(Cell{12, 4}).at(0).transform._41, ScreenLeft(-200 + 51));
    EXPECT_FLOAT_EQ(DrawsOf(Cell{0, 4}).at(0).transform._41, ScreenLeft(-200 + 84));
    EXPECT_FLOAT_EQ(DrawsOf(Cell{10, 5}).at(0).transform._41, ScreenLeft(-200 + 113));
}

// Level digits are drawn at y scale 0.5: at 10 the ones 0 stands at x 30 and the tens 1 twelve to
// its left, and at 9 no tens digit is drawn.
TEST_F(HudFighterTest, LevelTenShowsTheTensOneAndTheOnesZero) {
    player.m_nLevel = 10;
    DrawPlayer();
    const auto ones = WithScaleY(DrawsOf(kDigitCell(0)), 0.5f);
    const auto tens = WithScaleY(DrawsOf(kDigitCell(1)), 0.5f);
    ASSERT_EQ(ones.size(), 1u);
    ASSERT_EQ(tens.size(), 1u);
    EXPECT_FLOAT_EQ(ones[0].transform._41, ScreenLeft(30));
    EXPECT_FLOAT_EQ(tens[0].transform._41, ScreenLeft(30 - 12));
    EXPECT_FLOAT_EQ(tens[0].transform._42, ScreenTop(-206));
    EXPECT_EQ(ones[0].color, 0xff77ffffu);

    player.m_nLevel = 9;
    DrawPlayer();
    EXPECT_EQ(WithScaleY(DrawsOf(kDigitCell(9)), 0.5f).size(), 1u);
    EXPECT_TRUE(WithScaleY(DrawsOf(kDigitCell(1)), 0.5f).empty());
}

// With no target drawn, the stun bar reuses the combo-damage cell at y scale 0.1, and 42.9 loses
// its fraction to give 0.02 × 42; the mark at (1, 3) appears only once bStunned is set.
TEST_F(HudFighterTest, TheStunnedMarkShowsOnlyWhileStunned) {
    player.m_Status.fStun = 42.9f;
    DrawPlayer();
    const auto bar = WithScaleY(DrawsOf(kComboDamage), 0.1f);
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_FLOAT_EQ(bar[0].transform._11, static_cast<float>(0.02 * 42));
    EXPECT_TRUE(DrawsOf(Cell{1, 3}).empty());
    player.m_Status.bStunned = 1;
    DrawPlayer();
    EXPECT_EQ(DrawsOf(Cell{1, 3}).size(), 1u);
}

// Three type-8 enemies follow the player, with ids 2, 1 and 3 in list order and vitality 50 × id
// of 256.
class HudStageTest : public ItemsFixture {
protected:
    HudStageTest() {
        player = new CPlainFighter(0, 0, 1);
        // The list order differs from the id order, so a lookup by position would be caught.
        for (int32_t id : {2, 1, 3}) {
            CPlainFighter* enemy = new CPlainFighter(id, 8, id);
            enemy->m_Status.nMaxHp = 256;
            enemy->m_Status.nHp = 50 * id;
            enemies.push_back(enemy);
        }
        auto& list = stage.m_CharacterManager.m_Characters;
        list.push_back(player);
        for (CPlainFighter* enemy : enemies) list.push_back(enemy);
    }

    // The target's first vitality row: its width is the target's vitality, or none.
    std::vector<float> TargetRow() {
        fake::ClearLog();
        stage.DrawBattleInfo();
        std::vector<float> widths;
        // The target's row is the first vitality row at y scale 0.1, so this list is either empty
        // or holds one width.
        for (const auto& draw : WithScaleY(DrawsOf(kVitalityRow1), kTargetVitalityScaleY)) {
            widths.push_back(draw.transform._11);
        }
        return widths;
    }

    CStageManager stage;
    CPlainFighter* player = nullptr;
    std::vector<CPlainFighter*> enemies;
};

// Id 1 is second in the list but must give 50, and id 3 gives 150; once id 3 leaves the list, the
// player's last-hit id still reads 3, yet no row is drawn.
TEST_F(HudStageTest, TheTargetRowFollowsTheLastFighterHitLookedUpById) {
    EXPECT_TRUE(TargetRow().empty());  // -1: nobody hit yet

    player->m_nLastHitId = 1;
    EXPECT_EQ(TargetRow(), (std::vector<float>{static_cast<float>(0.02 * 50)}));
    player->m_nLastHitId = 3;
    EXPECT_EQ(TargetRow(), (std::vector<float>{static_cast<float>(0.02 * 150)}));
    enemies[2]->m_Status.nHp = 20;  // read anew every frame
    EXPECT_EQ(TargetRow(), (std::vector<float>{static_cast<float>(0.02 * 20)}));

    // The fighter leaves the list: the target's part is gone.
    stage.m_CharacterManager.m_Characters.remove(enemies[2]);
    delete enemies[2];
    EXPECT_TRUE(TargetRow().empty());
}

// The camera point drops out of the screen position: the arrow lies at (280, -100) from it, and
// the screen mapping adds -25 + 240 to x and 256 to y, as in the popup test.
TEST_F(HudStageTest, TheGoArrowIsDrawnWhileTheWayIsOpen) {
    g_GrobalObject.CameraX = 300;
    g_GrobalObject.CameraY = 900;
    stage.DrawBattleInfo();
    EXPECT_TRUE(DrawsOf(kGoArrow).empty());

    g_GrobalObject.StageExitOpen = 1;
    fake::ClearLog();
    stage.DrawBattleInfo();
    const auto arrow = DrawsOf(kGoArrow);
    ASSERT_EQ(arrow.size(), 1u);
    // The last draw of the pass, at the camera point + (280, -100), scale 2.
    EXPECT_EQ(CellOf(fake::Sprites().back()), kGoArrow);
    EXPECT_FLOAT_EQ(arrow[0].transform._11, 2.0f);
    EXPECT_FLOAT_EQ(arrow[0].transform._41, 280.0f - 25.0f + 240.0f);
    EXPECT_FLOAT_EQ(arrow[0].transform._42, -100.0f + 256.0f);
}

}  // namespace
}  // namespace items_test
