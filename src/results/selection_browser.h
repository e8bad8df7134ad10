#pragma once
// The tagging list screen of a path search.
#include "platform/machine.h"
#include "shell/app_state.h"
#include "shell/screens.h"

namespace ra {

Screen EnterBrowserFresh(Machine& m, AppState& s);
Screen EnterBrowserAgain(Machine& m, AppState& s);

}  // namespace ra
