#pragma once
// The half of the terminal host that signal handlers reach. A handler may
// only write bytes and set the terminal's modes, so what it writes is
// prepared ahead: every mode's way back, every mode switched on again after
// a stop, and the picture to leave on the normal screen. Ending signals give
// the terminal back and end the program as the signal would; crashes give it
// back and crash; Ctrl+Z gives it back, stops and takes it again.
#include <signal.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace ra::terminal_signals {

// write(2) to the terminal until all of it is written; async-signal-safe.
void WriteFully(std::string_view bytes);

// Reads the terminal's settings as they are given to the program; the errno
// of the failure when they cannot be read, else 0.
int SaveSettings();

// What the handlers are to write.
struct Preparation {
  std::string emergencyReset;  // every mode's way back, whichever went on
  std::string takeBack;        // every mode switched on again, after a stop
  bool ownScreen = true;       // the terminal has a screen of its own for the run
};
// Takes the terminal over: the handlers installed, input raw, the terminal
// the program's to give back from now on.
void Arm(const Preparation& preparation);
// The settings back as SaveSettings read them.
void RestoreSettings();
// The handlers removed, typed input dropped: the terminal is given back.
void Disarm();
// Holds SIGTSTP and SIGCONT back while it lives, so a stop that arrives while
// the terminal is being given back cannot take it again; they arrive after.
class StopsHeld {
 public:
  StopsHeld();
  ~StopsHeld();
  StopsHeld(const StopsHeld&) = delete;
  StopsHeld& operator=(const StopsHeld&) = delete;

 private:
  sigset_t before_;
};
// Gives the terminal back from any state, once: the modes, the settings,
// the last picture. For signals, the program's exit, a hung-up terminal.
void EmergencyRestore();

// The picture to leave on the normal screen should the program end without
// giving the terminal back itself; written whole by WriteLastPicture.
void PublishPicture(std::string_view picture);
void WriteLastPicture();
bool OwnScreen();

// Whether the size is to be looked at and everything drawn afresh (a resize,
// Ctrl+L, back from a stop); taking it clears it.
bool TakeRedraw();
void RequestRedraw();

// The read end of the pipe the handlers write to, so a poll wakes at once;
// -1 when there is none. DrainWake empties it.
int WakeFd();
void DrainWake();

}  // namespace ra::terminal_signals
