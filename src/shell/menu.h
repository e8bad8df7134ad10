#pragma once
#include "platform/machine.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace ra {

// The single re-entry point of the Search Type menu: discards waiting keys,
// clears the work area, draws the menu and runs it.
Screen ReturnToMainMenu(Machine& m, AppState& s);
void DrawSearchTypeMenu(Machine& m, AppState& s);

}  // namespace ra
