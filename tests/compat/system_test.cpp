// Clock, key state, COM initialisation, named mutexes, rectangles and message boxes.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "compat/win32.h"

namespace {

// The virtual clock is process-wide, so each test switches it off afterwards.
class VirtualClockTest : public ::testing::Test {
protected:
    void TearDown() override { CompatSetVirtualClock(FALSE, 0); }
};

TEST_F(VirtualClockTest, MovesOnlyWithSleepAndAdvance) {
    CompatSetVirtualClock(TRUE, 1000);
    EXPECT_TRUE(CompatIsVirtualClock());
    // The clock starts at the given 1000; 5 ms of real sleep leaves it there, Sleep(17) gives
    // 1017, CompatAdvanceClock(16) gives 1033, and Sleep(0) leaves it unchanged.
    EXPECT_EQ(timeGetTime(), 1000u);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(timeGetTime(), 1000u);
    Sleep(17);
    EXPECT_EQ(timeGetTime(), 1017u);
    CompatAdvanceClock(16);
    EXPECT_EQ(timeGetTime(), 1033u);
    Sleep(0);
    EXPECT_EQ(timeGetTime(), 1033u);
}

// Under the virtual clock, Sleep only advances the counter, so a 60-second sleep must finish in
// well under 5 real seconds and read exactly 60000.
TEST_F(VirtualClockTest, SleepReturnsAtOnce) {
    CompatSetVirtualClock(TRUE, 0);
    auto start = std::chrono::steady_clock::now();
    Sleep(60000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(timeGetTime(), 60000u);
}

// 0xFFFFFFF0 plus 0x20 is 0x100000010, which wraps to 0x10 in 32 bits.
TEST_F(VirtualClockTest, WrapsPastTwoToThe32) {
    CompatSetVirtualClock(TRUE, 0xFFFFFFF0u);
    EXPECT_EQ(timeGetTime(), 0xFFFFFFF0u);
    Sleep(0x20);
    EXPECT_EQ(timeGetTime(), 0x10u);
    // The unsigned difference across the wrap is the time slept.
    EXPECT_EQ(timeGetTime() - 0xFFFFFFF0u, 0x20u);
}

TEST_F(VirtualClockTest, RealClockRunsAndSleeps) {
    CompatSetVirtualClock(FALSE, 0);
    EXPECT_FALSE(CompatIsVirtualClock());
    DWORD before = timeGetTime();
    Sleep(20);
    DWORD elapsed = timeGetTime() - before;
    EXPECT_GE(elapsed, 19u);
    // The upper bound is generous, so that a loaded machine does not fail the test.
    EXPECT_LT(elapsed, 2000u);
    CompatAdvanceClock(100000);  // no effect on the real clock
    // With the real clock in use, CompatAdvanceClock(100000) does nothing, so elapsed time stays
    // far below 50000.
    EXPECT_LT(timeGetTime() - before, 50000u);
}

// Sleep wakes on the millisecond tick like a 1 ms system timer: called part-way into a tick,
// Sleep(2) returns when timeGetTime() has moved on by 2, which is less than 2 ms of real time
// (a sleep for a duration never is). A frame loop that sleeps out its period then starts on
// the period's own tick. Tried until one try is not delayed by a busy machine: for as long as
// ten seconds, so that a burst of load from the tests run beside this one (on two cores, say)
// cannot delay every try, however many tries fit in that time on this machine.
TEST_F(VirtualClockTest, RealClockSleepWakesOnTheTick) {
    CompatSetVirtualClock(FALSE, 0);
    using clock = std::chrono::steady_clock;
    bool woke = false;
    const auto giveUp = clock::now() + std::chrono::seconds(10);
    while (!woke && clock::now() < giveUp) {
        const DWORD first = timeGetTime();
        // Spinning until the counter changes puts the try at the very start of a tick.
        while (timeGetTime() == first) {
        }
        const auto tickSeen = clock::now();
        // Waiting 900 microseconds puts Sleep 0.9 ms into the tick; it then returns when the
        // counter has moved on by 2, about 1.1 ms later, which is under the 2 ms checked for.
        while (clock::now() - tickSeen < std::chrono::microseconds(900)) {
        }
        const DWORD before = timeGetTime();
        const auto start = clock::now();
        Sleep(2);
        const auto slept = clock::now() - start;
        // Each try, even one delayed by load, must still have advanced the counter by the full 2.
        EXPECT_GE(timeGetTime() - before, 2u);
        woke = slept < std::chrono::milliseconds(2);
    }
    EXPECT_TRUE(woke) << "every Sleep(2) took 2 ms or more";
}

class KeyStateTest : public ::testing::Test {
protected:
    // The query after the release consumes any press bit that earlier code left on F1, so each
    // test starts from 0.
    void SetUp() override {
        CompatSetKeyDown(VK_F1, FALSE);
        GetAsyncKeyState(VK_F1);
    }
    // The cast makes the SHORT's high bit read as 0x8000 instead of a negative number.
    static unsigned Query(int vk) { return static_cast<unsigned short>(GetAsyncKeyState(vk)); }
};

TEST_F(KeyStateTest, PressIsReportedOnceAndHeldWhileDown) {
    EXPECT_EQ(Query(VK_F1), 0u);
    CompatSetKeyDown(VK_F1, TRUE);
    EXPECT_EQ(Query(VK_F1), 0x8001u);
    EXPECT_EQ(Query(VK_F1), 0x8000u);
    CompatSetKeyDown(VK_F1, TRUE);  // still down: no new press
    EXPECT_EQ(Query(VK_F1), 0x8000u);
    CompatSetKeyDown(VK_F1, FALSE);
    EXPECT_EQ(Query(VK_F1), 0u);
}

TEST_F(KeyStateTest, PressAndReleaseBetweenQueriesStillCounts) {
    CompatSetKeyDown(VK_F1, TRUE);
    CompatSetKeyDown(VK_F1, FALSE);
    // A press and release between queries leaves the key up but still reports the press once, as
    // 1; the following query clears it.
    EXPECT_EQ(Query(VK_F1), 1u);
    EXPECT_EQ(Query(VK_F1), 0u);
}

TEST_F(KeyStateTest, KeysAreIndependentAndOutOfRangeIsZero) {
    CompatSetKeyDown(VK_F1, TRUE);
    EXPECT_EQ(Query(VK_F12), 0u);
    // Codes outside 0 to 255 read as 0.
    EXPECT_EQ(Query(-1), 0u);
    EXPECT_EQ(Query(256), 0u);
    // An out-of-range code is ignored without disturbing other keys, so F1 still reports its first
    // press as 0x8001.
    CompatSetKeyDown(100000, TRUE);  // ignored
    EXPECT_EQ(Query(VK_F1), 0x8001u);
}

// Lowercase letters map to their uppercase codes, digits and the listed control characters keep
// their own, and a key with no mapping gives 0.
TEST(CompatVirtualKeys, SdlKeycodesMapToWin32Codes) {
    struct {
        int sdlKey;
        int vk;
    } const cases[] = {
        {'a', 'A'},
        {'z', 'Z'},
        {'0', '0'},
        {0x4000003A, VK_F1} /* SDLK_F1 */,
        {0x40000045, VK_F12} /* SDLK_F12 */,
        {27, VK_ESCAPE},
        {13, VK_RETURN},
        {0x40000050, VK_LEFT} /* SDLK_LEFT */,
        {0x400000E2, VK_LMENU} /* SDLK_LALT */,
        {0x40000046, VK_SNAPSHOT} /* SDLK_PRINTSCREEN */,
        {0x40000068, 0} /* SDLK_F13 */,
    };
    for (const auto& c : cases) EXPECT_EQ(CompatVirtualKeyFromSdl(c.sdlKey), c.vk) << c.sdlKey;
}

class ComTest : public ::testing::Test {
protected:
    // Restoring the normal result and uninitialising until the count is zero leaves no COM state
    // behind, even after a test fails midway.
    void TearDown() override {
        CompatSetCoInitializeResult(FALSE, S_OK);
        while (CompatGetComInitCount() > 0) CoUninitialize();
    }
};

TEST_F(ComTest, FirstInitialiseIsOkThenFalseAndUninitialiseCounts) {
    ASSERT_EQ(CompatGetComInitCount(), 0);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    // A nested CoInitialize returns S_FALSE but still counts, so two calls need two CoUninitialize
    // calls.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    EXPECT_EQ(CompatGetComInitCount(), 2);
    CoUninitialize();
    CoUninitialize();
    EXPECT_EQ(CompatGetComInitCount(), 0);
    CoUninitialize();  // unbalanced: stays at 0
    EXPECT_EQ(CompatGetComInitCount(), 0);
    // Once the count is back at 0, the next CoInitialize is again the first and returns S_OK.
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
}

TEST_F(ComTest, ForcedFailureLeavesTheCountAlone) {
    CompatSetCoInitializeResult(TRUE, E_FAIL);
    EXPECT_EQ(CoInitialize(nullptr), E_FAIL);
    // The forced result is returned on every call, it is negative and so a failure, and failed
    // calls leave the count at 0.
    EXPECT_LT(CoInitialize(nullptr), 0);
    EXPECT_EQ(CompatGetComInitCount(), 0);
    CompatSetCoInitializeResult(FALSE, S_OK);
    EXPECT_EQ(CoInitialize(nullptr), S_OK);
    EXPECT_EQ(CompatGetComInitCount(), 1);
}

// A name that no one created gives null, and every later call on that null handle fails with a
// result, without crashing.
TEST(MutexTest, OpeningAnUnknownNameFailsHarmlessly) {
    HANDLE h = OpenMutexA(MUTEX_ALL_ACCESS, TRUE, "ERROR_BASE_MUTEX");
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_FAILED);
    EXPECT_FALSE(ReleaseMutex(h));
    EXPECT_FALSE(CloseHandle(h));
    int notAHandle = 0;
    // A pointer that was never returned as a handle is rejected in the same way as null.
    EXPECT_EQ(WaitForSingleObject(&notAHandle, 0), WAIT_FAILED);
    EXPECT_FALSE(CloseHandle(&notAHandle));
}

TEST(MutexTest, NamedMutexIsSharedByNameAndRecursive) {
    HANDLE created = CreateMutexA(nullptr, FALSE, "compat-test-mutex");
    ASSERT_NE(created, nullptr);
    HANDLE opened = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "compat-test-mutex");
    ASSERT_NE(opened, nullptr);
    // Opening by name gives a separate handle to the same mutex.
    EXPECT_NE(opened, created);
    EXPECT_FALSE(ReleaseMutex(opened));  // not owned yet
    EXPECT_EQ(WaitForSingleObject(created, INFINITE), WAIT_OBJECT_0);
    // The owning thread may wait again through either handle without blocking: ownership is
    // counted, here twice.
    EXPECT_EQ(WaitForSingleObject(opened, 0), WAIT_OBJECT_0);  // same owner: recursion

    // Another thread cannot take it while it is owned here.
    DWORD other = WAIT_FAILED;
    // While this thread owns it, a 20 ms wait from another thread times out.
    std::thread([&] { other = WaitForSingleObject(opened, 20); }).join();
    EXPECT_EQ(other, WAIT_TIMEOUT);

    // Two releases balance the two waits; the third release fails because the mutex is no longer
    // owned.
    EXPECT_TRUE(ReleaseMutex(opened));
    EXPECT_TRUE(ReleaseMutex(created));
    EXPECT_FALSE(ReleaseMutex(created));
    // Now free, another thread can take it, and it releases it before the join.
    std::thread([&] {
        other = WaitForSingleObject(opened, 0);
        ReleaseMutex(opened);
    }).join();
    EXPECT_EQ(other, WAIT_OBJECT_0);

    EXPECT_TRUE(CloseHandle(opened));
    // Each handle closes once; a second close fails.
    EXPECT_FALSE(CloseHandle(opened));
    // The name stays known while any handle to it remains open.
    EXPECT_NE(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "compat-test-mutex"), nullptr);  // still open by `created`
    EXPECT_TRUE(CloseHandle(created));
}

TEST(MutexTest, LastCloseForgetsTheName) {
    HANDLE h = CreateMutexA(nullptr, TRUE, "compat-test-gone");
    ASSERT_NE(h, nullptr);
    // Created with initial ownership, the creator holds it, so the first release succeeds.
    EXPECT_TRUE(ReleaseMutex(h));  // created owned
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, "compat-test-gone"), nullptr);
}

TEST(SetRectTest, FillsTheFourSides) {
    RECT r{};
    EXPECT_TRUE(SetRect(&r, 1, -2, 640, 480));
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.top, -2);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    // A null rectangle gives FALSE and nothing is written.
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 0, 0));
}

// Copies of the hook's arguments, kept as strings so that they outlive the call.
struct BoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
BoxCall g_lastBox;
// What RecordBox returns: nonzero suppresses the default stderr output, and 0 lets it run.
int g_hookResult = 0;

int RecordBox(HWND owner, const char* text, const char* caption, UINT type) {
    g_lastBox = {owner, text, caption, type};
    return g_hookResult;
}

class MessageBoxTest : public ::testing::Test {
protected:
    // Removing the hook restores the default output for later tests.
    void TearDown() override { CompatSetMessageBoxHook(nullptr); }
};

TEST_F(MessageBoxTest, HookSeesTheCallAndCanSuppressTheDefault) {
    CompatSetMessageBoxHook(RecordBox);
    g_hookResult = 1;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "CoInitialize FAILED", "caption", MB_ICONERROR), IDOK);
    // A nonzero hook result suppresses stderr output, yet MessageBoxA still returns IDOK.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(g_lastBox.text, "CoInitialize FAILED");
    EXPECT_EQ(g_lastBox.caption, "caption");
    EXPECT_EQ(g_lastBox.type, MB_ICONERROR);

    g_hookResult = 0;
    ::testing::internal::CaptureStderr();
    // With the hook returning 0, the default still runs, and it writes the text literally, so "%s
    // %n" is not used as a format string.
    EXPECT_EQ(MessageBoxA(nullptr, "%s %n", "x", MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "x: %s %n\n");  // text is no format
    EXPECT_EQ(g_lastBox.text, "%s %n");
}

// A code page 932 caption is converted to UTF-8, text that is already UTF-8 passes through
// unchanged, and a null caption and text print as "Error: " with nothing after it.
TEST_F(MessageBoxTest, TextsAreConvertedFromCodePage932ForStderr) {
    struct {
        const char* text;
        const char* caption;
        const char* expected;
    } const cases[] = {
        {"LoadLibrary FAILED", "\x83\x47\x83\x89\x81\x5B",
         "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC: LoadLibrary FAILED\n"},
        {"\xE3\x82\xA8", "utf8", "utf8: \xE3\x82\xA8\n"},  // already UTF-8: unchanged
        {nullptr, nullptr, "Error: \n"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxA(nullptr, c.text, c.caption, MB_ICONERROR), IDOK);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected);
    }
}

}  // namespace
