#pragma once
// The real program's host: presents the machine's screen on the terminal and
// turns terminal input into keys and mouse states.
#include "platform/host.h"

namespace ra {

class TerminalHost : public Host {
 public:
  TerminalHost();
  ~TerminalHost() override;
  // Takes over the terminal (raw input, mouse reporting, hidden cursor).
  // Returns false, with a message on stderr, when there is no terminal.
  bool Start(Machine& m);
  // Gives the terminal back as it was and leaves the final picture above the prompt.
  void Finish(Machine& m);

  void FetchInput(Machine& m) override;
  void BeforeMouseQuery(Machine& m) override;
  int MouseReset() override;
  void Pause(Machine& m, double seconds) override;
  void Tone(Machine& m, double hertz, double seconds) override;
  void VideoChanged(Machine& m) override;
};

}  // namespace ra
