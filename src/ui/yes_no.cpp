#include "ui/yes_no.h"

#include "platform/keys.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/text_input.h"

namespace ra {

namespace {

constexpr double kClickPause = 0.1;

// What a key answers: Y or N by letter, in either case; Enter the lit
// button's answer; Tab moves the highlight and, like any other key, answers
// nothing.
Answer AnswerToKey(Machine& m, KitState& s, int row, int col, Key key) {
  if (key.extended) return Answer::kNone;
  const uint8_t c = UpperCase(key.code);
  if (c == ascii::kEnter) return s.yesNoChoice == YesNoChoice::kYes ? Answer::kYes : Answer::kNo;
  if (c == ascii::kTab) {
    DrawYesNo(m, s, row, col, YesNoChoice::kToggle);
    return Answer::kNone;
  }
  return AnswerOf(static_cast<char>(c));
}

}  // namespace

void AskYesNo(Machine& m, KitState& s, int row, int col) {
  s.answer = Answer::kNone;
  MouseShow(m, s);
  int buttons = 0, mcol = 0, mrow = 0;  // this question keeps its own mouse state
  while (s.answer == Answer::kNone) {
    if (auto key = m.ReadKey()) {
      s.answer = AnswerToKey(m, s, row, col, *key);
      continue;
    }
    MouseStatus(m, s, buttons, mcol, mrow);
    const YesNoChoice hit = buttons == kLeftAlone ? YesNoButtonAt(row, col, mrow, mcol) : YesNoChoice::kNone;
    if (hit != YesNoChoice::kNone) {
      m.Pause(kClickPause);
      s.answer = AnswerOf(hit);
    }
  }
  MouseHide(m, s);
}

}  // namespace ra
