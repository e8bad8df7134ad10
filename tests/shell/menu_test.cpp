// The Search Type menu: its picture, key table, mouse table and hand-overs.
#include <gtest/gtest.h>

#include "support/harness.h"

namespace ra::testing {
namespace {

enum class Went { kEnded, kPathEntry, kFileEntry, kStayed };

// The end of the run is tested first because ending from the menu leaves its picture on the
// screen; going by the title alone, that would count as having stayed.
Went WhereItWent(const ProgramRun& run) {
  if (run.end == RunEnd::kEnded) return Went::kEnded;
  const std::string title = run.RowText(5);
  if (title.find("Path Entry") != std::string::npos) return Went::kPathEntry;
  if (title.find("File Entry") != std::string::npos) return Went::kFileEntry;
  return Went::kStayed;
}

// The configuration has to be in the run's directory before the program starts. The same run is
// returned, so a call can be nested in WhereItWent.
ProgramRun& Started(ProgramRun& run) {
  WriteConfig(run.dir);
  return run.Start();
}

TEST(Menu, Picture) {
  ProgramRun run(Script().Press("Esc"));
  Started(run);
  const char* expected[] = {
      // rows 4 to 18, columns 28 to 53
      "                          ",
      "  \x20\x20\x20\x20Search Type\x20\x20\x20\x20\x20    ",
      "                      \xDB\xDB  ",
      "    \x10     Path     \x11\xDC \xDB\xDB  ",
      "     \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF \xDB\xDB  ",
      "                      \xDB\xDB  ",
      "          File      \xDC \xDB\xDB  ",
      "     \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF \xDB\xDB  ",
      "                      \xDB\xDB  ",
      "                      \xDB\xDB  ",
      "     Exit Software  \xDC \xDB\xDB  ",
      "     \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF \xDB\xDB  ",
      "                      \xDB\xDB  ",
      "    \xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB  ",
      "                          ",
  };
  for (int row = 4; row <= 18; ++row) EXPECT_EQ(run.Text(row, 28, 26), expected[row - 4]) << "row " << row;
  EXPECT_EQ(run.Attr(4, 1), MakeAttr(0, 6));
  EXPECT_EQ(run.Attr(5, 35), MakeAttr(15, 1));
  EXPECT_EQ(run.Attr(6, 30), MakeAttr(0, 3));
  EXPECT_EQ(run.Attr(7, 32), MakeAttr(4, 5));
  // Foreground 4 marks each button's shortcut letter: P and F in column 38, E in column 33. The
  // highlighted button has background 5, the others 6.
  EXPECT_EQ(run.Attr(7, 38), MakeAttr(4, 5));
  EXPECT_EQ(run.Attr(7, 39), MakeAttr(0, 5));
  EXPECT_EQ(run.Attr(10, 38), MakeAttr(4, 6));
  EXPECT_EQ(run.Attr(10, 39), MakeAttr(0, 6));
  EXPECT_EQ(run.Attr(14, 33), MakeAttr(4, 6));
  // Ending from the menu leaves the picture and sets light grey on black.
  EXPECT_EQ(run.machine->video().Fg(), 7);
  EXPECT_EQ(run.machine->video().Bg(), 0);
}

TEST(Menu, TabCyclesAndEnterFollowsTheHighlight) {
  // Three tabs pass File and Exit Software and wrap round to Path.
  ProgramRun run(Script().Keys({"Tab", "Tab", "Tab"}));
  Started(run);
  EXPECT_EQ(run.state.menuChoice, MenuChoice::kPath);
  EXPECT_EQ(run.Ch(7, 32), 16);

  ProgramRun two(Script().Keys({"Tab", "Tab"}));
  Started(two);
  EXPECT_EQ(two.Ch(14, 32), 16) << "Exit Software highlighted";
  EXPECT_EQ(two.Ch(7, 32), ' ');

  struct Case {
    int tabs;
    Went went;
  } cases[] = {{0, Went::kPathEntry}, {1, Went::kFileEntry}, {2, Went::kEnded}, {3, Went::kPathEntry}};
  for (const auto& c : cases) {
    Script script;
    for (int i = 0; i < c.tabs; ++i) script.Press("Tab");
    // Press returns the script it was called on, so the move hands over the local script with its
    // tabs.
    ProgramRun r(std::move(script.Press("Enter")));
    EXPECT_EQ(WhereItWent(Started(r)), c.went) << c.tabs << " tabs";
  }
}

// A control key or character acts like the Alt key whose scan code equals its character code:
// Ctrl+R is 18 like Alt+E, Ctrl+Y is 25 like Alt+P, and "!" is 33 like Alt+F.
TEST(Menu, KeyTableWithSameCodeCharacters) {
  struct Case {
    const char* key;
    Went went;
    // clang-format off
  } cases[] = {
      {"Esc", Went::kEnded},        {"Alt+E", Went::kEnded},      {"Ctrl+R", Went::kEnded},
      {"Alt+P", Went::kPathEntry},  {"Ctrl+Y", Went::kPathEntry}, {"Alt+F", Went::kFileEntry},
      {"!", Went::kFileEntry},      {"x", Went::kStayed},         {"F1", Went::kStayed},
      {"Shift+Tab", Went::kStayed}, {"Up", Went::kStayed},
  };
  // clang-format on
  for (const auto& c : cases) {
    ProgramRun run(Script().Press(c.key));
    EXPECT_EQ(WhereItWent(Started(run)), c.went) << c.key;
    // An ignored key must not move the highlight either.
    if (c.went == Went::kStayed) {
      EXPECT_EQ(run.state.menuChoice, MenuChoice::kPath) << c.key;
    }
  }
}

TEST(Menu, MouseTable) {
  struct Case {
    const char* name;
    int buttons, row, col;
    Went went;
    // Tells whether a pause of 0.1 seconds occurs in the run. Clicking Exit Software ends without
    // one, while the right button ends with one.
    bool pausedFirst;
    // clang-format off
  } cases[] = {
      {"right anywhere", 2, 20, 3, Went::kEnded, true},
      {"Path, left edge", 1, 7, 32, Went::kPathEntry, true},
      {"File, right edge", 1, 10, 47, Went::kFileEntry, true},
      {"Exit Software", 1, 14, 40, Went::kEnded, false},
      {"both buttons", 3, 7, 40, Went::kStayed, false},
      {"shadow row 8", 1, 8, 40, Went::kStayed, false},
      {"shadow row 11", 1, 11, 40, Went::kStayed, false},
      {"shadow row 15", 1, 15, 40, Went::kStayed, false},
      {"shadow column 48", 1, 7, 48, Went::kStayed, false},
      {"left of the button", 1, 10, 31, Went::kStayed, false},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(Script().Mouse(c.buttons, c.row, c.col));
    Started(run);
    EXPECT_EQ(WhereItWent(run), c.went);
    bool paused = false;
    for (const auto& p : run.host->Pauses()) paused = paused || p.seconds == 0.1;
    EXPECT_EQ(paused, c.pausedFirst);
  }
}

TEST(Menu, KeysTypedDuringStartUpAreDiscarded) {
  // Had the early keys been kept, Escape would have ended the program and "!" would have opened
  // File Entry. Just the Tab pressed later counts, and it moves the highlight from Path to File.
  ProgramRun run(Script().TypeAhead("\x1b!").Press("Tab"));
  Started(run);
  EXPECT_EQ(run.end, RunEnd::kScriptExhausted) << "the typed-ahead Escape did not end the program";
  EXPECT_EQ(run.state.menuChoice, MenuChoice::kFile);
}

TEST(Menu, ComingBackHighlightsTheKindOfSearchLastUsed) {
  // Alt+F opens File Entry while Path is highlighted, so finding File highlighted after Esc shows
  // that the search kind was remembered, not the old highlight.
  ProgramRun run(Script().Keys({"Alt+F", "Esc"}));
  Started(run);
  EXPECT_EQ(run.state.menuChoice, MenuChoice::kFile);
  EXPECT_EQ(run.Ch(10, 32), 16);
  EXPECT_EQ(run.Ch(7, 32), ' ');
}

TEST(Menu, AHundredThousandHandOversUseNoGrowingStack) {
  Script script;
  // Each round enters Path Entry and comes back, two hand-overs, so 50000 rounds make 100000. If
  // each screen called the next one directly, the stack would grow with every hand-over.
  for (int i = 0; i < 50000; ++i) script.Keys({"Alt+P", "Esc"});
  script.Press("Alt+E");
  ProgramRun run(std::move(script), /*mouse=*/false);
  Started(run);
  EXPECT_EQ(run.end, RunEnd::kEnded);
  EXPECT_EQ(run.exitCode, 0);
  // No input may be left, which proves that all the rounds ran before Alt+E ended the program.
  EXPECT_EQ(run.host->ItemsLeft(), 0u);
}

}  // namespace
}  // namespace ra::testing
