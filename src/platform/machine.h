#pragma once
// The model of the PC the program was written for: screen, keyboard buffer,
// mouse driver, timer and speaker, and the DOS services it uses. It knows
// nothing of terminals; a Host feeds it input and presents its screen.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/keys.h"
#include "platform/mouse_buttons.h"
#include "platform/video.h"

namespace ra {

// What mouse driver function 3 reports: the button mask (mouse_button) and
// the pointer on the 640x200 virtual screen.
struct MouseReport {
  int buttons = 0;
  int x = 0;
  int y = 0;
};

class Machine {
 public:
  explicit Machine(Host& host) : host_(host) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Video& video() { return video_; }
  const Video& video() const { return video_; }
  Host& host() { return host_; }

  // Screen, with the host told of every change.
  void SetColour(int fg, int bg) { video_.SetColour(fg, bg); }
  void WriteAt(int row, int col, std::string_view text) {
    video_.WriteAt(row, col, text);
    host_.VideoChanged(*this);
  }
  void Write(std::string_view text) {
    video_.Write(text);
    host_.VideoChanged(*this);
  }
  void ClearScreen() {
    video_.ClearScreen();
    host_.VideoChanged(*this);
  }
  void SetPalette(int attribute, int colour) { video_.SetPalette(attribute, colour); }

  // Keyboard. Neither call blocks.
  bool KeyWaiting();
  std::optional<Key> ReadKey();                // nothing when no key is waiting
  void PushKey(Key k) { keys_.push_back(k); }  // for hosts
  // A key typed at the real keyboard, dropped while kTypedKeyLimit keys wait:
  // a flood of typed-ahead input cannot grow the buffer without bound.
  static constexpr std::size_t kTypedKeyLimit = 4096;
  void PushTypedKey(Key k) {
    if (keys_.size() < kTypedKeyLimit) PushKey(k);
  }
  std::size_t KeysBuffered() const { return keys_.size(); }

  // Mouse driver (interrupt 33h functions 0 to 3).
  int MouseResetDriver() { return host_.MouseReset(); }
  void MouseShowPointer() { ++pointerLevel_; }
  void MouseHidePointer() { --pointerLevel_; }
  bool PointerVisible() const { return pointerLevel_ > 0; }
  MouseReport MouseQuery();
  void SetMouseState(int buttons, int x, int y) { mouse_ = {buttons, x, y}; }  // for hosts
  // The pointer over a cell (row 1 to 25, column 1 to 80), at the cell's top
  // left in the driver's points: 8 to a cell each way. For hosts.
  void SetPointerCell(int buttons, int row, int col) {
    constexpr int kPointsPerCell = 8;
    SetMouseState(buttons, (col - 1) * kPointsPerCell, (row - 1) * kPointsPerCell);
  }
  const MouseReport& MouseState() const { return mouse_; }

  // Timer and speaker.
  void Pause(double seconds) { host_.Pause(*this, seconds); }
  void Tone(double hertz, double seconds) { host_.Tone(*this, hertz, seconds); }
  // The beep that answers refused input.
  static constexpr double kBeepHertz = 800, kBeepSeconds = 0.25;
  void Beep() { Tone(kBeepHertz, kBeepSeconds); }

  // DOS: the command tail, the working directory that relative file names are
  // taken from, drives.
  void SetCommandTail(std::string tail) { commandTail_ = std::move(tail); }
  const std::string& CommandTail() const { return commandTail_; }
  void SetWorkingDirectory(std::filesystem::path dir) { workDir_ = std::move(dir); }
  // Stop 64 for a name that holds a NUL: no file of such a name can be opened.
  std::filesystem::path ResolvePath(const std::string& name) const;
  // DOS counts its drives up to the last one; Windows also says which letters
  // stand for a drive: bit 0 of `present` for A, bit 25 for Z.
  static constexpr int kDriveLetters = 26;  // A to Z
  static constexpr uint32_t kEveryDrive = (1u << kDriveLetters) - 1;
  void SetDrives(char current, int logicalDrives, uint32_t present = kEveryDrive) {
    currentDrive_ = current;
    logicalDrives_ = logicalDrives;
    presentDrives_ = present;
  }
  char CurrentDrive() const { return currentDrive_; }
  int LogicalDrives() const { return logicalDrives_; }
  // DOS function 0Eh: false when the letter lies beyond the logical drives or
  // names no drive.
  bool SelectDisk(char letter);

  // The program has ended; set by the dispatch loop.
  void SetEnded(int exitCode) {
    ended_ = true;
    exitCode_ = exitCode;
  }
  bool Ended() const { return ended_; }
  int ExitCode() const { return exitCode_; }

 private:
  Host& host_;
  Video video_;
  std::deque<Key> keys_;
  MouseReport mouse_;
  int pointerLevel_ = 0;
  std::string commandTail_;
  std::filesystem::path workDir_ = ".";
  char currentDrive_ = 'C';
  int logicalDrives_ = kDriveLetters;
  uint32_t presentDrives_ = kEveryDrive;
  bool ended_ = false;
  int exitCode_ = 0;
};

}  // namespace ra
