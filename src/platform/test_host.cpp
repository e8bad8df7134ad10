#include "platform/test_host.h"

#include <cctype>
#include <stdexcept>

#include "platform/machine.h"

namespace ra {

namespace {

// Scan codes of the letter keys, A to Z, for Alt+letter.
constexpr uint8_t kLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct Named {
  std::string_view name;
  Key key;
};
constexpr Named kNamed[] = {
    {"Enter", Char(13)},     {"Esc", Char(27)},        {"Escape", Char(27)},   {"Tab", Char(9)},
    {"Backspace", Char(8)},  {"Space", Char(' ')},     {"Up", Ext(72)},        {"Down", Ext(80)},
    {"Left", Ext(75)},       {"Right", Ext(77)},       {"PgUp", Ext(73)},      {"PgDn", Ext(81)},
    {"Home", Ext(71)},       {"End", Ext(79)},         {"Ins", Ext(82)},       {"Del", Ext(83)},
    {"Shift+Tab", Ext(15)},  {"F11", Ext(133)},        {"F12", Ext(134)},
};

}  // namespace

Key KeyByName(std::string_view name) {
  for (const auto& n : kNamed)
    if (n.name == name) return n.key;
  if (name.size() == 1) return Char(static_cast<uint8_t>(name[0]));
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    int f = std::stoi(std::string(name.substr(1)));
    if (f >= 1 && f <= 10) return Ext(static_cast<uint8_t>(58 + f));
  }
  if (name.size() == 5 && (name.substr(0, 4) == "Alt+" || name.substr(0, 4) == "alt+")) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[4])));
    if (c >= 'A' && c <= 'Z') return Ext(kLetterScan[c - 'A']);
    if (c >= '1' && c <= '9') return Ext(static_cast<uint8_t>(120 + (c - '1')));
    if (c == '0') return Ext(129);
  }
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl+") {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])));
    if (c >= 'A' && c <= 'Z') return Char(static_cast<uint8_t>(c - 'A' + 1));
  }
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
  for (int i = 0; i < polls; ++i) items_.push_back(Item{Item::Kind::kMouse, {}, false, buttons, row, col});
  return *this;
}

void TestHost::Idle() {
  if (++idlePolls_ > stallLimit_) throw ScriptStalled();
}

void TestHost::FetchInput(Machine& m) {
  auto& items = script_.items();
  auto deliverAhead = [&] {
    while (!items.empty() && items.front().kind == Script::Item::Kind::kKeys && items.front().ahead) {
      for (Key k : items.front().keys) m.PushKey(k);
      items.pop_front();
    }
  };
  if (!items.empty() && items.front().ahead) {
    deliverAhead();
    idlePolls_ = 0;
    return;
  }
  if (!armed_) {
    armed_ = true;
    Idle();
    return;
  }
  if (items.empty()) throw ScriptExhausted();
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
    m.SetMouseState(it.buttons, (it.col - 1) * 8, (it.row - 1) * 8);
    items.pop_front();
    idlePolls_ = 0;
    return;
  }
  m.SetMouseState(0, last.x, last.y);
  Idle();
}

void TestHost::Pause(Machine&, double seconds) {
  pauses_.push_back({seconds, clock_});
  clock_ += seconds;
}

void TestHost::Tone(Machine&, double hertz, double seconds) {
  tones_.push_back({hertz, seconds, clock_});
  clock_ += seconds;
}

}  // namespace ra
