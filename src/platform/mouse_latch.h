#pragma once
// The mouse as a driver poll sees it, built from a terminal's press, release
// and motion reports. A terminal reports a quick click's press and release
// together, so a press is latched until a poll has seen it: the program, which
// takes a click to be a button found down by a poll, never misses one.
#include "platform/input_decoder.h"

namespace ra {

struct PointerReading {
  int buttons = 0;       // bit 0 left, bit 1 right, bit 2 middle
  int row = 1, col = 1;  // within the 80x25 screen
  bool operator==(const PointerReading&) const = default;
};

class MouseLatch {
 public:
  void Apply(const MouseEvent& e);
  // What a poll finds now, without consuming the latch.
  PointerReading Peek() const;
  // What a poll finds; a latched press is reported once, where it happened.
  PointerReading Poll();

 private:
  int down_ = 0, latched_ = 0;
  int row_ = 1, col_ = 1, pressRow_ = 1, pressCol_ = 1;
};

}  // namespace ra
