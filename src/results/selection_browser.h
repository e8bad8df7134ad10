#pragma once
// The tagging list screen of a path search.
#include <cstdint>

#include "platform/machine.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace ra {

Screen EnterBrowserFresh(Machine& m, AppState& s);
Screen EnterBrowserAgain(Machine& m, AppState& s);

// Finds first to last on the list rows from row 8, with the tag triangles in
// columns 1 and 80 and the cursor's find highlighted.
void DrawBrowserLines(Machine& m, const AppState& s, int64_t first, int64_t last);
// The find is the single first tag or lies in the tagged range.
bool Tagged(const AppState& s, int64_t find);

}  // namespace ra
