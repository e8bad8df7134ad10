#pragma once
// The file search over the catalogue.
#include "platform/machine.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace ra {

Screen FileSearch(Machine& m, AppState& s);

}  // namespace ra
