// The game's folders: which folders a binary plays from, and where each of the game's names
// lands in them.
#include "compat/folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "compat/win32.h"

namespace {

namespace fs = std::filesystem;

class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "tolvan-folders-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(m_Path, ignored);
    }
    std::string Make(const std::string& relative, const std::string& bytes = "x") const {
        const fs::path file = m_Path / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::string Folder(const std::string& relative) const {
        fs::create_directories(m_Path / relative);
        return (m_Path / relative).string();
    }
    std::string operator/(const std::string& relative) const { return (m_Path / relative).string(); }

private:
    fs::path m_Path;
};

std::string g_PlayerFolder;
std::string PlayerFolder(std::string* why) {
    if (g_PlayerFolder.empty()) *why = "neither XDG_DATA_HOME nor HOME is set";
    return g_PlayerFolder;
}

// The installed layout relative to the binary, as this build installs it.
const std::string kLibrary = "prefix/bin/" TOLVAN_BIN_TO_LIBRARY;
const std::string kData = "prefix/bin/" TOLVAN_BIN_TO_DATA;

std::string Normal(const std::string& path) {
    return fs::path(path).lexically_normal().string();
}

TEST(Folders, TheBinaryAndTheWorkingDirectoryChooseTheFolders) {
    Scratch s;
    s.Make("build/Data/Velmaron.so");
    s.Make("portable/Data/Velmaron.so");
    s.Make(kLibrary + "/Velmaron.so");
    s.Make("stranger/Data/Velmaron.so");
    s.Folder("prefix/bin");
    s.Folder("empty");
    const std::string player = s.Folder("home/.local/share/tolvan");

    struct Case {
        const char* binary;
        const char* working;
        bool installed;
        std::string data, library, player;
    };
    const Case cases[] = {
        // A build started in its own folder, in another folder, and in a folder with an engine.
        {"build", "build", false, s / "build", s / "build/Data", s / "build"},
        {"build", "empty", false, s / "build", s / "build/Data", s / "build"},
        {"build", "portable", false, s / "portable", s / "portable/Data", s / "portable"},
        // Installed: the working directory's engine is never taken.
        {"prefix/bin", "stranger", true, Normal(s / kData), Normal(s / kLibrary), player},
        {"prefix/bin", "empty", true, Normal(s / kData), Normal(s / kLibrary), player},
    };
    g_PlayerFolder = player;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.binary) + " from " + c.working);
        CompatFolderSearch search{s / c.binary, s / c.working, &PlayerFolder};
        CompatFolders folders;
        std::string problem;
        ASSERT_TRUE(CompatFindFolders(search, &folders, &problem)) << problem;
        EXPECT_EQ(folders.installed, c.installed);
        EXPECT_EQ(folders.data, c.data);
        EXPECT_EQ(folders.library, c.library);
        EXPECT_EQ(folders.player, c.player);
    }
}

TEST(Folders, NoFilesOrNoPlayersFolderNamesWhereItLooked) {
    Scratch s;
    s.Folder("lone/bin");
    s.Make("stranger/Data/Velmaron.so");
    g_PlayerFolder.clear();
    CompatFolders folders;
    std::string problem;
    // A binary with no engine beside it nor installed: the working directory's engine is not taken.
    EXPECT_FALSE(CompatFindFolders({s / "lone/bin", s / "stranger", &PlayerFolder}, &folders, &problem));
    EXPECT_NE(problem.find(s / "lone/bin/Data"), std::string::npos) << problem;
    EXPECT_NE(problem.find(Normal(s / "lone/bin/" TOLVAN_BIN_TO_LIBRARY)), std::string::npos) << problem;
    EXPECT_EQ(problem.find("stranger"), std::string::npos) << problem;

    s.Make(kLibrary + "/Velmaron.so");
    problem.clear();
    EXPECT_FALSE(CompatFindFolders({s / "prefix/bin", s / "stranger", &PlayerFolder}, &folders, &problem));
    EXPECT_NE(problem.find("neither XDG_DATA_HOME nor HOME is set"), std::string::npos) << problem;
}

struct Mapping {
    CompatFile use;
    const char* name;
    std::string path;
};

TEST(Folders, EachNameLandsInItsFolder) {
    Scratch s;
    const CompatFolders installed{true, s / "share", s / "lib", s / "player"};
    s.Make("player/Data/sound.DAT");  // the player's own pack, matched as the game's names are
    const Mapping installedCases[] = {
        {CompatFile::Library, "Data/Velmaron.so", s / "lib/Velmaron.so"},
        {CompatFile::Data, "Data/BG.dat", s / "share/BG.dat"},
        {CompatFile::Data, "DATA\\SOUND.dat", s / "player/Data/sound.DAT"},
        {CompatFile::Data, "DataForWork/Grafics/Tools.dds", s / "share/DataForWork/Grafics/Tools.dds"},
        {CompatFile::Player, "Data/conf.dat", s / "player/conf.dat"},
        {CompatFile::Player, "Data\\Config.dat", s / "player/Config.dat"},
        {CompatFile::Player, "Data", s / "player"},
        {CompatFile::Player, "ScreenShot/0001.png", s / "player/ScreenShot/0001.png"},
        {CompatFile::Player, "Trace.log", s / "player/Trace.log"},
        {CompatFile::Player, "input.txt", s / "player/input.txt"},
        {CompatFile::Player, "/tmp/trace.txt", "/tmp/trace.txt"},
        {CompatFile::Data, "/usr/share/fonts/x.ttf", "/usr/share/fonts/x.ttf"},
    };
    CompatSetFolders(&installed);
    for (const Mapping& m : installedCases) EXPECT_EQ(CompatFilePath(m.use, m.name), m.path) << m.name;

    const CompatFolders build{false, s / "build", s / "build/Data", s / "build"};
    const Mapping buildCases[] = {
        {CompatFile::Library, "Data/Velmaron.so", s / "build/Data/Velmaron.so"},
        {CompatFile::Data, "Data/SOUND.dat", s / "build/Data/SOUND.dat"},
        {CompatFile::Player, "Data\\conf.dat", s / "build/Data/conf.dat"},
        {CompatFile::Player, "Data", s / "build/Data"},
        {CompatFile::Player, "ScreenShot/0001.png", s / "build/ScreenShot/0001.png"},
        {CompatFile::Player, "Error.log", s / "build/Error.log"},
    };
    CompatSetFolders(&build);
    for (const Mapping& m : buildCases) EXPECT_EQ(CompatFilePath(m.use, m.name), m.path) << m.name;

    // Before a choice every name stays relative to the working directory.
    CompatSetFolders(nullptr);
    EXPECT_EQ(CompatFilePath(CompatFile::Player, "Data/conf.dat"), "Data/conf.dat");
    EXPECT_EQ(CompatFilePath(CompatFile::Library, "Data/Velmaron.so"), "Data/Velmaron.so");
}

// The engine's name loads the installed library, whatever the working directory holds.
TEST(Folders, LoadLibraryTakesTheEngineFromTheLibraryFolderOnly) {
    Scratch s;
    const fs::path probe = fs::current_path() / "Sub" / "CompatProbe.so";
    ASSERT_TRUE(fs::exists(probe)) << probe;
    fs::create_directories(s / "lib");
    fs::copy_file(probe, s / "lib/Velmaron.so");
    const std::string garbage = s.Make("stranger/Data/Velmaron.so", "not a library");
    const CompatFolders installed{true, s / "share", s / "lib", s / "player"};
    CompatSetFolders(&installed);
    const fs::path before = fs::current_path();
    fs::current_path(s / "stranger");
    HMODULE module = LoadLibraryA("Data\\Velmaron.dll");
    fs::current_path(before);
    CompatSetFolders(nullptr);
    ASSERT_NE(module, nullptr);
    auto triple = reinterpret_cast<int (*)(int)>(GetProcAddress(module, "CompatProbeTriple"));
    ASSERT_NE(triple, nullptr);
    EXPECT_EQ(triple(5), 15);
    EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace
