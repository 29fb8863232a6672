// Packs and plain files: case-insensitive names, '\' and '/' alike, missing and damaged packs.
#include <gtest/gtest.h>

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
