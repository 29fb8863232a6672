// The font file: the configured one, or where fontconfig keeps IPA Gothic or another face with
// Japanese on this system.
#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <sys/stat.h>

#include "engine.h"

namespace velmaron {

namespace {

bool IsFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool HasFamily(FcPattern* font, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (::strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
    }
    return false;
}

bool HasJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

// The file of the best match for `pattern` in `config`, when `accept` takes it; "" otherwise.
std::string MatchFile(FcConfig* config, FcPattern* pattern, bool (*accept)(FcPattern*, const char*),
                      const char* family) {
    std::string file;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* font = FcFontMatch(config, pattern, &result)) {
        FcChar8* path = nullptr;
        if (accept(font, family) && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(font);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

std::string FindFontFile(const std::string& configured, const char* fontconfigFile) {
    if (IsFile(configured)) return configured;
    FcConfig* config = nullptr;
    if (fontconfigFile) {
        config = FcConfigCreate();
        if (config &&
            (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(fontconfigFile), FcTrue) ||
             !FcConfigBuildFonts(config))) {
            FcConfigDestroy(config);
            config = nullptr;
        }
    } else {
        config = FcInitLoadConfigAndFonts();
    }
    if (!config) return "";
    constexpr const char kFamily[] = "IPAGothic";
    std::string file = MatchFile(
        config, FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kFamily, static_cast<char*>(nullptr)),
        [](FcPattern* font, const char* family) { return HasFamily(font, family); }, kFamily);
    if (file.empty()) {
        FcPattern* japanese = FcPatternCreate();
        if (FcLangSet* langs = FcLangSetCreate()) {
            FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja"));
            FcPatternAddLangSet(japanese, FC_LANG, langs);
            FcLangSetDestroy(langs);
        }
        file = MatchFile(
            config, japanese, [](FcPattern* font, const char*) { return HasJapanese(font); }, nullptr);
    }
    FcConfigDestroy(config);
    return file;
}

const std::string& FontFile() {
    // Never freed, as the engine's other state: looked up once for each configured path.
    static std::string* configured = nullptr;
    static std::string* chosen = new std::string;
    const std::string& wanted = Engine().config.fontPath;
    if (!configured || *configured != wanted) {
        if (!configured) configured = new std::string;
        *configured = wanted;
        *chosen = FindFontFile(CompatFilePath(CompatFile::Data, wanted));
        if (chosen->empty()) {
            LogNote(
                "font %s: missing, and no IPAGothic nor other Japanese font was found; texts are not drawn",
                wanted.c_str());
        } else {
            LogNote("font: %s", chosen->c_str());
        }
    }
    return *chosen;
}

}  // namespace velmaron
