// The title part: the opening music, the story's scroll and skip, the title menu and
// "NEW GAME".
#include "screens_fixture.h"

namespace screens_test {
namespace {

using TitleTest = ScreensTest;

// The y of story line 0 drawn in the last frame, or -1.
int FirstStoryLineY() {
    for (const fake::TextDraw& text : fake::Texts())
        if (text.x == 40) return text.y;
    return -1;
}

TEST_F(TitleTest, StateZeroStopsNothingAndStartsTheOpeningMusicWithoutDrawing) {
    Screen();
    // The screen is built before the log is cleared, so its construction calls stay out of the
    // record and only the first frame's calls are compared.
    fake::ClearLog();
    Frame();
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"play 206"}));
    EXPECT_EQ(Screen().m_TitleManager.m_nState, 1);
}

TEST_F(TitleTest, StoryLinesStandAtTheirOffsetsAndColours) {
    Frame();
    fake::ClearLog();
    Frame();
    // 480.0 - 0.4 = 479.6, truncated.
    const int offsets[] = {0, 35, 70, 140, 175, 210, 280, 315, 335, 355};
    // The first story frame draws all ten lines, seven white at x 40 and three in 0xff99ffff at x
    // 80, on one opaque black clear and with no sprite.
    ASSERT_EQ(fake::Texts().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const fake::TextDraw& text = fake::Texts()[i];
        EXPECT_EQ(text.x, i < 7 ? 40 : 80) << i;
        EXPECT_EQ(text.y, 479 + offsets[i]) << i;
        EXPECT_EQ(text.color, i < 7 ? 0xffffffffu : 0xff99ffffu) << i;
    }
    EXPECT_EQ(Lines("text-begin").size(), 10u);
    EXPECT_EQ(Lines("sprite").size(), 0u);
    EXPECT_EQ(Lines("clear"), (std::vector<std::string>{"clear 3 ff000000"}));
}

TEST_F(TitleTest, TheStoryScrollsOutIn1088FramesUntouchedAnd272WithAButtonHeld) {
    struct Case {
        int button;  // held through the story, -1 none
        int frames;
    };
    // The scroll starts at 480 and drops 0.4 a frame, or 1.6 with a button held: 480 - 1088 × 0.4
    // = 480 - 272 × 1.6 = 44.8, the first value not above 45.
    for (const Case c : {Case{-1, 1088}, Case{0, 272}, Case{5, 272}}) {
        SCOPED_TRACE(c.button);
        m_screen.reset();
        Frame();  // state 0
        int scrolled = 0;
        size_t sprites = 0;
        // Each case starts on a fresh screen; the 5000 cap ends the loop should the scroll stop
        // short of 45.
        while (Screen().m_TitleManager.m_fScroll > 45.0f && scrolled < 5000) {
            fake::ClearLog();
            if (c.button >= 0)
                Frame({c.button});
            else
                Frame();
            ++scrolled;
            sprites += Lines("sprite").size();
        }
        EXPECT_EQ(scrolled, c.frames);
        if (c.button < 0) {
            EXPECT_NEAR(Screen().m_TitleManager.m_fScroll, 44.805f, 0.01f);
        }
        EXPECT_EQ(FirstStoryLineY(), 44);
        EXPECT_EQ(sprites, 0u);
        // The picture is drawn from the next frame on, and the lines stay.
        fake::ClearLog();
        Frame();
        EXPECT_EQ(Lines("sprite").size(), 1u);
        EXPECT_EQ(FirstStoryLineY(), 44);
        EXPECT_EQ(fake::Texts().back().y, 399);
    }
}

TEST_F(TitleTest, EngineButton8SkipsTheStoryAndTheTitleMusicStartsNextFrame) {
    Frame();
    fake::ClearLog();
    // Engine button 8 in the first story frame jumps to state 2; the change of music waits for the
    // next frame.
    Frame({8});
    EXPECT_EQ(Screen().m_TitleManager.m_nState, 2);
    EXPECT_EQ(Lines("text").size(), 10u);  // the skipping frame still draws the story
    fake::ClearLog();
    Frame();
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"stop 206", "play 207"}));
    EXPECT_EQ(Screen().m_TitleManager.m_nMusic, 207);
    fake::ClearLog();
    Frame();
    EXPECT_EQ(TextsOf(), (std::vector<std::string>{"200 100 TOLVAN -THE IRON LANTERN ROAD-",
                                                   "265 260 NEW GAME", "265 290 BUTTON CONFIG"}));
    EXPECT_EQ(fake::Texts()[0].color, 0xffff0000u);
    EXPECT_EQ(fake::Texts()[1].color, 0xffffffffu);
    EXPECT_EQ(Lines("sprite").size(), 1u);  // the cursor
}

TEST_F(TitleTest, OtherButtonsDoNotSkipOrConfirm) {
    Frame();
    // Buttons 0 to 5 and 9 together neither skip the story in state 1 nor, with the state forced
    // to 3, confirm a menu entry.
    Tap({0, 1, 2, 3, 4, 5, 9});
    EXPECT_EQ(Screen().m_TitleManager.m_nState, 1);
    Screen().m_TitleManager.m_nState = 3;
    Tap({0, 1, 2, 3, 4, 5, 9});
    EXPECT_EQ(Screen().m_TitleManager.m_nState, 3);
}

TEST_F(TitleTest, TheMenuCursorMovesWithinItsTwoEntriesWithSound22) {
    ToMenu();
    CTitleManager& title = Screen().m_TitleManager;
    struct Step {
        int y;
        int cursor;
        bool sound;
    };
    // Up at entry 0 and down at entry 1 stay put in silence; only a move that changes the entry
    // plays sound 22.
    const Step steps[] = {{-1000, 0, false}, {1000, 1, true}, {1000, 1, false}, {-1000, 0, true}};
    for (const Step& s : steps) {
        fake::ClearLog();
        Frame({}, 0, s.y);
        EXPECT_EQ(title.m_nCursor, s.cursor);
        EXPECT_EQ(Lines("play").size(), s.sound ? 1u : 0u);
        if (s.sound) {
            EXPECT_EQ(Lines("play")[0], "play 22");
        }
        // A neutral frame between pushes makes each stick move a new push.
        Frame();
    }
}

TEST_F(TitleTest, BUTTONCONFIGEntersTheConfigurationAndComesBackToTheMenuOnIt) {
    ToMenu();
    // A push down and a neutral frame put the cursor on BUTTON CONFIG before the confirm.
    Frame({}, 0, 1000);
    Frame();
    CTitleManager& title = Screen().m_TitleManager;
    fake::ClearLog();
    Frame({8});
    EXPECT_EQ(title.m_nState, 7);
    EXPECT_EQ(title.m_ButtonConfig.m_bActive, 1);
    EXPECT_TRUE(Lines("play").empty());
    fake::ClearLog();
    Frame();
    EXPECT_EQ(title.m_nState, 8);
    EXPECT_TRUE(Lines("present").empty());
    // With the row forced to 10, the confirm brings the title back to state 3 with the cursor
    // still on entry 1.
    title.m_ButtonConfig.m_nRow = 10;
    Frame();  // releases the menu key's latch
    Frame({8});
    EXPECT_EQ(title.m_nState, 3);
    EXPECT_EQ(title.m_nCursor, 1);
}

TEST_F(TitleTest, NewGameStopsTheMusicPlays120SleepsASecondAndLeaves) {
    ToMenu();
    // The confirm frame only chooses NEW GAME; the stop, sound 120 and one-second sleep come on
    // the next frame, which also deactivates the title and sets state 4.
    Frame({8});
    fake::ClearLog();
    Frame();
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"stop 207", "play 120", "sleep 1000"}));
    EXPECT_EQ(Screen().m_TitleManager.m_bActive, 0);
    EXPECT_EQ(Screen().m_TitleManager.m_nState, 4);
}

}  // namespace
}  // namespace screens_test
