#pragma once
// What drives the machine: the real terminal or a test script.
namespace ra {

class Machine;

// How a real host paces the program: both the terminal and the console host
// keep to these.
struct HostPacing {
  static constexpr double kIdleWait = 0.02, kPresentInterval = 0.033;  // about 30 pictures a second
  double idleWait = kIdleWait;                // how long a key poll waits for input when no mouse poll paces the loop
  double presentInterval = kPresentInterval;  // the busy program's screen is shown at most this often
};

class Host {
 public:
  virtual ~Host() = default;
  // The program looks for a key and the buffer is empty: move whatever input
  // has arrived into the machine. The terminal host shows the screen first and
  // may wait a short while for input, so an idle polling loop does not spin.
  virtual void FetchInput(Machine& m) = 0;
  // Just before the mouse driver reports its state (function 3).
  virtual void BeforeMouseQuery(Machine& m) = 0;
  // Mouse driver function 0: the number of buttons, 0 when there is no mouse.
  virtual int MouseReset() = 0;
  // A pause of its full length; input arriving meanwhile is kept.
  virtual void Pause(Machine& m, double seconds) = 0;
  // A tone; the program waits while it sounds.
  virtual void Tone(Machine& m, double hertz, double seconds) = 0;
  // The screen changed while the program is busy (a search counting its finds).
  virtual void VideoChanged(Machine& m) = 0;
};

}  // namespace ra
