#include "shell/menu.h"

#include "platform/keys.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/window.h"

namespace ra {

namespace {

struct MenuButton {
  const char* label;
  int row;
};
constexpr MenuButton kButtons[] = {{"Path", 7}, {"File", 10}, {"Exit Software", 14}};

Screen EndProgram(Machine& m) {
  m.SetColour(colour::kLightGrey, colour::kBlack);
  return Screen::kEnd;
}

Screen ByChoice(Machine& m, const AppState& s) {
  switch (s.menuChoice) {
    case 1:
      return Screen::kPathEntry;
    case 2:
      return Screen::kFileEntry;
    default:
      return EndProgram(m);
  }
}

}  // namespace

void DrawSearchTypeMenu(Machine& m, AppState& s) {
  MouseHide(m, s);
  for (const auto& b : kButtons) DrawMenuButton(m, b.label, b.row);
  const auto& lit = kButtons[s.menuChoice - 1];
  DrawMenuButtonSelected(m, lit.label, lit.row);
  MouseShow(m, s);
}

Screen ReturnToMainMenu(Machine& m, AppState& s) {
  DiscardWaitingKeys(m);
  ClearWorkArea(m);
  DrawWindow(m, "Search Type", 20, 16);
  DrawSearchTypeMenu(m, s);
  MouseShow(m, s);

  for (;;) {
    if (auto key = m.ReadKey()) {
      const uint8_t code = key->code;  // an extended key stands for its scan code
      s.lastKey = std::string(1, static_cast<char>(code));
      switch (code) {
        case ascii::kEscape:
        case scan::kAltE:
          return EndProgram(m);
        case ascii::kTab:
          ++s.menuChoice;
          break;
        case scan::kAltP:
          return Screen::kPathEntry;
        case scan::kAltF:
          return Screen::kFileEntry;
        case ascii::kEnter:
          MouseHide(m, s);
          return ByChoice(m, s);
        default:
          break;
      }
      if (s.menuChoice > 3) s.menuChoice = 1;
      if (s.menuChoice < 1) s.menuChoice = 3;
      DrawSearchTypeMenu(m, s);
      continue;
    }

    MouseStatus(m, s, s.mouseButtons, s.mouseCol, s.mouseRow);
    const bool onButtonColumns = s.mouseCol >= 32 && s.mouseCol <= 47;
    if (s.mouseButtons == 2) {
      m.Pause(0.1);
      return EndProgram(m);
    }
    if (s.mouseButtons == 1 && onButtonColumns) {
      if (s.mouseRow == 7) {
        m.Pause(0.1);
        MouseHide(m, s);
        return Screen::kPathEntry;
      }
      if (s.mouseRow == 10) {
        m.Pause(0.1);
        MouseHide(m, s);
        return Screen::kFileEntry;
      }
      if (s.mouseRow == 14) {
        MouseHide(m, s);
        return EndProgram(m);
      }
    }
  }
}

}  // namespace ra
