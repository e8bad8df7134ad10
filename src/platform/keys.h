#pragma once
// Keys as the BIOS keyboard buffer holds them: the characters and scan codes
// by name, the scan code of each letter key, and the codes of the keys that
// type no character under each modifier. The one place these numbers stand.
#include <array>
#include <cstddef>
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

// Characters with a key or a control of their own.
namespace ascii {
// clang-format off
constexpr uint8_t kNul = 0, kCtrlC = 3, kBackspace = 8, kTab = 9, kLineFeed = 10, kCtrlL = 12, kEnter = 13,
                  kCtrlY = 25, kCtrlZ = 26, kEscape = 27, kSpace = 32, kDelete = 127;
// clang-format on
// Ctrl with a letter types the letter's place in the alphabet (Ctrl+A is 1).
constexpr uint8_t Ctrl(char letter) { return static_cast<uint8_t>(letter - 'A' + 1); }  // A to Z
}  // namespace ascii

// Scan codes, as the second character of an extended key.
namespace scan {
// clang-format off
constexpr uint8_t kAltEscape = 1, kCtrlAt = 3;  // Ctrl+@ is Ctrl+2 or Ctrl+Space
constexpr uint8_t kAltBackspace = 14, kShiftTab = 15;
constexpr uint8_t kAltQ = 16, kAltW = 17, kAltE = 18, kAltR = 19, kAltT = 20, kAltY = 21, kAltU = 22, kAltI = 23,
                  kAltO = 24, kAltP = 25, kAltLeftBracket = 26, kAltRightBracket = 27, kAltEnter = 28;
constexpr uint8_t kAltA = 30, kAltS = 31, kAltD = 32, kAltF = 33, kAltG = 34, kAltH = 35, kAltJ = 36, kAltK = 37,
                  kAltL = 38, kAltSemicolon = 39, kAltQuote = 40, kAltBackquote = 41, kAltBackslash = 43;
constexpr uint8_t kAltZ = 44, kAltX = 45, kAltC = 46, kAltV = 47, kAltB = 48, kAltN = 49, kAltM = 50,
                  kAltComma = 51, kAltPeriod = 52, kAltSlash = 53;
constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66, kF9 = 67,
                  kF10 = 68;
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPgDn = 81,
                  kIns = 82, kDel = 83;
constexpr uint8_t kShiftF1 = 84, kShiftF10 = 93, kCtrlF1 = 94, kCtrlF10 = 103, kAltF1 = 104, kAltF10 = 113;
constexpr uint8_t kCtrlLeft = 115, kCtrlRight = 116, kCtrlEnd = 117, kCtrlPgDn = 118, kCtrlHome = 119;
constexpr uint8_t kAlt1 = 120, kAlt9 = 128, kAlt0 = 129, kAltMinus = 130, kAltEquals = 131;
constexpr uint8_t kCtrlPgUp = 132, kF11 = 133, kF12 = 134, kShiftF11 = 135, kShiftF12 = 136, kCtrlF11 = 137,
                  kCtrlF12 = 138, kAltF11 = 139, kAltF12 = 140, kCtrlUp = 141, kCtrlDown = 145, kCtrlIns = 146,
                  kCtrlDel = 147, kCtrlTab = 148;
constexpr uint8_t kAltHome = 151, kAltUp = 152, kAltPgUp = 153, kAltLeft = 155, kAltRight = 157, kAltEnd = 159,
                  kAltDown = 160, kAltPgDn = 161, kAltIns = 162, kAltDel = 163, kAltKeypadSlash = 164,
                  kAltTab = 165, kAltKeypadEnter = 166;
// clang-format on

// The scan code of each letter key, A to Z: Alt with a letter gives it.
inline constexpr std::array<uint8_t, 26> kLetter = {kAltA, kAltB, kAltC, kAltD, kAltE, kAltF, kAltG, kAltH, kAltI,
                                                    kAltJ, kAltK, kAltL, kAltM, kAltN, kAltO, kAltP, kAltQ, kAltR,
                                                    kAltS, kAltT, kAltU, kAltV, kAltW, kAltX, kAltY, kAltZ};
// Alt with a letter of either case; 0 for anything else.
constexpr uint8_t AltLetter(char c) {
  if (c >= 'a' && c <= 'z') return kLetter[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kLetter[c - 'A'];
  return 0;
}
// Alt with a digit of the main block; 0 for anything else.
constexpr uint8_t AltDigit(char c) {
  if (c == '0') return kAlt0;
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(kAlt1 + (c - '1'));
  return 0;
}
}  // namespace scan

// The keys that type no character, and what each gives alone, with Shift,
// with Ctrl and with Alt. Where the BIOS has no code of its own for a
// combination the plain key's code stands.
// clang-format off
enum class NamedKey : uint8_t {
  kUp, kDown, kRight, kLeft, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12, kBackTab,
  kCount
};
// clang-format on
struct ModifiedCodes {
  uint8_t plain, shift, ctrl, alt;
};
namespace detail {
constexpr ModifiedCodes FunctionRow(int n) {
  const auto k = static_cast<uint8_t>(n - 1);
  return {static_cast<uint8_t>(scan::kF1 + k), static_cast<uint8_t>(scan::kShiftF1 + k),
          static_cast<uint8_t>(scan::kCtrlF1 + k), static_cast<uint8_t>(scan::kAltF1 + k)};
}
}  // namespace detail
// In the order of NamedKey.
// clang-format off
inline constexpr std::array<ModifiedCodes, static_cast<std::size_t>(NamedKey::kCount)> kModifiedCodes = {{
    {scan::kUp, scan::kUp, scan::kCtrlUp, scan::kAltUp},
    {scan::kDown, scan::kDown, scan::kCtrlDown, scan::kAltDown},
    {scan::kRight, scan::kRight, scan::kCtrlRight, scan::kAltRight},
    {scan::kLeft, scan::kLeft, scan::kCtrlLeft, scan::kAltLeft},
    {scan::kHome, scan::kHome, scan::kCtrlHome, scan::kAltHome},
    {scan::kEnd, scan::kEnd, scan::kCtrlEnd, scan::kAltEnd},
    {scan::kPgUp, scan::kPgUp, scan::kCtrlPgUp, scan::kAltPgUp},
    {scan::kPgDn, scan::kPgDn, scan::kCtrlPgDn, scan::kAltPgDn},
    {scan::kIns, scan::kIns, scan::kCtrlIns, scan::kAltIns},
    {scan::kDel, scan::kDel, scan::kCtrlDel, scan::kAltDel},
    detail::FunctionRow(1), detail::FunctionRow(2), detail::FunctionRow(3), detail::FunctionRow(4),
    detail::FunctionRow(5), detail::FunctionRow(6), detail::FunctionRow(7), detail::FunctionRow(8),
    detail::FunctionRow(9), detail::FunctionRow(10),
    {scan::kF11, scan::kShiftF11, scan::kCtrlF11, scan::kAltF11},
    {scan::kF12, scan::kShiftF12, scan::kCtrlF12, scan::kAltF12},
    {scan::kShiftTab, scan::kShiftTab, scan::kShiftTab, scan::kShiftTab},
}};
// clang-format on
constexpr const ModifiedCodes& CodesOf(NamedKey key) { return kModifiedCodes[static_cast<std::size_t>(key)]; }
// The function key F1 to F12 as a NamedKey.
constexpr NamedKey FunctionNamedKey(int n) { return static_cast<NamedKey>(static_cast<int>(NamedKey::kF1) + n - 1); }
constexpr int kFunctionKeys = static_cast<int>(NamedKey::kF12) - static_cast<int>(NamedKey::kF1) + 1;

namespace scan {
// F1 to F12 alone; 0 for any other number.
constexpr uint8_t FunctionKey(int n) { return n >= 1 && n <= kFunctionKeys ? CodesOf(FunctionNamedKey(n)).plain : 0; }
}  // namespace scan

}  // namespace ra
