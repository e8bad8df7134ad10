#pragma once
// The list screen of a file search.
#include "platform/machine.h"
#include "shell/app_state.h"
#include "shell/screens.h"

namespace ra {

Screen EnterResultsFresh(Machine& m, AppState& s);
Screen EnterResultsAgain(Machine& m, AppState& s);

}  // namespace ra
