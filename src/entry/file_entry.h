#pragma once
// File Entry: the file name to search for, with its wildcard notice.
#include "platform/machine.h"
#include "shell/app_state.h"
#include "shell/screens.h"

namespace ra {

Screen FileEntry(Machine& m, AppState& s);

}  // namespace ra
