#pragma once
// Keys as the BIOS keyboard buffer holds them, with the scan codes the program uses.
#include <cstdint>

namespace ra {

// One key: a character, or (extended) character 0 followed by a scan code.
struct Key {
  bool extended = false;
  uint8_t code = 0;
  bool operator==(const Key&) const = default;
};

constexpr Key Char(uint8_t c) { return Key{false, c}; }
constexpr Key Ext(uint8_t scan) { return Key{true, scan}; }

namespace scan {
constexpr uint8_t kShiftTab = 15;
constexpr uint8_t kAltQ = 16, kAltW = 17, kAltE = 18, kAltR = 19, kAltT = 20, kAltY = 21, kAltU = 22, kAltI = 23,
                  kAltO = 24, kAltP = 25;
constexpr uint8_t kAltA = 30, kAltS = 31, kAltD = 32, kAltF = 33, kAltG = 34, kAltH = 35, kAltJ = 36, kAltK = 37,
                  kAltL = 38;
constexpr uint8_t kAltZ = 44, kAltX = 45, kAltC = 46, kAltV = 47, kAltB = 48, kAltN = 49, kAltM = 50;
constexpr uint8_t kF1 = 59;  // F1-F10 are 59-68
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81,
                  kIns = 82, kDel = 83;
constexpr uint8_t kF11 = 133, kF12 = 134;
constexpr uint8_t kAlt1 = 120;  // Alt+1-Alt+9 are 120-128, Alt+0 is 129
}  // namespace scan

namespace ascii {
constexpr uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27;
}

}  // namespace ra
