#pragma once
// Paging through the view file of the last search.
#include "platform/machine.h"
#include "shell/app_state.h"
#include "shell/screens.h"

namespace ra {

Screen ViewFileDisplay(Machine& m, AppState& s);

}  // namespace ra
