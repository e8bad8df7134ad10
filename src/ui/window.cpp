/*
 * Paints the backdrop, windows and frames straight onto the text screen, row by row. Nothing
 * underneath is saved, so the order is work area, window, frames, then contents. Each drawing
 * function sets its own colours and leaves them set for whatever is written next.
 */
#include "ui/window.h"

#include <cmath>
#include <string>

#include "ui/colours.h"
#include "ui/glyphs.h"

namespace ra {

namespace {
// The work area between the fixed lines; a window's title bar and body; the
// width from which a window has no shadow.
constexpr int kWorkAreaFirstRow = 3, kWorkAreaLastRow = 24;
constexpr int kTitleBarRow = 5, kBodyFirstRow = 6;
constexpr int kNoShadowWidth = 78, kShadowWidth = 2;
}  // namespace

int WindowLeft(int width) {
  // On 80 columns, width 77 gives 1.5 and so column 2, width 75 gives 2.5 and also column 2; width
  // 80 gives 0, raised to 1.
  int left = static_cast<int>(std::nearbyint((kCols - width) * 0.5));  // default rounding: half to even
  return left < 1 ? 1 : left;
}

void ClearWorkArea(Machine& m) {
  m.SetColour(colour::kBlack, colour::kDesk);
  const std::string blanks(kCols, ' ');
  for (int row = kWorkAreaFirstRow; row <= kWorkAreaLastRow; ++row) m.WriteAt(row, 1, blanks);
}

void DrawWindow(Machine& m, std::string_view title, int width, int lastRow) {
  const int left = WindowLeft(width);
  if (static_cast<int>(title.size()) > width) title = title.substr(0, width);
  const int len = static_cast<int>(title.size());
  // An odd blank goes to the right: a 17-character title in width 80 gets 31 before and 32 after.
  const int before = (width - len) / 2;

  m.SetColour(colour::kBrightWhite, colour::kTitleBar);
  std::string bar(before, ' ');
  bar.append(title);
  bar.append(width - len - before, ' ');
  m.WriteAt(kTitleBarRow, left, bar);

  m.SetColour(colour::kBlack, colour::kWindow);
  const bool shadow = width < kNoShadowWidth;
  std::string body(width, ' ');
  if (shadow) body.append(kShadowWidth, glyph::kFullBlock);
  for (int row = kBodyFirstRow; row <= lastRow; ++row) m.WriteAt(row, left, body);
  // Starting two columns in, the bottom strip ends exactly under the right-hand one.
  if (shadow) m.WriteAt(lastRow + 1, left + kShadowWidth, std::string(width, glyph::kFullBlock));
}

void DrawFrame(Machine& m, int row, int col, int height, int width, std::string_view title) {
  m.SetColour(colour::kBlack, colour::kWindow);
  const int len = static_cast<int>(title.size());
  std::string top;
  top += glyph::kFrameTopLeft;
  top += glyph::kFrameHorizontal;
  top.append(title);
  constexpr int kCornersAndLead = 3;  // the two corners and the line before the title
  // The floor at 0 keeps a long title from giving a negative count, which would convert to a huge
  // one.
  top.append(width - len - kCornersAndLead > 0 ? width - len - kCornersAndLead : 0, glyph::kFrameHorizontal);
  top += glyph::kFrameTopRight;
  m.WriteAt(row, col, top);

  std::string side;
  side += glyph::kFrameVertical;
  side.append(width - 2, ' ');
  side += glyph::kFrameVertical;
  // Blanks the inside too, so contents must be written after the frame.
  for (int r = row + 1; r <= row + height - 2; ++r) m.WriteAt(r, col, side);

  std::string bottom;
  bottom += glyph::kFrameBottomLeft;
  bottom.append(width - 2, glyph::kFrameHorizontal);
  bottom += glyph::kFrameBottomRight;
  m.WriteAt(row + height - 1, col, bottom);
}

}  // namespace ra
