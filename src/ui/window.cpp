#include "ui/window.h"

#include <cmath>
#include <string>

#include "ui/colours.h"

namespace ra {

namespace {
constexpr char kBlock = static_cast<char>(219);
}

int WindowLeft(int width) {
  int left = static_cast<int>(std::nearbyint((80 - width) / 2.0));  // default rounding: half to even
  return left < 1 ? 1 : left;
}

void ClearWorkArea(Machine& m) {
  m.SetColour(colour::kBlack, colour::kDesk);
  const std::string blanks(80, ' ');
  for (int row = 3; row <= 24; ++row) m.WriteAt(row, 1, blanks);
}

void DrawWindow(Machine& m, std::string_view title, int width, int lastRow) {
  const int left = WindowLeft(width);
  if (static_cast<int>(title.size()) > width) title = title.substr(0, width);
  const int len = static_cast<int>(title.size());
  const int before = (width - len) / 2;

  m.SetColour(colour::kBrightWhite, colour::kTitleBar);
  std::string bar(before, ' ');
  bar.append(title);
  bar.append(width - len - before, ' ');
  m.WriteAt(5, left, bar);

  m.SetColour(colour::kBlack, colour::kWindow);
  const bool shadow = width < 78;
  std::string body(width, ' ');
  if (shadow) body.append(2, kBlock);
  for (int row = 6; row <= lastRow; ++row) m.WriteAt(row, left, body);
  if (shadow) m.WriteAt(lastRow + 1, left + 2, std::string(width, kBlock));
}

void DrawFrame(Machine& m, int row, int col, int height, int width, std::string_view title) {
  m.SetColour(colour::kBlack, colour::kWindow);
  const int len = static_cast<int>(title.size());
  std::string top;
  top += static_cast<char>(201);
  top += static_cast<char>(205);
  top.append(title);
  top.append(width - len - 3 > 0 ? width - len - 3 : 0, static_cast<char>(205));
  top += static_cast<char>(187);
  m.WriteAt(row, col, top);

  std::string side;
  side += static_cast<char>(186);
  side.append(width - 2, ' ');
  side += static_cast<char>(186);
  for (int r = row + 1; r <= row + height - 2; ++r) m.WriteAt(r, col, side);

  std::string bottom;
  bottom += static_cast<char>(200);
  bottom.append(width - 2, static_cast<char>(205));
  bottom += static_cast<char>(188);
  m.WriteAt(row + height - 1, col, bottom);
}

}  // namespace ra
