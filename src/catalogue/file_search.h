#pragma once
// The file search over the catalogue.
#include "platform/machine.h"
#include "shell/app_state.h"
#include "shell/screens.h"

namespace ra {

Screen FileSearch(Machine& m, AppState& s);

}  // namespace ra
