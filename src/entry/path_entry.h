#pragma once
// Path Entry: the directory to search, and whether to include its subdirectories.
#include "platform/machine.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace ra {

Screen PathEntry(Machine& m, AppState& s);

}  // namespace ra
