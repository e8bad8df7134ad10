#pragma once
// The work area, windows with a title bar and shadow, and double-line frames.
#include <string_view>

#include "platform/machine.h"

namespace ra {

// Blanks rows 3 to 24 in black on the desk colour; leaves the colours at 0 on 6.
void ClearWorkArea(Machine& m);
// A window centred across the screen, title bar on row 5, body rows 6 to lastRow.
// A title longer than the window is cut to its width. Leaves the colours at 0 on 3.
void DrawWindow(Machine& m, std::string_view title, int width, int lastRow);
// A double-line box with the title in its top edge. Leaves the colours at 0 on 3.
void DrawFrame(Machine& m, int row, int col, int height, int width, std::string_view title);
// Left column of a window of this width (rounding half to even, at least 1).
int WindowLeft(int width);

// A screen's window and frames as its table gives them.
struct WindowLayout {
  std::string_view title;
  int width, lastRow;
};
struct FrameLayout {
  int row, col, height, width;
  std::string_view title;
};
inline void DrawWindow(Machine& m, const WindowLayout& w) { DrawWindow(m, w.title, w.width, w.lastRow); }
inline void DrawFrame(Machine& m, const FrameLayout& f) { DrawFrame(m, f.row, f.col, f.height, f.width, f.title); }

}  // namespace ra
