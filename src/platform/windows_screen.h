#pragma once
// The machine's screen as the Windows console shows it: the glyph of each
// byte, the cells that changed since the last flush, the console's 16 colours
// for the palette registers, and the picture left in the user's buffer at the
// end. Pure and portable, so it is shown by tables on any system.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/screen_render.h"

namespace ra {

// A console cell's character for a screen byte: its code page 437 glyph, with
// 0 and 255 (the non-breaking space) as a plain blank.
char16_t ConsoleGlyph(uint8_t byte);

// A run of cells on one row, columns inclusive, counted from 1.
struct CellSpan {
  int row, firstCol, lastCol;
  bool operator==(const CellSpan&) const = default;
};
// From the first to the last changed cell of each row that changed; every row
// whole without `before`. The palette is no cell's business: the console
// colours every cell through its own table.
std::vector<CellSpan> ChangedSpans(const ScreenImage* before, const ScreenImage& after);

// The console's colour table (COLORREF, 0x00BBGGRR) that shows each attribute
// colour as its palette register makes it.
std::array<uint32_t, 16> ConsoleColourTable(const std::array<uint8_t, 16>& palette);

struct ConsoleCell {
  char16_t ch;
  uint16_t attr;
  bool operator==(const ConsoleCell&) const = default;
};
// The last picture as it is to stand in the user's buffer: the rows up to the
// last one that shows anything, each up to its last cell that does, in the
// standard colours nearest to what the palette showed (the user's buffer has
// its own colour table back by then); backgrounds 8 to 15 by the console's
// background-intensity bit. An all-blank screen gives no rows.
std::vector<std::vector<ConsoleCell>> FinalPictureRows(const ScreenImage& image);

}  // namespace ra
