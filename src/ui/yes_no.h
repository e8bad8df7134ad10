#pragma once
#include "platform/machine.h"
#include "ui/kit_state.h"

namespace ra {

// Waits for a yes or no on the pair drawn at row, col; leaves it in answer.
// There is no way out without an answer.
void AskYesNo(Machine& m, KitState& s, int row, int col);

}  // namespace ra
