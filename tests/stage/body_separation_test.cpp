// Body separation: the inclusive rectangle test, the exempt pairs and the one-pixel pushes.
#include "stage_fixture.h"

namespace stage_test {
namespace {

// Right and bottom edges count as inside. Boxes that share a column or a corner overlap, while a
// one-pixel gap, as with right 10 and left 11, does not.
TEST(IsRectOverlapTest, EdgesAndCornersCount) {
    struct Case {
        RECT a;
        RECT b;
        bool overlap;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {0, 0, 10, 10}, true},    // identical
        {{0, 0, 10, 10}, {10, 0, 20, 10}, true},   // shared edge column
        {{0, 0, 10, 10}, {11, 0, 20, 10}, false},  // right one less than the other's left
        {{0, 0, 10, 10}, {10, 10, 20, 20}, true},  // shared corner
        {{0, 0, 10, 10}, {0, 11, 10, 20}, false},  // below
        {{0, 11, 10, 20}, {0, 0, 10, 10}, false},  // above
        {{11, 0, 20, 10}, {0, 0, 10, 10}, false},  // to the right
        {{2, 2, 4, 4}, {0, 0, 10, 10}, true},      // inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.overlap, IsRectOverlap(c.a.left, c.a.top, c.a.right, c.a.bottom, c.b.left, c.b.top,
                                           c.b.right, c.b.bottom))
            << c.a.left << "," << c.a.top << " / " << c.b.left << "," << c.b.top;
    }
}

// The probe's body box is (70, 60, 130, 190) in a 200-pixel cell: x - 30 to x + 30 in the world.
class SeparationTest : public StageTest {};

// The body boxes span -30 to 30 and 30 to 90, so they share column 30. One push of a pixel each
// leaves them at -31 to 29 and 31 to 91.
TEST_F(SeparationTest, BoxesSharingAnEdgeArePushedApartByOnePixelEach) {
    CProbeFighter& a = Add(0, 0, 0.0f, Floor());
    CProbeFighter& b = Add(1, 1, 60.0f, Floor());
    Stage().SeparateCharacters();
    EXPECT_EQ(-1.0f, a.m_fX);
    EXPECT_EQ(61.0f, b.m_fX);
    EXPECT_LT(a.GetWorldBodyRect().right, b.GetWorldBodyRect().left);
    EXPECT_EQ(Floor(), a.m_fY);

    // One pixel further apart they do not touch.
    b.m_fX = 61.0f;
    a.m_fX = 0.0f;
    Stage().SeparateCharacters();
    EXPECT_EQ(0.0f, a.m_fX);
    EXPECT_EQ(61.0f, b.m_fX);
}

// The boxes overlap completely, and each pass widens the gap by two pixels. a's right edge 130 - k
// first falls below b's left edge 70 + k at k = 31, which puts a at 69 and b at 131.
TEST_F(SeparationTest, AtEqualXTheEarlierFighterMovesLeft) {
    CProbeFighter& a = Add(0, 0, 100.0f, Floor());
    CProbeFighter& b = Add(1, 1, 100.0f, Floor());
    Stage().SeparateCharacters();
    // 31 steps of two pixels: the boxes are 61 pixels wide, edges included.
    EXPECT_EQ(69.0f, a.m_fX);
    EXPECT_EQ(131.0f, b.m_fX);
}

// a is at 10, on the right, so it moves right. The boxes part at k = 26, when a's left edge -20 +
// k passes b's right edge 30 - k.
TEST_F(SeparationTest, TheRightHandFighterOfTheFirstVisitMovesRight) {
    CProbeFighter& a = Add(0, 0, 10.0f, Floor());
    CProbeFighter& b = Add(1, 1, 0.0f, Floor());
    Stage().SeparateCharacters();
    EXPECT_EQ(36.0f, a.m_fX);
    EXPECT_EQ(-26.0f, b.m_fX);
}

TEST_F(SeparationTest, ExemptPairsPassThroughEachOther) {
    struct Case {
        const char* name;
        int32_t teamA;
        int32_t teamB;
        BYTE downA;
        BYTE downB;
        BYTE deadA;
        BYTE deadB;
        bool separated;
    };
    // A pair is skipped when either fighter is dead, or when both are on team 1 and one is knocked
    // down. A player beside a knocked-down enemy is still pushed.
    const Case cases[] = {
        {"enemies, one knocked down", 1, 1, 0, 1, 0, 0, false},
        {"enemies, first knocked down", 1, 1, 1, 0, 0, 0, false},
        {"player and a knocked-down enemy", 0, 1, 0, 1, 0, 0, true},
        {"two standing enemies", 1, 1, 0, 0, 0, 0, true},
        {"a dead enemy", 0, 1, 0, 0, 0, 1, false},
        {"a dead player", 0, 1, 0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        // The fighters are deleted between cases, so each case starts with only this pair.
        Stage().m_CharacterManager.m_Characters.DeleteAll();
        // A team-1 first fighter gets id 2, so its id differs from b's id of 1.
        CProbeFighter& a = Add(c.teamA == 0 ? 0 : 2, c.teamA, 0.0f, Floor());
        CProbeFighter& b = Add(1, c.teamB, 20.0f, Floor());
        a.m_bKnockedDown = c.downA;
        b.m_bKnockedDown = c.downB;
        a.m_bDead = c.deadA;
        b.m_bDead = c.deadB;
        Stage().SeparateCharacters();
        // A pair counts as separated when either fighter's x has moved from its start.
        EXPECT_EQ(c.separated, a.m_fX != 0.0f) << c.name;
        EXPECT_EQ(c.separated, b.m_fX != 20.0f) << c.name;
    }
}

TEST_F(SeparationTest, ADeadFighterIsLeftOutOfAThreeWayCrowd) {
    CProbeFighter& a = Add(0, 0, 0.0f, Floor());
    CProbeFighter& dead = Add(1, 1, 10.0f, Floor());
    CProbeFighter& c = Add(2, 1, 40.0f, Floor());
    dead.m_bDead = 1;
    Stage().SeparateCharacters();
    // The dead fighter keeps its place, while the two living fighters are pushed apart around it.
    EXPECT_EQ(10.0f, dead.m_fX);
    EXPECT_LT(a.GetWorldBodyRect().right, c.GetWorldBodyRect().left);
}

TEST_F(SeparationTest, FightersInTheAirAreSeparatedWhenTheirBoxesMeet) {
    // The boxes run 60 to 190 below each fighter's y, so a rise of 100 still overlaps and both are
    // pushed 31 pixels. A rise of 500 clears the box, so c stays where it is.
    CProbeFighter& a = Add(0, 0, 0.0f, Floor() - 100.0f);
    CProbeFighter& b = Add(1, 1, 0.0f, Floor());
    Stage().SeparateCharacters();
    EXPECT_EQ(-31.0f, a.m_fX);
    EXPECT_EQ(31.0f, b.m_fX);

    // Boxes apart in height are left alone.
    CProbeFighter& c = Add(2, 1, 31.0f, Floor() - 500.0f);
    Stage().SeparateCharacters();
    EXPECT_EQ(31.0f, c.m_fX);
}

TEST_F(SeparationTest, TheWorldBoxTruncatesEachSide) {
    // The fractional position shows that each side is cut toward zero, not rounded down: -30.5
    // becomes -30, not -31.
    CProbeFighter& a = Add(0, 0, -0.5f, 100.7f);
    const RECT box = a.GetWorldBodyRect();
    EXPECT_EQ(-30, box.left);    // 70 - 0.5 - 100 = -30.5
    EXPECT_EQ(160, box.top);     // 60 + 100.7
    EXPECT_EQ(29, box.right);    // 130 - 0.5 - 100 = 29.5
    EXPECT_EQ(290, box.bottom);  // 190 + 100.7
}

}  // namespace
}  // namespace stage_test
