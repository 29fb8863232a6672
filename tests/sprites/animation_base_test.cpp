// The animation step, frame requests, the cell rule, the drawing rule and the sprite holders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "framework/AnimationBase.h"
#include "framework/FrameTable.h"
#include "framework/GenericFrameTables.h"
#include "sprite_test_support.h"

namespace {

using sprites_test::DrawingTest;
using sprites_test::TextureTableTest;
using sprites_test::Transform;

// One entry of each kind the tests need: 1 and 2 give a countdown of 3 then a hold, 5 and 6 swap
// each step, 7 is relative to the base wait, 8 absolute with sheet and pose, 9 a generic entry
// setting the alpha word; ids such as 3 have no entry so lookups can miss.
constexpr FrameEntry kTestFrames[] = {
    Abs(1, 3, 2, 0, 0),                                          // A: countdown 3, then B
    Abs(2, 65535, 2, 1, 0),                                      // B
    Abs(5, 0, 6, 2, 0),                                          // shown for one step
    Abs(6, 0, 5, 3, 0),                                          //
    Rel(7, 4, 7, 2, 1, 2, 3),                                    // fighter style: base + 4, sheet 2, pose 3
    Abs(8, 9, 8, 1, 1, 1, 0),                                    // fighter style, absolute
    FrameEntry{9, 1, false, 9, 4, 4, 0, -1, true, 0x40000000u},  // sets the alpha word
};
// The table finds entries by id, so the array needs no particular order.
const FrameTable kTestTable = MakeFrameTable(kTestFrames);

// A sprite whose SetFrame reads kTestTable, with 50 × 50 cells so cell (col, row) starts at (col ×
// 50 + 1, row × 50 + 1).
class CTestSprite : public CAnimationBase {
public:
    CTestSprite() {
        m_nCellWidth = 50;
        m_nCellHeight = 50;
    }
    void SetFrame(int32_t id) override { ApplyFrameEntry(*this, kTestTable, id); }
};

// ---- The animation step ------------------------------------------------------------------

TEST(AnimationStep, ConstructionValues) {
    CAnimationBase sprite;
    EXPECT_EQ(sprite.m_pTexture, nullptr);
    EXPECT_EQ(sprite.m_pTexture2, nullptr);
    EXPECT_EQ(sprite.m_nSheet, 1);
    EXPECT_EQ(sprite.m_nBaseWait, 2);
    EXPECT_EQ(sprite.m_nWait, 0);
    EXPECT_EQ(sprite.m_nFrame, 0);
    EXPECT_EQ(sprite.m_nNextFrame, 0);
    EXPECT_EQ(sprite.m_bChanged, 0);
    EXPECT_EQ(sprite.m_rcSource.left, 0);
    EXPECT_EQ(sprite.m_rcSource.top, 0);
    EXPECT_EQ(sprite.m_rcSource.right, 0);
    EXPECT_EQ(sprite.m_rcSource.bottom, 0);
    EXPECT_EQ(sprite.m_fScaleX, 1.0f);
    EXPECT_EQ(sprite.m_fScaleY, 1.0f);
    EXPECT_EQ(sprite.m_nDirection, 1);
    // Alpha and RGB are kept apart and added when drawn: 0xff000000 + 0x00ffffff gives opaque
    // white.
    EXPECT_EQ(sprite.m_dwAlpha, 0xff000000u);
    EXPECT_EQ(sprite.m_dwColor, 0x00ffffffu);
    EXPECT_EQ(sprite.m_nPose, 0);
    EXPECT_EQ(sprite.m_nAngle, 0);
}

TEST(AnimationStep, BaseTableListsNothing) {
    CAnimationBase sprite;
    sprite.m_nCellWidth = 50;
    sprite.m_nCellHeight = 50;
    EXPECT_TRUE(sprite.Update());  // loads frame 0, which the base does not list
    EXPECT_EQ(sprite.m_nFrame, 0);
    // No entry reloads the wait, so it falls from 0 to -1, and the source rectangle stays empty,
    // though the step still reports a change.
    EXPECT_EQ(sprite.m_nWait, -1);
    EXPECT_EQ(sprite.m_rcSource.right, 0);
}

TEST(AnimationStep, CountdownOfThreeThenNextFrameOnTheFourthStep) {
    CTestSprite sprite;
    // The request zeroes the wait, so the very first Update loads frame 1.
    sprite.GotoFrame(1);
    // Step 0 loads A; A is current for 3 + 1 steps; the fourth step after it loads B.
    std::vector<int32_t> frames;
    std::vector<bool> changes;
    for (int step = 0; step < 7; ++step) {
        changes.push_back(sprite.Update());
        frames.push_back(sprite.m_nFrame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{1, 1, 1, 1, 2, 2, 2}));
    // Update returns true only on steps that load a frame, here steps 0 and 4.
    EXPECT_EQ(changes, (std::vector<bool>{true, false, false, false, true, false, false}));
    EXPECT_EQ(sprite.m_rcSource.left, 51);  // B's cell (1, 0)
}

TEST(AnimationStep, CountdownZeroShowsOneStep) {
    CTestSprite sprite;
    // Frames 5 and 6 both have countdown 0 and name each other, so every step loads the other one
    // and reports a change.
    sprite.GotoFrame(5);
    std::vector<int32_t> frames;
    for (int step = 0; step < 4; ++step) {
        EXPECT_TRUE(sprite.Update());
        frames.push_back(sprite.m_nFrame);
    }
    EXPECT_EQ(frames, (std::vector<int32_t>{5, 6, 5, 6}));
}

TEST(AnimationStep, HoldLastsAndReloadsItself) {
    CTestSprite sprite;
    sprite.GotoFrame(2);
    EXPECT_TRUE(sprite.Update());
    int changes = 0;
    // After the loading step, steps 1 to 65535 only count the wait down, so none reports a change.
    for (int step = 1; step < 65536; ++step) {
        changes += sprite.Update() ? 1 : 0;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(sprite.Update());  // step 65536 reloads frame 2
    EXPECT_EQ(sprite.m_nFrame, 2);
    // Frame 2 names itself as next, so the reload restores the full 65535 wait.
    EXPECT_EQ(sprite.m_nWait, 65535);
}

TEST(AnimationStep, GotoFrameRequestsForTheNextStep) {
    CTestSprite sprite;
    sprite.GotoFrame(8);
    sprite.Update();
    const RECT before = sprite.m_rcSource;
    // A long wait that the next request must override.
    sprite.m_nWait = 40;

    sprite.GotoFrame(1);
    // The id reads at once; cell, sheet and pose wait for the step.
    EXPECT_EQ(sprite.m_nFrame, 1);
    EXPECT_EQ(sprite.m_nNextFrame, 1);
    // The request zeroes the wait, so the next step loads at once instead of after 40 more steps.
    EXPECT_EQ(sprite.m_nWait, 0);
    EXPECT_EQ(sprite.m_bChanged, 1);
    EXPECT_EQ(sprite.m_rcSource.left, before.left);
    EXPECT_EQ(sprite.m_rcSource.top, before.top);

    EXPECT_TRUE(sprite.Update());
    EXPECT_EQ(sprite.m_nFrame, 1);
    EXPECT_EQ(sprite.m_nWait, 3);
    // Frame 1's entry: countdown 3 and cell (0, 0), whose rectangle starts at (1, 1).
    EXPECT_EQ(sprite.m_rcSource.left, 1);
    EXPECT_EQ(sprite.m_rcSource.top, 1);
    // Nothing in the step resets the flag the request set.
    EXPECT_EQ(sprite.m_bChanged, 1);  // only the fighters' animation pass clears it
}

TEST(AnimationStep, TwoRequestsBeforeAStepTheSecondWins) {
    CTestSprite sprite;
    sprite.GotoFrame(1);
    // Each request overwrites the one before, so only frame 8 is loaded: countdown 9 and cell (1,
    // 1) at (51, 51).
    sprite.GotoFrame(8);
    EXPECT_TRUE(sprite.Update());
    EXPECT_EQ(sprite.m_nFrame, 8);
    EXPECT_EQ(sprite.m_nWait, 9);
    EXPECT_EQ(sprite.m_nNextFrame, 8);
    EXPECT_EQ(sprite.m_rcSource.left, 51);
    EXPECT_EQ(sprite.m_rcSource.top, 51);
}

TEST(AnimationStep, FreshSpriteLoadsFrameZeroOfItsTable) {
    // Unlike the plain base, CAnimationObject's table lists frame 0, a hold in cell (0, 0), so a
    // fresh sprite has a rectangle after one step.
    CAnimationObject sprite;
    sprite.m_nCellWidth = 50;
    sprite.m_nCellHeight = 50;
    EXPECT_TRUE(sprite.Update());
    EXPECT_EQ(sprite.m_nFrame, 0);
    EXPECT_EQ(sprite.m_nWait, kHold);
    EXPECT_EQ(sprite.m_rcSource.left, 1);
    EXPECT_EQ(sprite.m_rcSource.right, 50);
}

// ---- The frame lookup --------------------------------------------------------------------

TEST(FrameLookup, RelativeCountdownSheetAndPose) {
    CTestSprite sprite;
    sprite.m_nBaseWait = 2;
    // Relative entry: the wait is the base wait plus 4, 2 + 4 = 6, and cell (2, 1) starts at (2 ×
    // 50 + 1, 1 × 50 + 1) = (101, 51).
    sprite.SetFrame(7);
    EXPECT_EQ(sprite.m_nWait, 6);
    EXPECT_EQ(sprite.m_nNextFrame, 7);
    EXPECT_EQ(sprite.m_nSheet, 2);
    EXPECT_EQ(sprite.m_nPose, 3);
    EXPECT_EQ(sprite.m_rcSource.left, 101);
    EXPECT_EQ(sprite.m_rcSource.top, 51);
    EXPECT_EQ(sprite.m_dwAlpha, 0xff000000u);

    sprite.SetFrame(8);  // absolute, sheet 1, pose 0
    // The absolute countdown 9 ignores the base wait, and the sheet and pose go back to 1 and 0.
    EXPECT_EQ(sprite.m_nWait, 9);
    EXPECT_EQ(sprite.m_nSheet, 1);
    EXPECT_EQ(sprite.m_nPose, 0);
}

TEST(FrameLookup, GenericEntriesKeepSheetAndPose) {
    CTestSprite sprite;
    sprite.SetFrame(7);  // sheet 2, pose 3
    sprite.SetFrame(9);  // generic: sheet and pose unchanged, alpha set
    EXPECT_EQ(sprite.m_nSheet, 2);
    EXPECT_EQ(sprite.m_nPose, 3);
    EXPECT_EQ(sprite.m_dwAlpha, 0x40000000u);
    EXPECT_EQ(sprite.m_dwColor, 0x00ffffffu);
    // Cell (4, 4): 4 × 50 + 1 = 201 on both axes, while the sheet and pose from frame 7 remain.
    EXPECT_EQ(sprite.m_rcSource.left, 201);
    EXPECT_EQ(sprite.m_rcSource.top, 201);
}

TEST(FrameLookup, UnlistedIdChangesNothing) {
    CTestSprite sprite;
    sprite.SetFrame(7);
    sprite.m_nWait = 12;
    sprite.m_dwAlpha = 0x7f000000u;
    sprite.m_dwColor = 0x00123456u;
    const RECT before = sprite.m_rcSource;

    // With no entry for the id, every field stays as it was, even the next frame, which keeps 7.
    sprite.SetFrame(999);
    EXPECT_EQ(sprite.m_nWait, 12);
    EXPECT_EQ(sprite.m_nNextFrame, 7);
    EXPECT_EQ(sprite.m_nSheet, 2);
    EXPECT_EQ(sprite.m_nPose, 3);
    EXPECT_EQ(sprite.m_dwAlpha, 0x7f000000u);
    EXPECT_EQ(sprite.m_dwColor, 0x00123456u);
    EXPECT_EQ(sprite.m_rcSource.left, before.left);
    EXPECT_EQ(sprite.m_rcSource.top, before.top);
    EXPECT_EQ(sprite.m_rcSource.right, before.right);
    EXPECT_EQ(sprite.m_rcSource.bottom, before.bottom);
}

TEST(FrameLookup, UnlistedIdIsEnteredAgainAtEveryStep) {
    CTestSprite sprite;
    sprite.SetFrame(7);
    sprite.GotoFrame(999);
    for (int step = 1; step <= 3; ++step) {
        // Each step reloads 999 and reports a change, but nothing resets the wait, so it falls by
        // one per step while sheet and pose keep frame 7's values.
        EXPECT_TRUE(sprite.Update());
        EXPECT_EQ(sprite.m_nFrame, 999);
        EXPECT_EQ(sprite.m_nNextFrame, 999);
        EXPECT_EQ(sprite.m_nWait, -step);  // keeps counting down below 0
        EXPECT_EQ(sprite.m_nSheet, 2);
        EXPECT_EQ(sprite.m_nPose, 3);
    }
}

TEST(FrameLookup, FindByIdInAnyOrder) {
    // Find returns a pointer into kTestFrames itself; 3 and -1 have no entry and give nullptr.
    EXPECT_EQ(kTestTable.Find(9), &kTestFrames[6]);
    EXPECT_EQ(kTestTable.Find(1), &kTestFrames[0]);
    EXPECT_EQ(kTestTable.Find(3), nullptr);
    EXPECT_EQ(kTestTable.Find(-1), nullptr);
}

// ---- The cell rule -------------------------------------------------------------------------

TEST(CellRule, Rectangles) {
    struct Case {
        int32_t w, h, col, row;
        LONG left, top, right, bottom;
    };
    const Case cases[] = {
        {50, 50, 2, 3, 101, 151, 150, 200},   {50, 50, 0, 0, 1, 1, 50, 50},
        {250, 60, 0, 9, 1, 541, 250, 600},    {150, 150, 0, 5, 1, 751, 150, 900},
        {200, 200, 3, 1, 601, 201, 800, 400}, {2048, 2048, 0, 0, 1, 1, 2048, 2048},
        {640, 480, 0, 0, 1, 1, 640, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " cell (" << c.col << "," << c.row << ")");
        // A w × h cell (col, row) spans left col × w + 1, top row × h + 1, right (col + 1) × w,
        // bottom (row + 1) × h; 250 × 60 row 9 gives top 541 and bottom 600.
        const RECT rc = CellRect(c.w, c.h, c.col, c.row);
        EXPECT_EQ(rc.left, c.left);
        EXPECT_EQ(rc.top, c.top);
        EXPECT_EQ(rc.right, c.right);
        EXPECT_EQ(rc.bottom, c.bottom);
    }
}

// ---- The drawing rule ----------------------------------------------------------------------

// A sprite's cell size, facing and scale.
struct Placement {
    int32_t facing;
    float scaleX, scaleY;
    int32_t width, height;
};

// Prints a placement into SCOPED_TRACE messages, so a failing case names its facing, scale and
// cell.
std::ostream& operator<<(std::ostream& os, const Placement& p) {
    return os << "facing " << p.facing << ", scale " << p.scaleX << " x " << p.scaleY << ", cell " << p.width
              << " x " << p.height;
}

// Draw tests on DrawingTest, which supplies the two test sheets and the last recorded sprite draw.
class SpriteDraw : public DrawingTest {
protected:
    // A 50 x 50 sprite on the two test sheets, cell (0, 0) loaded.
    void Prepare(CTestSprite& sprite) {
        sprite.m_pTexture = &m_sheet1;
        sprite.m_pTexture2 = &m_sheet2;
        // Frame 9 gives cell (4, 4); its 0x40000000 alpha is then replaced with opaque alpha so
        // draws come out 0xffffffff.
        sprite.GotoFrame(9);
        sprite.Update();
        sprite.m_dwAlpha = 0xff000000u;
    }

    // The matrix of a sprite placed so, turned by `angle`, drawn at (x, y).
    D3DXMATRIX DrawnMatrix(const Placement& p, int32_t angle, float x, float y) {
        // Each call builds a fresh sprite, so no case leaks state into the next, and returns the
        // matrix recorded for the draw.
        CTestSprite sprite;
        Prepare(sprite);
        sprite.m_nCellWidth = p.width;
        sprite.m_nCellHeight = p.height;
        sprite.m_nDirection = p.facing;
        sprite.m_fScaleX = p.scaleX;
        sprite.m_fScaleY = p.scaleY;
        sprite.m_nAngle = angle;
        sprite.Draw(x, y);
        return LastDraw().transform;
    }
};

TEST_F(SpriteDraw, ArgumentsOfTheDraw) {
    CTestSprite sprite;
    Prepare(sprite);
    sprite.Draw(100.0f, 50.0f);
    ASSERT_EQ(fake::Sprites().size(), 1u);
    const fake::SpriteDraw& draw = LastDraw();
    EXPECT_EQ(draw.texture, "sheet1");
    EXPECT_EQ(draw.source.left, 201);
    EXPECT_EQ(draw.source.top, 201);
    EXPECT_EQ(draw.source.right, 250);
    EXPECT_EQ(draw.source.bottom, 250);
    // Neither a centre nor a position is passed; placement, mirroring and turning all go through
    // the matrix.
    EXPECT_FALSE(draw.hasCenter);
    EXPECT_FALSE(draw.hasPosition);
    EXPECT_EQ(draw.color, 0xffffffffu);
    // The matrix is built into the sprite and set on the batch.
    EXPECT_EQ(0, std::memcmp(&draw.transform, &sprite.m_mTransform, sizeof(D3DXMATRIX)));
}

TEST_F(SpriteDraw, FinishedFrameDrawsNothing) {
    CTestSprite sprite;
    Prepare(sprite);
    sprite.GotoFrame(-1);  // the cell stays as it was
    sprite.Draw(100.0f, 50.0f);
    // With the frame at -1 the draw is skipped entirely: no sprite and no engine call of any kind.
    EXPECT_TRUE(fake::Sprites().empty());
    EXPECT_TRUE(fake::Log().empty());
}

TEST_F(SpriteDraw, SheetSelection) {
    struct Case {
        int32_t sheet;
        const char* texture;
    };
    // Only sheet 2 picks the second texture; 1 and every other value tried, 0, 3 and -2, use the
    // first.
    const Case cases[] = {{1, "sheet1"}, {2, "sheet2"}, {0, "sheet1"}, {3, "sheet1"}, {-2, "sheet1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        CTestSprite sprite;
        Prepare(sprite);
        sprite.m_nSheet = c.sheet;
        sprite.Draw(0.0f, 0.0f);
        EXPECT_EQ(LastDraw().texture, c.texture);
    }
}

TEST_F(SpriteDraw, ColourIsTheWrappingSumOfAlphaAndRgb) {
    struct Case {
        DWORD alpha, color, drawn;
    };
    // 0x7fffffff + 0x00ffffff = 0x80fffffe, and 0xff000000 + 0x01000000 is 0x100000000, which
    // keeps only 0 in 32 bits.
    const Case cases[] = {
        {0xff000000u, 0x00ffffffu, 0xffffffffu}, {0x7f000000u, 0x00ffffffu, 0x7fffffffu},
        {0x7fffffffu, 0x00ffffffu, 0x80fffffeu},  // the shadows' alpha word carries into the RGB
        {0x00000000u, 0x00ffffffu, 0x00ffffffu}, {0xff000000u, 0x01000000u, 0x00000000u},  // wraps at 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.alpha << " + " << c.color);
        CTestSprite sprite;
        Prepare(sprite);
        sprite.m_dwAlpha = c.alpha;
        sprite.m_dwColor = c.color;
        sprite.Draw(0.0f, 0.0f);
        EXPECT_EQ(LastDraw().color, c.drawn);
    }
}

TEST_F(SpriteDraw, CameraPointLandsOnScreen240x256) {
    g_GrobalObject.CameraX = 1000;
    g_GrobalObject.CameraY = 300;
    CTestSprite sprite;
    Prepare(sprite);
    sprite.Draw(1000.0f, 300.0f);
    const D3DXMATRIX& m = LastDraw().transform;
    const auto topLeft = Transform(m, 0.0f, 0.0f);
    const auto bottomRight = Transform(m, 50.0f, 50.0f);
    // A world point equal to the camera lands on screen (240, 256); the 50-wide cell is centred on
    // it in x, 240 - 25 = 215, with y as its top edge.
    EXPECT_FLOAT_EQ(topLeft.x, 215.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 256.0f);
    EXPECT_FLOAT_EQ(bottomRight.x, 265.0f);
    EXPECT_FLOAT_EQ(bottomRight.y, 306.0f);
}

TEST_F(SpriteDraw, BothFacingsCoverTheSameSpan) {
    // A 200-pixel cell at world x 100 with the camera at (240, 256): screen x 0 to 200.
    for (int32_t facing : {1, -1}) {
        SCOPED_TRACE(facing);
        CTestSprite sprite;
        Prepare(sprite);
        sprite.m_nCellWidth = 200;
        sprite.m_nCellHeight = 200;
        // Facing -1 makes the x scale -1 and moves the origin by the whole width: 100 - (-200 / 2)
        // = 200, so the cell runs from 200 back to 0.
        sprite.m_nDirection = facing;
        sprite.Draw(100.0f, 40.0f);
        const D3DXMATRIX& m = LastDraw().transform;
        const auto left = Transform(m, 0.0f, 0.0f);
        const auto right = Transform(m, 200.0f, 200.0f);
        EXPECT_FLOAT_EQ(std::fmin(left.x, right.x), 0.0f);
        EXPECT_FLOAT_EQ(std::fmax(left.x, right.x), 200.0f);
        EXPECT_FLOAT_EQ(left.y, 40.0f);
        EXPECT_FLOAT_EQ(right.y, 240.0f);
        // Mirrored: the cell's first column lands on the right edge when facing -1.
        EXPECT_FLOAT_EQ(left.x, facing == 1 ? 0.0f : 200.0f);
        // The translation: the cell origin's screen x.
        EXPECT_FLOAT_EQ(m._41, facing == 1 ? 0.0f : 200.0f);
        EXPECT_FLOAT_EQ(m._11, static_cast<float>(facing));
    }
}

TEST_F(SpriteDraw, ScaledBarKeepsItsLeftEdge) {
    struct Case {
        float scaleX, scaleY;
        float left, right, top, bottom;
    };
    // A 50-pixel cell at x 100, y 20: unscaled it covers 75..125 and 20..70.
    const Case cases[] = {
        {1.0f, 1.0f, 75.0f, 125.0f, 20.0f, 70.0f},
        {0.5f, 1.0f, 75.0f, 100.0f, 20.0f, 70.0f},
        {0.0f, 1.0f, 75.0f, 75.0f, 20.0f, 70.0f},
        {2.0f, 0.5f, 75.0f, 175.0f, 20.0f, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scaleX << " x " << c.scaleY);
        CTestSprite sprite;
        Prepare(sprite);
        sprite.m_fScaleX = c.scaleX;
        sprite.m_fScaleY = c.scaleY;
        // The half-width shift uses the unscaled width, so scaling pivots on the left edge at 75:
        // 0.5 gives 75..100 and 0 collapses the bar onto 75.
        sprite.Draw(100.0f, 20.0f);
        const D3DXMATRIX& m = LastDraw().transform;
        const auto topLeft = Transform(m, 0.0f, 0.0f);
        const auto bottomRight = Transform(m, 50.0f, 50.0f);
        EXPECT_FLOAT_EQ(topLeft.x, c.left);
        EXPECT_FLOAT_EQ(bottomRight.x, c.right);
        EXPECT_FLOAT_EQ(topLeft.y, c.top);
        EXPECT_FLOAT_EQ(bottomRight.y, c.bottom);
    }
}

TEST_F(SpriteDraw, RotationTurnsAboutTheCentreOfTheCellAsDrawn) {
    const Placement cases[] = {
        {1, 1.0f, 1.0f, 50, 50},    {-1, 1.0f, 1.0f, 50, 50}, {1, 1.0f, 1.0f, 200, 200},
        {-1, 1.0f, 1.0f, 200, 200}, {-1, 1.0f, 1.0f, 51, 49}, {1, 2.0f, 0.5f, 50, 50},
        {-1, 2.0f, 0.5f, 50, 50},
    };
    for (const Placement& c : cases) {
        for (int32_t angle : {90, -90, 45, 180}) {
            SCOPED_TRACE(testing::Message() << c << ", angle " << angle);
            const D3DXMATRIX still = DrawnMatrix(c, 0, 100.0f, 20.0f);
            const D3DXMATRIX turned = DrawnMatrix(c, angle, 100.0f, 20.0f);
            // Integer halves, as the drawing uses them: a 51 × 49 cell turns about (25, 24).
            const float cx = static_cast<float>(c.width / 2);
            const float cy = static_cast<float>(c.height / 2);
            // The centre stays where the unrotated draw puts it (unscaled: on the sprite's centre
            // line, whichever way it faces).
            const auto stillCentre = Transform(still, cx, cy);
            const auto turnedCentre = Transform(turned, cx, cy);
            // Only unscaled sprites have their centre on x 100; with x scale 2 facing 1 it is 75 +
            // 2 × 25 = 125.
            if (c.scaleX == 1.0f) {
                EXPECT_FLOAT_EQ(stillCentre.x, 100.0f);
            }
            EXPECT_NEAR(turnedCentre.x, stillCentre.x, 1e-3);
            EXPECT_NEAR(turnedCentre.y, stillCentre.y, 1e-3);
            // Every other point keeps its distance from the centre.
            const auto stillCorner = Transform(still, 0.0f, 0.0f);
            const auto turnedCorner = Transform(turned, 0.0f, 0.0f);
            EXPECT_NEAR(std::hypot(turnedCorner.x - turnedCentre.x, turnedCorner.y - turnedCentre.y),
                        std::hypot(stillCorner.x - stillCentre.x, stillCorner.y - stillCentre.y), 1e-3);
        }
    }
}

TEST_F(SpriteDraw, QuarterTurnOfAMirroredCell) {
    // A 50-pixel cell facing left at x 100, y 20 covers 75..125 mirrored, centre (100, 45).
    // A quarter turn clockwise (y down) about that centre takes the cell's first pixel, drawn
    // at the top right (125, 20), to the bottom right (125, 70).
    CTestSprite sprite;
    Prepare(sprite);
    sprite.m_nDirection = -1;
    sprite.m_nAngle = 90;
    sprite.Draw(100.0f, 20.0f);
    const D3DXMATRIX& m = LastDraw().transform;
    const auto centre = Transform(m, 25.0f, 25.0f);
    EXPECT_NEAR(centre.x, 100.0f, 1e-4);
    EXPECT_NEAR(centre.y, 45.0f, 1e-4);
    const auto corner = Transform(m, 0.0f, 0.0f);
    EXPECT_NEAR(corner.x, 125.0f, 1e-4);
    EXPECT_NEAR(corner.y, 70.0f, 1e-4);
}

TEST_F(SpriteDraw, UnrotatedMatricesDoNotDependOnTheRotationCentre) {
    // An unrotated draw is the scaling and the translation alone, bit for bit: the same matrix
    // as with the rotation centre at the unmirrored cell's centre, or at none.
    struct Case {
        Placement placement;
        int32_t angle;
    };
    const Case cases[] = {
        {{1, 1.0f, 1.0f, 50, 50}, 0},  {{-1, 1.0f, 1.0f, 50, 50}, 0},   {{-1, 1.0f, 1.0f, 200, 200}, 360},
        {{1, 0.0f, 1.0f, 50, 50}, 0},  {{-1, 0.0f, 1.0f, 50, 50}, 0},   {{-1, 2.0f, 0.5f, 51, 49}, -720},
        {{1, 0.35f, 0.3f, 50, 50}, 0}, {{-1, 1.0f, 1.0f, 300, 300}, 0},
    };
    // Camera offsets of 913 - 240 = 673 and 301 - 256 = 45 make the translation differ from the
    // world point on both axes.
    g_GrobalObject.CameraX = 913;
    g_GrobalObject.CameraY = 301;
    for (const Case& k : cases) {
        const Placement& c = k.placement;
        SCOPED_TRACE(testing::Message() << c << ", angle " << k.angle);
        const D3DXMATRIX drawn = DrawnMatrix(c, k.angle, 1234.5f, 317.25f);

        // Mirroring is a negative x scale, facing × scaleX.
        const D3DXVECTOR2 scaling{static_cast<float>(c.facing) * c.scaleX, c.scaleY};
        // (width × facing) / 2 truncates toward zero: 51 × -1 / 2 = -25, so a mirrored 51-wide
        // cell shifts right by 25.
        const D3DXVECTOR2 translation{
            1234.5f - static_cast<float>((c.width * c.facing) / 2) - (913.0f - 240.0f),
            317.25f - (301.0f - 256.0f)};
        const D3DXVECTOR2 unmirroredCentre{static_cast<float>(c.width / 2), static_cast<float>(c.height / 2)};
        // Angles 0, 360 and -720 all reduce to no turn, and with no turn the rotation centre
        // cannot affect the matrix, so both expected matrices must equal the drawn one bit for
        // bit.
        for (const D3DXVECTOR2* centre : {&unmirroredCentre, static_cast<const D3DXVECTOR2*>(nullptr)}) {
            D3DXMATRIX expected;
            VELMARON(D3DXMatrixTransformation2D)
            (&expected, nullptr, 0.0f, &scaling, centre, 0.0f, &translation);
            EXPECT_EQ(0, std::memcmp(&drawn, &expected, sizeof(D3DXMATRIX)));
        }
    }
}

TEST_F(SpriteDraw, AngleIsTakenModulo360KeepingItsSign) {
    auto drawnWith = [this](int32_t angle) {
        CTestSprite sprite;
        Prepare(sprite);
        sprite.m_nAngle = angle;
        sprite.Draw(100.0f, 20.0f);
        return LastDraw().transform;
    };
    const D3DXMATRIX at10 = drawnWith(10);
    const D3DXMATRIX atMinus10 = drawnWith(-10);
    const D3DXMATRIX at370 = drawnWith(370);
    const D3DXMATRIX atMinus370 = drawnWith(-370);
    const D3DXMATRIX at730 = drawnWith(730);
    // The remainder keeps the angle's sign, as the C++ % operator does: 370 and 730 give 10, -370
    // gives -10.
    EXPECT_EQ(0, std::memcmp(&at370, &at10, sizeof(D3DXMATRIX)));
    EXPECT_EQ(0, std::memcmp(&at730, &at10, sizeof(D3DXMATRIX)));
    EXPECT_EQ(0, std::memcmp(&atMinus370, &atMinus10, sizeof(D3DXMATRIX)));
    // -10 is a turn of -10 degrees, the mirror image of +10.
    const float radians = 10.0f * 0.0174532924f;
    // The factor is π/180 in float; the first row of the matrix holds the cosine and sine of the
    // turn, so -10 flips only the sine.
    EXPECT_FLOAT_EQ(at10._11, std::cos(radians));
    EXPECT_FLOAT_EQ(at10._12, std::sin(radians));
    EXPECT_FLOAT_EQ(atMinus10._11, std::cos(radians));
    EXPECT_FLOAT_EQ(atMinus10._12, -std::sin(radians));
}

// ---- Sprite holders and the texture table ---------------------------------------------------

using SpriteHolders = TextureTableTest;

TEST_F(SpriteHolders, ObjectConstruction) {
    // The sprite takes table slot 8's first texture and requests the kind, 24, as its frame with
    // wait 0, so its first Update loads it.
    CObject object(24);
    EXPECT_TRUE(fake::Log().empty());  // no engine call
    EXPECT_EQ(object.m_nKind, 24);
    EXPECT_EQ(object.m_fX, 0.0f);
    EXPECT_EQ(object.m_fY, 0.0f);
    ASSERT_NE(dynamic_cast<CAnimationObject*>(object.m_pAnimation), nullptr);
    const CAnimationBase& sprite = *object.m_pAnimation;
    EXPECT_EQ(sprite.m_pTexture, &m_table->m_pTextures[8]->m_Texture1);
    EXPECT_EQ(sprite.m_pTexture2, nullptr);
    EXPECT_EQ(sprite.m_nCellWidth, 50);
    EXPECT_EQ(sprite.m_nCellHeight, 50);
    EXPECT_EQ(sprite.m_fScaleX, 1.0f);
    EXPECT_EQ(sprite.m_fScaleY, 1.0f);
    EXPECT_EQ(sprite.m_nFrame, 24);
    EXPECT_EQ(sprite.m_nNextFrame, 24);
    EXPECT_EQ(sprite.m_nWait, 0);
    EXPECT_EQ(sprite.m_bChanged, 1);
    EXPECT_EQ(sprite.m_nDirection, 1);
    // Opaque white, however the word is split between alpha and RGB.
    EXPECT_EQ(sprite.m_dwAlpha + sprite.m_dwColor, 0xffffffffu);
}

TEST_F(SpriteHolders, ObjectStepsAndDrawsAtItsPosition) {
    CObject object(11);
    object.m_fX = 300.0f;
    object.m_fY = 100.0f;
    // The cell is loaded only by a step, so Update must run before the draw.
    object.m_pAnimation->Update();
    object.Draw();
    const fake::SpriteDraw& draw = LastDraw();
    EXPECT_EQ(draw.texture, "tools");
    EXPECT_EQ(draw.source.left, 151);  // shadow cell (3, 2)
    EXPECT_EQ(draw.source.top, 101);
    const auto topLeft = Transform(draw.transform, 0.0f, 0.0f);
    // The 50-wide cell is centred on x 300, 300 - 25 = 275, and y 100 is its top edge.
    EXPECT_FLOAT_EQ(topLeft.x, 275.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 100.0f);
}

TEST_F(SpriteHolders, NameLabelConstructionAndRow) {
    CCharacterNamePanel panel(9);
    EXPECT_TRUE(fake::Log().empty());
    EXPECT_EQ(panel.m_nKind, 9);
    ASSERT_NE(dynamic_cast<CAnimationCharacterNamePanel*>(panel.m_pAnimation), nullptr);
    EXPECT_EQ(panel.m_pAnimation->m_pTexture, &m_table->m_pTextures[9]->m_Texture1);
    // Kind 9 takes slot 9's first texture with 250 × 60 cells.
    EXPECT_EQ(panel.m_pAnimation->m_nCellWidth, 250);
    EXPECT_EQ(panel.m_pAnimation->m_nCellHeight, 60);
    EXPECT_EQ(panel.m_pAnimation->m_nFrame, 9);
    EXPECT_EQ(panel.m_pAnimation->m_bChanged, 1);

    // One step loads row 9: 9 × 60 + 1 = 541 to 10 × 60 = 600.
    panel.m_pAnimation->Update();
    panel.Draw();
    const fake::SpriteDraw& draw = LastDraw();
    EXPECT_EQ(draw.texture, "labels");
    EXPECT_EQ(draw.source.left, 1);
    EXPECT_EQ(draw.source.top, 541);  // row 9
    EXPECT_EQ(draw.source.right, 250);
    EXPECT_EQ(draw.source.bottom, 600);
}

TEST_F(SpriteHolders, DoubleTextureDestroysTheSecondTextureFirst) {
    auto* pair = new CDoubleTexture();
    EXPECT_TRUE(fake::Log().empty());  // the table's builder makes the engine textures
    // Both engine textures are made here so the destructor has two distinct handles to release.
    VELMARON(TextureConstructor)(&pair->m_Texture1.m_Handle);
    VELMARON(TextureConstructor)(&pair->m_Texture2.m_Handle);
    const VHANDLE first = pair->m_Texture1.m_Handle;
    const VHANDLE second = pair->m_Texture2.m_Handle;
    ASSERT_NE(first, second);
    fake::ClearLog();
    // Deleting the pair must release the second texture before the first.
    delete pair;
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"texture-delete " + std::to_string(second),
                                                       "texture-delete " + std::to_string(first)}));
}

TEST_F(SpriteHolders, SpriteDeletedThroughItsBasePointer) {
    // Owners hold and delete sprites as CAnimationBase pointers.
    CAnimationBase* sprite = new CAnimationAttackEffect();
    // Each delete through a base pointer must complete; reaching SUCCEED is the pass.
    delete sprite;
    auto* object = new CObject(12);
    delete object;
    SUCCEED();
}

}  // namespace
