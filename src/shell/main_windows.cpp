// reel-archivist.exe: the Windows console build of the program.
#include <windows.h>

#include <cstdio>
#include <optional>

#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/windows_console_host.h"
#include "platform/windows_input.h"
#include "shell/dispatch.h"
#include "shell/stop_line.h"
#include "state/app_state.h"

int main() {
  // The command tail as DOS hands it over: the raw command line after the program's name.
  const auto* line = reinterpret_cast<const char16_t*>(GetCommandLineW());
  ra::WindowsConsoleHost host;
  ra::Machine machine(host);
  machine.SetCommandTail(ra::CommandTailOf(line));
  if (!host.Start(machine)) return 1;
  ra::AppState state;
  std::optional<ra::Stop> stop;
  const int code = ra::RunProgram(machine, state, &stop);
  host.Finish(machine);
  // Below the last picture: what failed and why. The console's code page is
  // not UTF-8, so bytes beyond ASCII are written as \xNN.
  if (stop) std::fprintf(stderr, "%s\n", ra::StopLine(*stop, state, false).c_str());
  return code;
}
