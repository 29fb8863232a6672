// The pause menu: what it draws, its cursor, and the four choices, with the return to the
// title that game over and the ending request.
#include "screens_fixture.h"

namespace screens_test {
namespace {

// Each test starts inside a stage with the pause flag set, cursor and choice at zero, and an empty
// log, so only the test's own frames are checked.
class PauseTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ToStage();
        Stage().m_bPause = 1;
        Stage().m_nPauseCursor = 0;
        Stage().m_nPauseChoice = 0;
        fake::ClearLog();
    }
    CStageManager& Stage() { return Screen().m_StageManager; }
    // Moves the cursor to `row` and confirms it.
    void Choose(int row) {
        // Each Tap pushes the stick down once, one row per call. The log is cleared after the
        // moves, so only the confirming frame is checked.
        for (int i = 0; i < row; ++i) Tap({}, 0, 1000);
        fake::ClearLog();
        Frame({8});
    }
};

// The menu clears to opaque black and draws four white lines at x 200, 60 apart from y 100. Its
// two sprites are the overlay, scaled 8 by 6, and the cursor, placed at the camera minus (80,
// 180).
TEST_F(PauseTest, ShowsTheBoxTheCursorAndTheFourLinesOnBlack) {
    Frame();
    EXPECT_EQ(Lines("clear"), (std::vector<std::string>{"clear 3 ff000000"}));
    EXPECT_EQ(TextsOf(), (std::vector<std::string>{"200 100 CONTINUE", "200 160 RESTART GAME",
                                                   "200 220 BACK TITLE", "200 280 GAME END"}));
    for (const fake::TextDraw& text : fake::Texts()) EXPECT_EQ(text.color, 0xffffffffu);
    EXPECT_EQ(Lines("sprite").size(), 2u);
    EXPECT_FLOAT_EQ(Stage().m_pOverlay->m_pAnimation->m_fScaleX, 8.0f);
    EXPECT_FLOAT_EQ(Stage().m_pOverlay->m_pAnimation->m_fScaleY, 6.0f);
    EXPECT_FLOAT_EQ(Stage().m_pPauseCursor->m_fX, static_cast<float>(g_GrobalObject.CameraX - 80));
    EXPECT_FLOAT_EQ(Stage().m_pPauseCursor->m_fY, static_cast<float>(g_GrobalObject.CameraY - 180));
}

TEST_F(PauseTest, TheCursorStaysWithinItsFourRowsWithSound22) {
    struct Step {
        int y;
        int32_t cursor;
        bool sound;
    };
    // Up on row 0 and down on row 3 stay put and play nothing. Every real move plays sound 22.
    const Step steps[] = {{-1000, 0, false}, {1000, 1, true},  {1000, 2, true},
                          {1000, 3, true},   {1000, 3, false}, {-1000, 2, true}};
    for (const Step& s : steps) {
        fake::ClearLog();
        Frame({}, 0, s.y);
        EXPECT_EQ(Stage().m_nPauseCursor, s.cursor);
        EXPECT_EQ(Lines("play"), s.sound ? std::vector<std::string>{"play 22"} : std::vector<std::string>{});
        Frame();
    }
}

// CONTINUE clears the pause but leaves choice 1 set, and it does not close the status panel that
// was open.
TEST_F(PauseTest, ContinueResumesWhatRanBeforeWithTheChoiceKept) {
    Stage().m_StatusPanel.m_bOpen = 1;
    Choose(0);
    EXPECT_EQ(Stage().m_bPause, 0);
    EXPECT_EQ(Stage().m_nPauseChoice, 1);
    EXPECT_EQ(Stage().m_StatusPanel.m_bOpen, 1);
}

TEST_F(PauseTest, RestartStartsTheStageAgainWithTheRunningType) {
    // Area 3 and type 0 set beforehand show that restart rebuilds from area 0 with the running
    // type, while the title stays inactive.
    Screen().m_nPlayerType = 0;
    Stage().m_nArea = 3;
    Choose(1);
    EXPECT_EQ(Stage().m_bPause, 0);
    EXPECT_EQ(Stage().m_nPauseChoice, 0);
    EXPECT_EQ(Stage().m_nArea, 0);
    EXPECT_EQ(Stage().FindPlayer()->m_nType, 0);
    EXPECT_FALSE(Screen().m_TitleManager.m_bActive);
}

TEST_F(PauseTest, BackTitleRestartsTheStageAndTheFrontEnd) {
    CTitleManager& title = Screen().m_TitleManager;
    CCharaselectManager& select = Screen().m_CharaselectManager;
    // Non-default title and select values make their reset visible: states, cursors and type back
    // to 0, and the scroll back to 480.
    title.m_nState = 4;
    title.m_nCursor = 1;
    title.m_fScroll = 44.0f;
    select.m_nState = 2;
    select.m_nCursor = 5;
    Choose(2);
    EXPECT_EQ(Stage().m_bPause, 0);
    EXPECT_EQ(Stage().m_nPauseChoice, 0);
    EXPECT_EQ(title.m_bActive, 1);
    EXPECT_EQ(title.m_nState, 0);
    EXPECT_EQ(title.m_nCursor, 0);
    EXPECT_FLOAT_EQ(title.m_fScroll, 480.0f);
    EXPECT_EQ(select.m_bActive, 1);
    EXPECT_EQ(select.m_nState, 0);
    EXPECT_EQ(select.m_nCursor, 0);
    EXPECT_EQ(select.m_nType, 0);
    // The next frame starts the opening music again.
    fake::ClearLog();
    Frame();
    EXPECT_EQ(Lines("play"), (std::vector<std::string>{"play 206"}));
}

TEST_F(PauseTest, AReturnRequestShowsTheMenuForOneFrameThenGoesToTheTitle) {
    // A choice of 3 set directly acts as a return request. The frame still draws the four lines,
    // and it also makes the title active.
    Stage().m_nPauseChoice = 3;
    Frame();
    EXPECT_EQ(Lines("text").size(), 4u);
    EXPECT_EQ(Screen().m_TitleManager.m_bActive, 1);
}

TEST_F(PauseTest, StartInTheRequestFrameReplacesTheRequestWithTheHighlightedLine) {
    Stage().m_nPauseChoice = 3;
    // Start in that same frame confirms the highlighted row 0 instead. The pause is cleared,
    // choice becomes 1 and the title stays inactive.
    Frame({8});
    EXPECT_EQ(Stage().m_bPause, 0);
    EXPECT_EQ(Stage().m_nPauseChoice, 1);
    EXPECT_EQ(Screen().m_TitleManager.m_bActive, 0);
}

TEST_F(PauseTest, GameEndPostsCloseInEveryFrame) {
    // Draining first empties the queue. The confirming frame and the two after it each post one
    // WM_CLOSE, while the pause stays set with choice 4.
    DrainMessages();
    Choose(3);
    Frame();
    Frame();
    EXPECT_EQ(Stage().m_bPause, 1);
    EXPECT_EQ(Stage().m_nPauseChoice, 4);
    int closes = 0;
    for (const MSG& msg : DrainMessages())
        if (msg.message == WM_CLOSE) ++closes;
    EXPECT_EQ(closes, 3);
}

}  // namespace
}  // namespace screens_test
