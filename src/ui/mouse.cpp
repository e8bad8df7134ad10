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
  col = static_cast<int>(r.x / 640.0 * 80) + 1;
  row = static_cast<int>(r.y / 199.0 * 25) + 1;
}

}  // namespace ra
