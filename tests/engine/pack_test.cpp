// Packs and plain files: case-insensitive names, '\' and '/' alike, missing and damaged packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine.h"
#include "engine_test_support.h"

using namespace engine_test;

namespace {

const Bytes kSound = {'R', 'I', 'F', 'F', 1, 2, 3};
const Bytes kTools = {'D', 'D', 'S', ' ', 9, 9};

class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeZip("Data/SOUND.dat", {{"DataForWork/Wav/Effect/000_EFFECT_0.WAV", kSound},
                                               {"DataForWork\\Grafics\\Tools.dds", kTools}}));
        VelmaronFilePackConstructor(&m_Pack, 0);
    }
    void TearDown() override { VelmaronFilePackDestructor(&m_Pack); }

    ScratchDir m_Dir;
    VHANDLE m_Pack = 0;
};

TEST_F(PackTest, EntriesMatchWhateverTheCaseAndSeparators) {
    // The pack path itself is matched case-insensitively against the folder.
    ASSERT_EQ(VelmaronFilePackBegin(m_Pack, "DATA/SOUND.dat"), 0);
    const struct {
        const char* asked;
        const Bytes* expected;
    } kLookups[] = {
        {"DataForWork/Wav/Effect/000_EFFECT_0.WAV", &kSound},
        {"dataforwork/wav/effect/000_effect_0.wav", &kSound},
        {"DataForWork\\Wav\\Effect\\000_EFFECT_0.WAV", &kSound},
        {"./DATAFORWORK//WAV/EFFECT/000_effect_0.WAV", &kSound},
        {"DataForWork/Grafics/Tools.dds", &kTools},
        {"dataforwork\\GRAFICS/tools.DDS", &kTools},
    };
    for (const auto& l : kLookups) {
        Bytes bytes;
        EXPECT_TRUE(velmaron::ReadResource(l.asked, &bytes)) << l.asked;
        EXPECT_EQ(bytes, *l.expected) << l.asked;
    }
    Bytes bytes;
    EXPECT_FALSE(velmaron::ReadResource("DataForWork/Wav/Effect/001_MISSING.WAV", &bytes));
    // Between Begin and End only the pack is read, not the folder.
    EXPECT_FALSE(velmaron::ReadResource("Data/SOUND.dat", &bytes));
    EXPECT_EQ(VelmaronFilePackEnd(m_Pack), 0);
    // Afterwards reads come from plain files, matched the same way.
    EXPECT_TRUE(velmaron::ReadResource("data\\sound.DAT", &bytes));
    EXPECT_FALSE(velmaron::ReadResource("DataForWork/Grafics/Tools.dds", &bytes));
}

TEST_F(PackTest, NumberedEntryWithAnotherNameStandsIn) {
    ASSERT_TRUE(MakeZip("Data/VOICE.dat", {{"DataForWork/Wav/Voice/123_OWN_NAME.WAV", kSound},
                                           {"DataForWork/Wav/Voice/124_A.WAV", kTools},
                                           {"DataForWork/Wav/Voice/124_B.WAV", kTools}}));
    ASSERT_EQ(VelmaronFilePackBegin(m_Pack, "Data/VOICE.dat"), 0);
    Bytes bytes;
    EXPECT_TRUE(velmaron::ReadResource("DataForWork/Wav/Voice/123_OTHER.WAV", &bytes));
    EXPECT_EQ(bytes, kSound);
    EXPECT_FALSE(velmaron::ReadResource("DataForWork/Wav/Voice/124_C.WAV", &bytes));       // two candidates
    EXPECT_FALSE(velmaron::ReadResource("DataForWork/Wav/Effect/123_OTHER.WAV", &bytes));  // another folder
    EXPECT_FALSE(velmaron::ReadResource("DataForWork/Wav/Voice/125_NONE.WAV", &bytes));
    VelmaronFilePackEnd(m_Pack);
}

TEST_F(PackTest, MissingOrDamagedPackIsReportedAndReadsFail) {
    EXPECT_EQ(VelmaronFilePackBegin(m_Pack, "Data/NOPE.dat"), -1);
    Bytes bytes;
    EXPECT_FALSE(velmaron::ReadResource("DataForWork/Wav/Effect/000_EFFECT_0.WAV", &bytes));
    EXPECT_EQ(VelmaronFilePackEnd(m_Pack), 0);

    const std::string whole = ReadText("Data/SOUND.dat");
    WriteFile("Data/CUT.dat", whole.substr(0, whole.size() / 2));
    EXPECT_EQ(VelmaronFilePackBegin(m_Pack, "Data/CUT.dat"), -1);
    EXPECT_FALSE(velmaron::ReadResource("DataForWork/Grafics/Tools.dds", &bytes));
    EXPECT_EQ(VelmaronFilePackEnd(m_Pack), 0);

    WriteFile("Data/GARBAGE.dat", std::string(300, 'x'));
    EXPECT_EQ(VelmaronFilePackBegin(m_Pack, "Data/GARBAGE.dat"), -1);
    EXPECT_EQ(VelmaronFilePackEnd(m_Pack), 0);
}

// With the logs open in `folders` and the pack DATA/SOUND.dat begun, `reads` gets what Begin
// returned and reads from it; the pack is ended and the logs closed. The lines of Trace.log.
std::vector<std::string> ReadSoundPack(const CompatFolders& folders, const std::function<void(long)>& reads) {
    CompatSetFolders(&folders);
    VHANDLE error = 0, pack = 0;
    VelmaronErrorConstructor(&error, 1, "Error.log", 0, "Trace.log", 1);
    VelmaronFilePackConstructor(&pack, 0);
    reads(VelmaronFilePackBegin(pack, "DATA/SOUND.dat"));
    VelmaronFilePackEnd(pack);
    VelmaronFilePackDestructor(&pack);
    VelmaronErrorDestructor(&error);
    CompatSetFolders(nullptr);
    return ReadLines(folders.player + "/Trace.log");
}

// A damaged pack in the player's Data/ is named by its path; installed, the installed pack of
// that name is read in its place, while a build has no other to read.
TEST(PlayersPack, ADamagedOneIsNamedAndTheInstalledOneReadInstead) {
    ScratchDir dir;
    const std::string here = dir.Path();
    ASSERT_TRUE(MakeZip("share/SOUND.dat", {{"DataForWork/Wav/Effect/000_EFFECT_0.WAV", kSound}}));
    WriteFile("player/Data/SOUND.dat", "not a zip archive");
    WriteFile("build/Data/SOUND.dat", "not a zip archive");
    struct Case {
        CompatFolders folders;
        long begun;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {{true, here + "/share", here + "/lib", here + "/player"},
         0,
         {"pack DATA/SOUND.dat: cannot be opened: " + here + "/player/Data/SOUND.dat: Not a zip archive",
          "pack DATA/SOUND.dat: the installed " + here + "/share/SOUND.dat is read in its place"}},
        {{false, here + "/build", here + "/build/Data", here + "/build"},
         -1,
         {"pack DATA/SOUND.dat: cannot be opened: " + here + "/build/Data/SOUND.dat: Not a zip archive"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folders.player);
        const std::vector<std::string> log = ReadSoundPack(c.folders, [&c](long begun) {
            EXPECT_EQ(begun, c.begun);
            Bytes bytes;
            EXPECT_EQ(velmaron::ReadResource("DataForWork/Wav/Effect/000_EFFECT_0.WAV", &bytes),
                      c.begun == 0);
        });
        for (const std::string& note : c.notes)
            EXPECT_NE(std::find(log.begin(), log.end(), note), log.end())
                << note << "\n"
                << ReadText(c.folders.player + "/Trace.log");
    }
}

// A player's pack whose directory is whole but whose entries are overwritten, from byte 100 to 60 %
// of the file: installed, each entry that cannot be read comes from the installed pack, and
// Trace.log names the player's file and the entry; a build names its file and reads nothing else.
TEST(PlayersPack, AnEntryThatCannotBeReadComesFromTheInstalledPack) {
    ScratchDir dir;
    const std::string here = dir.Path();
    std::vector<std::pair<std::string, Bytes>> entries;
    uint32_t seed = 1;
    for (int i = 0; i < 20; ++i) {
        Bytes bytes(4000);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        char name[64];
        std::snprintf(name, sizeof name, "DataForWork/Wav/Effect/%03d_EFFECT_%d.WAV", i, i);
        entries.emplace_back(name, bytes);
    }
    ASSERT_TRUE(MakeZip("share/SOUND.dat", entries));
    std::string damaged = ReadText("share/SOUND.dat");
    for (size_t at = 100; at < damaged.size() * 60 / 100; ++at) damaged[at] = 'U';
    WriteFile("player/Data/SOUND.dat", damaged);
    WriteFile("build/Data/SOUND.dat", damaged);

    const CompatFolders installed{true, here + "/share", here + "/lib", here + "/player"};
    const CompatFolders build{false, here + "/build", here + "/build/Data", here + "/build"};
    for (const CompatFolders* folders : {&installed, &build}) {
        SCOPED_TRACE(folders->player);
        int read = 0;
        const std::vector<std::string> log = ReadSoundPack(*folders, [&](long begun) {
            ASSERT_EQ(begun, 0);
            for (const auto& [name, bytes] : entries) {
                Bytes got;
                if (velmaron::ReadResource(name, &got)) {
                    EXPECT_EQ(got, bytes) << name;
                    ++read;
                }
            }
        });
        const std::string own = folders->player + "/Data/SOUND.dat";
        int named = 0;
        for (const std::string& line : log) {
            if (line.rfind("pack DATA/SOUND.dat: entry DataForWork/Wav/Effect/", 0) != 0) continue;
            ++named;
            EXPECT_NE(line.find(".WAV of " + own + " "), std::string::npos) << line;
            if (folders->installed) {
                EXPECT_NE(line.find("; it is read from the installed " + here + "/share/SOUND.dat"),
                          std::string::npos)
                    << line;
            }
        }
        EXPECT_GE(named, 10);
        EXPECT_EQ(read, folders->installed ? 20 : 20 - named);
    }
}

// A player's pack that holds only some entries (a few sounds of their own): installed, it lies
// over the installed pack, whose entries stand in for those it lacks, and Trace.log counts what
// came from where once for the pack, not once an entry; a build has no other pack to read.
TEST(PlayersPack, AnEntryItLacksComesFromTheInstalledPackCountedOnceForThePack) {
    ScratchDir dir;
    const std::string here = dir.Path();
    std::vector<std::pair<std::string, Bytes>> installedEntries, ownEntries;
    for (int i = 0; i < 20; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "DataForWork/Wav/Effect/%03d_EFFECT_%d.WAV", i, i);
        installedEntries.emplace_back(name, Bytes{'I', static_cast<uint8_t>(i)});
        if (i < 5) ownEntries.emplace_back(name, Bytes{'P', static_cast<uint8_t>(i)});
    }
    ASSERT_TRUE(MakeZip("share/SOUND.dat", installedEntries));
    ASSERT_TRUE(MakeZip("player/Data/SOUND.dat", ownEntries));
    ASSERT_TRUE(MakeZip("build/Data/SOUND.dat", ownEntries));
    const std::string own = here + "/player/Data/SOUND.dat", installed = here + "/share/SOUND.dat";
    const std::string absent = "DataForWork/Wav/Effect/020_NONE.WAV";
    struct Case {
        CompatFolders folders;
        int read;                        // entries read, of the 20
        std::vector<std::string> notes;  // every note of the pack, in order
    };
    std::vector<std::string> buildNotes;
    for (size_t i = 5; i < installedEntries.size(); ++i)
        buildNotes.push_back("pack DATA/SOUND.dat: no entry " + installedEntries[i].first);
    buildNotes.push_back("pack DATA/SOUND.dat: no entry " + absent);
    const Case cases[] = {
        {{true, here + "/share", here + "/lib", here + "/player"},
         20,
         {"pack DATA/SOUND.dat: no entry " + absent + " in " + own + " or in the installed " + installed,
          "pack DATA/SOUND.dat: 5 entries read from the player's " + own + ", 15 from the installed " +
              installed}},
        {{false, here + "/build", here + "/build/Data", here + "/build"}, 5, buildNotes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folders.player);
        int read = 0;
        const std::vector<std::string> log = ReadSoundPack(c.folders, [&](long begun) {
            ASSERT_EQ(begun, 0);
            for (size_t i = 0; i < installedEntries.size(); ++i) {
                Bytes got;
                if (!velmaron::ReadResource(installedEntries[i].first, &got)) continue;
                ++read;
                EXPECT_EQ(got, i < ownEntries.size() ? ownEntries[i].second : installedEntries[i].second)
                    << i;
            }
            Bytes none;
            EXPECT_FALSE(velmaron::ReadResource(absent, &none));
        });
        EXPECT_EQ(read, c.read);
        std::vector<std::string> notes;
        for (const std::string& line : log)
            if (line.rfind("pack ", 0) == 0) notes.push_back(line);
        EXPECT_EQ(notes, c.notes);
    }
}

// Whatever stands where a pack or a file of the data should be, it is named in Trace.log with
// why it is not read, at once: a build goes on without it, an installed game reads the
// installed pack in place of the player's.
TEST(UnreadableData, IsNamedAndPassedOverWithoutWaiting) {
    for (Unreadable kind : kUnreadables) {
        SCOPED_TRACE(Name(kind));
        ScratchDir dir;
        const std::string here = dir.Path();
        ASSERT_TRUE(MakeZip("share/SOUND.dat", {{"DataForWork/Wav/Effect/000_EFFECT_0.WAV", kSound}}));
        const std::string why = PlaceUnreadable("player/Data/SOUND.dat", kind, kCompatPackBound);
        PlaceUnreadable("player/Data/Plain.wav", kind, kCompatPackBound);
        const CompatFolders folders{true, here + "/share", here + "/lib", here + "/player"};
        CompatSetFolders(&folders);
        VHANDLE error = 0, pack = 0;
        VelmaronErrorConstructor(&error, 1, "Error.log", 0, "Trace.log", 1);
        VelmaronFilePackConstructor(&pack, 0);
        Bytes bytes;
        EXPECT_FALSE(velmaron::ReadResource("Data/Plain.wav", &bytes));
        EXPECT_EQ(VelmaronFilePackBegin(pack, "DATA/SOUND.dat"), 0);
        EXPECT_TRUE(velmaron::ReadResource("DataForWork/Wav/Effect/000_EFFECT_0.WAV", &bytes));
        VelmaronFilePackEnd(pack);
        // A build: the same in its own Data/, and no other pack to read.
        const CompatFolders own{false, here + "/player", here + "/player/Data", here + "/player"};
        CompatSetFolders(&own);
        EXPECT_EQ(VelmaronFilePackBegin(pack, "DATA/SOUND.dat"), -1);
        VelmaronFilePackEnd(pack);
        VelmaronFilePackDestructor(&pack);
        VelmaronErrorDestructor(&error);
        CompatSetFolders(nullptr);
        const std::vector<std::string> log = ReadLines(here + "/player/Trace.log");
        const std::string packNote =
            "pack DATA/SOUND.dat: cannot be opened: " + here + "/player/Data/SOUND.dat: " + why;
        for (const std::string& note :
             {"file Data/Plain.wav: " + here + "/player/Data/Plain.wav: " + why,
              "pack DATA/SOUND.dat: the installed " + here + "/share/SOUND.dat is read in its place"})
            EXPECT_NE(std::find(log.begin(), log.end(), note), log.end()) << note << "\n"
                                                                          << ReadText("player/Trace.log");
        EXPECT_EQ(std::count(log.begin(), log.end(), packNote), 2) << packNote << "\n"
                                                                   << ReadText("player/Trace.log");
    }
}

TEST(PathResolution, FindsFilesCaseInsensitively) {
    ScratchDir dir;
    WriteFile("Data/Sub/File.TXT", "x");
    std::string resolved;
    EXPECT_TRUE(velmaron::ResolvePath(CompatFile::Data, "DATA\\sub/file.txt", &resolved));
    EXPECT_EQ(resolved, "Data/Sub/File.TXT");
    EXPECT_FALSE(velmaron::ResolvePath(CompatFile::Data, "Data/Sub/Other.txt", &resolved));
    EXPECT_EQ(velmaron::NormalizeEntryName("A\\B//C/./D.Png"), "a/b/c/d.png");
}

}  // namespace
