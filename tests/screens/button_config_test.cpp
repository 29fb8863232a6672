// The button configuration: names, drawing, rows, editing, the file it writes and the live
// map it puts in place.
#include <sys/stat.h>

#include <cstring>

#include "screens_fixture.h"

namespace screens_test {
namespace {

// "　－　"
const std::string kNoAction = "\x81\x40\x81\x7c\x81\x40";

class ButtonConfigTest : public ScreensTest {
protected:
    // From the title menu into the configuration's first drawn frame.
    void ToConfig() {
        ToMenu();
        Frame({}, 0, 1000);  // cursor to "BUTTON CONFIG"
        Frame();
        Frame({8});  // state 7 next
        Frame();     // enter
        Frame();     // the first frame of the configuration
    }
    CButtonConfig& Config() { return Screen().m_TitleManager.m_ButtonConfig; }
    std::vector<int32_t> LiveMap() const {
        return std::vector<int32_t>(g_pInputManager->m_pMap, g_pInputManager->m_pMap + kButtonCount);
    }
    std::vector<int32_t> EditedMap() {
        return std::vector<int32_t>(Config().m_pMap, Config().m_pMap + kButtonCount);
    }
};

TEST_F(ButtonConfigTest, ActionNamesAreBoundsChecked) {
    const struct {
        int32_t action;
        std::string name;
    } cases[] = {
        {0, "\x8e\xe3\x83\x4c\x83\x62\x83\x4e"},
        {1, "\x92\x86\x83\x4c\x83\x62\x83\x4e"},
        {2, "\x8b\xad\x83\x4c\x83\x62\x83\x4e"},
        {3, "\x8e\xe3\x83\x70\x83\x93\x83\x60"},
        {4, "\x92\x86\x83\x70\x83\x93\x83\x60"},
        {5, "\x8b\xad\x83\x70\x83\x93\x83\x60"},
        {6, kNoAction},
        {7, kNoAction},
        {8, "\x83\x58\x83\x5e\x81\x5b\x83\x67\x83\x7b\x83\x5e\x83\x93"},
        {9, "\x83\x4b\x81\x5b\x83\x68"},
        {10, kNoAction},
        {-1, kNoAction},
        {-48, kNoAction},
        {2147483647, kNoAction},
        {-2147483647 - 1, kNoAction},
    };
    for (const auto& c : cases) EXPECT_EQ(CButtonConfig::ActionName(c.action), c.name) << c.action;
}

TEST_F(ButtonConfigTest, SaveTextIsAlwaysTenDigitsWithOutOfRangeEntriesAsTheButtonNumber) {
    const struct {
        std::vector<int32_t> map;
        std::string text;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "0123456789"},
        {{8, 1, 2, 3, 4, 5, 6, 7, 0, 9}, "8123456709"},
        {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, "3333333333"},
        {{-1, 10, 2, 3, -48, 5, 6, 7, 8, 2147483647}, "0123456789"},
    };
    for (const auto& c : cases) EXPECT_EQ(CButtonConfig::SaveText(c.map.data()), c.text);
}

TEST_F(ButtonConfigTest, EnteringReadsTheFileAndDrawsEveryRow) {
    m_fixture.Dir().WriteFile("Data/conf.dat", "0123456x89");
    ToConfig();
    EXPECT_EQ(Config().m_nRow, 0);
    EXPECT_EQ(EditedMap(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    fake::ClearLog();
    Frame();
    const std::vector<std::string> texts = TextsOf();
    ASSERT_EQ(texts.size(), 22u);
    EXPECT_EQ(texts[0], "60 40 BUTTON CONFIG");
    EXPECT_EQ(fake::Texts()[0].color, 0xff99ffffu);
    // "ジョイパッド　ボタン１" ... "ジョイパッド　ボタン１０"
    const std::string label =
        "\x83\x57\x83\x87\x83\x43\x83\x70\x83\x62\x83\x68\x81\x40\x83\x7b\x83\x5e\x83\x93";
    EXPECT_EQ(texts[1], "100 100 " + label + "\x82\x50");
    EXPECT_EQ(texts[10], "100 370 " + label + "\x82\x50\x82\x4f");
    EXPECT_EQ(texts[11], "380 400 BACK\x81\x40TITLE");
    EXPECT_EQ(texts[12], "380 100 \x8e\xe3\x83\x4c\x83\x62\x83\x4e");
    EXPECT_EQ(texts[18], "380 280 " + kNoAction);  // button 6
    EXPECT_EQ(texts[19], "380 310 " + kNoAction);  // the damaged entry: button 8's own, nothing
    // The bar and both arrows on a button row.
    EXPECT_EQ(Lines("sprite").size(), 3u);
}

TEST_F(ButtonConfigTest, RowsMoveWithoutWrappingAndTheLastRowHasNoArrows) {
    ToConfig();
    fake::ClearLog();
    Frame({}, 0, -1000);
    EXPECT_EQ(Config().m_nRow, 0);
    EXPECT_TRUE(Lines("play").empty());
    Frame();
    for (int row = 1; row <= 10; ++row) {
        fake::ClearLog();
        Frame({}, 0, 1000);
        EXPECT_EQ(Config().m_nRow, row);
        EXPECT_EQ(Lines("play"), (std::vector<std::string>{"play 22"}));
        Frame();
    }
    fake::ClearLog();
    Frame({}, 0, 1000);
    EXPECT_EQ(Config().m_nRow, 10);
    EXPECT_TRUE(Lines("play").empty());
    EXPECT_EQ(Lines("sprite").size(), 1u);  // only the bar
}

TEST_F(ButtonConfigTest, LeftAndRightStepTheEntryAndWrapOnlyAtMinusOneAndTen) {
    ToConfig();
    struct Case {
        int32_t start;
        int x;
        int32_t result;
    };
    const Case cases[] = {{0, -1000, 9},   {9, 1000, 0},   {4, -1000, 3},  {4, 1000, 5},
                          {-5, -1000, -6}, {-5, 1000, -4}, {12, 1000, 13}, {12, -1000, 11}};
    for (const Case& c : cases) {
        Config().m_pMap[0] = c.start;
        fake::ClearLog();
        Frame({}, c.x, 0);
        EXPECT_EQ(Config().m_pMap[0], c.result) << c.start << " " << c.x;
        EXPECT_TRUE(Lines("play").empty());
        Frame();
    }
    // Held, the stick steps once.
    Config().m_pMap[0] = 4;
    Frame({}, 1000, 0);
    Frame({}, 1000, 0);
    EXPECT_EQ(Config().m_pMap[0], 5);
}

TEST_F(ButtonConfigTest, EngineButton8OnlySavesOnBackTitleAndTheNewMapTakesEffect) {
    ToConfig();
    // Swap the actions of engine buttons 0 and 8.
    Config().m_pMap[0] = 8;
    Config().m_pMap[8] = 0;
    Tap({8});  // row 0: nothing
    EXPECT_EQ(Config().m_bActive, 1);
    EXPECT_FALSE(m_fixture.Dir().Exists("Data/conf.dat"));
    Config().m_nRow = 10;
    Frame({8});  // still confirms, whatever the edited map gives it
    EXPECT_EQ(Config().m_bActive, 0);
    EXPECT_EQ(m_fixture.Dir().ReadFile("Data/conf.dat"), "8123456709");
    EXPECT_EQ(LiveMap(), (std::vector<int32_t>{8, 1, 2, 3, 4, 5, 6, 7, 0, 9}));
    EXPECT_EQ(Screen().m_TitleManager.m_nState, 3);
    // From now on engine button 0 is start and engine button 8 the weak kick.
    fake::ReleaseAll();
    fake::Poll();
    fake::SetHeld(0, true);
    fake::Poll();
    EXPECT_TRUE(g_pInputManager->IsPushed(8));
    EXPECT_FALSE(g_pInputManager->IsPushed(0));
}

TEST_F(ButtonConfigTest, SavingTheIdentityMapWritesExactlyTenBytes) {
    ToConfig();
    Config().m_nRow = 10;
    Frame({8});
    EXPECT_EQ(m_fixture.Dir().ReadFile("Data/conf.dat"), "0123456789");
}

TEST_F(ButtonConfigTest, ADamagedEntryIsSavedAsTheButtonsOwnNumber) {
    m_fixture.Dir().WriteFile("Data/conf.dat", "01234~6789");
    ToConfig();
    // Read with the default, the file untouched until the player saves.
    EXPECT_EQ(EditedMap(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(m_fixture.Dir().ReadFile("Data/conf.dat"), "01234~6789");
    Config().m_nRow = 10;
    Frame({8});
    EXPECT_EQ(m_fixture.Dir().ReadFile("Data/conf.dat"), "0123456789");
    EXPECT_EQ(LiveMap(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ButtonConfigTest, ADamagedFileIsNamedOnceNotAtEveryVisitAndAgainOnlyWhenDamagedAfterASave) {
    const std::string kDamaged = "01234~6789";
    const std::string kNote =
        "Data/conf.dat: not a digit for button 6; the default actions are used for that button";
    m_fixture.Dir().WriteFile("Data/conf.dat", kDamaged);
    testing::internal::CaptureStderr();
    // The main entry reads the map at boot and names the damage.
    int32_t* boot = ReadButtonConfig();
    std::memcpy(g_pInputManager->m_pMap, boot, sizeof(int32_t) * kButtonCount);
    delete[] boot;
    // Each visit reads the file again, but the player has heard of it already.
    ToConfig();
    EXPECT_EQ(EditedMap(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    Screen().m_TitleManager.m_nState = 7;
    Frame();
    Frame();
    EXPECT_EQ(Lines("note"), (std::vector<std::string>{"note " + kNote}));
    // Saved, the file is sound: neither the save nor the next visit says anything.
    Config().m_nRow = 10;
    Frame({8});
    EXPECT_EQ(m_fixture.Dir().ReadFile("Data/conf.dat"), "0123456789");
    Frame();     // the menu, the cursor still on "BUTTON CONFIG"
    Frame({8});  // state 7 next
    Frame();     // enter
    EXPECT_EQ(Screen().m_TitleManager.m_nState, 8);
    EXPECT_EQ(Lines("note").size(), 1u);
    // The same damage again by hand: the next visit names it, as new.
    m_fixture.Dir().WriteFile("Data/conf.dat", kDamaged);
    Screen().m_TitleManager.m_nState = 7;
    Frame();
    EXPECT_EQ(EditedMap(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Lines("note"), (std::vector<std::string>{"note " + kNote, "note " + kNote}));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), kNote + "\n" + kNote + "\n");
    EXPECT_FALSE(fake::HasError());
}

TEST_F(ButtonConfigTest, ANulByteIsADamagedEntryThatTheSaveRepairs) {
    m_fixture.Dir().WriteFile("Data/conf.dat", std::string("98") + '\0' + "7654321");
    testing::internal::CaptureStderr();
    ToConfig();
    const std::string errors = testing::internal::GetCapturedStderr();
    // The entries after the NUL are the file's, not missing ones.
    EXPECT_EQ(EditedMap(), (std::vector<int32_t>{9, 8, 2, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(errors,
              "Data/conf.dat: not a digit for button 3; the default actions are used for that button\n");
    Config().m_nRow = 10;
    Frame({8});
    EXPECT_EQ(m_fixture.Dir().ReadFile("Data/conf.dat"), "9827654321");
    EXPECT_EQ(LiveMap(), (std::vector<int32_t>{9, 8, 2, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(ButtonConfigTest, WhenTheFileCannotBeWrittenTheEditedMapStillTakesEffect) {
    ToConfig();
    // A folder in the file's place: it can be neither replaced nor read as the map.
    ASSERT_EQ(mkdir((m_fixture.Dir().Path() + "/Data/conf.dat").c_str(), 0755), 0);
    Config().m_pMap[3] = 9;
    Config().m_pMap[6] = 42;
    Config().m_nRow = 10;
    testing::internal::CaptureStderr();
    Frame({8});
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Data/conf.dat"), std::string::npos) << errors;
    // The same line in Trace.log, as a note: the game goes on.
    const std::vector<std::string> notes = Lines("note");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(
        notes[0],
        "note The button configuration could not be saved to Data/conf.dat: a folder, not a regular file");
    EXPECT_EQ(errors, notes[0].substr(5) + "\n");
    EXPECT_FALSE(fake::HasError());
    EXPECT_EQ(Config().m_bActive, 0);
    EXPECT_EQ(LiveMap(), (std::vector<int32_t>{0, 1, 2, 9, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ButtonConfigTest, EachVisitStartsFromTheFileNotFromUnsavedEdits) {
    m_fixture.Dir().WriteFile("Data/conf.dat", "9876543210");
    ToConfig();
    EXPECT_EQ(EditedMap(), (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    Config().m_pMap[0] = 1;
    // Entering again (title state 7) reads the file anew.
    Screen().m_TitleManager.m_nState = 7;
    Frame();
    EXPECT_EQ(EditedMap(), (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

}  // namespace
}  // namespace screens_test
