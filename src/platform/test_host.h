#pragma once
// The host of every screen test: keys and mouse states come from a script,
// the clock is virtual, tones and pauses are recorded.
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/keys.h"
#include "platform/mouse_buttons.h"
#include "platform/video.h"

namespace ra {

// Thrown into the program when the script has nothing more to give it.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("script exhausted") {}
};
// Thrown when the program keeps polling without taking what the script offers
// (a mouse state the screen never asks for, say).
struct ScriptStalled : std::runtime_error {
  ScriptStalled() : std::runtime_error("script stalled") {}
};

// Parses a key name: "Enter", "Esc", "Tab", "Backspace", "Space", "Up", "Down",
// "Left", "Right", "PgUp", "PgDn", "Home", "End", "Ins", "Del", "F1".."F12",
// "Shift+Tab", "Alt+A".."Alt+Z", "Alt+0".."Alt+9", "Ctrl+A".."Ctrl+Z", or a
// single character. Throws std::invalid_argument for anything else.
Key KeyByName(std::string_view name);

class Script {
 public:
  struct Item {
    enum class Kind { kKeys, kMouse } kind = Kind::kKeys;
    std::vector<Key> keys;  // delivered into the buffer together
    bool ahead = false;     // typed ahead: arrives with the item before it
    int buttons = 0, row = 1, col = 1;
  };

  // A key reaches the buffer only once the program has looked for one and
  // found the buffer empty, as a person types while the screen waits; so a
  // loop that discards waiting keys never eats keys typed after it.
  // Each character is one key.
  Script& Type(std::string_view text);
  // Named keys, one per poll: Keys({"Alt+F", "Enter"}).
  Script& Keys(std::initializer_list<std::string_view> names);
  Script& Press(std::string_view name) { return Keys({name}); }
  // Characters typed ahead: they land in the buffer together with the item
  // before them (at the very start: before the program first looks), so the
  // program finds them waiting after whatever that item set off.
  Script& TypeAhead(std::string_view text);
  Script& TypeAheadKeys(std::vector<Key> keys);
  // One mouse poll finds these buttons down with the pointer on this cell;
  // the polls after it find the buttons up again.
  Script& Mouse(int buttons, int row, int col, int polls = 1);
  Script& Click(int row, int col) { return Mouse(mouse_button::kLeft, row, col); }
  Script& RightClick(int row = kRows / 2, int col = kCols / 2) { return Mouse(mouse_button::kRight, row, col); }

  std::deque<Item>& items() { return items_; }
  const std::deque<Item>& items() const { return items_; }

 private:
  std::deque<Item> items_;
};

class TestHost : public Host {
 public:
  struct Tone {
    double hertz, seconds, at;
  };
  struct PauseRecord {
    double seconds, at;
  };

  explicit TestHost(Script script = {}, bool mouse = true) : script_(std::move(script)), mouse_(mouse) {}

  void FetchInput(Machine& m) override;
  void BeforeMouseQuery(Machine& m) override;
  int MouseReset() override { return mouse_ ? 2 : 0; }
  void Pause(Machine& m, double seconds) override;
  void Tone(Machine& m, double hertz, double seconds) override;
  void VideoChanged(Machine&) override {}

  double Now() const { return clock_; }
  const std::vector<struct Tone>& Tones() const { return tones_; }
  const std::vector<PauseRecord>& Pauses() const { return pauses_; }
  std::size_t ItemsLeft() const { return script_.items().size(); }
  // Polls the program made without taking anything before the run is called stalled.
  void SetStallLimit(int polls) { stallLimit_ = polls; }

 private:
  void Idle();
  Script script_;
  bool mouse_;
  double clock_ = 0;
  int idlePolls_ = 0;
  bool armed_ = false;                       // the program has found the buffer empty since the last delivery
  static constexpr int kStallLimit = 20000;  // far more than any screen polls between two inputs
  int stallLimit_ = kStallLimit;
  std::vector<struct Tone> tones_;
  std::vector<PauseRecord> pauses_;
};

}  // namespace ra
