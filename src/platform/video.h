#pragma once
// The 80x25 colour text screen: cells of a code page 437 byte and an attribute.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ra {

constexpr int kRows = 25;
constexpr int kCols = 80;

// The 16 text colours (BIOS order) as 6-bit display colours: the palette a
// colour adapter starts with (brown is 20, not 6).
inline constexpr std::array<uint8_t, 16> kStandardPalette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
// A display colour's 6 bits: blue, green, red, then their secondary, dimmer halves.
constexpr int kDisplayColourMask = 63;

// An attribute: the foreground (0-15) in bits 0-3, the background (0-7) in bits 4-6.
constexpr int kForegroundMask = 15, kBackgroundMask = 7, kBackgroundShift = 4;
constexpr uint8_t MakeAttr(int fg, int bg) {
  return static_cast<uint8_t>((fg & kForegroundMask) | ((bg & kBackgroundMask) << kBackgroundShift));
}
constexpr int AttrFg(uint8_t attr) { return attr & kForegroundMask; }
constexpr int AttrBg(uint8_t attr) { return (attr >> kBackgroundShift) & kBackgroundMask; }
// What the screen starts in: light grey on black.
constexpr uint8_t kPlainAttr = MakeAttr(7, 0);

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = kPlainAttr;
  bool operator==(const Cell&) const = default;
};

class Video {
 public:
  Video();

  // Current colours, as set by the program; every write uses them.
  void SetColour(int fg, int bg);
  int Fg() const { return AttrFg(attr_); }
  int Bg() const { return AttrBg(attr_); }

  void Locate(int row, int col);
  // Writes text at the cursor in the current colours. Past column 80 the text
  // goes on at column 1 of the next row; what falls past row 25, column 80 is
  // dropped. Nothing scrolls.
  void Write(std::string_view text);
  void WriteAt(int row, int col, std::string_view text) {
    Locate(row, col);
    Write(text);
  }
  // Clears the whole screen in the current colours; the cursor goes home.
  void ClearScreen();
  // Writes text on a new line, the way DOS prints a message line: at the
  // cursor when it stands in column 1, else at column 1 of the row below it
  // (from the bottom row the screen moves up one line first).
  void PrintLine(std::string_view text);

  // Palette registers: attribute colour 0-15 to a 6-bit display colour.
  void SetPalette(int attribute, int colour);
  int Palette(int attribute) const { return palette_[attribute & kForegroundMask]; }

  const Cell& At(int row, int col) const { return cells_[(row - 1) * kCols + (col - 1)]; }
  std::string RowText(int row) const;  // the 80 bytes of a row
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_; }
  // Changes with every write, so a presenter can tell whether to look.
  uint64_t Generation() const { return generation_; }

 private:
  std::array<Cell, kRows * kCols> cells_{};
  std::array<uint8_t, 16> palette_{};
  uint8_t attr_ = kPlainAttr;
  int row_ = 1, col_ = 1;
  uint64_t generation_ = 0;
};

}  // namespace ra
