// The built game, headless and on the virtual clock, with the real engine and the stand-in
// packs in a scratch folder: the boot shows its logo, loads every sound and texture, plays
// sound 0 and the game exits cleanly when the engine closes the window.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kGame = TOLVAN_GAME_BINARY;
const fs::path kData = TOLVAN_DATA_FOLDER;

const char* const kPacks[] = {"BG.dat",           "TOOLS.dat",     "CharacterNamePanel.dat",
                              "AttackEffect.dat", "TOLVANBOY.dat", "TOLVANBOY2.dat",
                              "NANGIEF.dat",      "NANGIEF2.dat",  "HONEKAWA.dat",
                              "HONEKAWA2.dat",    "BURI.dat",      "KURIBO.dat",
                              "ALPHA.dat",        "ALPHA2.dat",    "KUROFUKU.dat",
                              "NOKONOKO.dat",     "CONTAC.dat",    "SOUND.dat"};

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "tolvan-e2e-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) m_path = buffer.data();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty()) fs::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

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
    words >> frame >> kind;
    return kind;
}

std::string AfterFrame(const std::string& line) {
    return line.substr(line.find(' ') + 1);
}

std::string Missing() {
    std::string missing;
    if (!fs::exists(kGame)) missing += " " + kGame.string();
    if (!fs::exists(kData / "Velmaron.so")) missing += " " + (kData / "Velmaron.so").string();
    for (const char* pack : kPacks)
        if (!fs::exists(kData / pack)) missing += " " + (kData / pack).string();
    return missing;
}

TEST(BootEndToEnd, LogoEverySoundAndTextureThenACleanExit) {
    const std::string missing = Missing();
    if (!missing.empty()) GTEST_SKIP() << "the game, the engine or the packs are not built:" << missing;

    ScratchFolder dir;
    ASSERT_FALSE(dir.Path().empty());
    fs::create_directories(dir.Path() / "Data");
    fs::create_symlink(kData / "Velmaron.so", dir.Path() / "Data" / "Velmaron.so");
    for (const char* pack : kPacks) fs::create_symlink(kData / pack, dir.Path() / "Data" / pack);
    const fs::path trace = dir.Path() / "trace.txt";
    {
        std::ofstream config(dir.Path() / "Data" / "Config.dat");
        config << "[automation]\nheadless=1\nfast=1\ntrace=" << trace.string() << "\nquit_after=5\n";
    }

    const std::string command =
        "cd '" + dir.Path().string() + "' && timeout 120 '" + kGame.string() + "' > output.txt 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "output:\n"
                                      << [&] {
                                             std::ifstream in(dir.Path() / "output.txt");
                                             std::ostringstream text;
                                             text << in.rdbuf();
                                             return text.str();
                                         }();

    const std::vector<std::string> lines = ReadLines(trace);
    ASSERT_FALSE(lines.empty()) << "no trace at " << trace;

    std::vector<std::string> texts, sounds, textures;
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
        if (rest == "play 0" && !playZero) playZero = i;
        if (kind == "quit") quit = i;
        EXPECT_NE(kind, "error") << lines[i];
    }

    EXPECT_EQ(texts, (std::vector<std::string>{"text 20 20 ffffffff BRANTHEX PRESENTS",
                                               "text 20 40 ffffffff TOLVAN -THE IRON LANTERN ROAD-",
                                               "text 400 400 ffffffff NOW LOADING\u30fb\u30fb\u30fb"}));

    ASSERT_EQ(sounds.size(), 70u);
    std::vector<int> ids;
    for (const std::string& sound : sounds) {
        EXPECT_EQ(sound.substr(sound.size() - 3), " ok") << sound;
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

    EXPECT_GT(playZero, lastSound);
    EXPECT_LT(playZero, firstTexture);
    EXPECT_GT(quit, firstTexture);
}

}  // namespace
