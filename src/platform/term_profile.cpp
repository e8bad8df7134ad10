#include "platform/term_profile.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/escape_sequences.h"

namespace ra {

namespace {

// Families that speak xterm's mouse protocol whatever their entry says.
constexpr std::string_view kMouseFamilies[] = {"xterm", "tmux", "screen", "rxvt", "alacritty", "foot", "kitty"};

bool IsFamily(std::string_view term, std::string_view family) {
  return term.substr(0, family.size()) == family &&
         (term.size() == family.size() || term[family.size()] == '-' || term[family.size()] == '.');
}

// Lower case, without '-' and '_': "UTF-8", "utf8" and "UTF_8" read alike.
std::string Folded(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != '-' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// What a terminal without a terminfo entry is taken to be: the ANSI terminal
// every emulator in use is, with xterm's alternate screen and cursor modes.
TerminfoAnswers AnsiAssumed() {
  TerminfoAnswers a;
  a.cursorAddressing = a.ansiCursor = true;
  a.altScreenOn = esc::kAltScreenOn;
  a.altScreenOff = esc::kAltScreenOff;
  a.cursorHide = esc::kCursorHide;
  a.cursorShow = esc::kCursorShow;
  a.colours = 8;
  a.bold = a.dim = a.reverse = a.underline = true;
  return a;
}

std::string Refusal(const TermFacts& f) {
  if (f.term.empty())
    return "TERM is not set, so the kind of terminal is not known; set TERM to it (xterm-256color, say)";
  if (f.term == "dumb" || (f.terminfo && !f.terminfo->cursorAddressing))
    return "TERM=" + f.term +
           " cannot move the cursor, as a full-screen program must; set TERM to the terminal's kind "
           "(xterm-256color, say)";
  if (f.terminfo && !f.terminfo->ansiCursor)
    return "TERM=" + f.term + " does not move the cursor the ANSI way, the only way this program can";
  return {};
}

}  // namespace

bool IsUtf8Codeset(std::string_view codeset) { return Folded(codeset) == "utf8"; }

std::string CodesetOfLocaleName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return "ANSI_X3.4-1968";
  std::string_view codeset = name.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  return codeset.empty() ? "ANSI_X3.4-1968" : std::string(codeset);
}

TermProfile ProfileFor(const TermFacts& f) {
  TermProfile p;
  p.refusal = Refusal(f);
  const TerminfoAnswers info = f.terminfo ? *f.terminfo : AnsiAssumed();
  p.linuxConsole = f.linuxVt;
  p.utf8 = IsUtf8Codeset(f.codeset);

  // The console draws on the one screen it has; its mouse is no xterm mouse.
  if (!p.linuxConsole) {
    p.altScreenOn = info.altScreenOn;
    p.altScreenOff = info.altScreenOff;
  }
  p.cursorHide = info.cursorHide;
  p.cursorShow = info.cursorShow;
  if (!p.linuxConsole && !IsFamily(f.term, "linux") && f.term != "dumb" && !f.term.empty()) {
    p.mouse = info.mouseKey;
    for (auto family : kMouseFamilies)
      if (IsFamily(f.term, family)) p.mouse = true;
  }

  // An entry that tells of no colours (vt100) is believed; one that tells of
  // 8 gets the bright 8 as well, as every emulator so described shows them.
  if (f.noColor || info.colours < 8) {
    p.depth = ColourDepth::kMono;
  } else if (p.linuxConsole) {
    // The console shows any colour, direct ones too, through its 16 own, and
    // only 8 of them as backgrounds: set those 16 to the adapter's palette.
    p.depth = ColourDepth::kConsolePalette;
  } else if (f.colorTerm == "truecolor" || f.colorTerm == "24bit") {
    p.depth = ColourDepth::kDirect;
  }
  p.monoAttributes =
      static_cast<uint8_t>((info.bold ? mono::kBold : 0) | (info.dim ? mono::kDim : 0) |
                           (info.underline ? mono::kUnderline : 0) | (info.reverse ? mono::kReverse : 0));

  // Frames and blocks by the terminal's own line drawing only where the locale cannot write them.
  if (!p.utf8) {
    p.lineDrawing = info.lineDrawing;
    p.lineDrawingEnable = info.lineDrawingEnable;
  }
  return p;
}

std::vector<TerminalMode> ModesFor(const TermProfile& p) {
  std::vector<TerminalMode> modes;
  // The pictures set the console's palette; it goes back to the console's own.
  if (p.depth == ColourDepth::kConsolePalette) modes.push_back({"", std::string(esc::kConsolePaletteReset)});
  // The tones set the console bell's pitch and length; they go back to its own.
  if (p.linuxConsole) modes.push_back({"", std::string(esc::kConsoleBellReset)});
  if (!p.altScreenOn.empty()) modes.push_back({p.altScreenOn, p.altScreenOff});
  if (!p.cursorHide.empty()) modes.push_back({p.cursorHide, p.cursorShow});
  modes.push_back({std::string(esc::kAutoWrapOff), std::string(esc::kAutoWrapOn)});
  // Alt+letter as ESC and the letter, which xterm, as installed, sends as the
  // letter with its eighth bit set unless told; the user's setting is saved and
  // put back. The console sends ESC and the letter by itself.
  if (!p.linuxConsole) modes.push_back({std::string(esc::kAltSendsEscapeOn), std::string(esc::kAltSendsEscapeRestore)});
  if (p.mouse) modes.push_back({std::string(esc::kMouseOn), std::string(esc::kMouseOff)});
  // Makes the line-drawing set the one its switch selects; nothing to undo.
  if (!p.lineDrawingEnable.empty()) modes.push_back({p.lineDrawingEnable, ""});
  return modes;
}

std::string EmergencyResetFor(const TermProfile& p) {
  std::string out;
  const std::vector<TerminalMode> modes = ModesFor(p);
  for (const TerminalMode& m : modes)
    if (m.on.empty()) out += m.off;  // the console's palette
  out += p.lineDrawing.off;
  out += esc::kResetAttributes;
  for (auto m = modes.rbegin(); m != modes.rend(); ++m)
    if (!m->on.empty()) out += m->off;
  return out;
}

std::string_view FinalPictureStart(const TermProfile& p) {
  // Without an alternate screen the cursor is wherever the last cell was drawn;
  // the picture is drawn again over the screen from its top.
  return p.altScreenOn.empty() ? esc::kCursorHome : "";
}

std::string ConsoleBell(double hertz, double seconds) {
  // The console sounds pitches from 21 to 32766 Hz, and takes 2000 ms or more as no sound at all.
  const long hz = std::clamp(std::lround(hertz), 21L, 32766L);
  const long ms = std::clamp(std::lround(seconds * 1000), 1L, 1999L);
  return std::string(esc::kConsoleBellPitch) + std::to_string(hz) + "]" + std::string(esc::kConsoleBellLength) +
         std::to_string(ms) + "]";
}

std::string SizeMessage(int cols, int rows) {
  const std::string size = std::to_string(cols) + "x" + std::to_string(rows);
  const std::string lines[] = {
      "Reel Archivist needs a terminal of at least 80x25 (this one is " + size + ").",
      "Make the window at least 80x25, or press Esc to leave.",
  };
  // Each line broken between words to the terminal's width; a word wider than that is cut.
  std::vector<std::string> shown;
  const std::size_t width = cols > 0 ? static_cast<std::size_t>(cols) : 80;
  for (const std::string& line : lines) {
    std::string current;
    std::size_t at = 0;
    while (at < line.size()) {
      std::size_t end = line.find(' ', at);
      if (end == std::string::npos) end = line.size();
      std::string word = line.substr(at, end - at);
      at = end + 1;
      if (!current.empty() && current.size() + 1 + word.size() > width) {
        shown.push_back(current);
        current.clear();
      }
      current += (current.empty() ? "" : " ") + word;
      if (current.size() > width) current.resize(width);
    }
    shown.push_back(current);
  }
  if (rows > 0 && shown.size() > static_cast<std::size_t>(rows)) shown.resize(rows);
  std::string out(esc::kBlankScreen);
  for (std::size_t i = 0; i < shown.size(); ++i) out += (i ? "\r\n" : "") + shown[i];
  return out;
}

}  // namespace ra
