#include "platform/term_profile.h"

#include <gtest/gtest.h>

namespace ra {
namespace {

TEST(TermProfile, MouseColourDepthAndConsoleByTerminal) {
  struct {
    const char* term;
    const char* colorTerm;
    bool kmous;
    bool mouse;
    ColourDepth depth;
    bool console;
  } table[] = {
      {"xterm-256color", "", false, true, ColourDepth::kAnsi16, false},
      {"xterm", "truecolor", false, true, ColourDepth::kDirect, false},
      {"tmux-256color", "24bit", false, true, ColourDepth::kDirect, false},
      {"screen.xterm-256color", "", false, true, ColourDepth::kAnsi16, false},
      {"rxvt-unicode-256color", "", false, true, ColourDepth::kAnsi16, false},
      {"vt100", "", false, false, ColourDepth::kAnsi16, false},
      {"vt220", "", true, true, ColourDepth::kAnsi16, false},  // terminfo says it has a mouse
      {"xtermish", "", false, false, ColourDepth::kAnsi16, false},
      {"linux", "", true, false, ColourDepth::kAnsi16, true},  // the console has no xterm mouse
      {"linux-16color", "truecolor", false, false, ColourDepth::kDirect, true},
      {"dumb", "", true, false, ColourDepth::kAnsi16, false},
      {"", "", true, false, ColourDepth::kAnsi16, false},
      {"xterm", "yes", false, true, ColourDepth::kAnsi16, false},
  };
  for (const auto& row : table) {
    TermProfile p = ProfileFor(row.term, row.colorTerm, row.kmous);
    EXPECT_EQ(p.mouse, row.mouse) << row.term;
    EXPECT_EQ(p.depth, row.depth) << row.term << " " << row.colorTerm;
    EXPECT_EQ(p.linuxConsole, row.console) << row.term;
  }
}

}  // namespace
}  // namespace ra
