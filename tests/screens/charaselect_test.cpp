// The character select: the white frame with one panel, the cursor's wrap, the locked
// entries, the decision and the stage start with the chosen type.
#include "screens_fixture.h"

namespace screens_test {
namespace {

using CharaselectTest = ScreensTest;

// Start on the menu's NEW GAME row is pushed, and the next frame enters the select. The select's
// state 0 frame only moves it to state 1 and logs nothing at all, so the white clear first appears
// one frame later.
TEST_F(CharaselectTest, NewGameLeadsToOneUndrawnFrameThenTheWhiteSelect) {
    ToMenu();
    Frame({8});
    Frame();  // NEW GAME
    fake::ClearLog();
    Frame();  // select state 0
    EXPECT_TRUE(fake::Lines().empty());
    EXPECT_EQ(Screen().m_CharaselectManager.m_nState, 1);
    fake::ClearLog();
    Frame();
    EXPECT_EQ(Lines("clear"), (std::vector<std::string>{"clear 3 ffffffff"}));
    // The ALPHA panel and the two arrows, no text.
    ASSERT_EQ(fake::Sprites().size(), 3u);
    // The first sprite drawn is texture slot9 and the second slot8, with three sprites in all and
    // no text.
    EXPECT_EQ(fake::Sprites()[0].texture, "slot9");
    EXPECT_EQ(fake::Sprites()[1].texture, "slot8");
    EXPECT_TRUE(fake::Texts().empty());
}

TEST_F(CharaselectTest, TheCursorWrapsBothWaysWithSoundZero) {
    ToSelect();
    CCharaselectManager& select = Screen().m_CharaselectManager;
    struct Step {
        int x;
        int32_t cursor;
    };
    // From cursor 0, left wraps to 9, right from 9 wraps back to 0, then right gives 1 and left
    // gives 0 again. Each step plays sound 0. The empty Frame() after each step releases the
    // stick, so the next step is a fresh push.
    for (const Step s : {Step{-1000, 9}, Step{1000, 0}, Step{1000, 1}, Step{-1000, 0}}) {
        fake::ClearLog();
        Frame({}, s.x, 0);
        EXPECT_EQ(select.m_nCursor, s.cursor);
        EXPECT_EQ(Lines("play"), (std::vector<std::string>{"play 0"}));
        Frame();
    }
}

TEST_F(CharaselectTest, EveryEntryShowsThePanelOfItsType) {
    ToSelect();
    CCharaselectManager& select = Screen().m_CharaselectManager;
    // The types by entry: entry 0 is type 9, entries 1 to 6 are types 0 to 5, then types 8, 10 and
    // 11. Types 6 and 7 have no entry.
    const int32_t types[] = {9, 0, 1, 2, 3, 4, 5, 8, 10, 11};
    for (int entry = 0; entry < kSelectEntryCount; ++entry) {
        ASSERT_NE(select.PanelOf(entry), nullptr);
        EXPECT_EQ(select.PanelOf(entry)->m_nKind, types[entry]) << entry;
    }
    // Indices outside 0 to kSelectEntryCount-1 give null, at both ends.
    EXPECT_EQ(select.PanelOf(-1), nullptr);
    EXPECT_EQ(select.PanelOf(10), nullptr);
}

TEST_F(CharaselectTest, LockedEntriesRefuseWithSound24AndStay) {
    ToSelect();
    CCharaselectManager& select = Screen().m_CharaselectManager;
    // Entries 2, 5 and 6 refuse button 3: sound 24 plays, state stays 1 and the cursor does not
    // move.
    for (int32_t entry : {2, 5, 6}) {
        select.m_nCursor = entry;
        fake::ClearLog();
        Frame({3});
        EXPECT_EQ(Lines("play"), (std::vector<std::string>{"play 24"})) << entry;
        EXPECT_EQ(select.m_nState, 1);
        EXPECT_EQ(select.m_nCursor, entry);
        Frame();
    }
}

TEST_F(CharaselectTest, TheGuardDoesNotConfirm) {
    ToSelect();
    Tap({9});
    EXPECT_EQ(Screen().m_CharaselectManager.m_nState, 1);
}

TEST_F(CharaselectTest, EachPunchKickOrStartConfirms) {
    for (int button : {0, 1, 2, 3, 4, 5, 8}) {
        // A fresh screen and cleared menu latches for each button, so one button's decision cannot
        // leave state 2 behind for the next.
        m_screen.reset();
        ResetMenuLatches();
        ToSelect();
        Frame({button});
        EXPECT_EQ(Screen().m_CharaselectManager.m_nState, 2) << button;
    }
}

TEST_F(CharaselectTest, ADecisionSleepsASecondAndStartsTheStageWithTheChosenType) {
    const struct {
        int32_t entry;
        int32_t type;
    } cases[] = {{0, 9}, {1, 0}, {3, 2}, {4, 3}, {7, 8}, {8, 10}, {9, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        m_screen.reset();
        ResetMenuLatches();
        ToSelect();
        Screen().m_CharaselectManager.m_nCursor = c.entry;
        Frame({8});
        fake::ClearLog();
        Frame();
        const std::vector<std::string> lines = fake::Lines();
        ASSERT_GE(lines.size(), 2u);
        // The frame after the decision logs play 0 first and sleep 1000 next, with no present. The
        // chosen type ends up in the select, the screen and the new player.
        EXPECT_EQ(lines[0], "play 0");
        EXPECT_EQ(lines[1], "sleep 1000");
        EXPECT_TRUE(Lines("present").empty());
        EXPECT_EQ(Screen().m_CharaselectManager.m_bActive, 0);
        EXPECT_EQ(Screen().m_CharaselectManager.m_nType, c.type);
        EXPECT_EQ(Screen().m_nPlayerType, c.type);
        CCharacter* player = Screen().m_StageManager.FindPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->m_nType, c.type);
    }
}

}  // namespace
}  // namespace screens_test
