/*
 * Folds mouse reports into held and latched buttons, so a click begun and ended between two polls
 * still shows.
 */
#include "platform/mouse_latch.h"

#include <algorithm>

#include "platform/video.h"

namespace ra {

void MouseLatch::Apply(const MouseEvent& e) {
  row_ = std::clamp(e.row, 1, kRows);
  col_ = std::clamp(e.col, 1, kCols);
  switch (e.action) {
    case MouseAction::kPress:
      down_ |= e.buttons;
      latched_ |= e.buttons;
      pressRow_ = row_;
      pressCol_ = col_;
      break;
    case MouseAction::kRelease: down_ &= ~e.buttons; break;
    case MouseAction::kMove: break;
  }
}

// With a latched button already released, the last press's cell is given: pressed at column 10,
// released at 12, reads 10 until Poll clears the latch.
PointerReading MouseLatch::Peek() const {
  const bool clickOver = (latched_ & ~down_) != 0;
  return {down_ | latched_, clickOver ? pressRow_ : row_, clickOver ? pressCol_ : col_};
}

PointerReading MouseLatch::Poll() {
  PointerReading r = Peek();
  latched_ = 0;
  return r;
}

}  // namespace ra
