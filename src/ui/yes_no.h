#pragma once
#include "platform/machine.h"
#include "shell/app_state.h"

namespace ra {

// Waits for a yes or no on the pair drawn at row, col; leaves "Y" or "N" in
// answer. There is no way out without an answer.
void AskYesNo(Machine& m, AppState& s, int row, int col);

}  // namespace ra
