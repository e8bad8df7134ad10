#pragma once
// Buttons in the one style of the program, and the YES/NO pair.
#include <string_view>

#include "platform/machine.h"
#include "ui/kit_state.h"

namespace ra {

void DrawMenuButton(Machine& m, std::string_view label, int row);
void DrawMenuButtonSelected(Machine& m, std::string_view label, int row);
void DrawSmallButton(Machine& m, int row, int col, std::string_view label, int selected);
// Lights YES, NO or (kToggle) the other one than yesNoChoice; sets yesNoChoice.
void DrawYesNo(Machine& m, KitState& s, int row, int col, YesNoChoice choice);
// The button of the pair drawn at row, col that a cell lies on: kNone for neither.
YesNoChoice YesNoButtonAt(int row, int col, int cellRow, int cellCol);

}  // namespace ra
