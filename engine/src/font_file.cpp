// The font file: the configured one, or where fontconfig keeps IPA Gothic or another face with
// Japanese on this system.
#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <unistd.h>

#include <atomic>

#include "engine.h"

namespace velmaron {

namespace {

// True when any of the font's family names (index 0, 1, … until fontconfig stops matching) equals
// `family` ignoring ASCII case; a font with no family name gives false.
bool HasFamily(FcPattern* font, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (::strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return true;
    }
    return false;
}

// True only when the font's first language set holds "ja" as an exact match; a set that matches it
// only by a different territory gives false.
bool HasJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

// The hook SetFontAllocationFault installs: while it is set, a call whose name it answers true for
// is taken as failed without being made; while null, every call is made.
std::atomic<bool (*)(const char*)> g_allocationFault{nullptr};

// One lookup's fontconfig calls that allocate: after the first that fails, none is made, and the
// lookup finds no font.
class Allocations {
public:
    // Returns `call`'s result, or an empty value (null or false) without calling once an earlier
    // call of the same Allocations has failed; so a null from FcPatternCreate makes every later
    // Make of that lookup return empty too.
    template <class Call>
    auto Make(const char* name, Call call) -> decltype(call()) {
        if (m_Failed) return {};
        bool (*fault)(const char*) = g_allocationFault.load();
        decltype(call()) made = fault && fault(name) ? decltype(call()){} : call();
        // Only the first failure is kept, because a set m_Failed returns early above.
        if (!made) m_Failed = name;
        return made;
    }
    bool Failed() const { return m_Failed != nullptr; }
    const char* FailedCall() const { return m_Failed; }

private:
    // Name of the first failing call, as passed to Make; null while none has failed.
    const char* m_Failed = nullptr;
};

// The file of the best match for `pattern` (taken, and freed) in `config`, when `accept` takes
// it; "" otherwise.
std::string MatchFile(Allocations* a, FcConfig* config, FcPattern* pattern,
                      bool (*accept)(FcPattern*, const char*), const char* family) {
    // `file` stays empty on any failure or rejection, and `pattern` is destroyed on every path, a
    // failed substitute included.
    std::string file;
    if (pattern &&
        a->Make("FcConfigSubstitute", [&] { return FcConfigSubstitute(config, pattern, FcMatchPattern); })) {
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* font = nullptr;
        // No match is no failure: only an answer of out of memory is.
        a->Make("FcFontMatch", [&] {
            font = FcFontMatch(config, pattern, &result);
            // Success when a font came back or the failure was other than out of memory, so a
            // plain no-match leaves the lookup free to try its next pattern.
            return font || result != FcResultOutOfMemory;
        });
        if (font) {
            FcChar8* path = nullptr;
            // FcFontMatch returns the closest font even when it lacks the family or Japanese;
            // `accept` turns such a fallback into "".
            if (accept(font, family) && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(font);
        }
    }
    if (pattern) FcPatternDestroy(pattern);
    return file;
}

// A pattern of any face with Japanese; null when an allocation fails.
FcPattern* JapanesePattern(Allocations* a) {
    FcPattern* japanese = a->Make("FcPatternCreate", [] { return FcPatternCreate(); });
    FcLangSet* langs = a->Make("FcLangSetCreate", [] { return FcLangSetCreate(); });
    a->Make("FcLangSetAdd", [&] { return FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ja")); });
    a->Make("FcPatternAddLangSet", [&] { return FcPatternAddLangSet(japanese, FC_LANG, langs); });
    if (langs) FcLangSetDestroy(langs);
    // A pattern left without its language set is dropped, so MatchFile gets null and returns "".
    if (japanese && a->Failed()) {
        FcPatternDestroy(japanese);
        return nullptr;
    }
    return japanese;
}

// The lookup of FindFontFile past the configured file.
std::string LookUp(Allocations* a, const char* fontconfigFile) {
    // With a fontconfig file, a config is built from that file; otherwise the default one is
    // loaded. A file that fails to parse or build gives "" without recording a failure, so
    // FindFontFile returns "" with no out-of-memory note.
    FcConfig* config = nullptr;
    if (fontconfigFile) {
        config = a->Make("FcConfigCreate", [] { return FcConfigCreate(); });
        if (config &&
            (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(fontconfigFile), FcTrue) ||
             !FcConfigBuildFonts(config))) {
            FcConfigDestroy(config);
            config = nullptr;
        }
    } else {
        config = a->Make("FcInitLoadConfigAndFonts", [] { return FcInitLoadConfigAndFonts(); });
    }
    if (!config) return "";
    // The IPAGothic family is tried by name first; any Japanese face is tried only when that finds
    // nothing and no allocation has failed.
    constexpr const char kFamily[] = "IPAGothic";
    FcPattern* family = a->Make("FcPatternBuild", [&] {
        return FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, kFamily, static_cast<char*>(nullptr));
    });
    std::string file = MatchFile(
        a, config, family, [](FcPattern* font, const char* name) { return HasFamily(font, name); }, kFamily);
    if (file.empty() && !a->Failed()) {
        file = MatchFile(
            a, config, JapanesePattern(a), [](FcPattern* font, const char*) { return HasJapanese(font); },
            nullptr);
    }
    FcConfigDestroy(config);
    return file;
}

}  // namespace

void SetFontAllocationFault(bool (*fails)(const char* call)) {
    g_allocationFault.store(fails);
}

// A configured file that opens as a regular file within kCompatFontBound is taken as is, its
// descriptor closed at once; otherwise fontconfig is asked, and an allocation failure anywhere in
// that lookup gives "".
std::string FindFontFile(const std::string& configured, const char* fontconfigFile) {
    int fd = -1;
    uint64_t size = 0;
    std::string why;
    switch (CompatOpenRegularFile(configured, kCompatFontBound, &fd, &size, &why)) {
        case CompatFileRead::Read:
            ::close(fd);
            return configured;
        case CompatFileRead::Missing:
            break;
        case CompatFileRead::Refused:
            LogNote("font %s: %s; another is looked up", configured.c_str(), why.c_str());
            break;
    }
    Allocations a;
    const std::string file = LookUp(&a, fontconfigFile);
    if (!a.Failed()) return file;
    LogNote("font lookup: fontconfig's %s failed, out of memory; no font is taken", a.FailedCall());
    return "";
}

// The configured path is compared at each call, so a changed config.fontPath is looked up again on
// the next call; an unchanged one returns the kept result, an empty one included.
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
    // The reference stays valid because `chosen` is never freed, but its content changes when the
    // configured path does.
    return *chosen;
}

}  // namespace velmaron
