// Code page 932 texts to UTF-8 through iconv.
#include <iconv.h>

#include <cerrno>

#include "engine.h"

namespace velmaron {

// Converts the text through iconv in 1024-byte output chunks. If iconv cannot open a
// CP932-to-UTF-8 converter, the input comes back unchanged, so the result is not always UTF-8.
std::string Cp932ToUtf8(const std::string& bytes) {
    if (bytes.empty()) return {};
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return bytes;
    std::string out;
    // iconv needs a non-const char** for its input, so the bytes are copied into a string that it
    // may advance through.
    std::string input = bytes;
    char* in = input.data();
    size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        if (r == static_cast<size_t>(-1)) {
            // E2BIG only means the output buffer filled up. What was converted has already been
            // appended, so the loop goes round again with an empty buffer.
            if (errno == E2BIG) continue;
            // An invalid or cut-off sequence: one '?' for its first byte, then go on.
            out += '?';
            ++in;
            --inLeft;
            // Resets the converter's shift state so that the byte after the skipped one starts a
            // fresh sequence.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

bool IsValidUtf8(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        size_t extra = 0;
        if (c < 0x80) {
            extra = 0;
        } else if ((c & 0xE0) == 0xC0 && c >= 0xC2) {
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
        } else if ((c & 0xF8) == 0xF0 && c <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        // Each continuation byte must lie inside the string. For a string of size 2 holding E3 81,
        // i = 0 and extra = 2, and 2 >= 2 fails the check.
        if (extra > 0 && i + extra >= bytes.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string DisplayText(const char* text) {
    if (!text) return {};
    std::string s(text);
    // Plain ASCII and valid UTF-8 are returned as they are, so only text that is not valid UTF-8
    // goes through the CP932 conversion.
    return IsValidUtf8(s) ? s : Cp932ToUtf8(s);
}

}  // namespace velmaron
