#include "platform/term_profile.h"

#include <gtest/gtest.h>

#include <string>

namespace ra {
namespace {

// An entry like those of xterm, tmux and screen: the alternate screen, cursor
// modes, colour, the video attributes.
TerminfoAnswers Emulator(int colours = 256, bool kmous = false) {
  TerminfoAnswers a;
  a.cursorAddressing = a.ansiCursor = true;
  a.altScreenOn = "\x1b[?1049h";
  a.altScreenOff = "\x1b[?1049l";
  a.cursorHide = "\x1b[?25l";
  a.cursorShow = "\x1b[34h\x1b[?25h";
  a.colours = colours;
  a.mouseKey = kmous;
  a.lineDrawing = {"``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~00", "\x0e", "\x0f"};
  a.lineDrawingEnable = "\x1b(B\x1b)0";
  a.bold = a.dim = a.reverse = a.underline = true;
  return a;
}

// vt100's entry: no colour, no alternate screen, no cursor modes, no dim.
TerminfoAnswers Vt100() {
  TerminfoAnswers a = Emulator(-1);
  a.altScreenOn = a.altScreenOff = a.cursorHide = a.cursorShow = "";
  a.dim = false;
  return a;
}

TermFacts Facts(std::string term, std::optional<TerminfoAnswers> entry = Emulator(), std::string colorTerm = "") {
  TermFacts f;
  f.term = std::move(term);
  f.colorTerm = std::move(colorTerm);
  f.codeset = "UTF-8";
  f.terminfo = std::move(entry);
  return f;
}

TermFacts OnVt(TermFacts f) {
  f.linuxVt = true;
  return f;
}

TermFacts NoColor(TermFacts f) {
  f.noColor = true;
  return f;
}

TEST(TermProfile, MouseColourDepthAndConsoleByTerminal) {
  struct {
    TermFacts facts;
    bool mouse;
    ColourDepth depth;
    bool console;
  } table[] = {
      {Facts("xterm-256color"), true, ColourDepth::kAnsi16, false},
      {Facts("xterm", Emulator(8), "truecolor"), true, ColourDepth::kDirect, false},
      {Facts("tmux-256color", Emulator(), "24bit"), true, ColourDepth::kDirect, false},
      {Facts("screen.xterm-256color"), true, ColourDepth::kAnsi16, false},
      {Facts("rxvt-unicode-256color", Emulator(88)), true, ColourDepth::kAnsi16, false},
      {Facts("vt220", Emulator(8, true)), true, ColourDepth::kAnsi16, false},  // terminfo says it has a mouse
      {Facts("xtermish", Emulator(8)), false, ColourDepth::kAnsi16, false},
      {Facts("xterm", Emulator(8), "yes"), true, ColourDepth::kAnsi16, false},
      // An entry without colours is believed, whatever COLORTERM says.
      {Facts("vt100", Vt100(), "truecolor"), false, ColourDepth::kMono, false},
      // NO_COLOR: none at all, on the console too.
      {NoColor(Facts("xterm-256color", Emulator(), "truecolor")), true, ColourDepth::kMono, false},
      {NoColor(OnVt(Facts("linux", Emulator(8, true)))), false, ColourDepth::kMono, true},
      // The console is the tty's own word, not TERM's.
      {OnVt(Facts("linux", Emulator(8, true))), false, ColourDepth::kConsolePalette, true},  // no xterm mouse
      {OnVt(Facts("linux-16color", Emulator(16), "truecolor")), false, ColourDepth::kConsolePalette, true},
      {Facts("linux", Emulator(8, true)), false, ColourDepth::kAnsi16, false},  // in tmux or an X terminal
      // No entry for TERM: the ANSI terminal that every emulator is.
      {Facts("xterm-kitty", std::nullopt), true, ColourDepth::kAnsi16, false},
      {Facts("unknown", std::nullopt, "truecolor"), false, ColourDepth::kDirect, false},
  };
  for (const auto& row : table) {
    TermProfile p = ProfileFor(row.facts);
    EXPECT_EQ(p.refusal, "") << row.facts.term;
    EXPECT_EQ(p.mouse, row.mouse) << row.facts.term;
    EXPECT_EQ(p.depth, row.depth) << row.facts.term << " " << row.facts.colorTerm;
    EXPECT_EQ(p.linuxConsole, row.console) << row.facts.term;
  }
  EXPECT_EQ(ProfileFor(Facts("vt100", Vt100())).monoAttributes, mono::kBold | mono::kUnderline | mono::kReverse);
  EXPECT_EQ(ProfileFor(Facts("xterm", std::nullopt)).monoAttributes, mono::kAll);
}

TEST(TermProfile, ATerminalThatCannotMoveItsCursorIsRefused) {
  TerminfoAnswers dumb;  // dumb's entry: a bell, carriage return and line feed
  TerminfoAnswers vt52 = Emulator(-1);
  vt52.ansiCursor = false;
  struct {
    TermFacts facts;
    const char* refusal;  // a part of it; nullptr: runs
  } table[] = {
      {Facts("dumb", dumb), "TERM=dumb cannot move the cursor"},
      {Facts("dumb", std::nullopt), "TERM=dumb cannot move the cursor"},
      {Facts("", std::nullopt), "TERM is not set"},
      {Facts("vt52", vt52), "TERM=vt52 does not move the cursor the ANSI way"},
      {Facts("vt100", Vt100()), nullptr},
      {Facts("no-entry", std::nullopt), nullptr},
  };
  for (const auto& row : table) {
    const std::string refusal = ProfileFor(row.facts).refusal;
    if (row.refusal)
      EXPECT_NE(refusal.find(row.refusal), std::string::npos) << row.facts.term << ": " << refusal;
    else
      EXPECT_EQ(refusal, "") << row.facts.term;
  }
}

bool SwitchesOn(const TermProfile& p, std::string_view on) {
  for (const TerminalMode& m : ModesFor(p))
    if (m.on.find(on) != std::string::npos) return true;
  return false;
}

TEST(TermProfile, ModesSwitchedForTheRunAndGivenBack) {
  const TermProfile xterm = ProfileFor(Facts("xterm")), vt100 = ProfileFor(Facts("vt100", Vt100())),
                    console = ProfileFor(OnVt(Facts("linux", Emulator(8, true))));
  struct {
    TermProfile profile;
    const char* on;
    bool expected;
  } table[] = {
      {xterm, "\x1b[?1049h", true},
      {console, "\x1b[?1049h", false},  // the console has no alternate screen
      {vt100, "\x1b[?1049h", false},    // nor has vt100, by its entry
      {xterm, "\x1b[?25l", true},
      {console, "\x1b[?25l", true},
      {vt100, "\x1b[?25l", false},
      {xterm, "\x1b[?7l", true},
      {console, "\x1b[?7l", true},
      {xterm, "\x1b[?1000h", true},
      {vt100, "\x1b[?1000h", false},
      {console, "\x1b[?1000h", false},
      {xterm, "\x1b[?1006h", true},
      // Alt+letter as ESC and the letter, the setting saved first.
      {xterm, "\x1b[?1036;1039s\x1b[?1036;1039h", true},
      {vt100, "\x1b[?1036;1039h", true},
      {console, "\x1b[?1036", false},
  };
  for (const auto& row : table)
    EXPECT_EQ(SwitchesOn(row.profile, row.on), row.expected) << row.on << " for linux: " << row.profile.linuxConsole;

  for (const TermProfile& p : {xterm, vt100, console}) {
    for (const TerminalMode& m : ModesFor(p)) {
      EXPECT_NE(EmergencyResetFor(p).find(m.off), std::string::npos) << "not undone from a signal: " << m.off;
      EXPECT_EQ(m.off.find("\x1b[?1036;1039l"), std::string::npos) << "the user's setting is put back, not reset";
    }
  }
  // The entry's own way back, as it gives it.
  EXPECT_NE(EmergencyResetFor(xterm).find("\x1b[34h\x1b[?25h"), std::string::npos);
  // The console's palette goes back to its own at every end; no other terminal hears of it.
  auto givesPaletteBack = [](const TermProfile& p) {
    for (const TerminalMode& m : ModesFor(p))
      if (m.off == "\x1b]R") return true;
    return false;
  };
  EXPECT_TRUE(givesPaletteBack(console));
  EXPECT_EQ(EmergencyResetFor(console).substr(0, 3), "\x1b]R");
  // So does its bell's pitch and length, which the tones set, after a signal too.
  EXPECT_NE(EmergencyResetFor(console).find("\x1b[10]\x1b[11]"), std::string::npos);
  const TermProfile linuxInTmux = ProfileFor(Facts("linux", Emulator(8, true)));
  for (const TermProfile& p : {xterm, vt100, ProfileFor(Facts("xterm", Emulator(), "truecolor")), linuxInTmux}) {
    EXPECT_FALSE(givesPaletteBack(p));
    EXPECT_EQ(EmergencyResetFor(p).find("\x1b]"), std::string::npos);
    EXPECT_EQ(EmergencyResetFor(p).find("\x1b[10]"), std::string::npos);
    for (const TerminalMode& m : ModesFor(p)) EXPECT_EQ(m.off.find("\x1b]"), std::string::npos) << m.off;
  }
  EXPECT_EQ(FinalPictureStart(xterm), "");  // back on the normal screen, the cursor where the prompt was
  EXPECT_EQ(FinalPictureStart(console), "\x1b[H");
  EXPECT_EQ(FinalPictureStart(vt100), "\x1b[H");
}

TEST(TermProfile, TheLineDrawingSetServesOnlyWhereTheLocaleIsNotUtf8) {
  TermFacts ascii = Facts("tmux-256color");
  ascii.codeset = "ANSI_X3.4-1968";
  const TermProfile p = ProfileFor(ascii);
  EXPECT_FALSE(p.utf8);
  EXPECT_EQ(p.lineDrawing.on, "\x0e");
  EXPECT_TRUE(SwitchesOn(p, "\x1b(B\x1b)0"));
  // A signal in the middle of a frame leaves no line drawing switched on.
  EXPECT_NE(EmergencyResetFor(p).find("\x0f"), std::string::npos);

  for (const char* utf8 : {"UTF-8", "utf8", "UTF_8"}) {
    TermFacts f = Facts("tmux-256color");
    f.codeset = utf8;
    const TermProfile q = ProfileFor(f);
    EXPECT_TRUE(q.utf8) << utf8;
    EXPECT_EQ(q.lineDrawing, LineDrawing{}) << utf8;
    EXPECT_FALSE(SwitchesOn(q, "\x1b)0")) << utf8;
  }

  struct {
    const char* name;
    const char* codeset;
  } names[] = {
      {"en_US.UTF-8", "UTF-8"}, {"de_DE.ISO-8859-1", "ISO-8859-1"}, {"sr_RS.UTF-8@latin", "UTF-8"},
      {"C", "ANSI_X3.4-1968"},  {"en_US", "ANSI_X3.4-1968"},        {"fr_FR.", "ANSI_X3.4-1968"},
  };
  for (const auto& n : names) EXPECT_EQ(CodesetOfLocaleName(n.name), n.codeset) << n.name;
}

TEST(TermProfile, ConsoleBellPitchAndLength) {
  struct {
    double hertz, seconds;
    const char* bytes;
    // clang-format off
  } table[] = {
      {800, 0.25, "\x1b[10;800]\x1b[11;250]"},
      {1500, 9 / 18.2, "\x1b[10;1500]\x1b[11;495]"},
      {750, 9 / 18.2, "\x1b[10;750]\x1b[11;495]"},
      {10, 0, "\x1b[10;21]\x1b[11;1]"},
      {40000, 2, "\x1b[10;32766]\x1b[11;1999]"},  // 2000 ms would silence the bell
  };
  // clang-format on
  for (const auto& row : table) EXPECT_EQ(ConsoleBell(row.hertz, row.seconds), row.bytes) << row.hertz;
}

TEST(TermProfile, TheSizeMessageSaysWhatToDoInTheSpaceThereIs) {
  const std::string clear = "\x1b[0m\x1b[H\x1b[2J";
  struct {
    int cols, rows;
    std::string shown;
  } table[] = {
      {80, 24,
       "Reel Archivist needs a terminal of at least 80x25 (this one is 80x24).\r\n"
       "Make the window at least 80x25, or press Esc to leave."},
      {40, 10,
       "Reel Archivist needs a terminal of at\r\nleast 80x25 (this one is 40x10).\r\n"
       "Make the window at least 80x25, or press\r\nEsc to leave."},
      {12, 2, "Reel\r\nArchivist"},
      {5, 3, "Reel\r\nArchi\r\nneeds"},  // a word wider than the terminal is cut
  };
  for (const auto& row : table) EXPECT_EQ(SizeMessage(row.cols, row.rows), clear + row.shown) << row.cols;
}

}  // namespace
}  // namespace ra
