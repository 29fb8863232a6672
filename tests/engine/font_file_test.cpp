// The font file: the configured one, else what fontconfig knows of IPA Gothic or of any face with
// Japanese, else none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine.h"
#include "engine_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace engine_test;

const fs::path kIpaFolder = "/usr/share/fonts/opentype/ipafont-gothic";

// Fonts where another distribution might keep them, each in a configuration of fontconfig's own.
class FontFolders {
public:
    FontFolders() : m_Here(m_Dir.Path()) {
        MakeDirs(m_Here + "/gothic");
        MakeDirs(m_Here + "/proportional");
        MakeDirs(m_Here + "/none");
        fs::copy_file(kIpaFolder / "ipag.ttf", m_Here + "/gothic/ipa-gothic.ttf");
        fs::copy_file(kIpaFolder / "ipagp.ttf", m_Here + "/gothic/ipa-pgothic.ttf");
        fs::copy_file(kIpaFolder / "ipagp.ttf", m_Here + "/proportional/japanese.ttf");
    }
    static bool Installed() {
        return fs::exists(kIpaFolder / "ipag.ttf") && fs::exists(kIpaFolder / "ipagp.ttf");
    }
    const std::string& Here() const { return m_Here; }
    std::string Config(const std::string& name) const {
        const std::string file = m_Here + "/" + name + ".conf";
        WriteFile(file, "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + m_Here + "/" + name +
                            "</dir><cachedir>" + m_Here + "/cache</cachedir></fontconfig>\n");
        return file;
    }

private:
    ScratchDir m_Dir;
    std::string m_Here;
};

TEST(FontFile, AMissingFontIsLookedUpThroughFontconfig) {
    if (!FontFolders::Installed()) GTEST_SKIP() << "IPA Gothic (fonts-ipafont-gothic) is not installed";
    const FontFolders fonts;
    const std::string& here = fonts.Here();
    const auto config = [&fonts](const std::string& name) { return fonts.Config(name); };
    struct Case {
        std::string configured;
        std::string fontconfig;
        std::string found;
    };
    const Case cases[] = {
        // The configured file is taken as it stands.
        {here + "/gothic/ipa-pgothic.ttf", config("none"), here + "/gothic/ipa-pgothic.ttf"},
        // Missing: IPAGothic by its family, not the proportional face beside it.
        {"/nonexistent/ipag.ttf", config("gothic"), here + "/gothic/ipa-gothic.ttf"},
        // No IPAGothic: any face with Japanese.
        {"/nonexistent/ipag.ttf", config("proportional"), here + "/proportional/japanese.ttf"},
        // Nothing with Japanese: none.
        {"/nonexistent/ipag.ttf", config("none"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontconfig);
        EXPECT_EQ(velmaron::FindFontFile(c.configured, c.fontconfig.c_str()), c.found);
    }
}

// A configured font that is no regular file within a font's bound is named, at once, and another
// looked up.
TEST(FontFile, AConfiguredFontThatIsNoFileIsNamedAndAnotherLookedUp) {
    if (!FontFolders::Installed()) GTEST_SKIP() << "IPA Gothic (fonts-ipafont-gothic) is not installed";
    const FontFolders fonts;
    const std::string& here = fonts.Here();
    const std::string gothic = fonts.Config("gothic");
    for (Unreadable kind : kUnreadables) {
        SCOPED_TRACE(Name(kind));
        const std::string configured = here + "/mine/" + std::to_string(static_cast<int>(kind)) + ".ttf";
        const std::string why = PlaceUnreadable(configured, kind, kCompatFontBound);
        VHANDLE error = 0;
        VelmaronErrorConstructor(&error, 1, "Error.log", 0, "Trace.log", 1);
        EXPECT_EQ(velmaron::FindFontFile(configured, gothic.c_str()), here + "/gothic/ipa-gothic.ttf");
        VelmaronErrorDestructor(&error);
        const std::vector<std::string> log = ReadLines(here + "/Trace.log");
        const std::string note = "font " + configured + ": " + why + "; another is looked up";
        EXPECT_NE(std::find(log.begin(), log.end(), note), log.end()) << note << "\n"
                                                                      << ReadText(here + "/Trace.log");
    }
}

// The fontconfig calls of a lookup that allocate, in order, and the one of them made to fail.
std::vector<std::string> g_Calls;
size_t g_Failing = 0;

bool RecordCall(const char* call) {
    g_Calls.push_back(call);
    return false;
}

bool FailTheChosenCall(const char* call) {
    g_Calls.push_back(call);
    return g_Calls.size() - 1 == g_Failing;
}

// Each fontconfig allocation that fails is named in Trace.log, and the lookup finds no font: the
// texts are not drawn.
TEST(FontFile, EachFontconfigAllocationThatFailsLeavesNoFont) {
    if (!FontFolders::Installed()) GTEST_SKIP() << "IPA Gothic (fonts-ipafont-gothic) is not installed";
    const FontFolders fonts;
    // No IPAGothic there: the lookup goes on to any face with Japanese, through every call.
    const std::string config = fonts.Config("proportional");
    const std::string found = fonts.Here() + "/proportional/japanese.ttf";
    VHANDLE error = 0;
    VelmaronErrorConstructor(&error, 1, "Error.log", 0, "Trace.log", 1);
    velmaron::SetFontAllocationFault(&RecordCall);
    EXPECT_EQ(velmaron::FindFontFile("/nonexistent/ipag.ttf", config.c_str()), found);
    const std::vector<std::string> calls = g_Calls;
    for (const char* call : {"FcConfigCreate", "FcPatternBuild", "FcPatternCreate", "FcLangSetCreate",
                             "FcLangSetAdd", "FcPatternAddLangSet", "FcConfigSubstitute", "FcFontMatch"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
    for (g_Failing = 0; g_Failing < calls.size(); ++g_Failing) {
        SCOPED_TRACE(calls[g_Failing]);
        g_Calls.clear();
        velmaron::SetFontAllocationFault(&FailTheChosenCall);
        EXPECT_EQ(velmaron::FindFontFile("/nonexistent/ipag.ttf", config.c_str()), "");
        EXPECT_EQ(g_Calls.size(), g_Failing + 1) << "a call was made after the failed one";
        const std::vector<std::string> log = ReadLines("Trace.log");
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), "font lookup: fontconfig's " + calls[g_Failing] +
                                  " failed, out of memory; no font is taken");
    }
    velmaron::SetFontAllocationFault(nullptr);
    // Without a fault the lookup finds the font again.
    EXPECT_EQ(velmaron::FindFontFile("/nonexistent/ipag.ttf", config.c_str()), found);
    VelmaronErrorDestructor(&error);
}

}  // namespace
