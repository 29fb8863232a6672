// The engine binding: COM, the library, the 394 entries, the wrappers and their globals.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "framework/GrobalObject.h"
#include "framework/InputManager.h"
#include "framework/Random.h"
#include "platform/Application.h"

namespace {

// "エラー" in code page 932.
const std::string kErrorCaption = "\x83\x47\x83\x89\x81\x5b";

// The static initializer and finalizer in a scratch folder whose Data/Velmaron.so is `engine`
// (none when empty).
class Boot {
public:
    // m_dir is built before this body runs, so the scratch folder is already in place when the
    // initializer runs. The fake's state is reset and message boxes are recorded first, so each
    // test sees only the log lines and boxes from its own boot.
    explicit Boot(const std::string& engine) : m_dir(engine) {
        fake::Reset();
        fake::InstallMessageBoxRecorder();
        WinMainStaticInit();
    }
    // Exit does nothing after an explicit call, so a test that has already checked the teardown is
    // not finalized twice. The recorder is removed only after the finalizer has run.
    ~Boot() {
        Exit();
        fake::RemoveMessageBoxRecorder();
    }
    // The finalizer runs at most once for each Boot. g_pInputManager is deleted and nulled after
    // it, so a later Boot in the same process starts without the previous manager.
    void Exit() {
        if (m_exited) return;
        m_exited = true;
        WinMainStaticExit();
        delete g_pInputManager;
        g_pInputManager = nullptr;
    }

private:
    fake::ScratchDir m_dir;
    // Set by the first Exit. It keeps the destructor from calling the finalizer a second time.
    bool m_exited = false;
};

// These are the seven wrapper globals. Each must be null after a failed binding and again after
// Exit.
void ExpectNoWrappers() {
    EXPECT_EQ(g_pError, nullptr);
    EXPECT_EQ(g_pFormat, nullptr);
    EXPECT_EQ(g_pFilePack, nullptr);
    EXPECT_EQ(g_pInput, nullptr);
    EXPECT_EQ(g_pMusic, nullptr);
    EXPECT_EQ(g_pOggVorbis, nullptr);
    EXPECT_EQ(g_pChar, nullptr);
}

// What the static initializer does whatever the binding's outcome.
void ExpectGameStateBuilt() {
    // The initializer sets up the AI level, the stage exit flag and the text queue whether or not
    // the library bound, so the failure tests check them too.
    EXPECT_EQ(g_nAILevel, 10);
    EXPECT_EQ(g_GrobalObject.StageExitOpen, 0);
    EXPECT_TRUE(g_GrobalObject.TextQueue.empty());
    ASSERT_NE(g_pInputManager, nullptr);
    // The first ten entries of the built map. Position 6 holds 7 rather than the identity value 6.
    const std::vector<int32_t> map(g_pInputManager->m_pMap, g_pInputManager->m_pMap + 10);
    EXPECT_EQ(map, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 7, 7, 8, 9}));
}

// glibc remembers each name that a loaded object was opened by, and the fake that this test
// links answers to "Data/Velmaron.so" for good once an earlier test has bound it. A test that
// needs another library (or none) under that name runs its body in a fresh process.
void InFreshProcess(const std::function<void()>& body) {
    // The threadsafe style re-executes the test binary for the child instead of forking. The child
    // therefore starts with no library opened under Data/Velmaron.so.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child flushes stdio by hand because _exit skips that step. It reports any failed
    // expectation through a nonzero exit code, since the parent sees only the status. The empty
    // pattern accepts any stderr.
    EXPECT_EXIT(
        {
            body();
            std::fflush(nullptr);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// RTLD_NOLOAD returns a handle only for an object that is already resident and never loads one.
// The reference it takes is dropped at once, so the check itself does not keep the library loaded.
bool IsLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

// For each index below VelmaronEntryCount, the slot must equal what dlsym gives for the name at
// that index. This shows that the name table and the slot table line up one to one.
TEST(Binding, FillsEverySlotWithTheEntryOfItsName) {
    Boot boot(fake::LibraryPath());
    void* library = dlopen("Data/Velmaron.so", RTLD_NOW);
    ASSERT_NE(library, nullptr);
    for (int k = 0; k < VelmaronEntryCount; ++k) {
        SCOPED_TRACE(g_VelmaronEntryNames[k]);
        void* expected = dlsym(library, g_VelmaronEntryNames[k]);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(reinterpret_cast<void*>(g_Application.m_Entries[k]), expected);
    }
    // The scratch folder's link and the library this test links are one loaded object.
    void* linked = dlopen(fake::LibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_EQ(linked, library);
    // Each dlopen here added a reference, so both are closed, leaving only the binding's own.
    if (linked) dlclose(linked);
    dlclose(library);
    EXPECT_TRUE(g_Application.m_bComInitialized);
    EXPECT_NE(g_Application.m_hModule, nullptr);
}

// The fixture makes g_pMusic and g_pFormat non-null. A call through a VELMARON slot reaches the
// same fake whose state fake::IsPlaying and fake::Config read and edit directly.
TEST(Binding, CallsThroughTheTableReachTheRecorderOfTheTest) {
    fake::GameFixture game;
    // The log is cleared after the fixture's setup, so only the two music calls remain. Reading
    // the frame time adds no line.
    fake::ClearLog();
    VELMARON(MusicPlayWav)(g_pMusic->m_Handle, 5, 0);
    EXPECT_TRUE(fake::IsPlaying(5));
    VELMARON(MusicStopWav)(g_pMusic->m_Handle, 5);
    EXPECT_FALSE(fake::IsPlaying(5));
    // The next call through the table sees the changed config, which shows that the slot and
    // fake::Config share one fake.
    fake::Config().framePeriod = 23;
    EXPECT_EQ(VELMARON(FormatGetFlameTime)(g_pFormat->m_Handle), 23u);
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{"play 5", "stop 5"}));
}

// Handles are numbered upward from 1 in creation order. Handle 3 is not a wrapper's own: it
// belongs to the config object that the format hands out.
TEST(Binding, MakesTheWrappersInOrderAndDestroysThemInReverse) {
    Boot boot(fake::LibraryPath());
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{
                                 "error-new 1 1 Error.log 0 Trace.log 1",
                                 "format-new 2",
                                 "filepack-new 4",
                                 "input-new 5",
                                 "keyjoy 3",
                                 "music-new 6",
                                 "oggvorbis-new 7",
                                 "char-new 8",
                             }));
    ASSERT_NE(g_pFormat, nullptr);
    ASSERT_NE(g_pFormat->m_pConfig, nullptr);
    EXPECT_EQ(g_pFormat->m_pConfig->m_Handle, 3u);  // VelmaronFormatGet_pConfig
    ASSERT_NE(g_pInput, nullptr);
    ASSERT_NE(g_pInput->m_pMouse, nullptr);
    // The mouse shares the input's handle instead of having one of its own.
    EXPECT_EQ(g_pInput->m_pMouse->m_Handle, g_pInput->m_Handle);
    EXPECT_EQ(g_pError->m_Handle, 1u);
    EXPECT_EQ(g_pFilePack->m_Handle, 4u);
    EXPECT_EQ(g_pMusic->m_Handle, 6u);
    EXPECT_EQ(g_pOggVorbis->m_Handle, 7u);
    EXPECT_EQ(g_pChar->m_Handle, 8u);
    // A boot holds exactly one successful CoInitialize for as long as it lasts.
    EXPECT_EQ(CompatGetComInitCount(), 1);
    EXPECT_TRUE(fake::MessageBoxes().empty());
    ExpectGameStateBuilt();

    // Teardown must destroy the wrappers in exact reverse of creation, and then release both the
    // library and COM.
    fake::ClearLog();
    boot.Exit();
    EXPECT_EQ(fake::Lines(), (std::vector<std::string>{
                                 "char-delete 8",
                                 "oggvorbis-delete 7",
                                 "music-delete 6",
                                 "input-delete 5",
                                 "filepack-delete 4",
                                 "format-delete 2",
                                 "error-delete 1",
                             }));
    ExpectNoWrappers();
    EXPECT_EQ(g_Application.m_hModule, nullptr);
    EXPECT_EQ(CompatGetComInitCount(), 0);
}

// Each of the three boots in one process gets the same format handle 2 as the first. None of them
// leaves a COM reference or a wrapper behind.
TEST(Binding, InitAndExitCanRepeat) {
    for (int run = 0; run < 3; ++run) {
        Boot boot(fake::LibraryPath());
        ASSERT_NE(g_pFormat, nullptr);
        EXPECT_EQ(fake::Lines("format-new"), (std::vector<std::string>{"format-new 2"}));
    }
    EXPECT_EQ(CompatGetComInitCount(), 0);
    ExpectNoWrappers();
}

// library is the path to a build of the fake that lacks the name at index missing.
struct MissingEntryCase {
    const char* library;
    int missing;  // index of the name the library lacks
};

class BindingMissingEntry : public ::testing::TestWithParam<MissingEntryCase> {};

// Expected outcome: slots before the missing index are filled, and that slot and every later one
// are null. No box is shown and no wrapper is made. WinMain returns -1 without any call into the
// engine, yet Exit still frees the library and balances COM.
TEST_P(BindingMissingEntry, FailsAsAWholeSilentlyAndStillUnbinds) {
    const MissingEntryCase c = GetParam();
    InFreshProcess([&] {
        Boot boot(c.library);
        for (int k = 0; k < VelmaronEntryCount; ++k) {
            SCOPED_TRACE(g_VelmaronEntryNames[k]);
            if (k < c.missing)
                EXPECT_NE(g_Application.m_Entries[k], nullptr);
            else
                EXPECT_EQ(g_Application.m_Entries[k], nullptr);
        }
        ExpectNoWrappers();
        ExpectGameStateBuilt();
        EXPECT_TRUE(fake::MessageBoxes().empty());
        EXPECT_NE(g_Application.m_hModule, nullptr);  // stays loaded until the end
        EXPECT_TRUE(IsLoaded(c.library));
        EXPECT_EQ(CompatGetComInitCount(), 1);
        EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), -1);
        EXPECT_TRUE(fake::Lines().empty());

        boot.Exit();
        ExpectNoWrappers();
        EXPECT_FALSE(IsLoaded(c.library));      // FreeLibrary ran
        EXPECT_EQ(CompatGetComInitCount(), 0);  // and CoUninitialize
    });
}

// The three variants drop the first, a middle and the last name. Binding therefore fails before
// any slot, midway, and after all slots but one are filled.
INSTANTIATE_TEST_SUITE_P(
    Variants, BindingMissingEntry,
    ::testing::Values(MissingEntryCase{TOLVAN_FAKE_MISSING_FIRST, VelmaronIndex_Alpha2DConstructor},
                      MissingEntryCase{TOLVAN_FAKE_MISSING_MIDDLE, VelmaronIndex_Vertex2Set},
                      MissingEntryCase{TOLVAN_FAKE_MISSING_LAST, VelmaronIndex_D3DXVec4TransformArray}));

// The variant libraries are checked on their own, so a failure above is the binding's and not a
// faulty fake. RTLD_LOCAL keeps their symbols out of the process's global namespace.
TEST(Binding, TheVariantsLackExactlyTheirOneName) {
    const MissingEntryCase cases[] = {{TOLVAN_FAKE_MISSING_FIRST, VelmaronIndex_Alpha2DConstructor},
                                      {TOLVAN_FAKE_MISSING_MIDDLE, VelmaronIndex_Vertex2Set},
                                      {TOLVAN_FAKE_MISSING_LAST, VelmaronIndex_D3DXVec4TransformArray}};
    for (const MissingEntryCase& c : cases) {
        void* library = dlopen(c.library, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << c.library;
        for (int k = 0; k < VelmaronEntryCount; ++k)
            EXPECT_EQ(dlsym(library, g_VelmaronEntryNames[k]) == nullptr, k == c.missing)
                << g_VelmaronEntryNames[k];
        dlclose(library);
    }
}

// With no library in the scratch folder, LoadLibrary fails and shows one ownerless error box. COM
// was still initialized first, so Exit has to uninitialize it.
TEST(Binding, AMissingLibraryShowsLoadLibraryFailed) {
    InFreshProcess([] {
        Boot boot("");
        ASSERT_EQ(fake::MessageBoxes().size(), 1u);
        const fake::MessageBoxRecord& box = fake::MessageBoxes()[0];
        EXPECT_EQ(box.text, "LoadLibrary FAILED");
        EXPECT_EQ(box.caption, kErrorCaption);
        EXPECT_EQ(box.type, MB_ICONERROR);
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(g_Application.m_hModule, nullptr);
        EXPECT_EQ(g_Application.m_Entries[0], nullptr);
        ExpectNoWrappers();
        ExpectGameStateBuilt();
        EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), -1);
        EXPECT_EQ(CompatGetComInitCount(), 1);
        boot.Exit();
        EXPECT_EQ(CompatGetComInitCount(), 0);
    });
}

TEST(Binding, AFailedCoInitializeShowsItsBoxAndLoadsNothing) {
    // COM taken once outside, so that an unbalanced CoUninitialize would show in the count.
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // The next CoInitialize now gives E_FAIL. Calling with FALSE and S_OK lifts this again.
    CompatSetCoInitializeResult(TRUE, E_FAIL);
    {
        // A failed CoInitialize stops the boot before LoadLibrary: no module, no slot and no error
        // wrapper.
        Boot boot(fake::LibraryPath());
        ASSERT_EQ(fake::MessageBoxes().size(), 1u);
        EXPECT_EQ(fake::MessageBoxes()[0].text, "CoInitialize FAILED");
        EXPECT_EQ(fake::MessageBoxes()[0].caption, kErrorCaption);
        EXPECT_EQ(fake::MessageBoxes()[0].type, MB_ICONERROR);
        EXPECT_FALSE(g_Application.m_bComInitialized);
        EXPECT_EQ(g_Application.m_hModule, nullptr);
        EXPECT_EQ(g_Application.m_Entries[0], nullptr);
        EXPECT_TRUE(fake::Lines("error-new").empty());
        ExpectNoWrappers();
        ExpectGameStateBuilt();
        EXPECT_EQ(WinMain(nullptr, nullptr, "", 1), -1);
        // The override is lifted before Exit so the finalizer's COM calls behave normally. The
        // count must stay at the outer 1, because the finalizer may not uninitialize what it never
        // got.
        CompatSetCoInitializeResult(FALSE, S_OK);
        boot.Exit();
        EXPECT_EQ(CompatGetComInitCount(), 1);  // no CoUninitialize for the failed one
    }
    CompatSetCoInitializeResult(FALSE, S_OK);
    CoUninitialize();
    EXPECT_EQ(CompatGetComInitCount(), 0);
}

// CoInitialize on a thread already initialized returns S_FALSE. The binding counts this as
// success, and it still adds a reference: the count reaches 2, and Exit takes it back to the outer
// 1.
TEST(Binding, ComAlreadyInitialisedCountsAsSuccessAndIsBalanced) {
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    {
        Boot boot(fake::LibraryPath());
        EXPECT_TRUE(g_Application.m_bComInitialized);  // its CoInitialize gave S_FALSE
        EXPECT_NE(g_pFormat, nullptr);
        EXPECT_TRUE(fake::MessageBoxes().empty());
        EXPECT_EQ(CompatGetComInitCount(), 2);
        boot.Exit();
        EXPECT_EQ(CompatGetComInitCount(), 1);
    }
    CoUninitialize();
    EXPECT_EQ(CompatGetComInitCount(), 0);
}

}  // namespace
