// The font file: the configured one, else what fontconfig knows of IPA Gothic or of any face with
// Japanese, else none.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine.h"
#include "engine_test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace engine_test;

const fs::path kIpaFolder = "/usr/share/fonts/opentype/ipafont-gothic";

TEST(FontFile, AMissingFontIsLookedUpThroughFontconfig) {
    if (!fs::exists(kIpaFolder / "ipag.ttf") || !fs::exists(kIpaFolder / "ipagp.ttf"))
        GTEST_SKIP() << "IPA Gothic (fonts-ipafont-gothic) is not installed";
    ScratchDir dir;
    const std::string here = dir.Path();
    // Fonts where another distribution might keep them, each in a configuration of fontconfig's own.
    MakeDirs(here + "/gothic");
    MakeDirs(here + "/proportional");
    MakeDirs(here + "/none");
    fs::copy_file(kIpaFolder / "ipag.ttf", here + "/gothic/ipa-gothic.ttf");
    fs::copy_file(kIpaFolder / "ipagp.ttf", here + "/gothic/ipa-pgothic.ttf");
    fs::copy_file(kIpaFolder / "ipagp.ttf", here + "/proportional/japanese.ttf");
    const auto config = [&here](const std::string& name) {
        const std::string file = here + "/" + name + ".conf";
        WriteFile(file, "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + here + "/" + name +
                            "</dir><cachedir>" + here + "/cache</cachedir></fontconfig>\n");
        return file;
    };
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

}  // namespace
