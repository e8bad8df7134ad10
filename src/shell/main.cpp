// reel-archivist: searches a tape library's catalogue and writes restorqx.bat.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/terminal_host.h"
#include "shell/dispatch.h"
#include "shell/stop_line.h"
#include "state/app_state.h"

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
  std::optional<ra::Stop> stop;
  int code;
  try {
    code = ra::RunProgram(machine, state, &stop);
  } catch (const ra::TerminalLeft& left) {
    // Left at the size message: the terminal is given back already, without a picture.
    std::fprintf(stderr, "%s\n", left.message.c_str());
    return left.exitCode;
  }
  host.Finish(machine);
  // Below the last picture, where the shell keeps it: what failed and why.
  if (stop) std::fprintf(stderr, "%s\n", ra::StopLine(*stop, state, host.Utf8()).c_str());
  return code;
}
