// The status panel: the slide, closing, the cursor, the texts and the mirrored portrait.
#include <string>
#include <vector>

#include "framework/DrawText.h"
#include "framework/InputManager.h"
#include "items_test_support.h"
#include "stage/StatusPanel.h"

namespace items_test {
namespace {

constexpr int kStartButton = 8;  // mapped to the start action

class StatusPanelTest : public ItemsFixture {
protected:
    StatusPanelTest() {
        auto* font = new VelmaronDll::CText2D();
        VELMARON(Text2DConstructor)(&font->m_Handle);
        m_text.m_pFont = font;
        g_nStatusPanelCursor = 0;
        panel.m_bOpen = 1;
        panel.m_nSlideX = 300;
        g_GrobalObject.CameraX = -81;
        g_GrobalObject.CameraY = 256;
        fake::ClearLog();
    }
    ~StatusPanelTest() override { g_nStatusPanelCursor = 0; }

    // One frame as the game screen runs it: poll the input, the panel, the text flush.
    void Frame(bool pushStart = false) {
        fake::SetHeld(kStartButton, false);
        fake::Poll();
        fake::SetHeld(kStartButton, pushStart);
        fake::Poll();
        panel.Frame(&player);
        m_text.DrawQueuedTexts();
    }

    // A frame with the stick at y, then one with the stick let go (which re-arms the edge).
    void Stick(int y) {
        for (int stick : {y, 0}) {
            fake::SetStick(0, stick);
            fake::Poll();
            panel.Frame(&player);
            g_GrobalObject.ClearTextQueue();
        }
    }

    CDrawText m_text;
    CStatusPanel panel;
    CPlainFighter player{0, 0, 1};
};

TEST_F(StatusPanelTest, SlidesInOverFifteenFramesIgnoringStartThenClosesWithSound0) {
    std::vector<int32_t> slides;
    for (int frame = 1; frame <= 14; ++frame) {
        Frame(true);
        slides.push_back(panel.m_nSlideX);
        EXPECT_EQ(panel.m_bOpen, 1) << frame;
    }
    EXPECT_EQ(slides.front(), 260);
    EXPECT_EQ(slides.back(), -260);
    EXPECT_TRUE(Played().empty());

    Frame(true);
    EXPECT_EQ(panel.m_nSlideX, -280);
    EXPECT_EQ(panel.m_bOpen, 0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"play 0"}));
}

TEST_F(StatusPanelTest, OnceInItStaysOpenUntilStartIsPushed) {
    for (int frame = 0; frame < 30; ++frame) Frame(false);
    EXPECT_EQ(panel.m_nSlideX, -280);
    EXPECT_EQ(panel.m_bOpen, 1);
    Frame(true);
    EXPECT_EQ(panel.m_bOpen, 0);
    EXPECT_EQ(Played(), (std::vector<std::string>{"play 0"}));
}

TEST_F(StatusPanelTest, TheCursorSkipsRowSixAndStopsAtTheEnds) {
    struct Case {
        int32_t from;
        int stick;
        int32_t to;
    };
    const Case cases[] = {
        {5, 1000, 7}, {7, -1000, 5}, {0, -1000, 0}, {12, 1000, 12},
        {3, 1000, 4}, {4, -1000, 3}, {5, 500, 5},  // the stick must be beyond 500
    };
    for (const Case& c : cases) {
        g_nStatusPanelCursor = c.from;
        Stick(c.stick);
        EXPECT_EQ(g_nStatusPanelCursor, c.to) << c.from << " " << c.stick;
    }
    EXPECT_TRUE(Played().empty());
}

TEST_F(StatusPanelTest, QueuesTheElevenTextsWithTenthsAndStillValidAtTheFlush) {
    player.m_Status.nAttack = 103;
    player.m_Status.nDefence = 110;
    player.m_nAirJumpMax = 2;
    player.m_nExp = -2147483647 - 1;  // the widest value a buffer must hold
    panel.m_nSlideX = -240;           // one frame before it is in: -280
    fake::ClearLog();
    Frame(false);

    const std::vector<std::string> expected = {
        "text 160 160 ffffffff \x83\x70\x83\x89\x83\x81\x81\x5b\x83\x5e (\x8e\x62\x92\xe8\x94\xc5)",
        "text 200 200 ffffffff \x8d\x55\x8c\x82\x97\xcd:",
        "text 400 200 ffffffff 10.3",
        "text 200 240 ffffffff \x96\x68\x8c\xe4\x97\xcd:",
        "text 400 240 ffffffff 11.0",
        "text 200 280 ffffffff "
        "\x8b\xf3\x92\x86\x83\x57\x83\x83\x83\x93\x83\x76\x89\xc2\x94\x5c\x89\xf1\x90\x94:",
        "text 400 280 ffffffff 2",
        "text 460 45 ffffffff EXP.      ",
        "text 560 45 ffffffff -2147483648",
        "text 460 60 ffffffff NEXT.     100 pts",
        "text 380 450 ff99ffff TOLVAN -THE IRON LANTERN ROAD-",
    };
    EXPECT_EQ(fake::Lines("text"), expected);
    EXPECT_TRUE(g_GrobalObject.TextQueue.empty());
}

TEST_F(StatusPanelTest, AttackAndDefenceAreShownInTenths) {
    const std::pair<int32_t, std::string> cases[] = {{100, "10.0"}, {103, "10.3"}, {110, "11.0"}, {7, "0.7"}};
    for (const auto& [value, text] : cases) {
        player.m_Status.nAttack = value;
        fake::ClearLog();
        Frame(false);
        ASSERT_GE(fake::Texts().size(), 3u);
        EXPECT_EQ(fake::Texts()[2].bytes, text);
    }
}

TEST_F(StatusPanelTest, TheParameterTextsStandStillWhileTheRestSlides) {
    Frame(false);  // S = 260
    ASSERT_EQ(fake::Texts().size(), 11u);
    EXPECT_EQ(fake::Texts()[2].x, 400);
    EXPECT_EQ(fake::Texts()[7].x, 260 + 740);
    EXPECT_EQ(fake::Texts()[10].x, 260 + 660);
    // The board follows the slide.
    EXPECT_FLOAT_EQ(panel.m_pBoard->m_fX, 260.0f);
    EXPECT_FLOAT_EQ(panel.m_pCursorBar->m_fY, 150.0f);
}

TEST_F(StatusPanelTest, ThePortraitIsMirroredWithItsOwnTransform) {
    fake::ClearLog();
    Frame(false);  // S = 260
    // The last sprite of the frame: scale (-1, 1) about the cell's origin, its origin at
    // screen (S + 840, 250) whatever the camera, so the cell spans S + 840 - 200 to S + 840.
    const fake::SpriteDraw& portrait = fake::Sprites().back();
    EXPECT_FLOAT_EQ(portrait.transform._11, -1.0f);
    EXPECT_FLOAT_EQ(portrait.transform._22, 1.0f);
    EXPECT_FLOAT_EQ(portrait.transform._41, 1100.0f);
    EXPECT_FLOAT_EQ(portrait.transform._42, 250.0f);
    EXPECT_EQ(portrait.source.left, player.m_pAnimation2->m_rcSource.left);
    EXPECT_EQ(portrait.color, 0xffffffffu);
}

TEST_F(StatusPanelTest, DrawsTheBackgroundThePiecesAndTheIconsInOrder) {
    fake::ClearLog();
    Frame(false);
    // Background, eight pieces, sixteen icons, the label, the text box, the portrait.
    const auto& sprites = fake::Sprites();
    ASSERT_EQ(sprites.size(), 1u + 8u + 16u + 1u + 1u + 1u);
    // Icons: cells of frames 80-87 in drawing order 0, 1, 2, 6, 3, 4, 5, 7, ...
    const Cell iconCells[8] = {{0, 7}, {1, 7}, {2, 7}, {0, 8}, {1, 8}, {2, 8}, {3, 7}, {4, 7}};
    const int order[16] = {0, 1, 2, 6, 3, 4, 5, 7, 8, 9, 10, 14, 11, 12, 13, 15};
    const bool opaque[16] = {false, false, true, true,  false, false, true,  true,
                             false, false, true, false, false, false, false, true};
    for (int i = 0; i < 16; ++i) {
        const fake::SpriteDraw& icon = sprites[9 + i];
        EXPECT_EQ(CellOf(icon), iconCells[order[i] % 8]) << i;
        EXPECT_EQ(icon.color, (opaque[i] ? 0xff000000u : 0x11000000u) + 0x00ffffffu) << i;
        EXPECT_FLOAT_EQ(icon.transform._11, 0.75f);
    }
    // The mirrored left arrow.
    EXPECT_FLOAT_EQ(sprites[5].transform._11, -0.6f);
}

}  // namespace
}  // namespace items_test
