#include "codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

namespace compat {

namespace {

// Converts `text` with iconv from `from` to `to`. An input byte that cannot be converted is
// skipped and `replacement` is written in its place (nothing when it is empty). The whole
// character is skipped when the encoder lacks it.
std::string Convert(std::string_view text, const char* from, const char* to, std::string_view replacement) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        for (char c : text) out += static_cast<unsigned char>(c) < 0x80 ? c : '?';
        return out;
    }
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char buffer[256];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (r != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        if (errno == EILSEQ && std::string_view(from) == "UTF-8") {
            // A valid character the target lacks: skip all its bytes.
            size_t len = 1;
            unsigned char lead = static_cast<unsigned char>(*in);
            if (lead >= 0xF0) {
                len = 4;
            } else if (lead >= 0xE0) {
                len = 3;
            } else if (lead >= 0xC0) {
                len = 2;
            }
            if (len > inLeft) len = inLeft;
            in += len;
            inLeft -= len;
        } else {
            // A byte that is no character (EILSEQ) or a truncated sequence (EINVAL).
            ++in;
            --inLeft;
        }
        out.append(replacement);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > text.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += len;
    }
    return true;
}

std::string AnsiToUtf8(std::string_view text) {
    if (IsValidUtf8(text)) return std::string(text);
    return Convert(text, "CP932", "UTF-8", "?");
}

std::string Utf8ToAnsi(std::string_view text) {
    return Convert(text, "UTF-8", "CP932", "");
}

}  // namespace compat
