#pragma once
// Path Entry: the directory to search, and whether to include its subdirectories.
#include "platform/machine.h"
#include "shell/app_state.h"
#include "shell/screens.h"

namespace ra {

Screen PathEntry(Machine& m, AppState& s);

}  // namespace ra
