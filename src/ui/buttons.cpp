/*
 * Draws the program's buttons as coloured text cells and tells which button of a YES/NO pair a
 * cell lies on. Each button is a one-row face with a shadow of half blocks: one after its right
 * end and a run on the next row, shifted one column to the right. Write carries on where the
 * previous write ended, so the order of the calls places the parts. DrawYesNo and YesNoButtonAt
 * share the pair's width and offset, which keeps the hit test in line with the picture.
 */
#include "ui/buttons.h"

#include <string>

#include "ui/colours.h"
#include "ui/glyphs.h"

namespace ra {

namespace {
// The YES/NO pair: two buttons of 7 columns, NO starting 15 columns after YES.
constexpr int kYesNoWidth = 7, kNoOffset = 15;
// Menu buttons: 16 columns from column 32, the shadow one column to the right.
constexpr int kMenuCol = 32, kMenuWidth = 16, kMenuShadowCol = kMenuCol + kMenuWidth;

void MenuButtonShadow(Machine& m, int row) {
  m.SetColour(colour::kBlack, colour::kWindow);
  m.WriteAt(row + 1, kMenuCol + 1, std::string(kMenuWidth, glyph::kUpperHalfBlock));
}
}  // namespace

void DrawMenuButton(Machine& m, std::string_view label, int row) {
  const int len = static_cast<int>(label.size());
  // An odd blank goes to the right: "Exit Software" has 13 characters, so p is 1 and q is 2.
  const int p = (kMenuWidth - len) / 2, q = kMenuWidth - len - p;
  m.SetColour(colour::kBlack, colour::kDesk);
  m.WriteAt(row, kMenuCol, std::string(p, ' ') + std::string(label) + std::string(q, ' '));
  m.SetColour(colour::kBlack, colour::kWindow);
  m.WriteAt(row, kMenuShadowCol, std::string(1, glyph::kLowerHalfBlock));
  // The first letter is written again in red over the finished face, so this must follow the
  // label.
  m.SetColour(colour::kRed, colour::kDesk);
  m.WriteAt(row, kMenuCol + p, label.substr(0, 1));
  MenuButtonShadow(m, row);
}

void DrawMenuButtonSelected(Machine& m, std::string_view label, int row) {
  const int len = static_cast<int>(label.size());
  const int p = (kMenuWidth - len) / 2, q = kMenuWidth - len - p;
  m.SetColour(colour::kRed, colour::kField);
  m.WriteAt(row, kMenuCol, std::string(1, glyph::kPointerRight));
  m.SetColour(colour::kBlack, colour::kField);
  // Each pointer takes the place of one blank, so p and q must both be at least 1: a label can
  // have at most 14 characters here.
  m.Write(std::string(p - 1, ' ') + std::string(label) + std::string(q - 1, ' '));
  m.SetColour(colour::kRed, colour::kField);
  m.Write(std::string(1, glyph::kPointerLeft));
  m.SetColour(colour::kBlack, colour::kWindow);
  m.Write(std::string(1, glyph::kLowerHalfBlock));
  m.SetColour(colour::kRed, colour::kField);
  m.WriteAt(row, kMenuCol + p, label.substr(0, 1));
  MenuButtonShadow(m, row);
}

void DrawSmallButton(Machine& m, int row, int col, std::string_view label, int selected) {
  const int face = selected != 0 ? colour::kField : colour::kDesk;
  const int len = static_cast<int>(label.size());
  m.SetColour(colour::kBlack, face);
  m.WriteAt(row, col, " ");
  m.SetColour(colour::kRed, face);
  m.Write(label.substr(0, 1));
  m.SetColour(colour::kBlack, face);
  // On an empty label substr(1) would throw, hence the start at 0.
  m.Write(std::string(label.substr(label.empty() ? 0 : 1)) + " ");
  m.SetColour(colour::kBlack, colour::kWindow);
  m.Write(std::string(1, glyph::kLowerHalfBlock));
  m.WriteAt(row + 1, col + 1, std::string(len + 2, glyph::kUpperHalfBlock));
}

void DrawYesNo(Machine& m, KitState& s, int row, int col, YesNoChoice choice) {
  // kNone has the same value as kToggle, so it toggles too. Before the first pair is drawn,
  // yesNoChoice is not kYes and the toggle lights YES.
  if (choice == YesNoChoice::kToggle)
    choice = s.yesNoChoice == YesNoChoice::kYes ? YesNoChoice::kNo : YesNoChoice::kYes;
  auto button = [&](int at, std::string_view text, bool lit) {
    const int face = lit ? colour::kField : colour::kDesk;
    m.SetColour(lit ? colour::kRed : colour::kBlack, face);
    m.WriteAt(row, at, std::string(1, glyph::kPointerRight));
    m.SetColour(colour::kBlack, face);
    m.Write(text);
    m.SetColour(lit ? colour::kRed : colour::kBlack, face);
    m.Write(std::string(1, glyph::kPointerLeft));
    m.SetColour(colour::kBlack, colour::kWindow);
    m.Write(std::string(1, glyph::kLowerHalfBlock));
    m.WriteAt(row + 1, at + 1, std::string(kYesNoWidth, glyph::kUpperHalfBlock));
  };
  button(col, " YES ", choice == YesNoChoice::kYes);
  button(col + kNoOffset, " NO  ", choice == YesNoChoice::kNo);
  s.yesNoChoice = choice;
}

YesNoChoice YesNoButtonAt(int row, int col, int cellRow, int cellCol) {
  if (cellRow != row) return YesNoChoice::kNone;
  // With col 20, YES covers columns 20 to 26 and NO 35 to 41; the gap and the shadows give kNone.
  if (cellCol >= col && cellCol < col + kYesNoWidth) return YesNoChoice::kYes;
  if (cellCol >= col + kNoOffset && cellCol < col + kNoOffset + kYesNoWidth) return YesNoChoice::kNo;
  return YesNoChoice::kNone;
}

}  // namespace ra
