#pragma once
// The list screen of a file search.
#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace ra {

Screen EnterResultsFresh(Machine& m, AppState& s);
Screen EnterResultsAgain(Machine& m, AppState& s);

// Finds first to last on the list rows from row 8, the cursor's find highlighted.
void DrawResultLines(Machine& m, const AppState& s, int64_t first, int64_t last);
// Whether a find starts, continues or ends a run of finds on one volume,
// judged over the whole table: " v ", " * ", " ^ " (arrows 25 and 24) or blanks.
std::string GroupMark(const AppState& s, int64_t find);

}  // namespace ra
