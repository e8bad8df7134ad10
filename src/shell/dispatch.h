#pragma once
#include "platform/machine.h"
#include "shell/app_state.h"

namespace ra {

// Runs the program from start-up to its end: each screen names the next one
// and this loop runs it. A Stop ends the program with the stop report.
// Returns the exit code: 0 at a normal end, 1 after a refused launch, 2 after
// a stop report.
int RunProgram(Machine& m, AppState& s);

}  // namespace ra
