// Conversions between the game's code page (932) and SDL's UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace compat {

bool IsValidUtf8(std::string_view text);

// Code page 932 bytes to UTF-8. Text that already is valid UTF-8 is taken as it stands;
// bytes that are neither are replaced by '?'.
std::string AnsiToUtf8(std::string_view text);

// UTF-8 to code page 932 bytes; characters that code page 932 lacks are dropped.
std::string Utf8ToAnsi(std::string_view text);

}  // namespace compat
