// The game screen: what construction leaves, the stage start, the frame's dispatch, the
// status panel's opening, the F1 key, device loss and closing.
#include <algorithm>

#include "screens_fixture.h"

namespace screens_test {
namespace {

using ScreenStageTest = ScreensTest;

// Collects the height, the third word of each font-init log line, in the order the fonts were
// made.
std::vector<std::string> FontInits() {
    std::vector<std::string> heights;
    for (const std::string& line : fake::Lines("font-init")) {
        // "font-init <h> <height> <a0> <face>"
        std::istringstream words(line);
        std::string what, handle, height;
        words >> what >> handle >> height;
        heights.push_back(height);
    }
    return heights;
}

TEST_F(ScreenStageTest, ConstructionBuildsTheFontsInOrderAndAnAlphaStageBehindTheTitle) {
    CScreenStage& screen = Screen();
    // The configuration's font, the title's, then the stage font of the first stage start.
    EXPECT_EQ(FontInits(), (std::vector<std::string>{"14", "14", "16"}));
    // Every font-init line carries the same " 0 " argument and face bytes.
    for (const std::string& line : fake::Lines("font-init"))
        EXPECT_NE(line.find(" 0 \x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e"), std::string::npos)
            << line;

    EXPECT_TRUE(screen.m_TitleManager.m_bActive);
    EXPECT_TRUE(screen.m_CharaselectManager.m_bActive);
    EXPECT_EQ(screen.m_TitleManager.m_nState, 0);
    EXPECT_EQ(screen.m_TitleManager.m_nMusic, 206);
    EXPECT_FLOAT_EQ(screen.m_TitleManager.m_fScroll, 480.0f);
    // The screen's player type is 0, but the player built by construction has type 9.
    EXPECT_EQ(screen.m_nPlayerType, 0);

    CCharacter* player = screen.m_StageManager.FindPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->m_nType, 9);
    EXPECT_EQ(screen.m_StageManager.m_CharacterManager.m_Characters.size(), 1u);
    EXPECT_EQ(screen.m_StageManager.m_BackGround.m_nPicture, 2);
    EXPECT_EQ(screen.m_StageManager.m_nArea, 0);
    // Nothing is drawn or played by construction.
    EXPECT_TRUE(Lines("clear").empty());
    EXPECT_TRUE(Lines("play").empty());
}

TEST_F(ScreenStageTest, SpriteObjectsHaveTheirKindsScalesFacingsAndPlaces) {
    CScreenStage& screen = Screen();
    struct Case {
        const char* name;
        CObject* object;
        int32_t kind;
        float x, y, scaleX, scaleY;
        int32_t direction;
    };
    const CButtonConfig& config = screen.m_TitleManager.m_ButtonConfig;
    const CCharaselectManager& select = screen.m_CharaselectManager;
    // Each object's kind is also its animation's next frame, checked below. Left arrows face -1
    // and right arrows face 1.
    const Case cases[] = {
        {"story picture", screen.m_TitleManager.m_pStoryPicture, 90, 340, 130, 1.0f, 1.0f, 1},
        {"title cursor", screen.m_TitleManager.m_pCursor, 120, 0, 0, 0.5f, 0.5f, 1},
        {"config bar", config.m_pBar, 63, 120, -157, 4.0f, 0.3f, 1},
        {"config left arrow", config.m_pArrowLeft, 70, 67, 0, 0.5f, 1.0f, -1},
        {"config right arrow", config.m_pArrowRight, 70, 320, 0, 0.5f, 1.0f, 1},
        {"select left arrow", select.m_pArrowLeft, 70, -100, -115, 1.0f, 1.0f, -1},
        {"select right arrow", select.m_pArrowRight, 70, 270, -115, 1.0f, 1.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.object, nullptr);
        EXPECT_EQ(c.object->m_nKind, c.kind);
        EXPECT_EQ(c.object->m_pAnimation->m_nNextFrame, c.kind);
        EXPECT_FLOAT_EQ(c.object->m_fX, c.x);
        EXPECT_FLOAT_EQ(c.object->m_fY, c.y);
        EXPECT_FLOAT_EQ(c.object->m_pAnimation->m_fScaleX, c.scaleX);
        EXPECT_FLOAT_EQ(c.object->m_pAnimation->m_fScaleY, c.scaleY);
        EXPECT_EQ(c.object->m_pAnimation->m_nDirection, c.direction);
    }
    // The name panels are ordered by type, 0 to 5 then 8 to 11, not by select entry, and all share
    // the place (90, -120).
    const int32_t types[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 11};
    for (int k = 0; k < kSelectEntryCount; ++k) {
        ASSERT_NE(select.m_pNamePanel[k], nullptr);
        EXPECT_EQ(select.m_pNamePanel[k]->m_nKind, types[k]) << k;
        EXPECT_FLOAT_EQ(select.m_pNamePanel[k]->m_fX, 90.0f);
        EXPECT_FLOAT_EQ(select.m_pNamePanel[k]->m_fY, -120.0f);
    }
}

TEST_F(ScreenStageTest, StartStageResetsTheStageAndStopsOnlyTheStageMusic) {
    CScreenStage& screen = Screen();
    CStageManager& stage = screen.m_StageManager;
    stage.m_nArea = 4;
    stage.m_nStep = 3;
    stage.m_nStepTimer = 99;
    stage.m_StatusPanel.m_bOpen = 1;
    stage.m_bPause = 1;
    stage.m_bGameOver = 1;
    stage.m_bBalloon = 1;
    stage.m_nPauseCursor = 2;
    stage.m_nPauseChoice = 3;
    // The music id is 203 and both 203 and 207 are playing, so the stop log can show which track
    // StartStage stops: only 203, the stage's, while 207 keeps playing.
    stage.m_nMusicId = 203;
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, 203, 0);
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, 207, 0);
    stage.m_BackGround.SetPicture(5);
    fake::ClearLog();

    screen.StartStage(0);

    EXPECT_EQ(stage.m_nArea, 0);
    EXPECT_EQ(stage.m_nStep, 0);
    EXPECT_EQ(stage.m_nStepTimer, 0);
    EXPECT_EQ(stage.m_StatusPanel.m_bOpen, 0);
    EXPECT_EQ(stage.m_bPause, 0);
    EXPECT_EQ(stage.m_bGameOver, 0);
    EXPECT_EQ(stage.m_bBalloon, 0);
    EXPECT_EQ(stage.m_nPauseCursor, 0);
    EXPECT_EQ(stage.m_nPauseChoice, 0);
    EXPECT_EQ(stage.m_BackGround.m_nPicture, 2);
    EXPECT_EQ(Lines("stop"), (std::vector<std::string>{"stop 203"}));
    EXPECT_TRUE(fake::IsPlaying(207));
    ASSERT_EQ(stage.m_CharacterManager.m_Characters.size(), 1u);
    EXPECT_EQ(stage.FindPlayer()->m_nType, 0);
    // The old font goes, a new one of height 16 comes.
    EXPECT_EQ(Lines("text2d-delete").size(), 1u);
    EXPECT_EQ(FontInits(), (std::vector<std::string>{"16"}));
    ASSERT_NE(stage.m_DrawText.m_pFont, nullptr);
}

TEST_F(ScreenStageTest, EachFrameRunsOnePartChosenByTheFlagsInOrder) {
    CScreenStage& screen = Screen();
    CStageManager& stage = screen.m_StageManager;
    // Title active: only the title runs (its state 0 starts music 206).
    Frame();
    EXPECT_EQ(Lines("play"), (std::vector<std::string>{"play 206"}));
    EXPECT_EQ(screen.m_CharaselectManager.m_nState, 0);

    // Select next: state 0 becomes 1 and nothing is drawn.
    screen.m_TitleManager.m_bActive = 0;
    // The pause is set while the select is still active, yet the select runs, so the select comes
    // before the pause.
    stage.m_bPause = 1;
    fake::ClearLog();
    Frame();
    EXPECT_EQ(screen.m_CharaselectManager.m_nState, 1);
    EXPECT_TRUE(fake::Lines().empty());

    // Then the pause menu, drawn on black, ahead of the panel.
    screen.m_CharaselectManager.m_bActive = 0;
    // The panel is opened while the pause is set, and the black clear with four texts shows that
    // the pause comes before the panel.
    stage.m_StatusPanel.m_bOpen = 1;
    fake::ClearLog();
    Frame();
    EXPECT_EQ(Lines("clear"), (std::vector<std::string>{"clear 3 ff000000"}));
    EXPECT_EQ(Lines("text").size(), 4u);

    // Then the status panel, with the camera at (-81, 256).
    stage.m_bPause = 0;
    fake::ClearLog();
    Frame();
    // A panel frame places the camera at (-81, 256), clears to black and presents once.
    EXPECT_EQ(g_GrobalObject.CameraX, -81);
    EXPECT_EQ(g_GrobalObject.CameraY, 256);
    EXPECT_EQ(Lines("clear"), (std::vector<std::string>{"clear 3 ff000000"}));
    EXPECT_EQ(Lines("present").size(), 1u);
}

TEST_F(ScreenStageTest, TheStartActionOpensThePanelOnlyForAControllablePlayer) {
    ToStage();
    CStageManager& stage = Screen().m_StageManager;
    CCharacter* player = stage.FindPlayer();
    ASSERT_NE(player, nullptr);

    // With player input off, a tap of start leaves the panel closed. With it on, the same press
    // opens the panel at slide 300 and plays sound 0.
    player->m_bPlayerInput = 0;
    fake::ClearLog();
    Tap({8});
    EXPECT_EQ(stage.m_StatusPanel.m_bOpen, 0);

    player->m_bPlayerInput = 1;
    fake::ClearLog();
    Frame({8});
    EXPECT_EQ(stage.m_StatusPanel.m_bOpen, 1);
    EXPECT_EQ(stage.m_StatusPanel.m_nSlideX, 300);
    const std::vector<std::string> plays = Lines("play");
    EXPECT_NE(std::find(plays.begin(), plays.end(), "play 0"), plays.end());
    // The frame that opens the panel still shows the stage (one present, the stage's).
    EXPECT_EQ(Lines("present").size(), 1u);
}

TEST_F(ScreenStageTest, F1InAStageOrPanelFrameOpensThePauseMenuFromTheNextFrame) {
    ToStage();
    CStageManager& stage = Screen().m_StageManager;
    for (BYTE panel : {0, 1}) {
        SCOPED_TRACE(panel);
        stage.m_bPause = 0;
        stage.m_StatusPanel.m_bOpen = panel;
        stage.m_nPauseCursor = 2;
        stage.m_nPauseChoice = 3;
        // F1 is pressed and released before the frame. The frame still sees the press: it sets the
        // pause, zeroes cursor and choice, and leaves the panel as it was, whether open or closed.
        CompatSetKeyDown(VK_F1, TRUE);
        CompatSetKeyDown(VK_F1, FALSE);
        Frame();
        EXPECT_EQ(stage.m_bPause, 1);
        EXPECT_EQ(stage.m_nPauseCursor, 0);
        EXPECT_EQ(stage.m_nPauseChoice, 0);
        EXPECT_EQ(stage.m_StatusPanel.m_bOpen, panel);
    }
}

TEST_F(ScreenStageTest, F1IsNotQueriedWhileTheTitleTheSelectOrThePauseMenuRun) {
    CScreenStage& screen = Screen();
    // The press made before the title frame is not taken by the title or select frames. It stays
    // pending until the first stage frame, which sets the pause.
    CompatSetKeyDown(VK_F1, TRUE);
    CompatSetKeyDown(VK_F1, FALSE);
    Frame();  // title
    screen.m_TitleManager.m_bActive = 0;
    Frame();  // select
    EXPECT_EQ(screen.m_StageManager.m_bPause, 0);
    // The press is still pending for the first stage frame.
    screen.m_CharaselectManager.m_bActive = 0;
    Frame();
    EXPECT_EQ(screen.m_StageManager.m_bPause, 1);
}

TEST_F(ScreenStageTest, ReleaseTakesTheStageFontAndRestoreMakesItAgainOnce) {
    CScreenStage& screen = Screen();
    fake::ClearLog();
    // Release deletes only the stage font. The title and configuration fonts keep theirs.
    screen.Release();
    EXPECT_EQ(screen.m_StageManager.m_DrawText.m_pFont, nullptr);
    EXPECT_EQ(Lines("text2d-delete").size(), 1u);
    // The title and configuration fonts stay.
    EXPECT_NE(screen.m_TitleManager.m_Text.m_pFont, nullptr);
    EXPECT_NE(screen.m_TitleManager.m_ButtonConfig.m_Text.m_pFont, nullptr);

    screen.Restore();
    ASSERT_NE(screen.m_StageManager.m_DrawText.m_pFont, nullptr);
    // A second Restore makes no font, so only one height-16 init is logged after the Release.
    screen.Restore();  // a present font stays
    EXPECT_EQ(FontInits(), (std::vector<std::string>{"16"}));
}

TEST_F(ScreenStageTest, AfterAResetThePauseTextsAreDrawnWithTheNewFont) {
    ToStage();
    CScreenStage& screen = Screen();
    screen.m_StageManager.m_bPause = 1;
    screen.Release();
    screen.Restore();
    // The handle of the font Restore made is taken, and each of the four pause texts must use it.
    const uint32_t font = static_cast<uint32_t>(screen.m_StageManager.m_DrawText.m_pFont->m_Handle);
    fake::ClearLog();
    Frame();
    ASSERT_EQ(fake::Texts().size(), 4u);
    for (const fake::TextDraw& text : fake::Texts()) EXPECT_EQ(text.font, font);
}

TEST_F(ScreenStageTest, QuitPostsClose) {
    // The window handle is nulled and the queue drained first. Quit then posts exactly one
    // WM_CLOSE, with both parameters zero.
    g_hWnd = nullptr;
    DrainMessages();
    Screen().Quit();
    const std::vector<MSG> messages = DrainMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_CLOSE));
    EXPECT_EQ(messages[0].wParam, 0u);
    EXPECT_EQ(messages[0].lParam, 0);
}

TEST_F(ScreenStageTest, DestructionReleasesEveryFont) {
    Screen();
    fake::ClearLog();
    // Destroying the screen deletes three fonts, one for each font construction made.
    m_screen.reset();
    EXPECT_EQ(Lines("text2d-delete").size(), 3u);
}

}  // namespace
}  // namespace screens_test
