#pragma once
// File Entry: the file name to search for, with its wildcard notice.
#include "platform/machine.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace ra {

Screen FileEntry(Machine& m, AppState& s);

}  // namespace ra
