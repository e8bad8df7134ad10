#pragma once
// The mouse driver calls every screen uses; all are silent without a mouse.
#include "platform/machine.h"
#include "shell/app_state.h"

namespace ra {

void MouseInit(Machine& m, AppState& s);
void MouseShow(Machine& m, const AppState& s);
void MouseHide(Machine& m, const AppState& s);
// Pauses mousePollDelay, then reads the buttons and the pointer's text cell.
// Without a mouse it returns at once and leaves the three results as they were.
void MouseStatus(Machine& m, const AppState& s, int& buttons, int& col, int& row);

}  // namespace ra
