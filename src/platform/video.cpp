/*
 * Keeps the text screen as a flat array of cells, with a cursor and a current attribute that
 * writes use. Changes to cells or palette raise the generation; moving the cursor or setting
 * colours alone does not.
 */
#include "platform/video.h"

namespace ra {

Video::Video() : palette_(kStandardPalette) {}

void Video::SetColour(int fg, int bg) { attr_ = MakeAttr(fg, bg); }

void Video::Locate(int row, int col) {
  row_ = row < 1 ? 1 : (row > kRows ? kRows : row);
  col_ = col < 1 ? 1 : (col > kCols ? kCols : col);
}

void Video::Write(std::string_view text) {
  int pos = (row_ - 1) * kCols + (col_ - 1);
  for (char c : text) {
    if (pos >= kRows * kCols) break;
    cells_[pos++] = Cell{static_cast<uint8_t>(c), attr_};
  }
  // A full screen leaves the cursor on the last cell, so the next write overwrites it.
  if (pos >= kRows * kCols) pos = kRows * kCols - 1;
  row_ = pos / kCols + 1;
  col_ = pos % kCols + 1;
  ++generation_;
}

void Video::ClearScreen() {
  cells_.fill(Cell{' ', attr_});
  row_ = col_ = 1;
  ++generation_;
}

void Video::PrintLine(std::string_view text) {
  if (col_ != 1) {  // at column 1 the cursor already stands on a new line
    if (row_ >= kRows) {
      // Copying upwards in ascending order reads each row before it is overwritten.
      for (int i = 0; i < (kRows - 1) * kCols; ++i) cells_[i] = cells_[i + kCols];
      for (int i = (kRows - 1) * kCols; i < kRows * kCols; ++i) cells_[i] = Cell{' ', attr_};
    } else {
      ++row_;
    }
    col_ = 1;
  }
  Write(text);
}

void Video::SetPalette(int attribute, int colour) {
  // The mask wraps the index, 17 to 1, so it stays inside the table.
  palette_[attribute & kForegroundMask] = static_cast<uint8_t>(colour & kDisplayColourMask);
  ++generation_;
}

std::string Video::RowText(int row) const {
  std::string s(kCols, ' ');
  for (int c = 1; c <= kCols; ++c) s[c - 1] = static_cast<char>(At(row, c).ch);
  return s;
}

}  // namespace ra
