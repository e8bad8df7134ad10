#include "platform/windows_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ra {
namespace {

ScreenImage With(void (*draw)(Video&)) {
  Video v;
  draw(v);
  return ScreenImage::Of(v);
}

// Start-up's palette: attribute 5 shows bright white, 6 light grey.
void StartUpPalette(Video& v) {
  v.SetPalette(6, 7);
  v.SetPalette(5, 63);
}

TEST(ConsoleScreen, EveryByteIsItsGlyphAndNoneIsAControlCharacter) {
  // clang-format off
  const std::pair<uint8_t, char16_t> glyphs[] = {
      {0, u' '},         {' ', u' '},         {'A', u'A'},         {1, u'\u263A'}, {13, u'\u266A'},
      {127, u'\u2302'},  {201, u'\u2554'},    {219, u'\u2588'},    {16, u'\u25BA'}, {255, u' '},
  };
  // clang-format on
  for (auto [byte, glyph] : glyphs) EXPECT_EQ(ConsoleGlyph(byte), glyph) << int(byte);
  for (int b = 0; b < 256; ++b) EXPECT_GE(ConsoleGlyph(static_cast<uint8_t>(b)), 0x20) << b;
}

TEST(ConsoleScreen, OnlyTheChangedPartOfEachRowIsWritten) {
  const ScreenImage blank = With([](Video&) {});
  const std::vector<CellSpan> all = ChangedSpans(nullptr, blank);
  ASSERT_EQ(all.size(), static_cast<size_t>(kRows));
  for (int r = 1; r <= kRows; ++r) EXPECT_EQ(all[r - 1], (CellSpan{r, 1, kCols}));

  EXPECT_TRUE(ChangedSpans(&blank, blank).empty());
  const ScreenImage drawn = With([](Video& v) {
    v.SetColour(14, 1);
    v.WriteAt(5, 10, "AB");
    v.WriteAt(5, 20, "C");
    v.SetColour(7, 0);
    v.WriteAt(9, 3, "x");  // the same byte, another colour
    v.SetColour(0, 0);
    v.WriteAt(9, 3, " ");
    v.SetColour(4, 3);
    v.WriteAt(25, 80, "\x10");
  });
  EXPECT_EQ(ChangedSpans(&blank, drawn), (std::vector<CellSpan>{{5, 10, 20}, {9, 3, 3}, {25, 80, 80}}));
  // The console colours the cells through its table: a new palette rewrites none.
  EXPECT_TRUE(ChangedSpans(&blank, With(StartUpPalette)).empty());
}

TEST(ConsoleScreen, TheColourTableShowsWhatThePaletteRegistersShow) {
  const auto standard = ConsoleColourTable(With([](Video&) {}).palette);
  EXPECT_EQ(standard[0], 0x000000u);
  EXPECT_EQ(standard[1], 0xAA0000u);  // blue, in COLORREF's 0x00BBGGRR
  EXPECT_EQ(standard[4], 0x0000AAu);  // red
  EXPECT_EQ(standard[5], 0xAA00AAu);
  EXPECT_EQ(standard[6], 0x0055AAu);  // brown, not dark yellow
  EXPECT_EQ(standard[7], 0xAAAAAAu);
  EXPECT_EQ(standard[8], 0x555555u);
  EXPECT_EQ(standard[14], 0x55FFFFu);
  EXPECT_EQ(standard[15], 0xFFFFFFu);
  const auto startUp = ConsoleColourTable(With(StartUpPalette).palette);
  EXPECT_EQ(startUp[5], 0xFFFFFFu);
  EXPECT_EQ(startUp[6], 0xAAAAAAu);
}

TEST(ConsoleFinalPicture, RowsEndAtTheirLastVisibleCellInTheNearestStandardColours) {
  EXPECT_TRUE(FinalPictureRows(With([](Video&) {})).empty());

  const auto rows = FinalPictureRows(With([](Video& v) {
    StartUpPalette(v);
    v.SetColour(15, 1);
    v.WriteAt(1, 1, "T");
    v.SetColour(8, 5);
    v.WriteAt(2, 1, "S");
    v.SetColour(0, 6);
    v.WriteAt(4, 1, std::string(1, '\0') + "W");
    v.SetColour(7, 0);
    v.WriteAt(6, 1, "Error 53");
    v.WriteAt(6, 10, "   ");  // blanks on black end no row
  }));
  ASSERT_EQ(rows.size(), 6u);  // the blank rows below the last one are left out
  EXPECT_EQ(rows[0], (std::vector<ConsoleCell>{{u'T', 0x1F}}));
  EXPECT_EQ(rows[1], (std::vector<ConsoleCell>{{u'S', 0xF8}}));  // bright white background: the intensity bit
  EXPECT_TRUE(rows[2].empty());
  EXPECT_EQ(rows[3], (std::vector<ConsoleCell>{{u' ', 0x70}, {u'W', 0x70}}));  // light grey, not brown
  EXPECT_TRUE(rows[4].empty());
  ASSERT_EQ(rows[5].size(), 8u);
  EXPECT_EQ(rows[5][0], (ConsoleCell{u'E', 0x07}));
}

}  // namespace
}  // namespace ra
