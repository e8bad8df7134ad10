#pragma once
// Code page 437, the PC character set: what each byte looks like as Unicode,
// and which byte a Unicode character typed at a terminal stands for.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ra {

// Byte 255, the non-breaking space: shown as a plain blank, like 0 and 32.
constexpr uint8_t kNonBreakingSpace = 255;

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

// ---- Terminals whose locale is not UTF-8 ----

// The character each byte stands for in a locale's single-byte character set
// (kNoCharacter where a byte stands for none, and for every byte of a set that
// needs more than one byte for a character).
constexpr char32_t kNoCharacter = 0xFFFFFFFF;
using ByteCharacters = std::array<char32_t, 256>;

// A terminal's line-drawing set, as terminfo gives it (acsc, smacs, rmacs):
// pairs of a VT100 line-drawing character and the byte the terminal is sent
// for it, and what switches the set on and off.
struct LineDrawing {
  std::string pairs, on, off;
  bool operator==(const LineDrawing&) const = default;
};

// What a terminal is sent for one byte of the screen.
struct TerminalGlyph {
  char bytes[4];
  uint8_t size;
  bool lineDrawing;  // sent with the line-drawing set switched on
  std::string_view Text() const { return {bytes, size}; }
};
struct GlyphSet {
  std::array<TerminalGlyph, 256> glyphs;
  std::string lineDrawingOn, lineDrawingOff;
};

// Each byte's glyph in UTF-8, as Cp437Glyph gives it.
const GlyphSet& Utf8Glyphs();
// Each byte's glyph in the locale's own set where it has it; else, for frames
// and blocks, the terminal's line drawing; else a plain ASCII stand-in. Never
// a control byte, nor one from 128 to 159, which terminals take as controls.
GlyphSet LocaleGlyphs(const ByteCharacters& set, const LineDrawing& lineDrawing);
// The ASCII character that stands in for a byte's glyph (the byte itself from 32 to 126).
char AsciiStandIn(uint8_t byte);

// Typed bytes from 128 up in the locale's set: the CP437 byte of the
// character each stands for, -1 where the code page has none.
using HighByteKeys = std::array<int16_t, 128>;
HighByteKeys Cp437OfHighBytes(const ByteCharacters& set);

}  // namespace ra
