#include "platform/windows_input.h"

#include <optional>

#include "platform/cp437.h"

namespace ra {

namespace {

// Virtual-key codes the decoding looks at.
namespace vk {
constexpr uint16_t kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kMenu = 0x12,
                   kPause = 0x13, kCapital = 0x14, kEscape = 0x1B, kTwo = 0x32, kLeftWin = 0x5B, kApps = 0x5D,
                   kNumpad0 = 0x60, kNumpad9 = 0x69, kDecimal = 0x6E, kNumLock = 0x90, kScroll = 0x91,
                   kLeftShift = 0xA0, kRightMenu = 0xA5;
}

// Keys that only change what other keys mean, or mean nothing to the BIOS.
bool TypesNothing(uint16_t v) {
  return v == vk::kShift || v == vk::kControl || v == vk::kMenu || v == vk::kPause || v == vk::kCapital ||
         (v >= vk::kLeftWin && v <= vk::kApps) || v == vk::kNumLock || v == vk::kScroll ||
         (v >= vk::kLeftShift && v <= vk::kRightMenu);
}

bool IsNumpadCharacterKey(uint16_t v) { return (v >= vk::kNumpad0 && v <= vk::kNumpad9) || v == vk::kDecimal; }

// The keys that type no character, by scan code: the BIOS code alone, with
// Shift, with Ctrl, with Alt. Where the BIOS has no code of its own for a
// combination the plain key's code stands.
struct BiosCodes {
  uint8_t scan, plain, shift, ctrl, alt;
};
constexpr BiosCodes kExtendedKeys[] = {
    {72, 72, 72, 141, 152},    // Up
    {80, 80, 80, 145, 160},    // Down
    {77, 77, 77, 116, 157},    // Right
    {75, 75, 75, 115, 155},    // Left
    {71, 71, 71, 119, 151},    // Home
    {79, 79, 79, 117, 159},    // End
    {73, 73, 73, 132, 153},    // PgUp
    {81, 81, 81, 118, 161},    // PgDn
    {82, 82, 82, 146, 162},    // Ins
    {83, 83, 83, 147, 163},    // Del
    {59, 59, 84, 94, 104},     // F1
    {60, 60, 85, 95, 105},     // F2
    {61, 61, 86, 96, 106},     // F3
    {62, 62, 87, 97, 107},     // F4
    {63, 63, 88, 98, 108},     // F5
    {64, 64, 89, 99, 109},     // F6
    {65, 65, 90, 100, 110},    // F7
    {66, 66, 91, 101, 111},    // F8
    {67, 67, 92, 102, 112},    // F9
    {68, 68, 93, 103, 113},    // F10
    {87, 133, 135, 137, 139},  // F11
    {88, 134, 136, 138, 140},  // F12
};

const BiosCodes* ExtendedKey(uint16_t scan) {
  for (const BiosCodes& k : kExtendedKeys)
    if (k.scan == scan) return &k;
  return nullptr;
}

// Alt with a key of the main block: the BIOS gives the key's own scan code,
// but for the digit row and the keys beside it, which have codes of their own.
std::optional<Key> AltMainBlockKey(uint16_t scan, bool enhanced) {
  if (scan >= 2 && scan <= 11) return Ext(static_cast<uint8_t>(scan::kAlt1 + (scan - 2)));  // 1 to 9, 0
  if (scan == 12 || scan == 13) return Ext(static_cast<uint8_t>(130 + (scan - 12)));        // - and =
  if (scan == 53 && enhanced) return Ext(164);                                               // keypad /
  const bool letterOrPunctuation =
      (scan >= 16 && scan <= 27) || (scan >= 30 && scan <= 41) || (scan >= 43 && scan <= 53);
  const bool keypadSign = scan == 55 || scan == 74 || scan == 78;  // * - +
  if (letterOrPunctuation || keypadSign) return Ext(static_cast<uint8_t>(scan));
  return std::nullopt;
}

std::optional<uint8_t> Cp437Of(char16_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  if (c >= 0xD800 && c <= 0xDFFF) return std::nullopt;  // half of a character beyond the code page
  return UnicodeToCp437(c);
}

// The key a typed character stands for; nothing for none (0) or one the code page lacks.
std::optional<Key> CharKey(char16_t c) {
  if (c == 0) return std::nullopt;
  if (auto b = Cp437Of(c)) return Char(*b);
  return std::nullopt;
}

std::optional<Key> KeyOf(const ConsoleKeyRecord& r) {
  const uint32_t state = r.controlKeyState;
  bool alt = state & (console_state::kLeftAlt | console_state::kRightAlt);
  bool ctrl = state & (console_state::kLeftCtrl | console_state::kRightCtrl);
  const bool shift = state & console_state::kShift;
  const bool enhanced = state & console_state::kEnhanced;
  // AltGr, which Windows reports as right Alt with left Ctrl, types characters.
  if (alt && ctrl && r.character >= 32) alt = ctrl = false;

  if (IsNumpadCharacterKey(r.virtualKey)) {
    if (alt) return std::nullopt;  // Alt and keypad digits compose a character, given when Alt goes up
    return CharKey(r.character);
  }
  if (const BiosCodes* k = ExtendedKey(r.scanCode))
    return Ext(alt ? k->alt : ctrl ? k->ctrl : shift ? k->shift : k->plain);

  switch (r.virtualKey) {
    case vk::kTab: return alt ? Ext(165) : ctrl ? Ext(148) : shift ? Ext(scan::kShiftTab) : Char(ascii::kTab);
    // Escape is typed even where the console gives it no character.
    case vk::kEscape: return alt ? Ext(1) : Char(ascii::kEscape);
    case vk::kBack: return alt ? Ext(14) : ctrl ? Char(127) : Char(ascii::kBackspace);
    case vk::kReturn: return alt ? Ext(enhanced ? 166 : 28) : ctrl ? Char(10) : Char(ascii::kEnter);
    default: break;
  }
  if (alt) {
    if (auto k = AltMainBlockKey(r.scanCode, enhanced)) return k;
  } else if (ctrl && r.character == 0 && r.virtualKey == vk::kTwo) {
    return Ext(3);  // Ctrl+@
  }
  return CharKey(r.character);
}

}  // namespace

void DecodeConsoleKey(const ConsoleKeyRecord& record, std::vector<Key>& out) {
  std::optional<Key> key;
  if (!record.keyDown) {
    // The character an Alt+keypad number composed comes with Alt's release.
    if (record.virtualKey == vk::kMenu) key = CharKey(record.character);
  } else if (!TypesNothing(record.virtualKey)) {
    key = KeyOf(record);
  }
  if (!key) return;
  for (int i = 0; i < (record.repeatCount > 0 ? record.repeatCount : 1); ++i) out.push_back(*key);
}

void DecodeConsoleMouse(const ConsoleMouseRecord& record, int& buttonsDown, std::vector<MouseEvent>& out) {
  const int now = static_cast<int>(record.buttonState) & mouse_button::kAll;
  const int released = buttonsDown & ~now, pressed = now & ~buttonsDown;
  const int row = record.y + 1, col = record.x + 1;
  for (int b : {mouse_button::kLeft, mouse_button::kRight, mouse_button::kMiddle})
    if (released & b) out.push_back({MouseAction::kRelease, b, row, col});
  for (int b : {mouse_button::kLeft, mouse_button::kRight, mouse_button::kMiddle})
    if (pressed & b) out.push_back({MouseAction::kPress, b, row, col});
  if (released == 0 && pressed == 0) out.push_back({MouseAction::kMove, 0, row, col});
  buttonsDown = now;
}

std::string CommandTailOf(std::u16string_view line) {
  std::size_t i = 0;
  if (!line.empty() && line[0] == u'"') {
    const std::size_t close = line.find(u'"', 1);
    i = close == std::u16string_view::npos ? line.size() : close + 1;
  } else {
    while (i < line.size() && line[i] != u' ' && line[i] != u'\t') ++i;
  }
  std::string tail;
  for (; i < line.size(); ++i) {
    const char16_t c = line[i];
    if (auto b = Cp437Of(c)) {
      tail += static_cast<char>(*b);
    } else {
      tail += '?';
      // A character beyond the code page may take two code units.
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < line.size() && line[i + 1] >= 0xDC00 && line[i + 1] <= 0xDFFF) ++i;
    }
  }
  return tail;
}

}  // namespace ra
