/*
 * Plays a script of keys and mouse states to the program, without real time. Script queues items;
 * FetchInput and BeforeMouseQuery take them from the front, each only the kind it serves. A poll
 * that takes nothing counts towards the stall limit, and a delivery sets the count back to 0.
 * Pause and Tone just move the virtual clock on.
 */
#include "platform/test_host.h"

#include <cctype>
#include <optional>
#include <stdexcept>

#include "platform/machine.h"

namespace ra {

namespace {

struct Named {
  std::string_view name;
  Key key;
};
constexpr Named kNamed[] = {
    {"Enter", Char(ascii::kEnter)},
    {"Esc", Char(ascii::kEscape)},
    {"Escape", Char(ascii::kEscape)},
    {"Tab", Char(ascii::kTab)},
    {"Backspace", Char(ascii::kBackspace)},
    {"Space", Char(ascii::kSpace)},
    {"Up", Ext(scan::kUp)},
    {"Down", Ext(scan::kDown)},
    {"Left", Ext(scan::kLeft)},
    {"Right", Ext(scan::kRight)},
    {"PgUp", Ext(scan::kPgUp)},
    {"PgDn", Ext(scan::kPgDn)},
    {"Home", Ext(scan::kHome)},
    {"End", Ext(scan::kEnd)},
    {"Ins", Ext(scan::kIns)},
    {"Del", Ext(scan::kDel)},
    {"Shift+Tab", Ext(scan::kShiftTab)},
};

// The part of a name after a prefix ("Alt+", "Ctrl+") when it is one character.
std::optional<char> After(std::string_view name, std::string_view prefix) {
  // Exactly one character may follow: "Alt+f" gives 'F', while "Alt+F1" gives nothing.
  if (name.size() != prefix.size() + 1 || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(name.back())));
}

}  // namespace

Key KeyByName(std::string_view name) {
  for (const auto& n : kNamed)
    if (n.name == name) return n.key;
  // Tested before the function keys, so "F" alone is the letter.
  if (name.size() == 1) return Char(static_cast<uint8_t>(name[0]));
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    // A 0 from FunctionKey falls through to the throw at the end.
    if (const uint8_t f = scan::FunctionKey(std::stoi(std::string(name.substr(1))))) return Ext(f);
  }
  std::optional<char> alt = After(name, "Alt+");
  if (!alt) alt = After(name, "alt+");
  if (alt) {
    if (const uint8_t letter = scan::AltLetter(*alt)) return Ext(letter);
    if (const uint8_t digit = scan::AltDigit(*alt)) return Ext(digit);
  }
  if (auto c = After(name, "Ctrl+"); c && *c >= 'A' && *c <= 'Z') return Char(ascii::Ctrl(*c));
  throw std::invalid_argument("unknown key name: " + std::string(name));
}

Script& Script::Type(std::string_view text) {
  for (char c : text) items_.push_back(Item{Item::Kind::kKeys, {Char(static_cast<uint8_t>(c))}});
  return *this;
}

Script& Script::Keys(std::initializer_list<std::string_view> names) {
  for (auto n : names) items_.push_back(Item{Item::Kind::kKeys, {KeyByName(n)}});
  return *this;
}

Script& Script::TypeAhead(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Char(static_cast<uint8_t>(c)));
  return TypeAheadKeys(std::move(keys));
}

Script& Script::TypeAheadKeys(std::vector<Key> keys) {
  items_.push_back(Item{Item::Kind::kKeys, std::move(keys), true});
  return *this;
}

Script& Script::Mouse(int buttons, int row, int col, int polls) {
  // One item per poll, so the buttons stay down for that many mouse queries.
  for (int i = 0; i < polls; ++i) items_.push_back(Item{Item::Kind::kMouse, {}, false, buttons, row, col});
  return *this;
}

void TestHost::Idle() {
  // With a limit of 3, the fourth idle poll in a row throws.
  if (++idlePolls_ > stallLimit_) throw ScriptStalled();
}

void TestHost::FetchInput(Machine& m) {
  auto& items = script_.items();
  // Stops at the first item that is not typed ahead, so the script's order holds.
  auto deliverAhead = [&] {
    while (!items.empty() && items.front().kind == Script::Item::Kind::kKeys && items.front().ahead) {
      for (Key k : items.front().keys) m.PushKey(k);
      items.pop_front();
    }
  };
  // Typed-ahead keys lead the queue at the very start or after a mouse item; they need no empty
  // look first.
  if (!items.empty() && items.front().ahead) {
    deliverAhead();
    idlePolls_ = 0;
    return;
  }
  // The first look only arms and returns without a key; the next delivers. Type("ab") thus takes
  // four calls: arm, 'a', arm, 'b'.
  if (!armed_) {
    armed_ = true;
    Idle();
    return;
  }
  // Comes after the arming look, so the program may look once in vain after the last item before
  // this ends the run.
  if (items.empty()) throw ScriptExhausted();
  // A mouse state is next: keys behind it wait until a mouse query takes it.
  if (items.front().kind != Script::Item::Kind::kKeys) {
    Idle();
    return;
  }
  for (Key k : items.front().keys) m.PushKey(k);
  items.pop_front();
  deliverAhead();
  armed_ = false;
  idlePolls_ = 0;
}

void TestHost::BeforeMouseQuery(Machine& m) {
  auto& items = script_.items();
  const MouseReport& last = m.MouseState();
  if (!items.empty() && items.front().kind == Script::Item::Kind::kMouse) {
    const auto& it = items.front();
    m.SetPointerCell(it.buttons, it.row, it.col);
    items.pop_front();
    idlePolls_ = 0;
    return;
  }
  // Buttons up, pointer left where it was. An empty script only counts as idle here and does not
  // throw ScriptExhausted.
  m.SetMouseState(0, last.x, last.y);
  Idle();
}

void TestHost::Pause(Machine&, double seconds) {
  // Recorded with its start time, before the clock moves: pauses of 2 and 3 seconds from 0 are
  // noted at 0 and 2.
  pauses_.push_back({seconds, clock_});
  clock_ += seconds;
}

void TestHost::Tone(Machine&, double hertz, double seconds) {
  tones_.push_back({hertz, seconds, clock_});
  clock_ += seconds;
}

}  // namespace ra
