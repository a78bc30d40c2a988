#pragma once
// Code page 437 and Unicode: the text of the screen shown as UTF-8 (screen
// dumps, the screen design tool) and typed characters turned into PC bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace hz {

// The Unicode code point a code page 437 byte shows (0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t byte);
// The byte that shows a code point, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t codePoint);
// CP437 bytes to UTF-8 text.
std::string Cp437ToUtf8(std::string_view bytes);
// UTF-8 text to CP437 bytes; characters the code page lacks become '?'.
// Sets *ok to false when that happened (if ok is given).
std::string Utf8ToCp437(std::string_view utf8, bool* ok = nullptr);

}  // namespace hz
