#pragma once
// What a terminal can do, decided from facts handed in: $TERM and its terminfo
// entry, $COLORTERM, $NO_COLOR, the locale's character set, and whether the tty
// is a Linux virtual console. The bytes that switch its modes for the run and
// give them back follow from that. Pure: every decision can be shown by a table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen_render.h"

namespace ra {

// What a terminfo entry says, as far as the program asks; padding removed.
struct TerminfoAnswers {
  bool cursorAddressing = false;          // cup
  bool ansiCursor = false;                // cup moves the cursor as ESC [ row ; col H does
  std::string altScreenOn, altScreenOff;  // smcup, rmcup; empty: no screen of its own
  std::string cursorHide, cursorShow;     // civis, cnorm
  int colours = -1;                       // colors; below 0 when the entry gives none
  bool mouseKey = false;                  // kmous
  LineDrawing lineDrawing;                // acsc, smacs, rmacs
  std::string lineDrawingEnable;          // enacs
  bool bold = false, dim = false, reverse = false, underline = false;
};

struct TermFacts {
  std::string term;                         // $TERM
  std::string colorTerm;                    // $COLORTERM
  bool noColor = false;                     // $NO_COLOR set and not empty
  std::string codeset;                      // the locale's character set (nl_langinfo(CODESET))
  bool linuxVt = false;                     // the tty is one of the Linux console's virtual terminals
  std::optional<TerminfoAnswers> terminfo;  // nothing: TERM has no entry
};

struct TermProfile {
  // Not empty: the program cannot run on this terminal, and this says why.
  std::string refusal;
  bool mouse = false;  // reports mouse buttons (xterm protocol)
  ColourDepth depth = ColourDepth::kAnsi16;
  bool linuxConsole = false;              // its palette, its bell's pitch and length; no mouse
  bool utf8 = true;                       // the locale's set is UTF-8; else glyphs in the locale's own set
  std::string altScreenOn, altScreenOff;  // empty: the picture is drawn on the one screen there is
  std::string cursorHide, cursorShow;
  LineDrawing lineDrawing;  // frames and blocks where the locale's set lacks them
  std::string lineDrawingEnable;
  uint8_t monoAttributes = mono::kAll;  // what a picture without colour may use
};

TermProfile ProfileFor(const TermFacts& facts);

// Whether a character set's name is UTF-8's.
bool IsUtf8Codeset(std::string_view codeset);
// The character set a locale's name (LC_ALL, LC_CTYPE, LANG) gives, as in
// "de_DE.ISO-8859-1": all there is to go on when that locale is not
// installed. ASCII's name when it gives none.
std::string CodesetOfLocaleName(std::string_view name);

// A mode switched on for the run, and what switches it back.
struct TerminalMode {
  std::string on, off;
};
// The modes a terminal gets, in the order they go on; they go off in reverse.
std::vector<TerminalMode> ModesFor(const TermProfile& p);
// Every mode's way back, for a signal handler that cannot know which went on:
// on the console its palette's reset first, which another terminal would take
// as the start of a string that swallows what follows.
std::string EmergencyResetFor(const TermProfile& p);

// Written before the final picture: where the picture is to begin.
std::string_view FinalPictureStart(const TermProfile& p);

// The Linux console's bell pitch and length set for a tone (the BEL itself follows).
std::string ConsoleBell(double hertz, double seconds);

// What a terminal too small for the screen shows instead, fitted to its size:
// what it needs and how to go on.
std::string SizeMessage(int cols, int rows);

}  // namespace ra
