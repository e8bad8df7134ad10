#pragma once
// The Windows console's input records as the machine takes them: a key event
// becomes the keyboard buffer's code (one character, or 0 and the scan code),
// a mouse event the press, release or move it stands for, and the process's
// command line the command tail DOS would hand over. Pure and portable: the
// records are plain copies of the console's, so every case can be shown by a
// table, on any system.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input_decoder.h"
#include "platform/keys.h"

namespace ra {

// dwControlKeyState of a console input record.
namespace console_state {
constexpr uint32_t kRightAlt = 0x0001, kLeftAlt = 0x0002, kRightCtrl = 0x0004, kLeftCtrl = 0x0008, kShift = 0x0010,
                   kNumLock = 0x0020, kCapsLock = 0x0080, kEnhanced = 0x0100;
}

// KEY_EVENT_RECORD.
struct ConsoleKeyRecord {
  bool keyDown = true;
  uint16_t repeatCount = 1;
  uint16_t virtualKey = 0;
  uint16_t scanCode = 0;
  char16_t character = 0;  // UTF-16; 0 for keys that type nothing
  uint32_t controlKeyState = 0;
};

// MOUSE_EVENT_RECORD: the cell under the pointer (from 0) and the buttons
// down. The console's button bits are the driver's: 1 left, 2 right, 4 middle.
struct ConsoleMouseRecord {
  int x = 0, y = 0;
  uint32_t buttonState = 0;  // the high word carries a wheel's turn
  uint32_t eventFlags = 0;   // 1 moved, 2 double click, 4 wheel, 8 horizontal wheel
};

// Appends the keys one key event puts into the keyboard buffer: none, or the
// same key as often as the event repeats it.
void DecodeConsoleKey(const ConsoleKeyRecord& record, std::vector<Key>& out);

// Appends what one mouse event says happened, as the terminal's decoder would
// report it: a release or press for each button that changed, else a move.
// `buttonsDown` carries the buttons down between events.
void DecodeConsoleMouse(const ConsoleMouseRecord& record, int& buttonsDown, std::vector<MouseEvent>& out);

// The command tail of a command line as GetCommandLineW gives it: everything
// after the program's name (quoted or not), the blank before the arguments
// included, in code page 437 ("?" for what it lacks).
std::string CommandTailOf(std::u16string_view commandLine);

}  // namespace ra
