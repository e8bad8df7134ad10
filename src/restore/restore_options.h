#pragma once
// The restore options screen and its hand-over to the restore run.
#include "platform/machine.h"
#include "shell/app_state.h"
#include "shell/screens.h"

namespace ra {

Screen StartRestore(Machine& m, AppState& s);

}  // namespace ra
