/*
 * Polls keyboard and mouse in turn until a YES/NO pair is answered, Tab leaves it or Esc aborts. A
 * waiting key is handled first; the mouse is read only on a pass without one. The loop ends once
 * answer is no longer kNone, and each way out goes through Leave, which hides the pointer shown at
 * the start.
 */
#include "restore/yes_no_field.h"

#include "platform/keys.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/text_input.h"

namespace ra {

namespace {

constexpr double kClickPause = 0.1;

void ShowChoice(Machine& m, AppState& s, int row, int col, YesNoChoice choice) {
  MouseHide(m, s);
  DrawYesNo(m, s, row, col, choice);
  MouseShow(m, s);
}

YesNoResult Leave(Machine& m, AppState& s, YesNoResult result) {
  MouseHide(m, s);
  return result;
}

}  // namespace

YesNoResult ToggleYesNoField(Machine& m, AppState& s, int row, int col) {
  // An answer left over from an earlier field would end the loop before its first pass.
  s.answer = Answer::kNone;
  bool changed = false;
  MouseShow(m, s);
  while (s.answer == Answer::kNone) {
    if (auto key = m.ReadKey()) {
      if (key->extended) continue;
      switch (UpperCase(key->code)) {
        case ascii::kEscape: return Leave(m, s, YesNoResult::kAbort);
        case ascii::kTab:
          // Two presses of Space bring the highlight back, yet changed stays true and Tab still
          // does not leave.
          if (!changed) return Leave(m, s, YesNoResult::kNextField);
          break;
        // Enter answers with whatever the highlight stands on.
        case ascii::kEnter: s.answer = s.yesNoChoice == YesNoChoice::kYes ? Answer::kYes : Answer::kNo; break;
        case ' ':
          ShowChoice(m, s, row, col, YesNoChoice::kToggle);
          s.answer = Answer::kNone;
          changed = true;
          break;
        case 'Y':
          s.answer = Answer::kYes;
          ShowChoice(m, s, row, col, YesNoChoice::kYes);
          break;
        case 'N':
          s.answer = Answer::kNo;
          ShowChoice(m, s, row, col, YesNoChoice::kNo);
          break;
        default: break;
      }
      continue;
    }
    MouseStatus(m, s, s.mouseButtons, s.mouseCol, s.mouseRow);
    const YesNoChoice hit =
        s.mouseButtons == kLeftAlone ? YesNoButtonAt(row, col, s.mouseRow, s.mouseCol) : YesNoChoice::kNone;
    if (hit == YesNoChoice::kNone) continue;
    m.Pause(kClickPause);
    s.answer = AnswerOf(hit);
    ShowChoice(m, s, row, col, hit);
  }
  return Leave(m, s, s.answer == Answer::kYes ? YesNoResult::kYes : YesNoResult::kNo);
}

}  // namespace ra
