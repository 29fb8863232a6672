// The button map: "Data/conf.dat", the action tests and the edge-triggered menu tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "framework/InputManager.h"
#include "platform/Application.h"

namespace {

using Map = std::vector<int32_t>;

const Map kIdentity = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

struct ConfCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file at all
    Map expected;
};

std::string Repeat(char c, size_t n) {
    return std::string(n, c);
}

// The text with each '@' made a NUL byte.
std::string Nuls(std::string text) {
    std::replace(text.begin(), text.end(), '@', '\0');
    return text;
}

// A state of Data/conf.dat (nullopt: no file) and the note a read of it writes (empty: none).
struct NoteCase {
    const char* name;
    std::optional<std::string> file;
    std::string note;
};
const std::string kTail = "; the default actions are used for ";

// Reads the map once; `note` (empty: none) is the one note it writes, on stderr and in
// Trace.log through the engine's error object, with nothing left pending.
void ExpectReadNamesOnly(const std::string& note) {
    fake::ClearLog();
    testing::internal::CaptureStderr();
    delete[] ReadButtonConfig();
    const std::string errors = testing::internal::GetCapturedStderr();
    if (note.empty()) {
        EXPECT_EQ(errors, "");
        EXPECT_TRUE(fake::Lines("note").empty());
    } else {
        EXPECT_EQ(errors, note + "\n");
        EXPECT_EQ(fake::Lines("note"), std::vector<std::string>{"note " + note});
    }
}

TEST(ReadButtonConfig, TableOfFiles) {
    const ConfCase cases[] = {
        {"missing file", std::nullopt, kIdentity},
        {"default", std::string("0123456789"), kIdentity},
        {"reversed with line end", std::string("9876543210\n"), {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"twelve digits", std::string("987654321098"), {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"short word", std::string("987"), {9, 8, 7, 3, 4, 5, 6, 7, 8, 9}},
        {"empty file", std::string(""), kIdentity},
        {"only whitespace", std::string(" \n\t "), kIdentity},
        {"100 characters", Repeat('3', 100), {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"leading whitespace", std::string("\n  4567"), {4, 5, 6, 7, 4, 5, 6, 7, 8, 9}},
        {"second word ignored", std::string("9999 888888"), {9, 9, 9, 9, 4, 5, 6, 7, 8, 9}},
        // Anything but a digit takes the button's own number, as a missing entry does.
        {"non-digits", std::string("ab9/:0123x"), {0, 1, 9, 3, 4, 0, 1, 2, 3, 9}},
        {"only letters", std::string("abcdefghij"), kIdentity},
        {"letters of a reversed map", std::string("zyxwvutsrq"), kIdentity},
        {"code page 932 byte",
         std::string("\x83"
                     "876543210"),
         {0, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"short word with a non-digit", std::string("9-7"), {9, 1, 7, 3, 4, 5, 6, 7, 8, 9}},
        // A NUL is one more non-digit: the word goes on after it.
        {"NUL inside", Nuls("98@7654321"), {9, 8, 2, 7, 6, 5, 4, 3, 2, 1}},
        {"NUL first", Nuls("@876543210"), {0, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"only NULs", std::string(12, '\0'), kIdentity},
        {"NUL then a blank", Nuls("9@ 876"), {9, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"NUL after leading blanks", Nuls(" \n@9"), {0, 9, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const ConfCase& c : cases) {
        SCOPED_TRACE(c.name);
        fake::ScratchDir dir;
        if (c.file) dir.WriteFile("Data/conf.dat", *c.file);
        int32_t* map = ReadButtonConfig();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(Map(map, map + 10), c.expected);
        delete[] map;
    }
}

TEST(ReadButtonConfig, NonDigitsAreNamedInOneNoteAndTheFileIsLeftAsItIs) {
    const NoteCase cases[] = {
        {"only letters", std::string("abcdefghij"),
         "Data/conf.dat: not a digit for buttons 1, 2, 3, 4, 5, 6, 7, 8, 9, 10" + kTail + "those buttons"},
        {"one damaged entry", std::string("01234~6789\n"),
         "Data/conf.dat: not a digit for button 6" + kTail + "that button"},
        {"short word with a non-digit", std::string("9-7"),
         "Data/conf.dat: not a digit for button 2" + kTail + "that button"},
        {"NUL inside", Nuls("0123@56789"), "Data/conf.dat: not a digit for button 5" + kTail + "that button"},
        {"NUL and a letter", Nuls("0@2345678z"),
         "Data/conf.dat: not a digit for buttons 2, 10" + kTail + "those buttons"},
        {"only NULs", std::string(10, '\0'),
         "Data/conf.dat: not a digit for buttons 1, 2, 3, 4, 5, 6, 7, 8, 9, 10" + kTail + "those buttons"},
        {"ten digits", std::string("9876543210"), ""},
        {"short word", std::string("987"), ""},
        {"empty file", std::string(""), ""},
        {"missing file", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake::GameFixture fixture;
        if (c.file) fixture.Dir().WriteFile("Data/conf.dat", *c.file);
        ExpectReadNamesOnly(c.note);
        EXPECT_FALSE(fake::HasError());
        if (c.file)
            EXPECT_EQ(fixture.Dir().ReadFile("Data/conf.dat"), *c.file);
        else
            EXPECT_FALSE(fixture.Dir().Exists("Data/conf.dat"));
    }
}

// The map is read at boot and again at each visit to BUTTON CONFIG: the same damage is named
// once, until a read finds the file sound (as after a save) or damaged otherwise.
TEST(ReadButtonConfig, TheSameDamageIsNamedOnceUntilTheFileChanges) {
    const NoteCase reads[] = {
        {"damaged, at boot", std::string("01234~6789"),
         "Data/conf.dat: not a digit for button 6" + kTail + "that button"},
        {"the same, at a visit", std::string("01234~6789"), ""},
        {"the same with a line end", std::string("01234~6789\n"), ""},
        {"the same, at another visit", std::string("01234~6789"), ""},
        {"saved", std::string("0123456789"), ""},
        {"damaged anew as before", std::string("01234~6789"),
         "Data/conf.dat: not a digit for button 6" + kTail + "that button"},
        {"damaged otherwise", std::string("a1234~6789"),
         "Data/conf.dat: not a digit for buttons 1, 6" + kTail + "those buttons"},
        {"the same NUL in two places", Nuls("@1234@6789"),
         "Data/conf.dat: not a digit for buttons 1, 6" + kTail + "those buttons"},
        {"again", Nuls("@1234@6789"), ""},
        {"gone", std::nullopt, ""},
        {"back as it was", Nuls("@1234@6789"),
         "Data/conf.dat: not a digit for buttons 1, 6" + kTail + "those buttons"},
    };
    fake::GameFixture fixture;
    for (const auto& r : reads) {
        SCOPED_TRACE(r.name);
        if (r.file)
            fixture.Dir().WriteFile("Data/conf.dat", *r.file);
        else
            fixture.Dir().Remove("Data/conf.dat");
        ExpectReadNamesOnly(r.note);
    }
}

TEST(ReadButtonConfig, EachCallReturnsAFreshTable) {
    fake::ScratchDir dir;
    dir.WriteFile("Data/conf.dat", "5555555555");
    int32_t* first = ReadButtonConfig();
    first[0] = 42;
    int32_t* second = ReadButtonConfig();
    EXPECT_NE(first, second);
    EXPECT_EQ(second[0], 5);
    delete[] first;
    delete[] second;
}

class InputTest : public ::testing::Test {
protected:
    void SetMap(const Map& map) { std::copy(map.begin(), map.end(), g_pInputManager->m_pMap); }
    // One frame in which exactly `held` are held; a push is held now and not at the last poll.
    void Frame(std::initializer_list<int> held, int x = 0, int y = 0) {
        for (int b = 0; b < 10; ++b) fake::SetHeld(b, std::find(held.begin(), held.end(), b) != held.end());
        fake::SetStick(x, y);
        fake::Poll();
    }
    std::vector<int> PushedActions() const {
        std::vector<int> actions;
        for (int a = 0; a < 10; ++a)
            if (g_pInputManager->IsPushed(a)) actions.push_back(a);
        return actions;
    }

    fake::GameFixture m_game;
};

TEST_F(InputTest, TheMapStartsAsBuilt) {
    EXPECT_EQ(Map(g_pInputManager->m_pMap, g_pInputManager->m_pMap + 10),
              (Map{0, 1, 2, 3, 4, 5, 7, 7, 8, 9}));
}

struct PushCase {
    const char* name;
    Map map;
    int button;                // the one button pushed
    std::vector<int> actions;  // the actions reported pushed
};

TEST_F(InputTest, IsPushedFollowsTheMap) {
    const PushCase cases[] = {
        {"default, button 3", kIdentity, 3, {3}},
        {"default, button 9", kIdentity, 9, {9}},
        {"as built, button 6 is 7", {0, 1, 2, 3, 4, 5, 7, 7, 8, 9}, 6, {7}},
        {"ten 3s, button 0", Map(10, 3), 0, {3}},
        {"ten 3s, button 7", Map(10, 3), 7, {3}},
        {"8 and 9 both start, button 9", {0, 1, 2, 3, 4, 5, 6, 7, 8, 8}, 9, {8}},
        {"8 and 9 both start, button 8", {0, 1, 2, 3, 4, 5, 6, 7, 8, 8}, 8, {8}},
        {"out-of-range entry does nothing", {49, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, {}},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetMap(c.map);
        Frame({});
        Frame({c.button});
        EXPECT_EQ(PushedActions(), c.actions);
        EXPECT_EQ(PushedActions(), c.actions);  // asking changes nothing
        Frame({c.button});                      // still held: no push
        EXPECT_TRUE(PushedActions().empty());
    }
}

TEST_F(InputTest, WithTenThreesNoKickIsEverPushed) {
    SetMap(Map(10, 3));
    for (int b = 0; b < 10; ++b) {
        Frame({});
        Frame({b});
        EXPECT_FALSE(g_pInputManager->IsPushed(0));
        EXPECT_TRUE(g_pInputManager->IsPushed(3));
    }
}

TEST_F(InputTest, GuardCannotBePressedWhenItsButtonStarts) {
    SetMap({0, 1, 2, 3, 4, 5, 6, 7, 8, 8});
    Frame({});
    Frame({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    EXPECT_FALSE(g_pInputManager->IsPushed(9));
    EXPECT_TRUE(g_pInputManager->IsPushed(8));
}

TEST_F(InputTest, MenuKeyIsEngineButtonEightWhateverItsAction) {
    SetMap({8, 1, 2, 3, 4, 5, 6, 7, 3, 9});  // button 0 starts, button 8 is a weak punch
    Frame({0});
    EXPECT_FALSE(CInputManager::IsMenuKeyPushedOnce());
    Frame({});
    Frame({8});
    EXPECT_TRUE(CInputManager::IsMenuKeyPushedOnce());
}

TEST_F(InputTest, MenuKeyLatchIsSharedByEveryCaller) {
    Frame({8});
    EXPECT_TRUE(CInputManager::IsMenuKeyPushedOnce());
    EXPECT_FALSE(CInputManager::IsMenuKeyPushedOnce());  // a second caller in the same frame
    Frame({8});                                          // held: no push, the latch clears
    EXPECT_FALSE(CInputManager::IsMenuKeyPushedOnce());
    Frame({});
    Frame({8});
    EXPECT_TRUE(CInputManager::IsMenuKeyPushedOnce());
}

TEST_F(InputTest, MenuKeyLatchClearsOnlyInACallWithoutAPush) {
    Frame({8});
    EXPECT_TRUE(CInputManager::IsMenuKeyPushedOnce());
    Frame({});
    Frame({8});  // pushed again, but no call saw it released
    EXPECT_FALSE(CInputManager::IsMenuKeyPushedOnce());
}

using EdgeTest = std::function<bool()>;

struct StickCase {
    const char* name;
    EdgeTest test;
    bool vertical;
    int sign;  // direction of the test along its axis
};

class StickTest : public InputTest, public ::testing::WithParamInterface<int> {};

const StickCase kSticks[] = {
    {"up", &CInputManager::IsStickUpOnce, true, -1},
    {"down", &CInputManager::IsStickDownOnce, true, +1},
    {"left", &CInputManager::IsStickLeftOnce, false, -1},
    {"right", &CInputManager::IsStickRightOnce, false, +1},
};

TEST_P(StickTest, ThresholdIsStrictAndEachPushCountsOnce) {
    const StickCase& c = kSticks[GetParam()];
    SCOPED_TRACE(c.name);
    auto deflect = [&](int amount) {
        const int value = c.sign * amount;
        Frame({}, c.vertical ? 0 : value, c.vertical ? value : 0);
    };
    deflect(500);
    EXPECT_FALSE(c.test());  // exactly 500 is not beyond it
    deflect(501);
    EXPECT_TRUE(c.test());
    for (int frame = 0; frame < 9; ++frame) {
        deflect(1000);
        EXPECT_FALSE(c.test());
    }
    deflect(0);
    EXPECT_FALSE(c.test());  // released, with a call: the latch clears
    deflect(1000);
    EXPECT_TRUE(c.test());
    EXPECT_FALSE(c.test());  // another caller in the same frame sees it taken
    deflect(0);              // released without a call
    deflect(1000);
    EXPECT_FALSE(c.test());
    deflect(-1000);  // the opposite way does not count
    EXPECT_FALSE(c.test());
    deflect(1000);
    EXPECT_TRUE(c.test());
}

INSTANTIATE_TEST_SUITE_P(Directions, StickTest, ::testing::Range(0, 4));

TEST_F(InputTest, EachEdgeTestHasItsOwnLatch) {
    Frame({8}, 1000, -1000);  // right and up at once, and the menu key
    EXPECT_TRUE(CInputManager::IsStickUpOnce());
    EXPECT_TRUE(CInputManager::IsStickRightOnce());
    EXPECT_TRUE(CInputManager::IsMenuKeyPushedOnce());
    EXPECT_FALSE(CInputManager::IsStickDownOnce());
    EXPECT_FALSE(CInputManager::IsStickLeftOnce());
    Frame({}, -1000, 1000);  // left and down now; up and right latches untouched by these calls
    EXPECT_TRUE(CInputManager::IsStickDownOnce());
    EXPECT_TRUE(CInputManager::IsStickLeftOnce());
    Frame({}, 1000, -1000);
    EXPECT_FALSE(CInputManager::IsStickUpOnce());  // never called while released
    EXPECT_FALSE(CInputManager::IsStickRightOnce());
}

TEST_F(InputTest, OnlyPadZeroMovesTheStick) {
    Frame({}, 1000, 1000);
    EXPECT_EQ(VELMARON(InputGetXPosDirect)(g_pInput->m_Handle, 1), 0);
    EXPECT_EQ(VELMARON(InputGetYPosDirect)(g_pInput->m_Handle, 1), 0);
    EXPECT_EQ(VELMARON(InputGetXPosDirect)(g_pInput->m_Handle, 0), 1000);
}

}  // namespace
