#pragma once
// A YES/NO pair of the restore options that owns the keyboard until it is answered.
#include "platform/machine.h"
#include "state/app_state.h"

namespace ra {

enum class YesNoResult { kYes, kNo, kNextField, kAbort };

// Runs on the pair drawn at row, col with yesNoChoice as its highlight. YES
// and NO are also left in answer; Tab leaves the field unchanged unless Space
// has moved the highlight; Esc aborts.
YesNoResult ToggleYesNoField(Machine& m, AppState& s, int row, int col);

}  // namespace ra
