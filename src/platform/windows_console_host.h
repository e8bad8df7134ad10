#pragma once
// The Windows build's host: presents the machine's screen in a console screen
// buffer of its own and turns console input records into keys and mouse
// states; tones by Beep, the drive letters by GetLogicalDrives.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/host.h"
#include "platform/mouse_latch.h"
#include "platform/screen_render.h"

namespace ra {

struct ConsoleOptions : HostPacing {};

class WindowsConsoleHost : public Host {
 public:
  WindowsConsoleHost();
  explicit WindowsConsoleHost(ConsoleOptions options);
  ~WindowsConsoleHost() override;
  WindowsConsoleHost(const WindowsConsoleHost&) = delete;
  WindowsConsoleHost& operator=(const WindowsConsoleHost&) = delete;

  // Takes over the console: a screen buffer of 80x25 for the run, the cursor
  // hidden, the palette's colours, raw input with the mouse, and the drives
  // into the machine. False, with a message on stderr, without a console.
  bool Start(Machine& m);
  // Gives the console back as it was and leaves the last picture in the
  // user's buffer; so does every other way out (Ctrl+Break, closing the
  // window, a crash).
  void Finish(Machine& m);

  void FetchInput(Machine& m) override;
  void BeforeMouseQuery(Machine& m) override;
  int MouseReset() override;
  void Pause(Machine& m, double seconds) override;
  void Tone(Machine& m, double hertz, double seconds) override;
  void VideoChanged(Machine& m) override;

 private:
  void Present(Machine& m);
  void Release();  // the console given back, the handles closed
  // Waits up to `seconds` for input and moves what arrived into the machine.
  void ReadInput(Machine& m, double seconds);

  ConsoleOptions options_;
  bool active_ = false;
  bool mouseQueriedSinceFetch_ = false;  // the polling loop is paced by the mouse poll's pause
  int buttonsDown_ = 0;
  MouseLatch mouse_;
  std::optional<ScreenImage> shown_;  // what the buffer holds; nothing: not known
  uint64_t shownGeneration_ = 0;
  double lastPresent_ = 0;
};

}  // namespace ra
