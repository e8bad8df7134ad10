#include "platform/term_profile.h"

#include <algorithm>
#include <cmath>

namespace ra {

namespace {

// Families that speak xterm's mouse protocol whatever their entry says.
constexpr std::string_view kMouseFamilies[] = {"xterm", "tmux", "screen", "rxvt", "alacritty", "foot", "kitty"};

bool IsFamily(std::string_view term, std::string_view family) {
  return term.substr(0, family.size()) == family &&
         (term.size() == family.size() || term[family.size()] == '-' || term[family.size()] == '.');
}

}  // namespace

TermProfile ProfileFor(std::string_view term, std::string_view colorTerm, bool terminfoMouse) {
  TermProfile p;
  p.linuxConsole = IsFamily(term, "linux");
  if (!p.linuxConsole && term != "dumb" && !term.empty()) {
    p.mouse = terminfoMouse;
    for (auto family : kMouseFamilies)
      if (IsFamily(term, family)) p.mouse = true;
  }
  if (colorTerm == "truecolor" || colorTerm == "24bit") p.depth = ColourDepth::kDirect;
  // The console shows any colour, direct ones too, through its 16 own, and
  // only 8 of them as backgrounds: set those 16 to the adapter's palette.
  if (p.linuxConsole) p.depth = ColourDepth::kConsolePalette;
  return p;
}

std::vector<TerminalMode> ModesFor(const TermProfile& p) {
  std::vector<TerminalMode> modes;
  // The pictures set the console's palette; it goes back to the console's own.
  if (p.depth == ColourDepth::kConsolePalette) modes.push_back({"", "\x1b]R"});
  // The console has no screen of its own for full-screen programs: it draws on the one it has.
  if (!p.linuxConsole) modes.push_back({"\x1b[?1049h", "\x1b[?1049l"});
  modes.push_back({"\x1b[?25l", "\x1b[?25h"});  // cursor hidden
  modes.push_back({"\x1b[?7l", "\x1b[?7h"});    // no wrap at the last column
  // Alt+letter as ESC and the letter, which xterm, as installed, sends as the
  // letter with its eighth bit set unless told; the user's setting is saved and
  // put back. The console sends ESC and the letter by itself.
  if (!p.linuxConsole) modes.push_back({"\x1b[?1036;1039s\x1b[?1036;1039h", "\x1b[?1036;1039r"});
  if (p.mouse) modes.push_back({"\x1b[?1000h\x1b[?1002h\x1b[?1006h", "\x1b[?1006l\x1b[?1002l\x1b[?1000l"});
  return modes;
}

std::string_view EmergencyResetFor(const TermProfile& p) {
  return p.depth == ColourDepth::kConsolePalette ? kConsoleEmergencyReset : kEmergencyReset;
}

std::string_view FinalPictureStart(const TermProfile& p) {
  // Without an alternate screen the cursor is wherever the last cell was drawn;
  // the picture is drawn again over the screen from its top.
  return p.linuxConsole ? "\x1b[H" : "";
}

std::string ConsoleBell(double hertz, double seconds) {
  // The console sounds pitches from 21 to 32766 Hz, and takes 2000 ms or more as no sound at all.
  const long hz = std::clamp(std::lround(hertz), 21L, 32766L);
  const long ms = std::clamp(std::lround(seconds * 1000), 1L, 1999L);
  return "\x1b[10;" + std::to_string(hz) + "]\x1b[11;" + std::to_string(ms) + "]";
}

}  // namespace ra
