#pragma once
#include <optional>

#include "platform/machine.h"
#include "platform/stop.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace ra {

// Runs the program from start-up to its end: each screen names the next one
// and this loop runs it. A Stop ends the program with the stop report.
// Returns the exit code: 0 at a normal end, 1 after a refused launch, 2 after
// a stop report. After a stop report the stop is left in `stopped`, when
// given, for the line on standard error.
int RunProgram(Machine& m, AppState& s, std::optional<Stop>* stopped = nullptr);
// The same, starting at a given screen with the state as it stands (tests).
int RunProgramFrom(Machine& m, AppState& s, Screen first);

}  // namespace ra
