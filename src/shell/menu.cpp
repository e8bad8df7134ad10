#include "shell/menu.h"

#include <optional>

#include "platform/keys.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/window.h"

namespace ra {

namespace {

constexpr int kWindowWidth = 20, kWindowLastRow = 16;
constexpr int kButtonFirstCol = 32, kButtonLastCol = 47;
constexpr double kClickPause = 0.1;

// In the order of MenuChoice.
struct MenuButton {
  const char* label;
  int row;
};
constexpr MenuButton kButtons[] = {{"Path", 7}, {"File", 10}, {"Exit Software", 14}};

const MenuButton& ButtonOf(MenuChoice choice) { return kButtons[static_cast<int>(choice) - 1]; }

enum class Action { kEnd, kNextChoice, kPathEntry, kFileEntry, kByChoice };

// The codes left after an extended key is reduced to its scan code.
struct MenuKey {
  uint8_t code;
  Action action;
};
// clang-format off
constexpr MenuKey kKeys[] = {
    {ascii::kEscape, Action::kEnd},     {ascii::kTab, Action::kNextChoice}, {scan::kAltP, Action::kPathEntry},
    {scan::kAltF, Action::kFileEntry},  {scan::kAltE, Action::kEnd},        {ascii::kEnter, Action::kByChoice},
};
// clang-format on

// A left click on a button acts at once, without moving the highlight.
struct ButtonHit {
  int row;
  bool pause;  // before the next screen is drawn
  Action action;
};
constexpr ButtonHit kButtonHits[] = {
    {7, true, Action::kPathEntry}, {10, true, Action::kFileEntry}, {14, false, Action::kEnd}};

Screen EndProgram(Machine& m) {
  m.SetColour(colour::kLightGrey, colour::kBlack);
  return Screen::kEnd;
}

Screen ByChoice(Machine& m, const AppState& s) {
  switch (s.menuChoice) {
    case MenuChoice::kPath: return Screen::kPathEntry;
    case MenuChoice::kFile: return Screen::kFileEntry;
    default: return EndProgram(m);
  }
}

// Tab's step, and the choice kept to the three buttons.
MenuChoice Next(MenuChoice choice) { return static_cast<MenuChoice>(static_cast<int>(choice) + 1); }
MenuChoice Wrapped(MenuChoice choice) {
  if (choice > MenuChoice::kExit) return MenuChoice::kPath;
  if (choice < MenuChoice::kPath) return MenuChoice::kExit;
  return choice;
}

// What an action does; nothing while the menu stays.
std::optional<Screen> Perform(Machine& m, AppState& s, Action action) {
  switch (action) {
    case Action::kEnd: return EndProgram(m);
    case Action::kNextChoice: s.menuChoice = Next(s.menuChoice); return std::nullopt;
    case Action::kPathEntry: return Screen::kPathEntry;
    case Action::kFileEntry: return Screen::kFileEntry;
    case Action::kByChoice: MouseHide(m, s); return ByChoice(m, s);
  }
  return std::nullopt;
}

std::optional<Screen> HandleKey(Machine& m, AppState& s, Key key) {
  const uint8_t code = key.code;  // an extended key stands for its scan code
  s.lastKey = std::string(1, static_cast<char>(code));
  for (const MenuKey& k : kKeys)
    if (k.code == code)
      if (auto next = Perform(m, s, k.action)) return next;
  // Any key that leaves the menu where it is redraws the buttons.
  s.menuChoice = Wrapped(s.menuChoice);
  DrawSearchTypeMenu(m, s);
  return std::nullopt;
}

std::optional<Screen> HandleMouse(Machine& m, AppState& s) {
  if (s.mouseButtons == kRightAlone) {
    m.Pause(kClickPause);
    return EndProgram(m);
  }
  if (s.mouseButtons != kLeftAlone || s.mouseCol < kButtonFirstCol || s.mouseCol > kButtonLastCol) return std::nullopt;
  for (const ButtonHit& hit : kButtonHits) {
    if (hit.row != s.mouseRow) continue;
    if (hit.pause) m.Pause(kClickPause);
    MouseHide(m, s);
    return Perform(m, s, hit.action);
  }
  return std::nullopt;
}

}  // namespace

void DrawSearchTypeMenu(Machine& m, AppState& s) {
  MouseHide(m, s);
  for (const auto& b : kButtons) DrawMenuButton(m, b.label, b.row);
  const MenuButton& lit = ButtonOf(s.menuChoice);
  DrawMenuButtonSelected(m, lit.label, lit.row);
  MouseShow(m, s);
}

Screen ReturnToMainMenu(Machine& m, AppState& s) {
  DiscardWaitingKeys(m);
  ClearWorkArea(m);
  DrawWindow(m, "Search Type", kWindowWidth, kWindowLastRow);
  DrawSearchTypeMenu(m, s);
  MouseShow(m, s);

  for (;;) {
    std::optional<Screen> next;
    if (auto key = m.ReadKey()) {
      next = HandleKey(m, s, *key);
    } else {
      MouseStatus(m, s, s.mouseButtons, s.mouseCol, s.mouseRow);
      next = HandleMouse(m, s);
    }
    if (next) return *next;
  }
}

}  // namespace ra
