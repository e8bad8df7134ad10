// Terminals whose locale is not UTF-8: each glyph in the locale's own set, by
// iconv, where the set has it; frames and blocks by the terminal's line
// drawing; an ASCII stand-in for the rest. Typed bytes read in the same set.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "platform/input_decoder.h"
#include "platform/terminal_charset.h"

namespace ra {
namespace {

// tmux's line drawing, as its terminfo entry gives it.
const LineDrawing kTmux{"++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x0e", "\x0f"};
// xterm's: no solid block.
const LineDrawing kXterm{"``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", "\x1b(0", "\x1b(B"};

std::string Sent(const GlyphSet& set, uint8_t byte) {
  const TerminalGlyph& g = set.glyphs[byte];
  return (g.lineDrawing ? "acs:" : "") + std::string(g.Text());
}

TEST(LocaleCharset, Latin1AndCp437ByIconv) {
  const ByteCharacters latin1 = SingleByteCharacters("ISO-8859-1");
  EXPECT_EQ(latin1['A'], U'A');
  EXPECT_EQ(latin1[0xE9], U'é');
  EXPECT_EQ(latin1[0xA0], U'\u00A0');
  EXPECT_EQ(latin1[0x85], U'\u0085');  // a C1 control: no glyph will be written as it
  const ByteCharacters cp437 = SingleByteCharacters("CP437");
  for (int b = 0x80; b < 0x100; ++b) EXPECT_EQ(cp437[b], Cp437ToUnicode(static_cast<uint8_t>(b))) << b;
  // ASCII, a set iconv does not know, and sets whose characters take more than
  // one byte: nothing from 128 up is written, and no such byte typed is a key.
  for (const char* codeset : {"ANSI_X3.4-1968", "NO-SUCH-SET", "EUC-JP", "GB18030"}) {
    const ByteCharacters set = SingleByteCharacters(codeset);
    EXPECT_EQ(set['~'], U'~');
    for (int b = 0xA0; b < 0x100; ++b) ASSERT_EQ(set[b], kNoCharacter) << codeset << " " << b;
    for (int16_t key : Cp437OfHighBytes(set)) ASSERT_EQ(key, -1) << codeset;
    const GlyphSet glyphs = LocaleGlyphs(set, LineDrawing{});
    for (const TerminalGlyph& g : glyphs.glyphs) ASSERT_LT(static_cast<uint8_t>(g.bytes[0]), 0x80) << codeset;
  }
}

TEST(LocaleCharset, EachGlyphInTheLocalesSetOrTheLineDrawingOrAStandIn) {
  const GlyphSet latin1 = LocaleGlyphs(SingleByteCharacters("ISO-8859-1"), kTmux);
  const GlyphSet ascii = LocaleGlyphs(SingleByteCharacters("ANSI_X3.4-1968"), kTmux);
  const GlyphSet xterm = LocaleGlyphs(SingleByteCharacters("ANSI_X3.4-1968"), kXterm);
  const GlyphSet bare = LocaleGlyphs(SingleByteCharacters("ANSI_X3.4-1968"), LineDrawing{});
  const GlyphSet cp437 = LocaleGlyphs(SingleByteCharacters("IBM437"), kTmux);
  struct {
    uint8_t byte;
    std::string latin1, ascii, xterm, bare;
  } table[] = {
      {'A', "A", "A", "A", "A"},
      {0, " ", " ", " ", " "},
      {255, " ", " ", " ", " "},     // the non-breaking space as a plain blank
      {130, "\xe9", "e", "e", "e"},  // é
      {225, "\xdf", "B", "B", "B"},  // ß
      {248, "\xb0", "o", "o", "o"},  // °
      {16, ">", ">", ">", ">"},      // the triangles of a selected button, the tag marks
      {17, "<", "<", "<", "<"},
      {24, "^", "^", "^", "^"},  // the list's arrows
      {25, "v", "v", "v", "v"},
      {201, "acs:l", "acs:l", "acs:l", "+"},  // double frames as the single lines there are
      {205, "acs:q", "acs:q", "acs:q", "="},
      {186, "acs:x", "acs:x", "acs:x", "|"},
      {188, "acs:j", "acs:j", "acs:j", "+"},
      {196, "acs:q", "acs:q", "acs:q", "-"},
      {219, "acs:0", "acs:0", "#", "#"},  // shadows: xterm has no solid block
      {220, "acs:0", "acs:0", "_", "_"},
      {223, "acs:0", "acs:0", "~", "~"},
      {177, "acs:a", "acs:a", "acs:a", ":"},
      {1, "o", "o", "o", "o"},
      {254, "#", "#", "#", "#"},
  };
  for (const auto& row : table) {
    EXPECT_EQ(Sent(latin1, row.byte), row.latin1) << int(row.byte);
    EXPECT_EQ(Sent(ascii, row.byte), row.ascii) << int(row.byte);
    EXPECT_EQ(Sent(xterm, row.byte), row.xterm) << int(row.byte);
    EXPECT_EQ(Sent(bare, row.byte), row.bare) << int(row.byte);
  }
  EXPECT_EQ(ascii.lineDrawingOn, "\x0e");
  EXPECT_EQ(xterm.lineDrawingOff, "\x1b(B");

  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    // Never a control byte; never one from 128 to 159, which terminals take as
    // controls; from 160 up only what the locale's set has.
    for (const GlyphSet* set : {&latin1, &ascii, &xterm, &bare}) {
      ASSERT_EQ(set->glyphs[b].size, 1) << b;
      const auto sent = static_cast<uint8_t>(set->glyphs[b].bytes[0]);
      ASSERT_TRUE(sent >= 0x20 && sent != 0x7F && (sent < 0x80 || sent >= 0xA0)) << b;
      if (set != &latin1) {
        ASSERT_LT(sent, 0x80) << b;
      }
    }
    // A code page 437 locale shows every byte from 160 as itself, bar the
    // non-breaking space; 128 to 159 would be controls.
    if (b >= 160 && b < 255) {
      EXPECT_EQ(Sent(cp437, byte), std::string(1, static_cast<char>(b))) << b;
    }
    const char standIn = AsciiStandIn(byte);
    EXPECT_TRUE(standIn >= 0x20 && standIn < 0x7F) << b;
  }
}

TEST(LocaleCharset, TypedBytesAreReadInTheLocalesSet) {
  InputDecoder latin1;
  latin1.ReadHighBytesAs(Cp437OfHighBytes(SingleByteCharacters("ISO-8859-1")));
  InputDecoder ascii;
  ascii.ReadHighBytesAs(Cp437OfHighBytes(SingleByteCharacters("ANSI_X3.4-1968")));
  InputDecoder utf8;
  struct {
    std::string bytes;
    std::vector<InputEvent> latin1, ascii, utf8;
  } table[] = {
      {"\xe9", {InputEvent::OfKey(Char(130))}, {}, {InputEvent::OfKey(Char(0xE9))}},  // é
      {"\xc3\xa9", {}, {}, {InputEvent::OfKey(Char(130))}},  // é in UTF-8: in Latin-1 Ã and ©, neither in CP437
      {"\xa0", {InputEvent::OfKey(Char(255))}, {}, {InputEvent::OfKey(Char(0xA0))}},
      {"\x85", {}, {}, {InputEvent::OfKey(Char(0x85))}},  // a C1 control is no key
      {"a\x1b[A",
       {InputEvent::OfKey(Char('a')), InputEvent::OfKey(Ext(scan::kUp))},
       {InputEvent::OfKey(Char('a')), InputEvent::OfKey(Ext(scan::kUp))},
       {InputEvent::OfKey(Char('a')), InputEvent::OfKey(Ext(scan::kUp))}},
  };
  for (const auto& row : table) {
    for (auto [decoder, expected] : {std::pair{&latin1, &row.latin1}, {&ascii, &row.ascii}, {&utf8, &row.utf8}}) {
      std::vector<InputEvent> out;
      decoder->Feed(row.bytes, 0, out);
      decoder->Expire(10, out);
      EXPECT_EQ(out, *expected) << row.bytes;
    }
  }
}

}  // namespace
}  // namespace ra
