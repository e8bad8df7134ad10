#include "platform/windows_screen.h"

#include "platform/cp437.h"

namespace ra {

namespace {

// A cell that shows nothing on the user's black: a blank whose background the palette shows as black.
bool IsPlain(const Cell& cell, const std::array<uint8_t, 16>& palette) {
  return (cell.ch == 0 || cell.ch == ' ' || cell.ch == kNonBreakingSpace) &&
         (palette[AttrBg(cell.attr)] & kDisplayColourMask) == 0;
}

}  // namespace

char16_t ConsoleGlyph(uint8_t byte) {
  if (byte == 0 || byte == kNonBreakingSpace) return u' ';
  return static_cast<char16_t>(Cp437ToUnicode(byte));  // every glyph of the code page lies in the BMP
}

std::vector<CellSpan> ChangedSpans(const ScreenImage* before, const ScreenImage& after) {
  std::vector<CellSpan> spans;
  for (int r = 1; r <= kRows; ++r) {
    int first = 0, last = 0;
    for (int c = 1; c <= kCols; ++c) {
      if (before && before->At(r, c) == after.At(r, c)) continue;
      if (first == 0) first = c;
      last = c;
    }
    if (first != 0) spans.push_back({r, first, last});
  }
  return spans;
}

std::array<uint32_t, 16> ConsoleColourTable(const std::array<uint8_t, 16>& palette) {
  std::array<uint32_t, 16> table{};
  for (int i = 0; i < 16; ++i) {
    const Rgb c = EgaColour(palette[i] & kDisplayColourMask);
    table[i] = static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16;
  }
  return table;
}

std::vector<std::vector<ConsoleCell>> FinalPictureRows(const ScreenImage& image) {
  int lastRow = 0;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (!IsPlain(image.At(r, c), image.palette)) lastRow = r;
  std::vector<std::vector<ConsoleCell>> rows(lastRow);
  for (int r = 1; r <= lastRow; ++r) {
    int lastCol = 0;
    for (int c = 1; c <= kCols; ++c)
      if (!IsPlain(image.At(r, c), image.palette)) lastCol = c;
    for (int c = 1; c <= lastCol; ++c) {
      const Cell& cell = image.At(r, c);
      const int fg = NearestTextColour(image.palette[AttrFg(cell.attr)]);
      const int bg = NearestTextColour(image.palette[AttrBg(cell.attr)]);
      rows[r - 1].push_back({ConsoleGlyph(cell.ch), static_cast<uint16_t>(fg | bg << 4)});
    }
  }
  return rows;
}

}  // namespace ra
