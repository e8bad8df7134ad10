#include "platform/input_decoder.h"

#include <array>
#include <cstdint>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace ra {

namespace {

// ---- Keys and their BIOS codes under each modifier ----

// xterm's modifier parameter: 1 + the bits of the modifiers held.
namespace modifier_bit {
constexpr int kShift = 1, kAlt = 2, kCtrl = 4, kMeta = 8, kAll = 15;
}
Key BiosKey(NamedKey key, int modifier) {
  const ModifiedCodes& c = CodesOf(key);
  const int bits = modifier >= 1 && modifier <= modifier_bit::kAll + 1 ? modifier - 1 : 0;
  if (bits & (modifier_bit::kAlt | modifier_bit::kMeta)) return Ext(c.alt);
  if (bits & modifier_bit::kCtrl) return Ext(c.ctrl);
  if (bits & modifier_bit::kShift) return Ext(c.shift);
  return Ext(c.plain);
}

constexpr int kShift = 2, kCtrl = 5, kCtrlShift = 6;  // as modifier parameters

// Final bytes of CSI and SS3 that name a key by themselves (ESC [ A, ESC O P).
std::optional<NamedKey> LetterKey(uint8_t f) {
  switch (f) {
    case 'A': return NamedKey::kUp;
    case 'B': return NamedKey::kDown;
    case 'C': return NamedKey::kRight;
    case 'D': return NamedKey::kLeft;
    case 'H': return NamedKey::kHome;
    case 'F': return NamedKey::kEnd;
    case 'P': return NamedKey::kF1;
    case 'Q': return NamedKey::kF2;
    case 'R': return NamedKey::kF3;
    case 'S': return NamedKey::kF4;
    case 'Z': return NamedKey::kBackTab;
    default: return std::nullopt;
  }
}

// The number of ESC [ n ~ (vt220, xterm, tmux, the Linux console, rxvt).
struct TildeCode {
  int n;
  NamedKey key;
};
// clang-format off
constexpr TildeCode kTildeKeys[] = {
    {1, NamedKey::kHome},  {7, NamedKey::kHome},  {2, NamedKey::kIns},   {3, NamedKey::kDel},   {4, NamedKey::kEnd},
    {8, NamedKey::kEnd},   {5, NamedKey::kPgUp},  {6, NamedKey::kPgDn},  {11, NamedKey::kF1},   {12, NamedKey::kF2},
    {13, NamedKey::kF3},   {14, NamedKey::kF4},   {15, NamedKey::kF5},   {17, NamedKey::kF6},   {18, NamedKey::kF7},
    {19, NamedKey::kF8},   {20, NamedKey::kF9},   {21, NamedKey::kF10},  {23, NamedKey::kF11},  {24, NamedKey::kF12},
};
// clang-format on
std::optional<NamedKey> TildeKey(int n) {
  for (const TildeCode& t : kTildeKeys)
    if (t.n == n) return t.key;
  return std::nullopt;
}

// rxvt's lower-case arrows: ESC [ a is Shift+Up, ESC O a is Ctrl+Up.
std::optional<NamedKey> RxvtArrow(uint8_t f) {
  switch (f) {
    case 'a': return NamedKey::kUp;
    case 'b': return NamedKey::kDown;
    case 'c': return NamedKey::kRight;
    case 'd': return NamedKey::kLeft;
    default: return std::nullopt;
  }
}

// The keypad in application mode (ESC O p is 0, ESC O M is Enter).
std::optional<uint8_t> KeypadChar(uint8_t f) {
  if (f >= 'p' && f <= 'y') return static_cast<uint8_t>('0' + (f - 'p'));
  switch (f) {
    case 'M': return ascii::kEnter;
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return std::nullopt;
  }
}

// A key typed alone: control codes keep their value, as Ctrl+letter gives on
// the PC, except those the PC keyboard has other keys for.
Key PlainKey(uint8_t b) {
  switch (b) {
    case ascii::kNul: return Ext(scan::kCtrlAt);          // Ctrl+@ (Ctrl+Space)
    case ascii::kDelete: return Char(ascii::kBackspace);  // the Backspace key sends DEL almost everywhere
    default: return Char(b);
  }
}

// Alt with the keys of the main block (ESC a, ESC 1, ESC -).
Key AltKey(uint8_t b) {
  if (const uint8_t letter = scan::AltLetter(static_cast<char>(b))) return Ext(letter);
  if (const uint8_t digit = scan::AltDigit(static_cast<char>(b))) return Ext(digit);
  switch (b) {
    case '-': return Ext(scan::kAltMinus);
    case '=': return Ext(scan::kAltEquals);
    case '[': return Ext(scan::kAltLeftBracket);
    case ']': return Ext(scan::kAltRightBracket);
    case ';': return Ext(scan::kAltSemicolon);
    case '\'': return Ext(scan::kAltQuote);
    case '`': return Ext(scan::kAltBackquote);
    case '\\': return Ext(scan::kAltBackslash);
    case ',': return Ext(scan::kAltComma);
    case '.': return Ext(scan::kAltPeriod);
    case '/': return Ext(scan::kAltSlash);
    case ascii::kEnter: return Ext(scan::kAltEnter);
    case ascii::kTab: return Ext(scan::kAltTab);
    case ascii::kBackspace:
    case ascii::kDelete: return Ext(scan::kAltBackspace);
    default: return PlainKey(b);  // no Alt code: the key itself
  }
}

// ---- Parsing ----

constexpr size_t kMaxSequence = 48;  // longer than any real report: garbage
constexpr int kMaxNumber = 9999, kDecimal = 10;

// Consumed bytes, or 0 while the sequence is still incomplete.
using Consumed = size_t;
constexpr Consumed kIncomplete = 0;

// What one step of decoding found besides its events.
struct Step {
  bool runaway = false;  // a sequence too long to be real: the rest of it must be skipped too
};

// The bytes of a control sequence: parameters and intermediates, then one final byte.
bool IsFinal(uint8_t b) { return b >= '@' && b <= '~'; }
bool IsParamOrIntermediate(uint8_t b) { return b >= ' ' && b <= '?'; }

// Numbers separated by ';'; an empty one reads as 0. False if anything else is there.
bool ParseNumbers(std::string_view text, std::vector<int>& out) {
  out.clear();
  int value = 0;
  for (char c : text) {
    if (c == ';') {
      out.push_back(value);
      value = 0;
    } else if (c >= '0' && c <= '9') {
      value = value * kDecimal + (c - '0');
      if (value > kMaxNumber) value = kMaxNumber;
    } else {
      return false;
    }
  }
  if (!text.empty()) out.push_back(value);
  return true;
}

void Emit(std::vector<InputEvent>& out, Key k) { out.push_back(InputEvent::OfKey(k)); }

// The modifier parameter of ESC [ 1 ; m A and ESC [ n ; m ~ (1 when absent).
int ModifierOf(const std::vector<int>& p) { return p.size() >= 2 && p[1] > 0 ? p[1] : 1; }

// The bits of a mouse report's button byte, less its offset.
namespace report_bit {
constexpr int kButtons = 3, kMotion = 32, kWheel = 64, kExtraButton = 128;
constexpr int kNoButton = 3;  // the button bits of X10's release, which names no button
}  // namespace report_bit

// A mouse report's button byte, less its offset, with the pointer cell.
void EmitMouse(std::vector<InputEvent>& out, int b, bool release, int col, int row) {
  if (col < 1 || row < 1) return;
  MouseEvent e;
  e.row = row;
  e.col = col;
  if ((b & (report_bit::kMotion | report_bit::kWheel | report_bit::kExtraButton)) == 0) {
    switch (b & report_bit::kButtons) {
      case 0: e.buttons = mouse_button::kLeft; break;
      case 1: e.buttons = mouse_button::kMiddle; break;
      case 2: e.buttons = mouse_button::kRight; break;
      default: e.buttons = release ? mouse_button::kAll : 0; break;
    }
    if (e.buttons != 0) e.action = release ? MouseAction::kRelease : MouseAction::kPress;
  }
  out.push_back(InputEvent::OfMouse(e));
}

// The Linux console's F1-F5: ESC [ [ A .. ESC [ [ E, with s[2] == '['.
Consumed ParseLinuxFunctionKey(std::string_view s, bool settle, std::vector<InputEvent>& out) {
  constexpr size_t kLength = 4;
  if (s.size() < kLength) return settle ? kLength - 1 : kIncomplete;
  const auto f = static_cast<uint8_t>(s[kLength - 1]);
  if (f >= 'A' && f <= 'E') {
    Emit(out, BiosKey(FunctionNamedKey(1 + (f - 'A')), 1));
    return kLength;
  }
  return IsFinal(f) || IsParamOrIntermediate(f) ? kLength : kLength - 1;
}

// X10 mouse report: ESC [ M and three bytes (button, column, row), each offset by 32.
Consumed ParseX10Mouse(std::string_view s, bool settle, std::vector<InputEvent>& out) {
  constexpr size_t kLength = 6;
  constexpr int kOffset = 32;
  if (s.size() < kLength) return settle ? s.size() : kIncomplete;
  const int b = static_cast<uint8_t>(s[3]) - kOffset, col = static_cast<uint8_t>(s[4]) - kOffset,
            row = static_cast<uint8_t>(s[5]) - kOffset;
  const bool release = (b & report_bit::kButtons) == report_bit::kNoButton && (b & report_bit::kWheel) == 0;
  if (b >= 0) EmitMouse(out, b, release, col, row);
  return kLength;
}

// SGR mouse report: ESC [ < b ; col ; row M (press) or m (release); `params` after the '<'.
void ParseSgrMouse(std::string_view params, uint8_t final, std::vector<InputEvent>& out) {
  std::vector<int> p;
  if ((final == 'M' || final == 'm') && ParseNumbers(params, p) && p.size() == 3)
    EmitMouse(out, p[0], final == 'm', p[1], p[2]);
}

// A key by CSI: ESC [ n ~ (and rxvt's ^ @ $ for Ctrl, Ctrl+Shift and Shift),
// ESC [ 1 ; m A, and rxvt's lower-case arrows. Anything else is dropped.
void ParseCsiKey(std::string_view params, uint8_t final, std::vector<InputEvent>& out) {
  std::vector<int> p;
  if (!ParseNumbers(params, p) || p.size() > 2) return;  // private or unknown
  if (final == '~' || final == '^' || final == '@' || final == '$') {
    const auto key = p.empty() ? std::nullopt : TildeKey(p[0]);
    if (!key) return;
    const int modifier = final == '^' ? kCtrl : final == '@' ? kCtrlShift : final == '$' ? kShift : ModifierOf(p);
    Emit(out, BiosKey(*key, modifier));
    return;
  }
  if (const auto key = LetterKey(final)) {
    if (!p.empty() && p[0] > 1) return;  // ESC [ 2 A and the like are no keys
    Emit(out, BiosKey(*key, ModifierOf(p)));
    return;
  }
  if (const auto key = RxvtArrow(final); key && p.empty()) Emit(out, BiosKey(*key, kShift));
}

// ESC [ ... with s[0] == ESC and s[1] == '['.
Consumed ParseCsi(std::string_view s, bool settle, std::vector<InputEvent>& out, Step& step) {
  constexpr size_t kParams = 2;  // where the parameters begin
  auto at = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  if (s.size() <= kParams) {
    if (settle) Emit(out, AltKey('['));  // ESC [ alone is Alt+[
    return settle ? kParams : kIncomplete;
  }
  if (at(kParams) == '[') return ParseLinuxFunctionKey(s, settle, out);
  if (at(kParams) == 'M') return ParseX10Mouse(s, settle, out);
  size_t i = kParams;
  while (i < s.size() && i < kMaxSequence && IsParamOrIntermediate(at(i)) && at(i) != '$') ++i;
  if (i >= kMaxSequence) {
    step.runaway = true;
    return i;
  }
  if (i == s.size()) return settle ? s.size() : kIncomplete;
  const uint8_t final = at(i);
  if (!IsFinal(final) && final != '$') return i;  // broken off: drop what came, decode the byte anew
  const std::string_view params = s.substr(kParams, i - kParams);
  if (!params.empty() && params[0] == '<')
    ParseSgrMouse(params.substr(1), final, out);
  else
    ParseCsiKey(params, final, out);
  return i + 1;
}

// ESC O ... with s[0] == ESC and s[1] == 'O'.
Consumed ParseSs3(std::string_view s, bool settle, std::vector<InputEvent>& out, Step& step) {
  auto at = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  if (s.size() < 3) {
    if (settle) Emit(out, AltKey('O'));  // ESC O alone is Alt+O
    return settle ? 2 : kIncomplete;
  }
  size_t i = 2;
  while (i < s.size() && i < kMaxSequence && at(i) >= '0' && at(i) <= ';') ++i;
  if (i >= kMaxSequence) {
    step.runaway = true;
    return i;
  }
  if (i == s.size()) return settle ? s.size() : kIncomplete;
  uint8_t f = at(i);
  if (!IsFinal(f)) return i;
  const Consumed used = i + 1;
  std::vector<int> p;
  if (!ParseNumbers(s.substr(2, i - 2), p) || p.size() > 2) return used;
  // Old xterms put the modifier alone: ESC O 5 A; newer ones ESC O 1 ; 5 A.
  int modifier = p.size() == 2 ? ModifierOf(p) : p.size() == 1 && p[0] > 0 ? p[0] : 1;
  if (auto base = LetterKey(f); base && f != 'Z') {
    Emit(out, BiosKey(*base, modifier));
  } else if (auto arrow = RxvtArrow(f); arrow && p.empty()) {
    Emit(out, BiosKey(*arrow, kCtrl));
  } else if (auto c = KeypadChar(f); c && p.empty()) {
    Emit(out, Char(*c));
  }
  return used;
}

// A byte from 128 up: a CP437 character typed in UTF-8, or the byte itself.
Consumed ParseHigh(std::string_view s, bool settle, std::vector<InputEvent>& out) {
  const auto lead = static_cast<uint8_t>(s[0]);
  const size_t n = utf8::SequenceLength(lead);
  for (size_t i = 1; i < n; ++i) {
    if (i >= s.size() && !settle) return kIncomplete;
    if (i >= s.size() || !utf8::ValidAt(lead, i, static_cast<uint8_t>(s[i]))) {
      Emit(out, Char(lead));
      return 1;
    }
  }
  if (n == 0) {
    Emit(out, Char(lead));
    return 1;
  }
  if (auto byte = UnicodeToCp437(utf8::CodePoint(s.substr(0, n)))) Emit(out, Char(*byte));
  return n;
}

Consumed DecodeOne(std::string_view s, bool settle, const std::optional<HighByteKeys>& highBytes,
                   std::vector<InputEvent>& out, Step& step) {
  const uint8_t b0 = static_cast<uint8_t>(s[0]);
  if (b0 >= 0x80 && highBytes) {
    if (int key = (*highBytes)[b0 - 0x80]; key >= 0) Emit(out, Char(static_cast<uint8_t>(key)));
    return 1;
  }
  if (b0 >= 0x80) return ParseHigh(s, settle, out);
  if (b0 != ascii::kEscape) {
    Emit(out, PlainKey(b0));
    return 1;
  }
  if (s.size() < 2) {
    if (settle) Emit(out, Char(ascii::kEscape));
    return settle ? 1 : kIncomplete;
  }
  const uint8_t b1 = static_cast<uint8_t>(s[1]);
  if (b1 == '[') return ParseCsi(s, settle, out, step);
  if (b1 == 'O') return ParseSs3(s, settle, out, step);
  if (b1 == ascii::kEscape) {  // Escape pressed twice: the first is Escape, the second starts afresh
    Emit(out, Char(ascii::kEscape));
    return 1;
  }
  if (b1 >= 0x80) return 1;  // Alt with a character the PC has no Alt code for: the character alone
  Emit(out, AltKey(b1));
  return 2;
}

}  // namespace

void InputDecoder::Drain(bool settle, std::vector<InputEvent>& out) {
  size_t pos = 0;
  while (pos < pending_.size()) {
    if (skipping_) {
      // The tail of an overlong sequence, up to and with its final byte.
      const uint8_t b = static_cast<uint8_t>(pending_[pos]);
      if (IsParamOrIntermediate(b)) {
        ++pos;
        continue;
      }
      skipping_ = false;
      if (IsFinal(b)) ++pos;
      continue;
    }
    Step step;
    Consumed n = DecodeOne(std::string_view(pending_).substr(pos), settle, highBytes_, out, step);
    if (n == kIncomplete) break;
    pos += n;
    skipping_ = step.runaway;
  }
  pending_.erase(0, pos);
}

void InputDecoder::Feed(std::string_view bytes, double now, std::vector<InputEvent>& out) {
  Expire(now, out);
  if (bytes.empty()) return;
  const bool wasWaiting = !pending_.empty();
  const size_t before = pending_.size();
  pending_.append(bytes);
  Drain(false, out);
  // What is left waiting began in this read unless it is the old sequence still growing.
  if (!wasWaiting || pending_.size() != before + bytes.size()) pendingSince_ = now;
}

void InputDecoder::Expire(double now, std::vector<InputEvent>& out) {
  if (!pending_.empty() && now >= pendingSince_ + timeout_) Drain(true, out);
}

std::optional<double> InputDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return pendingSince_ + timeout_;
}

}  // namespace ra
