#include "platform/term_profile.h"

#include <gtest/gtest.h>

#include <string>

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
      {"linux", "", true, false, ColourDepth::kConsolePalette, true},  // the console has no xterm mouse
      {"linux-16color", "truecolor", false, false, ColourDepth::kConsolePalette, true},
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

bool SwitchesOn(const TermProfile& p, std::string_view on) {
  for (const TerminalMode& m : ModesFor(p))
    if (m.on.find(on) != std::string_view::npos) return true;
  return false;
}

TEST(TermProfile, ModesSwitchedForTheRunAndGivenBack) {
  const TermProfile xterm = ProfileFor("xterm", "", false), vt100 = ProfileFor("vt100", "", false),
                    console = ProfileFor("linux", "", true);
  struct {
    TermProfile profile;
    const char* on;
    bool expected;
  } table[] = {
      {xterm, "\x1b[?1049h", true},  {console, "\x1b[?1049h", false},  // the console has no alternate screen
      {xterm, "\x1b[?25l", true},    {console, "\x1b[?25l", true},
      {xterm, "\x1b[?7l", true},     {console, "\x1b[?7l", true},
      {xterm, "\x1b[?1000h", true},  {vt100, "\x1b[?1000h", false},   {console, "\x1b[?1000h", false},
      {xterm, "\x1b[?1006h", true},
      // Alt+letter as ESC and the letter, the setting saved first.
      {xterm, "\x1b[?1036;1039s\x1b[?1036;1039h", true}, {vt100, "\x1b[?1036;1039h", true},
      {console, "\x1b[?1036", false},
  };
  for (const auto& row : table)
    EXPECT_EQ(SwitchesOn(row.profile, row.on), row.expected) << row.on << " for linux: " << row.profile.linuxConsole;

  for (const TermProfile& p : {xterm, vt100, console}) {
    for (const TerminalMode& m : ModesFor(p)) {
      EXPECT_NE(EmergencyResetFor(p).find(m.off), std::string_view::npos) << "not undone from a signal: " << m.off;
      EXPECT_EQ(m.off.find("\x1b[?1036;1039l"), std::string_view::npos) << "the user's setting is put back, not reset";
    }
  }
  // The console's palette goes back to its own at every end; no other terminal hears of it.
  auto givesPaletteBack = [](const TermProfile& p) {
    for (const TerminalMode& m : ModesFor(p))
      if (m.off == "\x1b]R") return true;
    return false;
  };
  EXPECT_TRUE(givesPaletteBack(console));
  EXPECT_EQ(EmergencyResetFor(console).substr(0, 3), "\x1b]R");
  for (const TermProfile& p : {xterm, vt100, ProfileFor("xterm", "truecolor", false)}) {
    EXPECT_FALSE(givesPaletteBack(p));
    EXPECT_EQ(EmergencyResetFor(p).find("\x1b]"), std::string_view::npos);
    for (const TerminalMode& m : ModesFor(p)) EXPECT_EQ(m.off.find("\x1b]"), std::string_view::npos) << m.off;
  }
  EXPECT_EQ(FinalPictureStart(xterm), "");  // back on the normal screen, the cursor where the prompt was
  EXPECT_EQ(FinalPictureStart(console), "\x1b[H");
}

TEST(TermProfile, ConsoleBellPitchAndLength) {
  struct {
    double hertz, seconds;
    const char* bytes;
  } table[] = {
      {800, 0.25, "\x1b[10;800]\x1b[11;250]"},
      {1500, 9 / 18.2, "\x1b[10;1500]\x1b[11;495]"},
      {750, 9 / 18.2, "\x1b[10;750]\x1b[11;495]"},
      {10, 0, "\x1b[10;21]\x1b[11;1]"},
      {40000, 2, "\x1b[10;32766]\x1b[11;1999]"},  // 2000 ms would silence the bell
  };
  for (const auto& row : table) EXPECT_EQ(ConsoleBell(row.hertz, row.seconds), row.bytes) << row.hertz;
}

}  // namespace
}  // namespace ra
