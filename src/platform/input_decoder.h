#pragma once
// Turns the bytes a terminal sends into BIOS keys and mouse events. Pure: it is
// told when bytes arrived and never reads a clock, so every case, the Escape
// timeout included, can be shown by a table of bytes and times.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/mouse_buttons.h"

namespace ra {

enum class MouseAction : uint8_t { kPress, kRelease, kMove };

struct MouseEvent {
  MouseAction action = MouseAction::kMove;
  int buttons = 0;       // press and release: the button concerned (all three for X10's release)
  int row = 1, col = 1;  // terminal cell, from 1
  bool operator==(const MouseEvent&) const = default;
};

struct InputEvent {
  bool isMouse = false;
  Key key;
  MouseEvent mouse;
  bool operator==(const InputEvent&) const = default;
  static InputEvent OfKey(Key k) { return {false, k, {}}; }
  static InputEvent OfMouse(MouseEvent e) { return {true, {}, e}; }
};

class InputDecoder {
 public:
  static constexpr double kDefaultEscapeTimeout = 0.05;
  explicit InputDecoder(double escapeTimeout = kDefaultEscapeTimeout) : timeout_(escapeTimeout) {}

  // Bytes from 128 up are read as UTF-8 unless told otherwise: in a locale
  // with a single-byte set each stands alone for its character (and a byte
  // that stands for nothing the code page has is dropped).
  void ReadHighBytesAs(const HighByteKeys& keys) { highBytes_ = keys; }

  // Bytes read at time `now` (seconds on any steady clock). Events go to `out`.
  // A sequence the bytes leave incomplete waits for the next read.
  void Feed(std::string_view bytes, double now, std::vector<InputEvent>& out);
  // Nothing more came by `now`: a sequence waiting longer than the timeout is
  // settled (a lone ESC becomes Escape, an unfinished sequence is dropped).
  void Expire(double now, std::vector<InputEvent>& out);
  // When the waiting sequence times out; nothing when none waits.
  std::optional<double> Deadline() const;

 private:
  // Decodes what it can from the front of pending_. `settle`: no more bytes
  // will come for what is there.
  void Drain(bool settle, std::vector<InputEvent>& out);

  double timeout_;
  std::optional<HighByteKeys> highBytes_;  // nothing: UTF-8
  std::string pending_;
  double pendingSince_ = 0;
  bool skipping_ = false;  // inside an overlong sequence, dropping it to its end
};

}  // namespace ra
