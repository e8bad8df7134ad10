#pragma once
// The 80x25 screen as an SVG picture: one cell of kCellWidth by kCellHeight
// for every character, each colour the display colour its palette register
// shows (so the start-up remapping of 5 and 6 is seen), each byte its code
// page 437 glyph. The output depends on the cells alone, byte for byte, so a
// committed picture can be compared with a fresh one.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/screen_render.h"

namespace ra::tools {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 18;
inline constexpr int kFontSize = 15;
inline constexpr int kBaseline = 14;  // from the top of a cell
static_assert(kCellWidth == 9 && kCellHeight == 18, "the block and frame shapes below are drawn for a 9x18 cell");

namespace svg_detail {

inline std::string Hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
  return text;
}

inline std::string Fg(const ScreenImage& image, const Cell& cell) {
  return Hex(EgaColour(image.palette[AttrFg(cell.attr)] & 63));
}
inline std::string Bg(const ScreenImage& image, const Cell& cell) {
  return Hex(EgaColour(image.palette[AttrBg(cell.attr)] & 63));
}

inline bool IsBlank(uint8_t ch) { return ch == 0 || ch == ' ' || ch == 255; }

// Block and double-line characters are drawn as shapes, not taken from a
// font: fonts differ in their advance and height, and shadows and frames must
// join from cell to cell. Coordinates are within the cell; the lines of a
// double frame lie 1.5 either side of its middle.
inline std::string_view ShapeOf(uint8_t ch) {
  switch (ch) {
    case 219: return "M0 0h9v18h-9z";                                     // full block
    case 220: return "M0 9h9v9h-9z";                                      // lower half
    case 223: return "M0 0h9v9h-9z";                                      // upper half
    case 221: return "M0 0h4.5v18h-4.5z";                                 // left half
    case 222: return "M4.5 0h4.5v18h-4.5z";                               // right half
    case 179: return "M4 0h1v18h-1z";                                     // thin vertical
    case 196: return "M0 8.5h9v1h-9z";                                    // thin horizontal
    case 205: return "M0 7h9v1h-9zM0 10h9v1h-9z";                         // double horizontal
    case 186: return "M2.5 0h1v18h-1zM5.5 0h1v18h-1z";                    // double vertical
    case 201: return "M2.5 7h6.5v1h-5.5v10h-1zM5.5 10h3.5v1h-2.5v7h-1z";  // top left
    case 187: return "M0 7h6.5v11h-1v-10h-5.5zM0 10h3.5v8h-1v-7h-2.5z";   // top right
    case 200: return "M2.5 0h1v10h5.5v1h-6.5zM5.5 0h1v7h2.5v1h-3.5z";     // bottom left
    case 188: return "M5.5 0h1v11h-6.5v-1h5.5zM2.5 0h1v8h-3.5v-1h2.5z";   // bottom right
    default: return {};
  }
}

inline void AppendEscaped(std::string& out, uint8_t ch) {
  switch (ch) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    default: out += Cp437Glyph(ch);
  }
}

}  // namespace svg_detail

inline std::string ScreenSvg(const ScreenImage& image, std::string_view title) {
  using namespace svg_detail;
  const int width = kCols * kCellWidth, height = kRows * kCellHeight;
  std::string out;
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
         "\">\n<title>";
  for (char c : title) AppendEscaped(out, static_cast<uint8_t>(c));
  out += "</title>\n";

  // Backgrounds: one rectangle for each run of a colour along a row.
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols;) {
      const std::string bg = Bg(image, image.At(row, col));
      int end = col;
      while (end < kCols && Bg(image, image.At(row, end + 1)) == bg) ++end;
      out += "<rect x=\"" + std::to_string((col - 1) * kCellWidth) + "\" y=\"" +
             std::to_string((row - 1) * kCellHeight) + "\" width=\"" + std::to_string((end - col + 1) * kCellWidth) +
             "\" height=\"" + std::to_string(kCellHeight) + "\" fill=\"" + bg + "\"/>\n";
      col = end + 1;
    }
  }

  // Shapes, each moved to its cell.
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = image.At(row, col);
      std::string_view shape = ShapeOf(cell.ch);
      if (shape.empty()) continue;
      out += "<path transform=\"translate(" + std::to_string((col - 1) * kCellWidth) + " " +
             std::to_string((row - 1) * kCellHeight) + ")\" d=\"" + std::string(shape) + "\" fill=\"" +
             Fg(image, cell) + "\"/>\n";
    }

  // Glyphs: one text element for each run of glyphs of a colour along a row,
  // every glyph placed at its own cell so no font can widen or narrow the run.
  out += "<g font-family=\"'DejaVu Sans Mono', Menlo, Consolas, 'Liberation Mono', monospace\" font-size=\"" +
         std::to_string(kFontSize) + "\">\n";
  for (int row = 1; row <= kRows; ++row) {
    auto isGlyph = [&](int col) {
      uint8_t ch = image.At(row, col).ch;
      return !IsBlank(ch) && ShapeOf(ch).empty();
    };
    for (int col = 1; col <= kCols;) {
      if (!isGlyph(col)) {
        ++col;
        continue;
      }
      const std::string fg = Fg(image, image.At(row, col));
      int end = col;
      while (end < kCols && isGlyph(end + 1) && Fg(image, image.At(row, end + 1)) == fg) ++end;
      out += "<text x=\"";
      for (int c = col; c <= end; ++c) {
        if (c > col) out += ' ';
        out += std::to_string((c - 1) * kCellWidth);
      }
      out += "\" y=\"" + std::to_string((row - 1) * kCellHeight + kBaseline) + "\" fill=\"" + fg + "\">";
      for (int c = col; c <= end; ++c) AppendEscaped(out, image.At(row, c).ch);
      out += "</text>\n";
      col = end + 1;
    }
  }
  out += "</g>\n</svg>\n";
  return out;
}

}  // namespace ra::tools
