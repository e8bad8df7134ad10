#include "ui/mouse.h"

namespace ra {

void MouseInit(Machine& m, KitState& s) { s.mouseAvailable = m.MouseResetDriver() != 0; }

void MouseShow(Machine& m, const KitState& s) {
  if (s.mouseAvailable) m.MouseShowPointer();
}

void MouseHide(Machine& m, const KitState& s) {
  if (s.mouseAvailable) m.MouseHidePointer();
}

void MouseStatus(Machine& m, const KitState& s, int& buttons, int& col, int& row) {
  if (!s.mouseAvailable) return;
  m.Pause(s.mousePollDelay);
  MouseReport r = m.MouseQuery();
  buttons = r.buttons;
  // The driver's virtual screen is 640 points wide; rows divide by 199, not
  // 200, and positions in steps of 8 still give rows 1 to 25.
  constexpr double kVirtualWidth = 640, kRowDivisor = 199;
  col = static_cast<int>(r.x / kVirtualWidth * kCols) + 1;
  row = static_cast<int>(r.y / kRowDivisor * kRows) + 1;
}

}  // namespace ra
