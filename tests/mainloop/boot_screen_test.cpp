// The boot screen: the logo, the sound table, the texture table and the screen switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fake_engine.h"
#include "framework/AnimationBase.h"
#include "platform/Application.h"
#include "screens/ScreenInit.h"
#include "screens/SoundTable.h"
#include "screens/TextureTable.h"
#include "test_screen.h"

namespace {

using Lines = std::vector<std::string>;

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// The boot screen alone: the binding, the device and a boot screen as the current screen.
class BootScreenTest : public ::testing::Test {
protected:
    // Installs the fake device and a new CScreenInit as the global current screen. It keeps a
    // second pointer in m_boot so tests can check whether the boot screen replaced itself, and it
    // clears the log last so each test sees only the lines its own frames produce.
    BootScreenTest() {
        g_pD3DDevice = fake::Device();
        g_pScreen = m_boot = new CScreenInit();
        fake::ClearLog();
    }
    // Releases the table the boot frame published through fake::FreeTextureTable, then deletes
    // whatever g_pScreen holds now. It resets the globals to nullptr, which
    // TheTableIsPublishedWithBothTexturesOfEverySlotMade relies on when it asserts an empty table
    // at its start.
    ~BootScreenTest() override {
        fake::FreeTextureTable();
        delete g_pScreen;
        g_pScreen = nullptr;
        g_pD3DDevice = nullptr;
    }

    // The lines from the first of `from` to the first of `to` after it, inclusive.
    static Lines Between(const Lines& lines, const std::string& from, const std::string& to) {
        // If `from` is absent, begin is lines.end(), so the second search also yields lines.end()
        // and the result is empty, just as when `to` is missing; e.g. {"a", "pack-begin", "x",
        // "pack-end", "b"} gives the three lines from pack-begin to pack-end.
        auto begin = std::find(lines.begin(), lines.end(), from);
        auto end = std::find(begin, lines.end(), to);
        return end == lines.end() ? Lines{} : Lines(begin, end + 1);
    }

    // Built before the constructor body runs and destroyed after the destructor body, so the fake
    // game is set up around every global this fixture touches.
    fake::GameFixture m_fixture;
    // Kept only to compare identities: once the boot screen installs the game screen it is
    // deleted, so this pointer must not be dereferenced.
    CScreenInit* m_boot = nullptr;
};

TEST_F(BootScreenTest, LogoIsThreeTextsEachInItsOwnBracketAndNoSprites) {
    g_pScreen->Frame();

    const Lines lines = fake::Lines();
    ASSERT_GE(lines.size(), 2u);
    // The font handle is read back from the first line rather than assumed, so every expected line
    // naming the font is built from whatever handle the fake handed out.
    const std::string font = lines[0].substr(std::string("text2d-new ").size());
    const Lines expected = {
        "text2d-new " + font,
        "font-init " + font + " 16 0 \x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e",  // ＭＳ ゴシック
        "clear 3 ff000000",
        "begin-scene",
        "text-begin 48",
        "text 20 20 ffffffff BRANTHEX PRESENTS",
        "text-end",
        "text-begin 48",
        "text 20 40 ffffffff TOLVAN -THE IRON LANTERN ROAD-",
        "text-end",
        "text-begin 48",
        "text 400 400 ffffffff NOW LOADING\x81\x45\x81\x45\x81\x45",  // NOW LOADING・・・
        "text-end",
        "end-scene",
        "present",
        "text2d-delete " + font,
        "pack-begin DATA/SOUND.dat",
    };
    // Only the first expected.size() lines are compared, because the sound and texture loading
    // lines follow; a shorter log makes the prefix shorter and the comparison fails.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + std::min(lines.size(), expected.size())), expected);
    for (const fake::TextDraw& text : fake::Texts()) EXPECT_EQ(text.font, std::stoul(font));
    EXPECT_TRUE(fake::Sprites().empty());
    EXPECT_TRUE(fake::Lines("sprite-begin").empty());
}

// With the default configuration the clear line carries 3, so this shows the flags are passed
// through from the engine configuration rather than fixed.
TEST_F(BootScreenTest, ClearUsesTheEngineFlags) {
    fake::Config().clearFlags = 7;
    g_pScreen->Frame();
    EXPECT_EQ(fake::Lines("clear"), Lines{"clear 7 ff000000"});
}

TEST_F(BootScreenTest, SeventySoundsUnderOnePackOpenThenSoundZero) {
    g_pScreen->Frame();

    const Lines sounds = Between(fake::Lines(), "pack-begin DATA/SOUND.dat", "pack-end");
    // 72 is the pack-begin line, 70 readwav lines and the pack-end line; the loop below skips the
    // first and last.
    ASSERT_EQ(sounds.size(), 72u);
    std::vector<int> ids;
    for (size_t i = 1; i + 1 < sounds.size(); ++i) {
        ASSERT_TRUE(StartsWith(sounds[i], "readwav ")) << sounds[i];
        // substr(8) drops the "readwav " prefix, leaving the sound id.
        const int id = std::stoi(sounds[i].substr(8));
        ids.push_back(id);
        const std::string path = fake::SoundPath(id);
        EXPECT_EQ(fake::SoundLoop(id), id >= 200 ? -1 : 0) << id;
        // The folder of the range, then the id in three digits at the head of the name.
        const char* folder = id < 100 ? "Effect" : id < 200 ? "Voice" : "Music";
        char head[64];
        // For id 5 the head is "DataForWork/Wav/Effect/005_", and for id 120 it is
        // "DataForWork/Wav/Voice/120_".
        std::snprintf(head, sizeof head, "DataForWork/Wav/%s/%03d_", folder, id);
        EXPECT_TRUE(StartsWith(path, head)) << path;
        // Longer than the head plus ".WAV" means at least one name character sits between the
        // number and the extension.
        EXPECT_GT(path.size(), std::string(head).size() + 4) << path;
        EXPECT_EQ(path.substr(path.size() - 4), ".WAV") << path;
    }
    // 28 effects, 32 voices and 10 music tracks make the 70 ids, loaded in ascending order.
    std::vector<int> expected;
    for (int id = 0; id <= 27; ++id) expected.push_back(id);
    for (int id = 100; id <= 131; ++id) expected.push_back(id);
    for (int id = 200; id <= 209; ++id) expected.push_back(id);
    EXPECT_EQ(ids, expected);

    EXPECT_EQ(fake::SoundPath(0), "DataForWork/Wav/Effect/000_EFFECT_0.WAV");
    EXPECT_EQ(fake::SoundPath(100), "DataForWork/Wav/Voice/100_AATA.WAV");
    EXPECT_EQ(fake::SoundPath(209), "DataForWork/Wav/Music/209_TOLVANBOY.WAV");

    // One pack open and close in the whole sound load; sound 0 right after it, before the
    // first texture.
    const Lines lines = fake::Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "pack-begin DATA/SOUND.dat"), 1);
    const auto end = std::find(lines.begin(), lines.end(), "pack-end");
    ASSERT_NE(end, lines.end());
    // The ASSERT_NE above makes end a real line, so the neighbours after it can be read: sound 0
    // plays right after the pack closes, and then the first texture is made.
    EXPECT_EQ(*(end + 1), "play 0");
    EXPECT_TRUE(StartsWith(*(end + 2), "texture-new ")) << *(end + 2);
    EXPECT_EQ(fake::Lines("play"), Lines{"play 0"});
}

TEST_F(BootScreenTest, TextureSlotsInTheirOrder) {
    g_pScreen->Frame();

    // The texture and pack calls from the first texture on, with the handles left out
    // (the game screen that the boot screen installs afterwards makes its own fonts).
    Lines trace;
    // started flips at the first texture-new and never resets, so the sound pack lines before it
    // are left out.
    bool started = false;
    for (const std::string& line : fake::Lines()) {
        if (StartsWith(line, "texture-new")) started = true;
        const bool textureOrPack = StartsWith(line, "texture-") || StartsWith(line, "pack-");
        // texture-new lines carry handles, so each is reduced to "new" to keep the trace
        // independent of handle values.
        if (started && textureOrPack) trace.push_back(StartsWith(line, "texture-new") ? "new" : line);
    }

    Lines expected(16, "new");  // slots 0 to 7, both textures
    expected.push_back("pack-begin Data/BG.dat");
    for (const char* name :
         {"BackGround_01.bmp", "BackGround_02.bmp", "BackGround_03.jpg", "BackGround_04.bmp",
          "BackGround_05.jpg", "BackGround_06.jpg", "BackGround_07.jpg", "BackGround_08.jpg"})
        expected.push_back(std::string("texture-read DataForWork/Grafics/") + name);
    expected.push_back("pack-end");
    // A null pack2 means the slot has only one sheet; otherwise the second sheet is read from its
    // own pack after the first.
    struct Slot {
        const char* pack;
        const char* entry;
        const char* pack2;
        const char* entry2;
    };
    const Slot slots[] = {
        {"TOOLS", "Tools", nullptr, nullptr},
        {"CharacterNamePanel", "CharacterNamePanel", nullptr, nullptr},
        {"AttackEffect", "AttackEffect", nullptr, nullptr},
        {"TOLVANBOY", "TOLVANBOY1", "TOLVANBOY2", "TOLVANBOY2"},
        {"NANGIEF", "NANGIEF1", "NANGIEF2", "NANGIEF2"},
        {"BURI", "buri", nullptr, nullptr},
        {"KURIBO", "KURIBO", nullptr, nullptr},
        {"ALPHA", "ALPHA1", "ALPHA2", "ALPHA2"},
        {"KUROFUKU", "KUROFUKU", nullptr, nullptr},
        {"NOKONOKO", "NOKONOKO", nullptr, nullptr},
        {"HONEKAWA", "HONEKAWA1", "HONEKAWA2", "HONEKAWA2"},
        {"CONTAC", "CONTAC", nullptr, nullptr},
    };
    // Each sheet is read inside its own pack open and close, unlike the eight backgrounds that
    // share one BG pack.
    auto read = [&](const char* pack, const char* entry) {
        expected.push_back(std::string("pack-begin Data/") + pack + ".dat");
        expected.push_back(std::string("texture-read DataForWork/Grafics/") + entry + ".dds");
        expected.push_back("pack-end");
    };
    for (const Slot& slot : slots) {
        expected.push_back("new");
        expected.push_back("new");
        read(slot.pack, slot.entry);
        if (slot.pack2) read(slot.pack2, slot.entry2);
    }
    EXPECT_EQ(trace, expected);

    // 40 is 8 background slots plus 12 more, each making two textures; the 24 reads are 8
    // backgrounds, 12 first sheets and 4 second sheets.
    EXPECT_EQ(fake::Lines("texture-new").size(), 40u);
    EXPECT_EQ(fake::Lines("texture-read").size(), 24u);
    EXPECT_EQ(fake::Lines("pack-begin").size(), 18u);  // 17 texture packs and the sound pack
}

TEST_F(BootScreenTest, TheTableIsPublishedWithBothTexturesOfEverySlotMade) {
    ASSERT_EQ(g_pTextureManager, nullptr);
    g_pScreen->Frame();
    ASSERT_NE(g_pTextureManager, nullptr);

    // The set drops duplicates, so a size of 40 shows no handle is shared between slots or between
    // the two textures of a slot.
    std::set<VHANDLE> handles;
    for (CDoubleTexture* slot : g_pTextureManager->m_pTextures) {
        ASSERT_NE(slot, nullptr);
        handles.insert(slot->m_Texture1.m_Handle);
        handles.insert(slot->m_Texture2.m_Handle);
    }
    EXPECT_EQ(handles.size(), 40u);
    EXPECT_EQ(handles.count(0), 0u);
    // The first texture of each pair is made first.
    for (CDoubleTexture* slot : g_pTextureManager->m_pTextures)
        EXPECT_LT(slot->m_Texture1.m_Handle, slot->m_Texture2.m_Handle);
}

TEST_F(BootScreenTest, WithoutAGameScreenTheBootScreenStaysAndLaterFramesDoNothing) {
    // The factory is restored at the end so later tests again get a game screen installed.
    const GameScreenFactory previous = GetGameScreenFactory();
    SetGameScreenFactory(nullptr);
    g_pScreen->Frame();
    EXPECT_EQ(g_pScreen, m_boot);
    fake::ClearLog();

    g_pScreen->Frame();
    g_pScreen->Restore();
    g_pScreen->Release();
    EXPECT_TRUE(fake::Lines().empty());
    SetGameScreenFactory(previous);
}

TEST_F(BootScreenTest, InstallsTheGameScreenAndIsGone) {
    mainloop::ScreenScript script;
    {
        mainloop::ScreenScriptScope scope(script);
        // The script counts the frames of the screen the boot screen installs; a count of zero
        // right after this call shows that installing does not run it.
        g_pScreen->Frame();  // deletes the boot screen: nothing of it may be touched after
    }
    ASSERT_NE(g_pScreen, nullptr);
    EXPECT_NE(g_pScreen, static_cast<CScreen*>(m_boot));
    // The new screen is the test screen, not yet run.
    EXPECT_EQ(script.frames, 0);
    g_pScreen->Frame();
    EXPECT_EQ(script.frames, 1);
    // The test deletes the installed screen itself and nulls g_pScreen, so the fixture's delete in
    // its destructor acts on nullptr.
    delete g_pScreen;
    g_pScreen = nullptr;
}

TEST(SoundTable, DataMatchesItsRanges) {
    std::set<int> ids;
    for (const SoundTableEntry& sound : g_SoundTable) {
        ids.insert(sound.nId);
        EXPECT_EQ(sound.nLoop, sound.nId >= 200 ? -1 : 0) << sound.nId;
    }
    // Counting distinct ids in the table catches duplicates without needing a frame or the fake
    // loader.
    EXPECT_EQ(ids.size(), 70u);
    EXPECT_STREQ(kSoundPackPath, "DATA/SOUND.dat");
}

}  // namespace
