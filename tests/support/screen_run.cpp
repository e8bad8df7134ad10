/*
 * Calls a screen procedure directly and reads back what the host recorded. Only ScriptExhausted
 * becomes an empty result; anything else thrown passes through to the test.
 */
#include "support/screen_run.h"

#include "platform/machine.h"

namespace ra::testing {

std::optional<Screen> RunScreen(ProgramRun& run, ScreenProcedure screen) {
  try {
    return screen(*run.machine, run.state);
  } catch (const ScriptExhausted&) {
    return std::nullopt;
  }
}

int Beeps(const TestHost& host) {
  int n = 0;
  // Pitch and length must both match.
  for (const auto& t : host.Tones()) n += t.hertz == Machine::kBeepHertz && t.seconds == Machine::kBeepSeconds;
  return n;
}

std::vector<double> ClickPauses(const ProgramRun& run) {
  std::vector<double> pauses;
  for (const auto& p : run.host->Pauses())
    if (p.seconds != run.state.mousePollDelay) pauses.push_back(p.seconds);
  return pauses;
}

}  // namespace ra::testing
