/*
 * Turns screen cells into text that tests can compare. Glyphs come from each cell's character byte
 * and colour letters from its attribute, with rows and columns counted from 1. ExpectPicture reads
 * the screen through Picture, so both give a byte the same glyph.
 */
#include "support/picture.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace ra::testing {

namespace {

constexpr char32_t kNulGlyph = U'\u2400';  // ␀

std::string RowPicture(const Video& video, int row) {
  std::string text;
  for (int col = 1; col <= kCols; ++col) {
    const uint8_t byte = video.At(row, col).ch;
    AppendUtf8(text, byte == 0 ? kNulGlyph : Cp437ToUnicode(byte));
  }
  return text;
}

std::string WithoutTrailingBlanks(std::string text) {
  // For an all-blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::vector<std::string> Picture(const ProgramRun& run, int firstRow, int lastRow) {
  std::vector<std::string> rows;
  for (int row = firstRow; row <= lastRow; ++row) rows.push_back(RowPicture(run.machine->video(), row));
  return rows;
}

void ExpectPicture(const ProgramRun& run, const std::vector<std::string>& rows, int firstRow) {
  // The sum is the last row compared: 17 rows from row 5 end at row 21. A golden reaching below
  // the screen ends here, before any cell is read.
  ASSERT_LE(firstRow - 1 + static_cast<int>(rows.size()), kRows);
  const auto actual = Picture(run, firstRow, firstRow - 1 + static_cast<int>(rows.size()));
  // Every row has 80 glyphs: equal without their trailing blanks is equal filled out to 80.
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(WithoutTrailingBlanks(actual[i]), WithoutTrailingBlanks(rows[i])) << "row " << firstRow + i;
}

std::string ColourPicture(const ProgramRun& run, int firstRow, int lastRow) {
  struct Role {
    int fg, bg;
    char letter;
  };
  constexpr Role kRoles[] = {{0, 6, '.'},  {0, 3, 'w'}, {0, 5, 'f'}, {15, 1, 't'}, {8, 5, 's'},
                             {14, 1, 'y'}, {4, 3, 'r'}, {4, 5, 'R'}, {4, 6, 'g'},  {7, 0, 'k'}};
  std::string s;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      char letter = '?';
      for (const auto& role : kRoles)
        if (run.Fg(r, c) == role.fg && run.Bg(r, c) == role.bg) letter = role.letter;
      s += letter;
    }
    s += '\n';
  }
  return s;
}

}  // namespace ra::testing
