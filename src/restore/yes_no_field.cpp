#include "restore/yes_no_field.h"

#include "platform/keys.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/text_input.h"

namespace ra {

namespace {

void ShowChoice(Machine& m, AppState& s, int row, int col, int choice) {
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
  s.answer.clear();
  bool changed = false;
  MouseShow(m, s);
  while (s.answer != "Y" && s.answer != "N") {
    if (auto key = m.ReadKey()) {
      if (key->extended) continue;
      switch (UpperCase(key->code)) {
        case ascii::kEscape:
          return Leave(m, s, YesNoResult::kAbort);
        case ascii::kTab:
          if (!changed) return Leave(m, s, YesNoResult::kNextField);
          break;
        case ascii::kEnter:
          s.answer = s.yesNoChoice == 1 ? "Y" : "N";
          break;
        case ' ':
          ShowChoice(m, s, row, col, 0);
          s.answer.clear();
          changed = true;
          break;
        case 'Y':
          s.answer = "Y";
          ShowChoice(m, s, row, col, 1);
          break;
        case 'N':
          s.answer = "N";
          ShowChoice(m, s, row, col, 2);
          break;
        default:
          break;
      }
      continue;
    }
    MouseStatus(m, s, s.mouseButtons, s.mouseCol, s.mouseRow);
    const int hit = s.mouseButtons == 1 ? YesNoButtonAt(row, col, s.mouseRow, s.mouseCol) : 0;
    if (hit == 0) continue;
    m.Pause(0.1);
    s.answer = hit == 1 ? "Y" : "N";
    ShowChoice(m, s, row, col, hit);
  }
  return Leave(m, s, s.answer == "Y" ? YesNoResult::kYes : YesNoResult::kNo);
}

}  // namespace ra
