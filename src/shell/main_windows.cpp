// reel-archivist.exe: the Windows console build of the program.
#include <windows.h>

#include <string>

#include "platform/machine.h"
#include "platform/windows_console_host.h"
#include "platform/windows_input.h"
#include "shell/app_state.h"
#include "shell/dispatch.h"

int main() {
  // The command tail as DOS hands it over: the raw command line after the program's name.
  const auto* line = reinterpret_cast<const char16_t*>(GetCommandLineW());
  ra::WindowsConsoleHost host;
  ra::Machine machine(host);
  machine.SetCommandTail(ra::CommandTailOf(line));
  if (!host.Start(machine)) return 1;
  ra::AppState state;
  int code = ra::RunProgram(machine, state);
  host.Finish(machine);
  return code;
}
