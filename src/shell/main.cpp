// reel-archivist: searches a tape library's catalogue and writes restorqx.bat.
#include <string>

#include "platform/machine.h"
#include "platform/terminal_host.h"
#include "shell/app_state.h"
#include "shell/dispatch.h"

int main(int argc, char** argv) {
  // DOS hands the program its command tail; ours is the arguments joined with blanks.
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  ra::TerminalHost host;
  ra::Machine machine(host);
  machine.SetCommandTail(tail);
  if (!host.Start(machine)) return 1;
  ra::AppState state;
  int code = ra::RunProgram(machine, state);
  host.Finish(machine);
  return code;
}
