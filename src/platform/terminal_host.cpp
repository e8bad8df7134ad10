#include "platform/terminal_host.h"

#include <chrono>
#include <thread>

#include "platform/machine.h"

namespace ra {

// Placeholder until the terminal host lands: no input, no output.
TerminalHost::TerminalHost() = default;
TerminalHost::~TerminalHost() = default;
bool TerminalHost::Start(Machine&) { return true; }
void TerminalHost::Finish(Machine&) {}
void TerminalHost::FetchInput(Machine&) { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
void TerminalHost::BeforeMouseQuery(Machine&) {}
int TerminalHost::MouseReset() { return 0; }
void TerminalHost::Pause(Machine&, double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
void TerminalHost::Tone(Machine& m, double, double seconds) { Pause(m, seconds); }
void TerminalHost::VideoChanged(Machine&) {}

}  // namespace ra
