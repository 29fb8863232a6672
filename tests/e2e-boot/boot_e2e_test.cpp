// The built game, headless and on the virtual clock, with the real engine and the stand-in
// packs in a scratch folder: the boot shows its logo, loads every sound and texture, plays
// sound 0 and the game exits cleanly when the engine closes the window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

using e2e::kData;
using e2e::kGame;
using e2e::kPacks;
namespace fs = std::filesystem;

// Yields an empty vector when the file cannot be opened, which the assertion on the trace then
// reports as no trace.
std::vector<std::string> ReadLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "<frame> <kind> ..." -> kind
std::string Kind(const std::string& line) {
    std::istringstream words(line);
    std::string frame, kind;
    // A line with fewer than two words leaves kind empty, so it matches none of the kinds checked
    // below.
    words >> frame >> kind;
    return kind;
}

// Drops the frame number and its space: "1 text 20 20 ..." gives "text 20 20 ...". With no space,
// npos + 1 wraps to 0 and the whole line comes back.
std::string AfterFrame(const std::string& line) {
    return line.substr(line.find(' ') + 1);
}

TEST(BootEndToEnd, LogoEverySoundAndTextureThenACleanExit) {
    E2E_REQUIRE_BUILD();

    e2e::Folder dir;
    ASSERT_FALSE(dir.Path().empty());
    fs::create_directories(dir.Path() / "Data");
    fs::create_symlink(kData / "Velmaron.so", dir.Path() / "Data" / "Velmaron.so");
    for (const char* pack : kPacks) fs::create_symlink(kData / pack, dir.Path() / "Data" / pack);
    const fs::path trace = dir.Path() / "trace.txt";
    {
        // The inner scope closes the stream, so Config.dat is complete on disk before the game
        // starts and reads it.
        std::ofstream config(dir.Path() / "Data" / "Config.dat");
        config << "[automation]\nheadless=1\nfast=1\ntrace=" << trace.string() << "\nquit_after=5\n";
    }

    // The game runs from the scratch folder so its Data paths resolve there. timeout ends a hung
    // run with a nonzero status, and the output is kept for the failure message.
    const std::string command = "cd '" + dir.Path().string() + "' && env " + e2e::kHeadlessEnvironment +
                                " timeout 120 '" + kGame.string() + "' > output.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "output:\n" << e2e::ReadAll(dir.Path() / "output.txt");

    const std::vector<std::string> lines = ReadLines(trace);
    ASSERT_FALSE(lines.empty()) << "no trace at " << trace;

    std::vector<std::string> texts, sounds, textures;
    // Zero stands for not seen. playZero keeps the first match, firstTexture is set once, and quit
    // keeps the last.
    size_t lastSound = 0, firstTexture = 0, playZero = 0, quit = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string kind = Kind(lines[i]);
        const std::string rest = AfterFrame(lines[i]);
        // The logo is the boot screen's own frame; the story follows in later frames.
        if (kind == "text" && lines[i].substr(0, lines[i].find(' ')) == "1") texts.push_back(rest);
        if (kind == "load-sound") {
            sounds.push_back(rest);
            lastSound = i;
        }
        if (kind == "load-texture") {
            if (textures.empty()) firstTexture = i;
            textures.push_back(rest);
        }
        // rest holds everything after the frame, so only a line whose whole remainder is "play 0"
        // counts.
        if (rest == "play 0" && !playZero) playZero = i;
        if (kind == "quit") quit = i;
        EXPECT_NE(kind, "error") << lines[i];
    }

    EXPECT_EQ(texts, (std::vector<std::string>{"text 20 20 ffffffff BRANTHEX PRESENTS",
                                               "text 20 40 ffffffff TOLVAN -THE IRON LANTERN ROAD-",
                                               "text 400 400 ffffffff NOW LOADING\u30fb\u30fb\u30fb"}));

    // 70 = 28 ids (0–27) + 32 (100–131) + 10 (200–209), the list built below.
    ASSERT_EQ(sounds.size(), 70u);
    std::vector<int> ids;
    for (const std::string& sound : sounds) {
        EXPECT_EQ(sound.substr(sound.size() - 3), " ok") << sound;
        // std::stoi stops at the first non-digit, so "load-sound 12 ok" gives 12.
        ids.push_back(std::stoi(sound.substr(std::string("load-sound ").size())));
    }
    std::vector<int> expected;
    for (int id = 0; id <= 27; ++id) expected.push_back(id);
    for (int id = 100; id <= 131; ++id) expected.push_back(id);
    for (int id = 200; id <= 209; ++id) expected.push_back(id);
    EXPECT_EQ(ids, expected);

    ASSERT_EQ(textures.size(), 24u);
    for (const std::string& texture : textures)
        EXPECT_EQ(texture.substr(texture.size() - 3), " ok") << texture;

    // Sound 0 plays after the last sound loads and before the first texture loads, and quit comes
    // after texture loading has begun.
    EXPECT_GT(playZero, lastSound);
    EXPECT_LT(playZero, firstTexture);
    EXPECT_GT(quit, firstTexture);
}

}  // namespace
