// "Data/Config.dat": INI text. Unknown sections and keys and bad values are skipped with a
// note; nothing in the file can stop the engine.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine.h"

namespace velmaron {

// Strips spaces, tabs, CRs and LFs at both ends, so CRLF lines lose their '\r'. An all-blank text
// gives "".
std::string TrimBlanks(const std::string& text) {
    size_t b = 0, e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

// Control bytes other than tab, and DEL, are shown as "\xNN", so '\r' becomes "\x0d" and a note
// cannot carry a raw line break. Bytes from 0x80 up pass through as they are.
std::string ShownBytes(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return shown;
}

namespace {

// Whether strtol's or strtoull's end is the end of the whole text: a NUL inside it ends the C
// string, not the number's text.
bool EndsAtTheEnd(const std::string& text, const char* end) {
    return end == text.c_str() + text.size();
}

}  // namespace

// The empty check is needed: strtol consumes nothing then, and its end would equal the text's end,
// so "" would pass as 0. Leading blanks and a sign are accepted, while trailing text is not. On
// failure `out` is left as it was.
bool ParseLong(const std::string& text, long minimum, long maximum, long* out) {
    if (text.empty()) return false;
    // strtol sets errno only on failure (ERANGE on overflow), so a leftover value must be cleared
    // first.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || !EndsAtTheEnd(text, end) || v < minimum || v > maximum) return false;
    *out = v;
    return true;
}

namespace {

// Lowers ASCII letters only; every other byte stays as it is.
std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// A name of a file: not empty, and no NUL, which would end it short of the rest.
bool IsFileName(const std::string& text) {
    return !text.empty() && text.find('\0') == std::string::npos;
}

bool ParseBool(const std::string& text, bool* out) {
    // Matching is case-insensitive, so "Yes" and "OFF" are taken. Any other word leaves `out` as
    // it was and returns false.
    const std::string t = Lower(text);
    if (t == "1" || t == "true" || t == "yes" || t == "on") {
        *out = true;
        return true;
    }
    if (t == "0" || t == "false" || t == "no" || t == "off") {
        *out = false;
        return true;
    }
    return false;
}

// Splits "a=1 b=2" into pairs when every blank-separated word holds a '='; otherwise the
// whole text is one pair (values such as font paths may hold blanks).
std::vector<std::pair<std::string, std::string>> SplitPairs(const std::string& text, bool* ok) {
    std::vector<std::pair<std::string, std::string>> pairs;
    *ok = true;
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
        if (j > i) words.push_back(text.substr(i, j - i));
        i = j;
    }
    // A single word never takes this path. "a=1" then goes through the whole-text split below,
    // which gives the same pair after trimming.
    bool allPairs = words.size() > 1;
    for (const std::string& w : words) {
        // A word starting with '=' has no key, so it sends the whole line to the single-pair path,
        // which then fails too if the line itself starts with '='.
        if (w.find('=') == std::string::npos || w.front() == '=') allPairs = false;
    }
    if (allPairs) {
        for (const std::string& w : words) {
            const size_t eq = w.find('=');
            // The split is at the first '=', so "a=b=c" gives key "a" and value "b=c". Keys are
            // lowered, while values keep their case.
            pairs.emplace_back(Lower(w.substr(0, eq)), w.substr(eq + 1));
        }
        return pairs;
    }
    const size_t eq = text.find('=');
    // With no '=', or an '=' first, there is no key, and the caller notes the line.
    if (eq == std::string::npos || eq == 0) {
        *ok = false;
        return pairs;
    }
    // "path = C:/My Fonts/a.ttf" gives key "path" and value "C:/My Fonts/a.ttf". The value may be
    // empty, and each setting's parser below then rejects it.
    pairs.emplace_back(Lower(TrimBlanks(text.substr(0, eq))), TrimBlanks(text.substr(eq + 1)));
    return pairs;
}

// Applies one setting; returns a reason when it is ignored, "" when taken.
std::string Apply(Config* c, const std::string& section, const std::string& key, const std::string& value) {
    long n = 0;
    bool b = false;
    // The section comes lowered from ParseConfig and the key from SplitPairs, so these exact
    // comparisons are case-insensitive for the file.
    if (section == "display") {
        // The comma expression stores the value and then yields "", so a field changes only when
        // its value parses.
        if (key == "windowed") return ParseBool(value, &b) ? (c->windowed = b, "") : "bad value";
        if (key == "vsync") return ParseBool(value, &b) ? (c->vsync = b, "") : "bad value";
        if (key == "integer_scale") return ParseBool(value, &b) ? (c->integerScale = b, "") : "bad value";
        if (key == "scale") {
            if (!ParseLong(value, 1, 16, &n)) return "bad value";
            c->scale = static_cast<int>(n);
            // scaleSet records that the file named a scale, as distinct from the default.
            c->scaleSet = true;
            return "";
        }
        return "unknown key";
    }
    if (section == "sound") {
        if (key == "enabled") return ParseBool(value, &b) ? (c->soundEnabled = b, "") : "bad value";
        if (key == "volume") {
            if (!ParseLong(value, 0, 255, &n)) return "bad value";
            c->volume = static_cast<int>(n);
            return "";
        }
        return "unknown key";
    }
    if (section == "font") {
        if (key == "path") {
            if (!IsFileName(value)) return "bad value";
            c->fontPath = value;
            return "";
        }
        return "unknown key";
    }
    if (section == "automation") {
        if (key == "headless") return ParseBool(value, &b) ? (c->headless = b, "") : "bad value";
        if (key == "fast") return ParseBool(value, &b) ? (c->fast = b, "") : "bad value";
        if (key == "sprites") return ParseBool(value, &b) ? (c->sprites = b, "") : "bad value";
        // Any non-empty text without a NUL is taken as the name: no other check is made here.
        if (key == "input") return IsFileName(value) ? (c->input = value, "") : "bad value";
        if (key == "trace") return IsFileName(value) ? (c->trace = value, "") : "bad value";
        if (key == "quit_after") {
            if (!ParseLong(value, 1, INT_MAX, &n)) return "bad value";
            c->quitAfter = static_cast<int>(n);
            return "";
        }
        if (key == "clock_start") {
            // strtoull accepts a leading '-' and negates, so the explicit '-' check is what
            // rejects "-0". The accepted range 0 to 4294967295 fits the 32-bit DWORD.
            errno = 0;
            char* end = nullptr;
            const unsigned long long v = std::strtoull(value.c_str(), &end, 10);
            if (value.empty() || errno != 0 || !EndsAtTheEnd(value, end) || v > 0xFFFFFFFFull ||
                value[0] == '-') {
                return "bad value";
            }
            c->clockStart = static_cast<DWORD>(v);
            return "";
        }
        if (key == "screenshot") {
            std::vector<int> frames;
            size_t start = 0;
            // The "<=" means a trailing comma or an empty value yields an empty piece, which
            // ParseLong rejects. So "10, 20" gives {10, 20}, while "10," rejects the whole list
            // and keeps the earlier one.
            while (start <= value.size()) {
                size_t comma = value.find(',', start);
                if (comma == std::string::npos) comma = value.size();
                if (!ParseLong(TrimBlanks(value.substr(start, comma - start)), 1, INT_MAX, &n))
                    return "bad value";
                frames.push_back(static_cast<int>(n));
                start = comma + 1;
            }
            // The list replaces any earlier screenshot line's list rather than adding to it.
            c->screenshots = frames;
            return "";
        }
        if (key == "fault") {
            std::vector<std::string> problems;
            FaultSpec spec;
            // `spec` starts empty here, so a later fault line replaces the whole earlier set. Good
            // tokens are kept even when others are bad.
            ParseFaultSpec(value, &spec, &problems);
            c->faults = spec;
            if (!problems.empty()) {
                std::string why = "bad fault";
                for (const std::string& p : problems) why += " '" + p + "'";
                return why + " (the rest is taken)";
            }
            return "";
        }
        return "unknown key";
    }
    return "unknown section";
}

}  // namespace

// Commas and tabs become blanks, so "lost@5x2,notreset@9" splits into two tokens. Results are
// appended to `out`, never cleared. The function returns false when any token is bad, and each bad
// token goes to `problems`.
bool ParseFaultSpec(const std::string& text, FaultSpec* out, std::vector<std::string>* problems) {
    std::string normalized = text;
    for (char& ch : normalized) {
        if (ch == ',' || ch == '\t') ch = ' ';
    }
    bool allGood = true;
    size_t i = 0;
    while (i < normalized.size()) {
        while (i < normalized.size() && normalized[i] == ' ') ++i;
        size_t j = i;
        while (j < normalized.size() && normalized[j] != ' ') ++j;
        // A token is empty only when nothing is left after the blanks.
        if (j == i) break;
        const std::string token = normalized.substr(i, j - i);
        i = j;
        const size_t at = token.find('@');
        bool good = false;
        if (at != std::string::npos) {
            const std::string kind = Lower(token.substr(0, at));
            const std::string rest = token.substr(at + 1);
            long frame = 0, count = 0;
            if (kind == "lost") {
                // "lost@120x3" gives frame 120 and count 3; both must be at least 1, and the 'x'
                // may be upper case.
                const size_t x = rest.find_first_of("xX");
                if (x != std::string::npos && ParseLong(rest.substr(0, x), 1, INT_MAX, &frame) &&
                    ParseLong(rest.substr(x + 1), 1, INT_MAX, &count)) {
                    out->lost.push_back({static_cast<int>(frame), static_cast<int>(count)});
                    good = true;
                }
            } else if (ParseLong(rest, 1, INT_MAX, &frame)) {
                good = true;
                if (kind == "notreset") {
                    out->notReset.push_back(static_cast<int>(frame));
                } else if (kind == "resetfail") {
                    out->resetFail.push_back(static_cast<int>(frame));
                } else if (kind == "formatfail") {
                    out->formatFail.push_back(static_cast<int>(frame));
                } else if (kind == "devicereset") {
                    out->deviceReset.push_back(static_cast<int>(frame));
                } else {
                    good = false;
                }
            }
        }
        if (!good) {
            allGood = false;
            if (problems) problems->push_back(token);
        }
    }
    return allGood;
}

Config ParseConfig(const std::string& text, std::vector<std::string>* notes) {
    // Starts from the default Config; each good setting overwrites its field, so a later line
    // wins.
    Config config;
    std::string section;
    // It starts true, but the section is empty, so lines before any header are noted as outside a
    // section.
    bool sectionKnown = true;
    size_t pos = 0;
    int lineNumber = 0;
    auto note = [&](const std::string& why, const std::string& line) {
        if (notes)
            notes->push_back(ShownBytes("line " + std::to_string(lineNumber) + ": " + why + ": " + line));
    };
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        std::string line = raw;
        // A ';' or '#' at the start or after a blank starts a comment.
        for (size_t k = 0; k < line.size(); ++k) {
            // Only a ';' or '#' at the start or after a blank starts a comment: "C:/x#1.ttf" is
            // kept whole, while "scale=2 ; big" is cut.
            if ((line[k] == ';' || line[k] == '#') && (k == 0 || line[k - 1] == ' ' || line[k - 1] == '\t')) {
                line.resize(k);
                break;
            }
        }
        line = TrimBlanks(line);
        if (line.empty()) continue;
        if (line[0] == '[') {
            // A header without ']' is noted and skipped, and the previous section stays current
            // for the lines after it.
            const size_t close = line.find(']');
            if (close == std::string::npos) {
                note("bad section header", TrimBlanks(raw));
                continue;
            }
            // "[ Display ]" becomes "display".
            section = Lower(TrimBlanks(line.substr(1, close - 1)));
            sectionKnown =
                section == "display" || section == "sound" || section == "font" || section == "automation";
            // An unknown section is noted once, at its header; its settings are then skipped
            // without notes.
            if (!sectionKnown) note("unknown section", TrimBlanks(raw));
            // A setting may follow the header on the same line: "[sound] volume=10" applies the
            // volume.
            line = TrimBlanks(line.substr(close + 1));
            if (line.empty()) continue;
        }
        if (section.empty()) {
            note("setting outside a section", TrimBlanks(raw));
            continue;
        }
        if (!sectionKnown) continue;
        bool ok = false;
        const auto pairs = SplitPairs(line, &ok);
        if (!ok) {
            note("not a key=value line", TrimBlanks(raw));
            continue;
        }
        // Pairs are applied in order, and a bad one is noted without stopping the rest of the
        // line.
        for (const auto& [key, value] : pairs) {
            const std::string why = Apply(&config, section, key, value);
            if (!why.empty()) note(why + " '" + key + "'", TrimBlanks(raw));
        }
    }
    return config;
}

}  // namespace velmaron
