#pragma once
// The fields of the program's state that the kit itself reads and writes:
// whether there is a mouse and how long its poll pauses, and the yes/no
// question's highlight and answer. AppState extends this record, so a screen
// hands the kit its whole state and the kit sees no more than these.
#include <string>

namespace ra {

struct KitState {
  // Mouse.
  bool mouseAvailable = false;
  double mousePollDelay = 0.07;

  // Yes/no question.
  std::string answer;
  int yesNoChoice = 0;  // 1 YES, 2 NO
};

}  // namespace ra
