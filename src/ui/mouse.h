#pragma once
// The mouse driver calls every screen uses; all are silent without a mouse.
#include "platform/machine.h"
#include "ui/kit_state.h"

namespace ra {

// Screens compare the whole button mask: a button counts only when it is down alone.
constexpr int kLeftAlone = mouse_button::kLeft, kRightAlone = mouse_button::kRight;

void MouseInit(Machine& m, KitState& s);
void MouseShow(Machine& m, const KitState& s);
void MouseHide(Machine& m, const KitState& s);
// Pauses mousePollDelay, then reads the buttons and the pointer's text cell.
// Without a mouse it returns at once and leaves the three results as they were.
void MouseStatus(Machine& m, const KitState& s, int& buttons, int& col, int& row);

}  // namespace ra
