// The stage background: picture selection with the floor line and the bounds it sets.
#include "stage/BackGround.h"

#include "framework/GenericFrameTables.h"
#include "stage_fixture.h"

namespace stage_test {
namespace {

// A slot of -1 means the picture is expected to leave the animation without a texture. Width and
// height are the expected cell size.
struct PictureCase {
    int32_t picture;
    int slot;  // -1: no texture
    int32_t width;
    int32_t height;
};

class BackGroundTest : public StageTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BackGroundTest, SetPictureChoosesTextureCellAndSetsFloorAndBounds) {
    const PictureCase& c = GetParam();
    CBackGround background;
    EXPECT_EQ(0.0f, background.m_fX);
    EXPECT_EQ(0.0f, background.m_fY);
    // The direction and scales are set to odd values so the test can see SetPicture reset them to
    // 1.
    background.m_pAnimation->m_nDirection = -1;
    background.m_pAnimation->m_fScaleX = 3.0f;
    background.m_pAnimation->m_fScaleY = 0.5f;
    // The floor and bounds are set to odd values. Every picture is expected to overwrite them with
    // 1770, -1000 and 1000.
    g_GrobalObject.GroundY = 5;
    g_GrobalObject.StageLeftBound = 6;
    g_GrobalObject.StageRightBound = 7;

    background.SetPicture(c.picture);

    EXPECT_EQ(c.picture, background.m_nPicture);
    const VelmaronDll::CTexture* expected =
        c.slot < 0 ? nullptr : &m_graphics.Table().m_pTextures[c.slot]->m_Texture1;
    EXPECT_EQ(expected, background.m_pAnimation->m_pTexture);
    EXPECT_EQ(c.width, background.m_pAnimation->m_nCellWidth);
    EXPECT_EQ(c.height, background.m_pAnimation->m_nCellHeight);
    EXPECT_EQ(1, background.m_pAnimation->m_nDirection);
    EXPECT_EQ(1.0f, background.m_pAnimation->m_fScaleX);
    EXPECT_EQ(1.0f, background.m_pAnimation->m_fScaleY);
    EXPECT_EQ(1770, g_GrobalObject.GroundY);
    EXPECT_EQ(-1000, g_GrobalObject.StageLeftBound);
    EXPECT_EQ(1000, g_GrobalObject.StageRightBound);
}

// Listed pictures use texture slot picture - 1. Pictures 4 and 9 get 640 by 480 cells, and 9, 0
// and 12 get no texture.
INSTANTIATE_TEST_SUITE_P(Pictures, BackGroundTest,
                         ::testing::Values(PictureCase{1, 0, 2048, 2048}, PictureCase{2, 1, 2048, 2048},
                                           PictureCase{4, 3, 640, 480}, PictureCase{7, 6, 2048, 2048},
                                           PictureCase{8, 7, 2048, 2048}, PictureCase{9, -1, 640, 480},
                                           PictureCase{0, -1, 2048, 2048}, PictureCase{12, -1, 2048, 2048}));

TEST_F(StageTest, SetTypeLeavesTheFrameAlone) {
    CBackGround background;
    background.m_pAnimation->Update();  // loads frame 0 with the base cell size
    const RECT before = background.m_pAnimation->m_rcSource;
    const int32_t wait = background.m_pAnimation->m_nWait;
    // SetPicture after the first step changes the cell size but does not reload the frame. The
    // wait and the old right edge therefore stay as they were.
    background.SetPicture(2);
    EXPECT_EQ(0, background.m_pAnimation->m_nFrame);
    EXPECT_EQ(wait, background.m_pAnimation->m_nWait);
    EXPECT_EQ(before.right, background.m_pAnimation->m_rcSource.right);
}

TEST_F(StageTest, APictureChosenBeforeTheFirstStepShowsTheWholePicture) {
    CBackGround background;
    // The cell size is set before the first Update, so frame 0 loads with the 2048-pixel cell and
    // the draw covers 1 to 2048.
    background.SetPicture(2);
    background.m_pAnimation->Update();
    fake::ClearLog();
    background.m_pAnimation->Draw(background.m_fX, background.m_fY);
    ASSERT_EQ(1u, fake::Sprites().size());
    const fake::SpriteDraw& draw = fake::Sprites().back();
    EXPECT_EQ("slot1", draw.texture);
    EXPECT_EQ(1, draw.source.left);
    EXPECT_EQ(1, draw.source.top);
    EXPECT_EQ(2048, draw.source.right);
    EXPECT_EQ(2048, draw.source.bottom);
}

}  // namespace
}  // namespace stage_test
