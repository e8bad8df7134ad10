#include "ui/yes_no.h"

#include "platform/keys.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/text_input.h"

namespace ra {

void AskYesNo(Machine& m, KitState& s, int row, int col) {
  s.answer.clear();
  MouseShow(m, s);
  int buttons = 0, mcol = 0, mrow = 0;  // this question keeps its own mouse state
  while (s.answer != "Y" && s.answer != "N") {
    if (auto key = m.ReadKey()) {
      if (key->extended) {
        s.answer.clear();
        continue;
      }
      uint8_t c = UpperCase(key->code);
      if (c == ascii::kEnter) {
        s.answer = s.yesNoChoice == 1 ? "Y" : "N";
      } else if (c == ascii::kTab) {
        DrawYesNo(m, s, row, col, 0);
        s.answer.clear();
      } else {
        s.answer = std::string(1, static_cast<char>(c));
      }
    } else {
      MouseStatus(m, s, buttons, mcol, mrow);
      const int hit = buttons == 1 ? YesNoButtonAt(row, col, mrow, mcol) : 0;
      if (hit != 0) {
        m.Pause(0.1);
        s.answer = hit == 1 ? "Y" : "N";
      }
    }
  }
  MouseHide(m, s);
}

}  // namespace ra
