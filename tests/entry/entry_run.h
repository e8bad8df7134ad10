#pragma once
// Helpers of the entry screen tests: run one screen procedure on a ProgramRun's
// machine and state (so a test sees the screen it hands over to, whatever that
// screen does), count beeps, and render the screen for golden pictures.
#include <optional>
#include <string>
#include <vector>

#include "platform/test_host.h"
#include "support/harness.h"

namespace ra::testing {

using ScreenProc = Screen (*)(Machine&, AppState&);

// The screen handed over to, or nothing when the script ran out while the
// screen still waited for input.
inline std::optional<Screen> RunScreen(ProgramRun& run, ScreenProc screen) {
  try {
    return screen(*run.machine, run.state);
  } catch (const ScriptExhausted&) {
    return std::nullopt;
  }
}

inline int Beeps(const ProgramRun& run) {
  int n = 0;
  for (const auto& t : run.host->Tones()) n += t.hertz == 800 && t.seconds == 0.25;
  return n;
}

// The pauses other than those the mouse poll takes before every query.
inline std::vector<double> ClickPauses(const ProgramRun& run) {
  std::vector<double> out;
  for (const auto& p : run.host->Pauses())
    if (p.seconds != run.state.mousePollDelay) out.push_back(p.seconds);
  return out;
}

// Rows as text with the box, block and triangle characters drawn in ASCII:
// + corners, = and | double lines, # full block, _ and ^ half blocks, } { triangles.
inline std::string Picture(const ProgramRun& run, int firstRow = 1, int lastRow = 25) {
  std::string s;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (unsigned char c : run.RowText(r)) {
      switch (c) {
        case 201: case 187: case 200: case 188: s += '+'; break;
        case 205: s += '='; break;
        case 186: s += '|'; break;
        case 219: s += '#'; break;
        case 220: s += '_'; break;
        case 223: s += '^'; break;
        case 16: s += '}'; break;
        case 17: s += '{'; break;
        default: s += (c < 32 || c > 126) ? '?' : static_cast<char>(c);
      }
    }
    s += '\n';
  }
  return s;
}

// One letter a cell for its colours: . desk 0/6, w window 0/3, f field 0/5,
// t title bar 15/1, s subtitle 8/5, y status line 14/1, r red on window 4/3,
// R red on field 4/5, g red on desk 4/6, k light grey on black 7/0; ? anything else.
inline std::string ColourPicture(const ProgramRun& run, int firstRow = 1, int lastRow = 25) {
  struct Role {
    int fg, bg;
    char letter;
  };
  constexpr Role kRoles[] = {{0, 6, '.'}, {0, 3, 'w'},  {0, 5, 'f'}, {15, 1, 't'}, {8, 5, 's'},
                             {14, 1, 'y'}, {4, 3, 'r'}, {4, 5, 'R'}, {4, 6, 'g'},  {7, 0, 'k'}};
  std::string s;
  for (int r = firstRow; r <= lastRow; ++r) {
    for (int c = 1; c <= 80; ++c) {
      char letter = '?';
      for (const auto& role : kRoles)
        if (run.Fg(r, c) == role.fg && run.Bg(r, c) == role.bg) letter = role.letter;
      s += letter;
    }
    s += '\n';
  }
  return s;
}

}  // namespace ra::testing
