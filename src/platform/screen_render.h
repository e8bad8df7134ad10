#pragma once
// What the terminal is sent to show the machine's screen: the cells that
// changed since the last flush, as cursor moves, colours and UTF-8 glyphs.
// Pure, so the bytes can be checked without a terminal.
#include <array>
#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "platform/video.h"

namespace ra {

// The screen as a terminal shows it: cells, and the palette they are seen through.
struct ScreenImage {
  std::array<Cell, kRows * kCols> cells{};
  std::array<uint8_t, 16> palette{};
  static ScreenImage Of(const Video& video);
  const Cell& At(int row, int col) const { return cells[(row - 1) * kCols + (col - 1)]; }
};

// How cells are coloured. kAnsi16: the nearest of the 16 standard colours.
// kDirect: 24-bit colour. kConsolePalette (the Linux console, which has only 8
// background colours): the attribute's own colour numbers, the console's 16
// colours set to what the palette registers show. kMono: no colour at all;
// what the colours tell apart is told by video attributes (see MonoLook).
enum class ColourDepth : uint8_t { kAnsi16, kDirect, kConsolePalette, kMono };

// Video attributes of a picture without colour.
namespace mono {
constexpr uint8_t kBold = 1, kDim = 2, kUnderline = 4, kReverse = 8, kAll = 15;
}

// How a picture is written: colours, the glyph of each byte, and the
// attributes a picture without colour may use.
struct RenderStyle {
  ColourDepth depth = ColourDepth::kAnsi16;
  const GlyphSet* glyphs = nullptr;  // nothing: UTF-8
  uint8_t monoAttributes = mono::kAll;
};

// The attributes that stand for a cell's colours (6-bit display colours) when
// there are none: blue bars and bright backgrounds (the entry fields, the
// selected button, the list rows) in reverse video, so the grey cursor bar
// among the bright list rows, the focused button and YES against NO stay
// apart; bright text bold, red text (hot letters, messages, tag marks)
// underlined, dark grey text dim. Where the terminal lacks reverse video it
// takes bold and underline; where it lacks underline, bold.
uint8_t MonoLook(int fgSixBit, int bgSixBit, uint8_t available = mono::kAll);

struct Rgb {
  uint8_t r, g, b;
  bool operator==(const Rgb&) const = default;
};

// A 6-bit display colour (bits 0-2 blue, green, red; 3-5 their secondary,
// dimmer halves) as the adapter shows it.
Rgb EgaColour(int sixBit);
// The one of the 16 standard text colours (BIOS order) closest to a display colour.
int NearestTextColour(int sixBit);

// The Linux console's sequences (ESC ] P n rrggbb) that make each console
// colour show the display colour of the palette register it stands for.
std::string ConsolePalette(const std::array<uint8_t, 16>& palette);

// Bytes that turn a terminal showing `before` into one showing `after`.
// Without `before`, or when the palette changed, every cell is written, on the
// console after its palette was set.
std::string RenderDiff(const ScreenImage* before, const ScreenImage& after, const RenderStyle& style);
inline std::string RenderDiff(const ScreenImage* before, const ScreenImage& after, ColourDepth depth) {
  return RenderDiff(before, after, RenderStyle{depth});
}

// The picture left on the normal screen when the program ends: row by row,
// each ending in a colour reset and a line end. Trailing rows that are blank
// on black are left out, so an all-blank screen gives nothing. The console has
// its own palette back by then: the picture takes the nearest standard colours.
std::string RenderFinalPicture(const ScreenImage& image, const RenderStyle& style);
// How far that picture reaches: its last row that shows anything and each
// row's last such column (row r at lastCol[r - 1]). A blank shows nothing
// where its background is black (without colour: where it is neither reverse
// nor underlined).
struct PictureExtent {
  int rows = 0;
  std::array<int, kRows> lastCol{};
};
PictureExtent FinalPictureExtent(const ScreenImage& image, const RenderStyle& style);
inline std::string RenderFinalPicture(const ScreenImage& image, ColourDepth depth) {
  return RenderFinalPicture(image, RenderStyle{depth});
}

}  // namespace ra
