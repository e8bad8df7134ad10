#pragma once
// Running one screen procedure on a ProgramRun's machine and state, so a test
// sees the screen it hands over to whatever that screen does, and what the
// run did meanwhile: its beeps and its pauses.
#include <optional>
#include <vector>

#include "platform/test_host.h"
#include "state/screens.h"
#include "support/harness.h"

namespace ra::testing {

using ScreenProcedure = Screen (*)(Machine&, AppState&);

// The screen handed over to, or nothing when the script ran out while the
// screen still waited for input.
std::optional<Screen> RunScreen(ProgramRun& run, ScreenProcedure screen);

// The beeps of refused input.
int Beeps(const TestHost& host);
inline int Beeps(const ProgramRun& run) { return Beeps(*run.host); }

// The pauses other than those the mouse poll takes before every query.
std::vector<double> ClickPauses(const ProgramRun& run);

// The run with a mouse, so the screens poll it.
inline ProgramRun& WithMouse(ProgramRun& run) {
  run.state.mouseAvailable = true;
  return run;
}

}  // namespace ra::testing
