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

// UTF-16's surrogates: a character past U+FFFF is a high one and a low one.
constexpr char16_t kHighSurrogate = 0xD800, kLowSurrogate = 0xDC00, kLowSurrogateLast = 0xDFFF;

// Keys that only change what other keys mean, or mean nothing to the BIOS.
bool TypesNothing(uint16_t v) {
  return v == vk::kShift || v == vk::kControl || v == vk::kMenu || v == vk::kPause || v == vk::kCapital ||
         (v >= vk::kLeftWin && v <= vk::kApps) || v == vk::kNumLock || v == vk::kScroll ||
         (v >= vk::kLeftShift && v <= vk::kRightMenu);
}

bool IsNumpadCharacterKey(uint16_t v) { return (v >= vk::kNumpad0 && v <= vk::kNumpad9) || v == vk::kDecimal; }

// Make codes, the keys' own scan codes as the console reports them, where
// they are not the BIOS codes of the keys alone.
namespace make {
constexpr uint16_t kDigit1 = 2, kDigit0 = 11, kMinus = 12, kEquals = 13, kQ = 16, kRightBracket = 27, kA = 30,
                   kBackquote = 41, kBackslash = 43, kSlash = 53, kKeypadStar = 55, kKeypadMinus = 74, kKeypadPlus = 78,
                   kF11 = 87, kF12 = 88;
}

// The key that types no character a make code stands for: its code is the
// BIOS code of the key alone, but for F11 and F12.
std::optional<NamedKey> NamedKeyOf(uint16_t makeCode) {
  if (makeCode == make::kF11) return NamedKey::kF11;
  if (makeCode == make::kF12) return NamedKey::kF12;
  for (int k = 0; k < static_cast<int>(NamedKey::kF11); ++k)
    if (CodesOf(static_cast<NamedKey>(k)).plain == makeCode) return static_cast<NamedKey>(k);
  return std::nullopt;
}

// Alt with a key of the main block: the BIOS gives the key's own scan code,
// but for the digit row and the keys beside it, which have codes of their own.
std::optional<Key> AltMainBlockKey(uint16_t code, bool enhanced) {
  if (code >= make::kDigit1 && code <= make::kDigit0)
    return Ext(static_cast<uint8_t>(scan::kAlt1 + (code - make::kDigit1)));
  if (code == make::kMinus || code == make::kEquals)
    return Ext(static_cast<uint8_t>(scan::kAltMinus + (code - make::kMinus)));
  if (code == make::kSlash && enhanced) return Ext(scan::kAltKeypadSlash);
  const bool letterOrPunctuation = (code >= make::kQ && code <= make::kRightBracket) ||
                                   (code >= make::kA && code <= make::kBackquote) ||
                                   (code >= make::kBackslash && code <= make::kSlash);
  const bool keypadSign = code == make::kKeypadStar || code == make::kKeypadMinus || code == make::kKeypadPlus;
  if (letterOrPunctuation || keypadSign) return Ext(static_cast<uint8_t>(code));
  return std::nullopt;
}

std::optional<uint8_t> Cp437Of(char16_t c) {
  if (c < 0x80) return static_cast<uint8_t>(c);
  if (c >= kHighSurrogate && c <= kLowSurrogateLast) return std::nullopt;  // half of a character beyond the code page
  return UnicodeToCp437(c);
}

// The key a typed character stands for; nothing for none (0) or one the code page lacks.
std::optional<Key> CharKey(char16_t c) {
  if (c == u'\0') return std::nullopt;  // a key that types nothing
  if (auto b = Cp437Of(c)) return Char(*b);
  return std::nullopt;
}

struct Modifiers {
  bool alt, ctrl, shift, enhanced;
};

Modifiers ModifiersOf(const ConsoleKeyRecord& r) {
  const uint32_t state = r.controlKeyState;
  Modifiers mod{(state & (console_state::kLeftAlt | console_state::kRightAlt)) != 0,
                (state & (console_state::kLeftCtrl | console_state::kRightCtrl)) != 0,
                (state & console_state::kShift) != 0, (state & console_state::kEnhanced) != 0};
  // AltGr, which Windows reports as right Alt with left Ctrl, types characters.
  if (mod.alt && mod.ctrl && r.character >= ascii::kSpace) mod.alt = mod.ctrl = false;
  return mod;
}

uint8_t CodeUnder(const ModifiedCodes& codes, Modifiers mod) {
  return mod.alt ? codes.alt : mod.ctrl ? codes.ctrl : mod.shift ? codes.shift : codes.plain;
}

// Tab, Escape, Backspace and Enter, which have codes of their own under each modifier.
std::optional<Key> EditingKey(uint16_t virtualKey, Modifiers mod) {
  switch (virtualKey) {
    case vk::kTab:
      return mod.alt     ? Ext(scan::kAltTab)
             : mod.ctrl  ? Ext(scan::kCtrlTab)
             : mod.shift ? Ext(scan::kShiftTab)
                         : Char(ascii::kTab);
    // Escape is typed even where the console gives it no character.
    case vk::kEscape: return mod.alt ? Ext(scan::kAltEscape) : Char(ascii::kEscape);
    case vk::kBack:
      return mod.alt ? Ext(scan::kAltBackspace) : mod.ctrl ? Char(ascii::kDelete) : Char(ascii::kBackspace);
    case vk::kReturn:
      if (mod.alt) return Ext(mod.enhanced ? scan::kAltKeypadEnter : scan::kAltEnter);
      return mod.ctrl ? Char(ascii::kLineFeed) : Char(ascii::kEnter);
    default: return std::nullopt;
  }
}

std::optional<Key> KeyOf(const ConsoleKeyRecord& r) {
  const Modifiers mod = ModifiersOf(r);
  if (IsNumpadCharacterKey(r.virtualKey)) {
    if (mod.alt) return std::nullopt;  // Alt and keypad digits compose a character, given when Alt goes up
    return CharKey(r.character);
  }
  if (const auto key = NamedKeyOf(r.scanCode)) return Ext(CodeUnder(CodesOf(*key), mod));
  if (auto key = EditingKey(r.virtualKey, mod)) return key;
  if (mod.alt) {
    if (auto key = AltMainBlockKey(r.scanCode, mod.enhanced)) return key;
  } else if (mod.ctrl && r.character == 0 && r.virtualKey == vk::kTwo) {
    return Ext(scan::kCtrlAt);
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
      if (c >= kHighSurrogate && c < kLowSurrogate && i + 1 < line.size() && line[i + 1] >= kLowSurrogate &&
          line[i + 1] <= kLowSurrogateLast)
        ++i;
    }
  }
  return tail;
}

}  // namespace ra
