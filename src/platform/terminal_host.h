#pragma once
// The real program's host: presents the machine's screen on the terminal and
// turns terminal input into keys and mouse states.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/input_decoder.h"
#include "platform/mouse_latch.h"
#include "platform/screen_render.h"
#include "platform/term_profile.h"

namespace ra {

// Thrown into the program when the user leaves at the size message (Esc or
// Ctrl+C in a terminal too small for the screen). The terminal is given back
// by then; `message` is the line for standard error.
struct TerminalLeft {
  int exitCode;
  std::string message;
};

struct TerminalOptions : HostPacing {
  double escapeTimeout = InputDecoder::kDefaultEscapeTimeout;  // a lone ESC is Escape after this
};

class TerminalHost : public Host {
 public:
  TerminalHost();
  explicit TerminalHost(TerminalOptions options);
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  // Takes over the terminal (raw input, mouse reporting, hidden cursor).
  // Returns false, with a message on stderr, when there is no terminal or
  // one the program cannot draw on (it cannot move its cursor).
  bool Start(Machine& m);
  // Gives the terminal back as it was and leaves the final picture above the prompt.
  void Finish(Machine& m);
  // The locale's character set is UTF-8 (for what is written to standard error).
  bool Utf8() const { return profile_.utf8; }

  void FetchInput(Machine& m) override;
  void BeforeMouseQuery(Machine& m) override;
  int MouseReset() override;
  void Pause(Machine& m, double seconds) override;
  void Tone(Machine& m, double hertz, double seconds) override;
  void VideoChanged(Machine& m) override;

 private:
  void Present(Machine& m);
  void Repaint(Machine& m);
  // Waits up to `seconds` for input and moves what arrived into the machine.
  void ReadInput(Machine& m, double seconds);
  void Deliver(Machine& m);
  void CheckSize(Machine& m);
  void HoldWhileTooSmall(Machine& m);
  [[noreturn]] void LeaveTooSmall(int exitCode);
  void Switch(std::string_view on, std::string_view off);
  void Release();  // undoes every mode switched on

  TerminalOptions options_;
  InputDecoder decoder_;
  TermProfile profile_;
  std::optional<GlyphSet> localeGlyphs_;  // the locale's own set, when it is not UTF-8
  RenderStyle style_;
  bool active_ = false;
  bool mouseInUse_ = false;
  bool mouseQueriedSinceFetch_ = false;  // the polling loop is paced by the mouse poll's pause
  bool tooSmall_ = false;
  int cols_ = kCols, rows_ = kRows;
  std::vector<std::function<void()>> undo_;  // run last first
  std::vector<InputEvent> events_;

  std::optional<ScreenImage> shown_;  // what the terminal shows; nothing: not known
  uint64_t shownGeneration_ = 0;
  double lastPresent_ = 0;

  MouseLatch mouse_;
};

}  // namespace ra
