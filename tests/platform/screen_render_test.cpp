/*
 * Checks, byte for byte, the escape sequences that turn a picture of the screen into terminal
 * output. A test draws on a Video, takes it as a ScreenImage, and hands one or two images to
 * RenderDiff, which writes what changed, or one to RenderFinalPicture, which writes rows ended by
 * line breaks. Cells hold attribute numbers, the image's palette gives them display colours, and
 * the ColourDepth or RenderStyle decides whether these go out as ANSI numbers, direct colour,
 * console numbers or bare attributes. Tests that fill the screen with every byte value check that
 * only glyphs and known sequences come out.
 */
#include "platform/screen_render.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace ra {
namespace {

// Rows and columns count from 1, as WriteAt's do, so Move(5, 10) is ESC [5;10H, the place of
// WriteAt(5, 10, ...).
std::string Move(int row, int col) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H"; }

// A blank screen in light grey on black, with the palette a colour adapter starts with.
ScreenImage Blank() { return ScreenImage::Of(Video()); }

// Takes a plain function pointer, so a lambda passed here cannot capture anything. Each call
// starts from a new Video, so colours and palette changes of one picture do not leak into the
// next.
ScreenImage With(void (*draw)(Video&)) {
  Video v;
  draw(v);
  return ScreenImage::Of(v);
}

TEST(RenderDiff, AFirstFlushWritesEveryCellRowByRow) {
  std::string expected;
  // Only row 1 carries the colour sequence: colour outlasts a cursor move, so later rows of the
  // same colour need just their Move. The 22 switches bold off and goes before a dark foreground
  // (30 to 37), not before a bright one (90 to 97).
  for (int r = 1; r <= kRows; ++r) expected += Move(r, 1) + (r == 1 ? "\x1b[22;37;40m" : "") + std::string(kCols, ' ');
  EXPECT_EQ(RenderDiff(nullptr, Blank(), ColourDepth::kAnsi16), expected);
}

TEST(RenderDiff, OnlyChangedCellsAreWritten) {
  const ScreenImage before = Blank();
  // An unchanged screen must cost no bytes at all, not even a cursor move or a colour reset.
  EXPECT_EQ(RenderDiff(&before, before, ColourDepth::kAnsi16), "");

  // SetColour holds for the writes after it, so AB and C share 14 on 1 and C needs only a cursor
  // move. Byte 0x10 is a triangle in code page 437 and comes out as U+25BA. It sits in the last
  // cell, row 25, column 80.
  const ScreenImage after = With([](Video& v) {
    v.SetColour(14, 1);
    v.WriteAt(5, 10, "AB");
    v.WriteAt(5, 20, "C");
    v.SetColour(4, 3);
    v.WriteAt(25, 80, "\x10");
  });
  // The dark red after the bright yellow undoes the bold that the Linux console took the yellow as.
  EXPECT_EQ(RenderDiff(&before, after, ColourDepth::kAnsi16),
            Move(5, 10) + "\x1b[93;44mAB" + Move(5, 20) + "C" + Move(25, 80) + "\x1b[22;31;46m\u25BA");
}

TEST(RenderDiff, ThePaletteDecidesTheColourAndAChangeOfItRepaintsAll) {
  // Start-up's remapping: attribute 5 shows bright white, 6 light grey.
  const ScreenImage before = Blank();
  // Only two cells are drawn, yet every row must be sent again: an untouched cell keeps its
  // attribute number, but what that number shows may have changed.
  const ScreenImage after = With([](Video& v) {
    v.SetPalette(5, 63);
    v.SetPalette(6, 7);
    v.SetColour(8, 5);
    v.WriteAt(2, 1, "x");
    v.SetColour(0, 6);
    v.WriteAt(3, 1, "y");
  });
  const std::string ansi = RenderDiff(&before, after, ColourDepth::kAnsi16);
  // Traced: foreground 8 is dark grey, hence 90. Background 5 now shows display colour 63, whose
  // nearest text colour is 15, a bright one, so it is 107 and not 45.
  EXPECT_NE(ansi.find(Move(2, 1) + "\x1b[90;107mx"), std::string::npos) << ansi;
  EXPECT_NE(ansi.find(Move(3, 1) + "\x1b[22;30;47my"), std::string::npos) << ansi;
  // Matches moves to column 1 exactly, since ;11H does not fit ;1H. One match for each row shows
  // that the whole screen was repainted. The regex needs a name because the iterator keeps a
  // pointer to it.
  const std::regex rowStart("\x1b\\[\\d+;1H");
  EXPECT_EQ(std::distance(std::sregex_iterator(ansi.begin(), ansi.end(), rowStart), std::sregex_iterator()), kRows);

  const std::string direct = RenderDiff(&before, after, ColourDepth::kDirect);
  EXPECT_NE(direct.find("\x1b[38;2;85;85;85;48;2;255;255;255mx"), std::string::npos);
  EXPECT_NE(direct.find("\x1b[38;2;0;0;0;48;2;170;170;170my"), std::string::npos);
}

// BIOS numbers have blue in bit 0 and red in bit 2, ANSI the other way round; green stays in bit 1
// and brightness adds 60 to the code. So 9 on 3 becomes 94;46: 9 is bright blue, 90 + 4, and 3
// (blue and green) is ANSI 6.
TEST(RenderDiff, BiosColoursInAnsiOrderAndDirectColour) {
  struct {
    int fg, bg;
    const char* ansi;
    const char* direct;
  } table[] = {
      {1, 4, "\x1b[22;34;41m", "\x1b[38;2;0;0;170;48;2;170;0;0m"},  // blue on red: the two swap
      {6, 0, "\x1b[22;33;40m", "\x1b[38;2;170;85;0;48;2;0;0;0m"},   // brown, the adapter's 20
      {9, 3, "\x1b[94;46m", "\x1b[38;2;85;85;255;48;2;0;170;170m"},
      {12, 7, "\x1b[91;47m", "\x1b[38;2;255;85;85;48;2;170;170;170m"},
      {15, 1, "\x1b[97;44m", "\x1b[38;2;255;255;255;48;2;0;0;170m"},
  };
  for (const auto& row : table) {
    Video v;
    v.SetColour(row.fg, row.bg);
    v.WriteAt(1, 1, "z");
    // Both images have the default palette, so the diff holds one cell and can be compared whole.
    const ScreenImage before = Blank(), after = ScreenImage::Of(v);
    EXPECT_EQ(RenderDiff(&before, after, ColourDepth::kAnsi16), Move(1, 1) + row.ansi + "z") << row.fg;
    EXPECT_EQ(RenderDiff(&before, after, ColourDepth::kDirect), Move(1, 1) + row.direct + "z") << row.fg;
  }
}

// The palette start-up leaves: attribute 5 shows bright white, 6 light grey.
void StartupPalette(Video& v) {
  // After this, attribute 5 no longer shows magenta nor 6 brown, so a test can tell a colour
  // looked up in the palette from one taken straight from the attribute number.
  v.SetPalette(5, 63);
  v.SetPalette(6, 7);
}

TEST(ConsolePalette, EachConsoleColourGetsItsRegistersDisplayColour) {
  Video v;
  StartupPalette(v);
  // Console colours are numbered in ANSI order: BIOS blue 1 is console 4, red 4 is console 1, and so on.
  EXPECT_EQ(ConsolePalette(ScreenImage::Of(v).palette),
            "\x1b]P0000000\x1b]P40000AA\x1b]P200AA00\x1b]P600AAAA\x1b]P1AA0000\x1b]P5FFFFFF\x1b]P3AAAAAA"
            "\x1b]P7AAAAAA\x1b]P8555555\x1b]PC5555FF\x1b]PA55FF55\x1b]PE55FFFF\x1b]P9FF5555\x1b]PDFF55FF"
            "\x1b]PBFFFF55\x1b]PFFFFFFF");
  // Each setting is 10 bytes long: ESC ] P, one digit for the console colour and six for red,
  // green and blue. Settings go in BIOS order, so offset 60 is attribute 6, which is console
  // colour 3.
  EXPECT_EQ(ConsolePalette(Blank().palette).substr(60, 10), "\x1b]P3AA5500");  // the adapter's own brown
}

TEST(RenderDiff, OnTheConsoleCellsTakeTheirOwnColourNumbersThroughItsPalette) {
  // Has the same palette as the pictures below; a different one would force a full repaint and
  // bury the single cell being compared.
  const ScreenImage before = With(StartupPalette);
  // The bit swap still applies, but the palette is not looked up: background 6 becomes 43 and
  // background 5 stays 45, where kAnsi16 would send 47 and 107 for the same cells.
  struct {
    int fg, bg;
    const char* sgr;
    // clang-format off
  } table[] = {
      {0, 5, "\x1b[22;30;45m"},  // a selected button: console colour 5, set to bright white
      {8, 5, "\x1b[90;45m"},     // the subtitle
      {0, 6, "\x1b[22;30;43m"},  // the desk: console colour 3, set to light grey
      {4, 3, "\x1b[22;31;46m"},
      {14, 1, "\x1b[93;44m"},
      {15, 7, "\x1b[97;47m"},
      {5, 0, "\x1b[22;35;40m"},
  };
  // clang-format on
  for (const auto& row : table) {
    Video v;
    StartupPalette(v);
    v.SetColour(row.fg, row.bg);
    v.WriteAt(7, 39, "z");
    // The palette is as shown: only the cell is written, in the attribute's own numbers.
    EXPECT_EQ(RenderDiff(&before, ScreenImage::Of(v), ColourDepth::kConsolePalette), Move(7, 39) + row.sgr + "z")
        << row.fg << " on " << row.bg;
  }

  // The first picture, and any after a palette change, sets the palette first and then writes every cell.
  const ScreenImage menu = With([](Video& v) {
    StartupPalette(v);
    v.SetColour(0, 5);
    v.WriteAt(7, 39, "x");
  });
  const ScreenImage blank = Blank();
  // No earlier picture and one with another palette must lead to the same full output. The cast
  // gives both list elements one type, without which the loop's list would not compile.
  for (const ScreenImage* shown : {static_cast<const ScreenImage*>(nullptr), &blank}) {
    const std::string bytes = RenderDiff(shown, menu, ColourDepth::kConsolePalette);
    const std::string palette = ConsolePalette(menu.palette);
    // Asserted rather than expected, because the offsets below count from the end of the palette.
    ASSERT_EQ(bytes.substr(0, palette.size()), palette);
    EXPECT_NE(palette.find("\x1b]P5FFFFFF"), std::string::npos);
    // The 18 bytes are 6 for the move, 11 for the colour sequence and 1 for the first blank.
    EXPECT_EQ(bytes.substr(palette.size(), 18), Move(1, 1) + "\x1b[22;37;40m ");
    EXPECT_NE(bytes.find(Move(7, 1) + std::string(38, ' ') + "\x1b[22;30;45mx"), std::string::npos);
    // Searching from the end of the palette proves that it is sent once, before any cell, and not
    // again between cells.
    EXPECT_EQ(bytes.find("\x1b]", palette.size()), std::string::npos);
  }
}

TEST(RenderDiff, NoTerminalButTheConsoleGetsPaletteSequences) {
  // The two palettes differ, so both diffs below are full repaints, the case in which the console
  // would be sent its colours.
  const ScreenImage before = Blank(), after = With([](Video&v) {
                                        StartupPalette(v);
                                        v.SetColour(0, 5);
                                        v.WriteAt(7, 39, "x");
                                      });
  for (auto depth : {ColourDepth::kAnsi16, ColourDepth::kDirect}) {
    for (const std::string& bytes :
         {RenderDiff(nullptr, after, depth), RenderDiff(&before, after, depth), RenderFinalPicture(after, depth)})
      EXPECT_EQ(bytes.find("\x1b]"), std::string::npos) << static_cast<int>(depth);
  }
}

// A display colour has six bits: 1, 2 and 4 add 0xAA to blue, green and red, and 8, 16 and 32 add
// 0x55. So 20 is 16 + 4: red 0xAA, green 0x55, which is brown.
TEST(RenderDiff, DisplayColoursAndTheirNearestTextColour) {
  EXPECT_EQ(EgaColour(0), (Rgb{0, 0, 0}));
  EXPECT_EQ(EgaColour(1), (Rgb{0, 0, 0xAA}));
  EXPECT_EQ(EgaColour(20), (Rgb{0xAA, 0x55, 0}));
  EXPECT_EQ(EgaColour(56), (Rgb{0x55, 0x55, 0x55}));
  EXPECT_EQ(EgaColour(63), (Rgb{0xFF, 0xFF, 0xFF}));
  struct {
    // The last three have no exact match. 6 is AAAA00 and comes nearest to brown, AA5500. 36 is
    // FF0000, one step of 0x55 from dark red but two from light red, FF5555. 15 is AAAAFF, one
    // step from light grey.
    int sixBit, text;
  } nearest[] = {{0, 0}, {7, 7}, {20, 6}, {63, 15}, {56, 8}, {57, 9}, {60, 12}, {6, 6}, {36, 4}, {15, 7}};
  for (const auto& n : nearest) EXPECT_EQ(NearestTextColour(n.sixBit), n.text) << n.sixBit;
}

TEST(RenderDiff, NoControlByteOfTheScreenReachesTheTerminal) {
  const ScreenImage all = With([](Video& v) {
    // The screen has more than 256 cells, so every byte value appears, and all 128 pairs of 16
    // foregrounds and 8 backgrounds do too.
    for (int i = 0; i < kRows * kCols; ++i) {
      v.SetColour(i % 16, (i / 16) % 8);
      std::string one(1, static_cast<char>(i % 256));
      v.WriteAt(i / kCols + 1, i % kCols + 1, one);
    }
  });
  for (auto depth : {ColourDepth::kAnsi16, ColourDepth::kDirect, ColourDepth::kConsolePalette}) {
    for (const std::string& bytes : {RenderDiff(nullptr, all, depth), RenderFinalPicture(all, depth)}) {
      // Takes out the sequences that are allowed: cursor moves, colours, palette settings with
      // their seven hex digits, and row ends. Whatever else is left has to be a glyph, so an
      // unexpected sequence fails below on its ESC.
      const std::string text = std::regex_replace(bytes, std::regex("\x1b\\[[0-9;]*[Hm]|\x1b\\]P[0-9A-F]{7}|\r\n"), "");
      int glyphs = 0;
      for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        ASSERT_GE(b, 0x20) << "at " << i;
        ASSERT_NE(b, 0x7F);
        // In UTF-8, 0xC2 followed by 0x80 to 0x9F encodes U+0080 to U+009F, which a terminal may
        // obey as controls. From 0xA0 on they are printable characters.
        if (b == 0xC2) {
          ASSERT_GE(static_cast<unsigned char>(text[i + 1]), 0xA0) << "a C1 control";
        }
        // Counts characters, not bytes: a UTF-8 continuation byte has 10 as its top bits and is
        // passed over. The total then shows that no cell was dropped or doubled.
        if ((b & 0xC0) != 0x80) ++glyphs;
      }
      EXPECT_EQ(glyphs, kRows * kCols);
    }
  }
}

TEST(RenderFinalPicture, RowsInColourWithoutTrailingBlankRows) {
  EXPECT_EQ(RenderFinalPicture(Blank(), ColourDepth::kAnsi16), "");

  // Row 1 is all spaces but on blue, so it is visible and kept. Row 2 is blank with text below, so
  // it stays as an empty line. Row 4 holds only a zero byte on black, counts as blank and is cut
  // off with the rows under it.
  const ScreenImage menu = With([](Video& v) {
    v.SetColour(15, 1);
    v.WriteAt(1, 1, std::string(80, ' '));
    v.SetColour(7, 0);
    v.WriteAt(3, 1, "Error 53");
    v.SetColour(4, 0);
    v.WriteAt(4, 80, std::string(1, '\0'));  // blank on black: as if not there
  });
  // Each row ends in a reset before its line break, so no background colour runs into the next
  // line, and row 3 has to state its colours anew.
  EXPECT_EQ(RenderFinalPicture(menu, ColourDepth::kAnsi16),
            "\x1b[97;44m" + std::string(80, ' ') + "\x1b[0m\r\n" + "\x1b[0m\r\n" + "\x1b[22;37;40mError 53\x1b[0m\r\n");
}

TEST(RenderFinalPicture, TheConsoleWithItsOwnPaletteBackGetsTheNearestColours) {
  // While the program's palette is loaded, this cell would be sent as 45. Here background 5 is
  // looked up instead: 63 is nearest to text colour 15, hence 107.
  const ScreenImage menu = With([](Video& v) {
    StartupPalette(v);
    v.SetColour(0, 5);
    v.WriteAt(1, 1, "Path");
  });
  // Bright white is no background colour of the console's own; its nearest is all there is.
  EXPECT_EQ(RenderFinalPicture(menu, ColourDepth::kConsolePalette), "\x1b[22;30;107mPath\x1b[0m\r\n");
}

// ---- Without colour ----

TEST(MonoLook, WhatTheColoursTellApartTheAttributesTellApart) {
  // Display colours as start-up's palette shows the roles: attribute 5 bright white, 6 light grey.
  constexpr int kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kLightGrey = 7, kDarkGrey = 56, kWhite = 63, kYellow = 62;
  constexpr uint8_t B = mono::kBold, D = mono::kDim, U = mono::kUnderline, R = mono::kReverse;
  // The colours here are six-bit display colours, not attribute numbers, so dark grey is 56 and
  // not 8. In these rows a white or blue background gives reverse, red text underline, white or
  // yellow text bold, and dark grey text dim.
  struct {
    const char* role;
    int fg, bg;
    uint8_t look;
  } table[] = {
      {"title line, window title bar", kWhite, kBlue, B | R},
      {"status line", kYellow, kBlue, B | R},
      {"subtitle", kDarkGrey, kWhite, D | R},
      {"desk", kBlack, kLightGrey, 0},
      {"window body", kBlack, kCyan, 0},
      {"entry field, selected button, highlighted YES", kBlack, kWhite, R},
      {"unselected button, the other of YES and NO", kBlack, kLightGrey, 0},
      {"hot letter on a button", kRed, kLightGrey, U},
      {"hot letter, triangles on the selected button", kRed, kWhite, U | R},
      {"message in a window", kRed, kCyan, U},
      {"list row", kBlack, kWhite, R},
      {"the list's cursor bar", kWhite, kLightGrey, B},
      {"tag mark on a list row", kRed, kWhite, U | R},
      {"tag mark on the cursor bar", kRed, kLightGrey, U},
      {"list heading", kYellow, kLightGrey, B},
      {"scroll arrows", kWhite, kBlack, B},
      {"stop report", kLightGrey, kBlack, 0},
  };
  for (const auto& row : table) EXPECT_EQ(MonoLook(row.fg, row.bg), row.look) << row.role;

  // A terminal short of an attribute: reverse becomes bold and underline, underline bold; dim is let go.
  const uint8_t vt100 = B | U | R;
  // Dark grey on white asks for dim and reverse. Dim is not in the set and has no substitute, so
  // reverse alone remains.
  EXPECT_EQ(MonoLook(kDarkGrey, kWhite, vt100), R);
  EXPECT_EQ(MonoLook(kBlack, kWhite, B | U), B | U);
  EXPECT_EQ(MonoLook(kRed, kCyan, B | R), B);
  // Without reverse a list row turns into bold and underline while the cursor bar is bold only, so
  // the bar can still be found in the list.
  EXPECT_NE(MonoLook(kBlack, kWhite, B | U), MonoLook(kWhite, kLightGrey, B | U));
}

TEST(RenderDiff, WithoutColourOnlyTheAttributesAreSent) {
  const ScreenImage before = With(StartupPalette), after = With([](Video&v) {
                                                     StartupPalette(v);
                                                     v.SetColour(0, 5);  // a list row
                                                     v.WriteAt(8, 1, "ab");
                                                     v.SetColour(5, 6);  // the cursor bar
                                                     v.WriteAt(9, 1, "c");
                                                     v.SetColour(4, 6);
                                                     v.WriteAt(9, 2, "d");
                                                   });
  const RenderStyle mono{ColourDepth::kMono};
  // Each change starts with 0 to clear the attributes before it, or the d would be bold as well as
  // underlined. The looks come through the palette: 5 on 6 is white on light grey, hence bold.
  EXPECT_EQ(RenderDiff(&before, after, mono), Move(8, 1) + "\x1b[0;7mab" + Move(9, 1) + "\x1b[0;1mc\x1b[0;4md");
  const std::string all = RenderDiff(nullptr, after, mono) + RenderFinalPicture(after, mono);
  // Accepts 0 followed by bold, dim, underline or reverse only, so a colour such as 37 fails. The
  // string and the regex are named variables because the iterator refers to both while the loop
  // runs.
  const std::regex sgr("\x1b\\[([0-9;]*)m");
  for (auto it = std::sregex_iterator(all.begin(), all.end(), sgr); it != std::sregex_iterator(); ++it)
    EXPECT_TRUE(std::regex_match((*it)[1].str(), std::regex("0(;[1247])*"))) << "a colour: " << (*it)[1];
  EXPECT_EQ(RenderFinalPicture(Blank(), mono), "");
}

// A frame as the line drawing draws it, with a glyph of the locale between.
TEST(RenderDiff, FramesInTheLineDrawingSetSwitchedOnAndOffAroundThem) {
  GlyphSet glyphs = Utf8Glyphs();
  // The true marks a glyph that has to be sent while the line drawing set is on; the letter alone
  // would otherwise show as a letter.
  auto drawing = [](char c) { return TerminalGlyph{{c}, 1, true}; };
  glyphs.glyphs[201] = drawing('l');
  glyphs.glyphs[205] = drawing('q');
  glyphs.glyphs[187] = drawing('k');
  // A plain glyph in the middle of the frame, which forces the set off and on again within one run
  // of cells.
  glyphs.glyphs[16] = TerminalGlyph{{'>'}, 1, false};
  glyphs.lineDrawingOn = "\x0e";
  glyphs.lineDrawingOff = "\x0f";
  // The style holds a pointer to glyphs, which therefore has to outlive it.
  const RenderStyle style{ColourDepth::kAnsi16, &glyphs};
  const ScreenImage before = Blank(), after = With([](Video&v) {
                                        v.WriteAt(7, 7, "\xc9\xcd\x10P\xcd\xbb");
                                        v.WriteAt(9, 7, "\xcd");
                                      });
  // The set is switched only when the kind of glyph changes: on for lq, off for >P, on for qk. It
  // stays on across the move to row 9, so that q needs no switch of its own, and goes off at the
  // very end.
  EXPECT_EQ(RenderDiff(&before, after, style), Move(7, 7) + "\x1b[22;37;40m\x0elq\x0f>P\x0eqk" + Move(9, 7) + "q\x0f");
  const std::string picture = RenderFinalPicture(after, style);
  // Unlike the diff, the final picture switches the set off before each row's reset and line
  // break, and on again in the next row that needs it.
  EXPECT_NE(picture.find("\x0elq\x0f>P\x0eqk\x0f\x1b[0m\r\n"), std::string::npos) << picture;
  EXPECT_NE(picture.find("\x0eq\x0f\x1b[0m\r\n"), std::string::npos) << picture;
}

TEST(RenderDiff, InAnAsciiLocaleNoByteAbove127IsSent) {
  const ScreenImage all = With([](Video& v) {
    StartupPalette(v);
    for (int i = 0; i < kRows * kCols; ++i) {
      v.SetColour(i % 16, (i / 16) % 8);
      v.WriteAt(i / kCols + 1, i % kCols + 1, std::string(1, static_cast<char>(i % 256)));
    }
  });
  ByteCharacters ascii;
  // Every byte starts as having no character, then 0 to 127 stand for themselves. This builds an
  // ASCII locale by hand, so the test does not depend on iconv.
  ascii.fill(kNoCharacter);
  for (int b = 0; b < 128; ++b) ascii[b] = static_cast<char32_t>(b);
  const GlyphSet glyphs = LocaleGlyphs(ascii, {"lqkxjm00aa", "\x0e", "\x0f"});
  for (auto depth : {ColourDepth::kAnsi16, ColourDepth::kMono}) {
    const RenderStyle style{depth, &glyphs};
    for (const std::string& bytes : {RenderDiff(nullptr, all, style), RenderFinalPicture(all, style)}) {
      const std::string text = std::regex_replace(bytes, std::regex("\x1b\\[[0-9;]*[Hm]|\r\n|\x0e|\x0f"), "");
      // Read as unsigned char, since where char is signed a byte above 127 would be negative and
      // the printed value misleading.
      for (unsigned char b : text) ASSERT_TRUE(b >= 0x20 && b < 0x7F) << int(b);
    }
    const std::string diff = RenderDiff(nullptr, all, style);
    // Every glyph is one byte here, so the length is the number of cells. Only the diff is
    // measured, as it places rows by cursor moves and has no line breaks to discount.
    EXPECT_EQ(std::regex_replace(diff, std::regex("\x1b\\[[0-9;]*[Hm]|\x0e|\x0f"), "").size(),
              static_cast<std::size_t>(kRows * kCols));
  }
}

}  // namespace
}  // namespace ra
