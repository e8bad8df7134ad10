#include "platform/term_profile.h"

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
  return p;
}

}  // namespace ra
