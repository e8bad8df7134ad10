/*
 * Checks the mapping between code page 437 bytes and Unicode in both directions, and the UTF-8
 * text made from it. A table fixes chosen glyphs, a loop over all 256 bytes checks the round trip,
 * and further tables cover characters without a byte and the lengths of the encoding. DecodeOne
 * turns glyph text back into a code point, so the text can be compared with the mapping.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace ra {
namespace {

// Decodes well-formed UTF-8 of one code point (test helper; the decoder has its own).
char32_t DecodeOne(std::string_view s) {
  // Plain char may be signed, and a byte such as 0xC3 would then be negative and spoil the shifts.
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  if (s.size() == 1) return b(0);
  // For é, bytes C3 A9, this gives 3 << 6 | 0x29, which is 0xE9.
  if (s.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if (s.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

TEST(Cp437, GlyphsOfTheBytesTheScreensUse) {
  struct {
    uint8_t byte;
    char32_t glyph;
    // clang-format off
  } table[] = {
      {0, U' '},      {1, U'☺'},  {3, U'♥'},  {16, U'►'}, {17, U'◄'}, {24, U'↑'}, {25, U'↓'},
      {26, U'→'},     {27, U'←'}, {30, U'▲'}, {31, U'▼'}, {65, U'A'}, {127, U'⌂'}, {128, U'Ç'},
      {130, U'é'},    {176, U'░'}, {179, U'│'}, {186, U'║'}, {191, U'┐'}, {196, U'─'}, {201, U'╔'},
      {205, U'═'},    {219, U'█'}, {220, U'▄'}, {223, U'▀'}, {225, U'ß'}, {250, U'·'}, {254, U'■'},
      {255, U'\u00A0'},
  };
  // clang-format on
  for (const auto& row : table) EXPECT_EQ(Cp437ToUnicode(row.byte), row.glyph) << int(row.byte);
}

TEST(Cp437, EveryByteRoundTripsAndNoGlyphIsAControlCharacter) {
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = Cp437ToUnicode(static_cast<uint8_t>(b));
    EXPECT_GE(cp, U' ') << b;
    EXPECT_FALSE(cp >= 0x7F && cp <= 0x9F) << b;
    // Byte 0 is shown as a blank, so it comes back as 32, the byte of the real space.
    EXPECT_EQ(UnicodeToCp437(cp), b == 0 ? 32 : b) << b;

    const std::string_view glyph = Cp437Glyph(static_cast<uint8_t>(b));
    ASSERT_FALSE(glyph.empty());
    for (unsigned char c : glyph) EXPECT_GE(c, 0x20) << b;
    // Byte 255 maps to the no-break space but is written as an ordinary blank, as byte 0 is.
    EXPECT_EQ(DecodeOne(glyph), b == 0 || b == 255 ? U' ' : cp) << b;
  }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte) {
  // 0x7F has no byte because byte 127 is the glyph ⌂, not the control character.
  for (char32_t cp : {U'\0', U'\x7F', U'\x80', U'\x9F', U'€', U'Ā', U'😀', char32_t{0x10FFFF}})
    EXPECT_FALSE(UnicodeToCp437(cp)) << uint32_t(cp);
}

TEST(Cp437, Utf8EncodingAtTheLengthBoundaries) {
  struct {
    char32_t cp;
    // After the plain A, the rows are the ends of each length: 0x7F is the last of one byte and
    // 0x80 the first of two.
    std::string utf8;
  } table[] = {
      {0x41, "A"},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
  };
  for (const auto& row : table) {
    std::string out;
    AppendUtf8(out, row.cp);
    EXPECT_EQ(out, row.utf8) << uint32_t(row.cp);
  }
}

}  // namespace
}  // namespace ra
