/*
 * Looks up one terminal's entry and turns it into plain answers. ReadTerminfo loads the entry into
 * curses' global current terminal, which the lookups through StringCap and HasString then read, so
 * setupterm must come first and del_curterm last. Strings are copied out with their padding
 * removed.
 */
#include "platform/terminal_terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace ra {

namespace {

std::string StringCap(const char* name) {
  const char* s = tigetstr(const_cast<char*>(name));
  // A null (absent) and a -1 (not a string capability) both become empty, so callers test one
  // thing.
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return WithoutPadding(s);
}

bool HasString(const char* name) { return !StringCap(name).empty(); }

}  // namespace

std::string WithoutPadding(const std::string& capability) {
  std::string out;
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.compare(i, 2, "$<") == 0) {
      const std::size_t end = capability.find('>', i);
      if (end != std::string::npos) {
        // The loop's own increment then steps over the '>', so "a$<5>b" gives "ab"; an unclosed
        // "$<" is kept as text.
        i = end;
        continue;
      }
    }
    out += capability[i];
  }
  return out;
}

std::optional<TerminfoAnswers> ReadTerminfo(const std::string& term) {
  int error = 0;
  // With somewhere to put the error, nothing is written and nothing ends.
  if (term.empty() || setupterm(term.c_str(), STDOUT_FILENO, &error) != OK) return std::nullopt;
  TerminfoAnswers a;
  const std::string cup = StringCap("cup");
  a.cursorAddressing = !cup.empty();
  if (a.cursorAddressing) {
    // Row 5, column 10, counted from 0 as terminfo counts them.
    constexpr int kRow = 4, kCol = 9;
    const char* moved = tiparm(cup.c_str(), kRow, kCol);
    a.ansiCursor = moved != nullptr && WithoutPadding(moved) == "\x1b[5;10H";
  }
  a.altScreenOn = StringCap("smcup");
  a.altScreenOff = StringCap("rmcup");
  // Kept only as a pair: a mode without its way back would stay on.
  if (a.altScreenOn.empty() || a.altScreenOff.empty()) {
    a.altScreenOn.clear();
    a.altScreenOff.clear();
  }
  a.cursorHide = StringCap("civis");
  a.cursorShow = StringCap("cnorm");
  if (a.cursorHide.empty() || a.cursorShow.empty()) {
    a.cursorHide.clear();
    a.cursorShow.clear();
  }
  a.colours = tigetnum(const_cast<char*>("colors"));
  a.mouseKey = HasString("kmous");
  a.lineDrawing = {StringCap("acsc"), StringCap("smacs"), StringCap("rmacs")};
  a.lineDrawingEnable = StringCap("enacs");
  a.bold = HasString("bold");
  a.dim = HasString("dim");
  a.reverse = HasString("rev");
  a.underline = HasString("smul");
  // Safe to free here, since the answers hold their own copies.
  del_curterm(cur_term);
  return a;
}

}  // namespace ra
