#pragma once
// Code page 437, the PC character set: what each byte looks like as Unicode,
// and which byte a Unicode character typed at a terminal stands for.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ra {

// The code point of a byte's glyph. Byte 0 is a blank; 1-31 and 127 are the
// IBM pictographs, never control characters.
char32_t Cp437ToUnicode(uint8_t byte);

// The byte whose glyph this code point is; nothing for a character the code
// page does not have. U+0020 gives 32, never 0.
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint);

// The UTF-8 a terminal is sent for a byte: its glyph, with 0 and 255 (the
// non-breaking space) as a plain blank.
std::string_view Cp437Glyph(uint8_t byte);

// Appends the UTF-8 encoding of a code point (up to U+10FFFF).
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace ra
