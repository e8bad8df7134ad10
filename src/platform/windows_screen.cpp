#include "platform/windows_screen.h"

#include "platform/cp437.h"

namespace ra {

char16_t ConsoleGlyph(uint8_t byte) {
  if (byte == kNonBreakingSpace) return u' ';          // byte 0 is a blank in the code page already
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
  // Blanks on the user's black show nothing, as on a colour terminal.
  const PictureExtent extent = FinalPictureExtent(image, RenderStyle{ColourDepth::kAnsi16});
  std::vector<std::vector<ConsoleCell>> rows(static_cast<std::size_t>(extent.rows));
  for (int r = 1; r <= extent.rows; ++r) {
    for (int c = 1; c <= extent.lastCol[r - 1]; ++c) {
      const Cell& cell = image.At(r, c);
      const int fg = NearestTextColour(image.palette[AttrFg(cell.attr)]);
      const int bg = NearestTextColour(image.palette[AttrBg(cell.attr)]);
      rows[r - 1].push_back({ConsoleGlyph(cell.ch), static_cast<uint16_t>(fg | bg << 4)});
    }
  }
  return rows;
}

}  // namespace ra
