// LoadLibraryA with Win32-style names, on the probe library built next to this test.
#include <gtest/gtest.h>

#include "compat/win32.h"

namespace {

// Matches CompatProbeTriple in the probe library, which returns its argument times three; the cast
// of GetProcAddress's result relies on this signature.
typedef int (*TripleFunction)(int);

TEST(ModulesTest, BackslashDllNameLoadsTheSharedObject) {
    // Each spelling must reach the same probe library: backslash or slash separators, any letter
    // case of the .dll suffix, an explicit .so suffix, and a leading "./".
    const char* const names[] = {"Sub\\CompatProbe.dll", "Sub\\CompatProbe.DLL", "Sub/CompatProbe.Dll",
                                 "Sub\\CompatProbe.so", "./Sub\\CompatProbe.dll"};
    for (const char* name : names) {
        HMODULE module = LoadLibraryA(name);
        ASSERT_NE(module, nullptr) << name;
        auto triple = reinterpret_cast<TripleFunction>(GetProcAddress(module, "CompatProbeTriple"));
        ASSERT_NE(triple, nullptr) << name;
        // 14 times 3 is 42, so this result shows the symbol really came from the probe library.
        EXPECT_EQ(triple(14), 42) << name;
        EXPECT_EQ(GetProcAddress(module, "NoSuchEntry"), nullptr);
        EXPECT_TRUE(FreeLibrary(module)) << name;
    }
}

TEST(ModulesTest, MissingLibraryIsNullAndReported) {
    // A missing file, no suffix, an extra suffix and the empty name all fail, and only the
    // non-empty names are checked for a report on stderr.
    const char* const names[] = {"Sub\\Missing.dll", "Sub\\CompatProbe", "Sub\\CompatProbe.dll.bak", ""};
    for (const char* name : names) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(LoadLibraryA(name), nullptr) << name;
        std::string err = ::testing::internal::GetCapturedStderr();
        if (*name) {
            EXPECT_NE(err.find("LoadLibraryA"), std::string::npos) << name;
        }
    }
    // Null arguments are rejected with null or FALSE instead of being dereferenced.
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "CompatProbeTriple"), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

}  // namespace
