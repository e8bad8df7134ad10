/*
 * Runs the list of finds under scripted keys and mouse reports, then compares the program state,
 * the screen cells, the pauses and the beeps with expected values. A typical test builds a
 * ProgramRun from a script, fills the find table, changes single finds, and only then enters the
 * screen, since the list is drawn from that table. RunScreen yields the screen that comes next, or
 * nullopt when the script runs out with the list still showing. Entering fresh starts at find 1,
 * while entering again takes window and cursor from the state left by an earlier visit.
 */
#include "results/search_results.h"

#include <gtest/gtest.h>

#include "results/finds_fixture.h"

namespace ra::testing {
namespace {

// Ties the state to the picture: find `first` stands on row 8, so find n stands on row 8 + n -
// first. For a window of 2 to 12 with the cursor on 11, the last find is on row 18 and the
// highlight on row 17.
void ExpectWindow(const ProgramRun& run, int64_t first, int64_t last, int64_t cursor) {
  const AppState& s = run.state;
  EXPECT_EQ(s.resFirst, first);
  EXPECT_EQ(s.resLast, last);
  EXPECT_EQ(s.resCursor, cursor);
  EXPECT_EQ(run.Text(8, 1, 4), Label(first));
  EXPECT_EQ(run.Text(8 + static_cast<int>(last - first), 1, 4), Label(last));
  const int cursorRow = 8 + static_cast<int>(cursor - first);
  // Goes through all eleven list rows, so a highlight left behind on an old row fails just as a
  // missing one does.
  for (int row = 8; row <= 18; ++row) EXPECT_EQ(run.Bg(row, 40), row == cursorRow ? 6 : 5) << "row " << row;
}

TEST(SearchResults, ScreenAsDrawnFresh) {
  ProgramRun run{Script()};
  FillFinds(run.state, 4);
  // Finds 2 to 4 now share a key that find 1 lacks, which gives the down arrow, star and up arrow
  // in the picture and leaves find 1 unmarked.
  for (int i = 2; i <= 4; ++i) run.state.findTable.findVolumes[i].volumeKey = "K2";
  EXPECT_EQ(RunScreen(run, EnterResultsFresh), std::nullopt);

  // clang-format off
  ExpectPicture(run, {
      "",
      "",
      "",
      "",
      "                             Search Results (Finds)",
      "4 Restore Selections for README.TXT",
      "Find #  Tape ID   Vol #  Vol Date   Vol Time  Path                             ↑",
      "   1    T0001     1      1994-01-15 10:30:00  \\DOCS\\FILE1.TXT",
      "   2    T0001     2    ↓ 1994-01-15 10:30:00  \\DOCS\\FILE2.TXT",
      "   3    T0001     3    * 1994-01-15 10:30:00  \\DOCS\\FILE3.TXT",
      "   4    T0001     4    ↑ 1994-01-15 10:30:00  \\DOCS\\FILE4.TXT",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "                                                                               ↓",
      "                              View ▄    Select ▄    Abort ▄",
      "                              ▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀",
      "",
      "",
      "",
      "",
  });
  // clang-format on

  struct Colours {
    // Rows and columns count from 1, as in the harness calls below.
    int row, col, fg, bg;
  };
  // clang-format off
  const Colours cells[] = {
      {5, 30, 15, 1}, {6, 1, 0, 3},   {6, 80, 0, 3},  {7, 1, 14, 6},  {7, 79, 14, 6}, {7, 80, 5, 0},
      {8, 1, 5, 6},   {8, 47, 5, 6},  {8, 80, 5, 6},  {9, 1, 0, 5},   {9, 80, 0, 5},  {12, 1, 0, 5},
      {18, 80, 0, 5}, {19, 80, 5, 0}, {19, 1, 0, 3},  {20, 31, 4, 5}, {20, 32, 0, 5}, {20, 41, 4, 6},
      {20, 42, 0, 6}, {20, 53, 4, 6}, {22, 1, 0, 6},
  };
  // clang-format on
  for (const auto& c : cells) {
    EXPECT_EQ(run.Fg(c.row, c.col), c.fg) << c.row << "," << c.col;
    EXPECT_EQ(run.Bg(c.row, c.col), c.bg) << c.row << "," << c.col;
  }
  // The highlight has to be one unbroken bar up to column 80, including the cells that hold no
  // text.
  for (int col = 1; col <= 80; ++col) EXPECT_EQ(run.Attr(8, col), run.Attr(8, 1)) << "cursor row, column " << col;
  EXPECT_EQ(run.state.resultsKind, ResultsKind::kFile);
  EXPECT_EQ(run.state.buttonFocus, 1);
  EXPECT_TRUE(run.machine->PointerVisible());
}

// StartAt lets the run go on past the hand-over, where RunScreen would stop and report it. The
// script is empty after Esc, so the run ends waiting in the menu, whose title is then on row 5.
TEST(SearchResults, TheRunContinuesAtTheMenuAfterEscape) {
  ProgramRun run(Script().Press("Esc"));
  FillFinds(run.state, 3);
  run.StartAt(Screen::kResultsFresh);
  EXPECT_EQ(run.end, RunEnd::kScriptExhausted);
  EXPECT_EQ(run.Text(5, 30, 20), "    Search Type     ");
}

TEST(SearchResults, CursorMovesAndScrolling) {
  // Ten steps bring the cursor from find 1 to find 11 on row 18, so the eleventh is the first that
  // can scroll.
  const std::vector<std::string> down11(11, "Down");
  // The first list is taken by value, so appending to it leaves down11 unchanged for the other
  // cases.
  auto plus = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    int64_t finds;
    std::vector<std::string> keys;
    int64_t first, last, cursor;
  };
  const Case cases[] = {
      {"one find moves nowhere", 1, {"Down", "PgDn", "Up", "PgUp"}, 1, 1, 1},
      {"eleven finds never scroll", 11, plus(down11, {"Down", "Down"}), 1, 11, 11},
      {"twelve finds scroll at row 18", 12, down11, 2, 12, 12},
      {"and stop at the last find", 12, plus(down11, {"Down"}), 2, 12, 12},
      {"up to row 8 keeps the window", 12, plus(down11, std::vector<std::string>(10, "Up")), 2, 12, 2},
      {"up on row 8 scrolls back", 12, plus(down11, std::vector<std::string>(11, "Up")), 1, 11, 1},
      {"PgDn and PgUp move one line", 20, {"PgDn", "PgDn", "PgDn", "PgUp"}, 1, 11, 3},
      {"p, P, q, Q go down; h, I go up", 20, {"p", "P", "q", "Q", "h", "I"}, 1, 11, 3},
      {"H and i go up", 20, {"Down", "Down", "Down", "H", "i"}, 1, 11, 2},
      {"other keys are ignored", 20, {"Down", "Left", "Home", "x", "S", "End"}, 1, 11, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(KeyScript(c.keys));
    FillFinds(run.state, c.finds);
    EXPECT_EQ(RunScreen(run, EnterResultsFresh), std::nullopt);
    ExpectWindow(run, c.first, c.last, c.cursor);
    // Trying to move past either end of the list must stay silent.
    EXPECT_EQ(Beeps(run), 0);
  }
}

TEST(SearchResults, KeysThatLeave) {
  struct Case {
    std::vector<std::string> keys;
    Screen next;
  };
  // A plain character whose code equals a scan code must act like that key: "/" is 47, the scan
  // code of Alt+V. Enter follows the focused button, and the third Tab wraps from Abort back to
  // View.
  const Case cases[] = {
      {{"Esc"}, Screen::kMainMenu},
      {{"Alt+A"}, Screen::kMainMenu},
      {{PlainChar(scan::kAltA)}, Screen::kMainMenu},
      {{"Alt+S"}, Screen::kStartRestore},
      {{PlainChar(scan::kAltS)}, Screen::kStartRestore},
      {{"Alt+V"}, Screen::kViewFile},
      {{"/"}, Screen::kViewFile},
      {{"Enter"}, Screen::kViewFile},
      {{"Tab", "Enter"}, Screen::kStartRestore},
      {{"Tab", "Tab", "Enter"}, Screen::kMainMenu},
      {{"Tab", "Tab", "Tab", "Enter"}, Screen::kViewFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.back() + " after " + std::to_string(c.keys.size() - 1) + " keys");
    ProgramRun run(KeyScript(c.keys));
    FillFinds(run.state, 3);
    EXPECT_EQ(RunScreen(run, EnterResultsFresh), c.next);
    EXPECT_EQ(run.state.resultsKind, ResultsKind::kFile);
    // An empty script proves that the last key caused the exit and not one of the Tabs before it.
    EXPECT_EQ(run.host->ItemsLeft(), 0u);
  }
}

TEST(SearchResults, TabMovesTheHighlightAcrossTheButtons) {
  // The first column of each button's face on row 20, in Tab order.
  const int faces[] = {30, 40, 52};
  for (int tabs = 0; tabs <= 3; ++tabs) {
    ProgramRun run(KeyScript(std::vector<std::string>(tabs, "Tab")));
    FillFinds(run.state, 3);
    EXPECT_EQ(RunScreen(run, EnterResultsFresh), std::nullopt);
    // Focus counts from 1, so 0, 1, 2 and 3 tabs give 1, 2, 3 and 1 again.
    EXPECT_EQ(run.state.buttonFocus, tabs % 3 + 1);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(run.Bg(20, faces[b]), b == tabs % 3 ? 5 : 6) << tabs << " tabs, button " << b;
  }
}

TEST(SearchResults, Clicks) {
  struct Case {
    const char* name;
    int buttons, row, col;
    std::optional<Screen> next;
    // The expected waits in seconds, in order: 0.1 for a button hit or the right button, 0.07 for
    // a scroll arrow, and none for a list row or a click that hits nothing.
    std::vector<double> pauses;
    int64_t cursor;
  };
  // A list click picks find row - 7 while the window starts at 1, so row 12 is find 5 and row 13
  // is blank with five finds. The up arrow on find 1 still waits although the cursor cannot move.
  // Both buttons together count as neither left nor right.
  const Case cases[] = {
      {"View, first column", 1, 20, 30, Screen::kViewFile, {0.1}, 1},
      {"View, last column", 1, 20, 35, Screen::kViewFile, {0.1}, 1},
      {"View's shadow", 1, 20, 36, std::nullopt, {}, 1},
      {"Select", 1, 20, 40, Screen::kStartRestore, {0.1}, 1},
      {"Select, last column", 1, 20, 47, Screen::kStartRestore, {0.1}, 1},
      {"between Select and Abort", 1, 20, 49, std::nullopt, {}, 1},
      {"Abort", 1, 20, 52, Screen::kMainMenu, {0.1}, 1},
      {"Abort, last column", 1, 20, 58, Screen::kMainMenu, {0.1}, 1},
      {"Abort's shadow", 1, 20, 59, std::nullopt, {}, 1},
      {"under a button", 1, 21, 31, std::nullopt, {}, 1},
      {"right button anywhere", 2, 3, 3, Screen::kMainMenu, {0.1}, 1},
      {"both buttons", 3, 20, 30, std::nullopt, {}, 1},
      {"down arrow", 1, 19, 80, std::nullopt, {0.07}, 2},
      {"up arrow on the first find", 1, 7, 80, std::nullopt, {0.07}, 1},
      {"column 80 of a list row", 1, 10, 80, std::nullopt, {}, 1},
      {"list row of find 3", 1, 10, 1, std::nullopt, {}, 3},
      {"list row of find 5, column 79", 1, 12, 79, std::nullopt, {}, 5},
      {"blank list row", 1, 13, 5, std::nullopt, {}, 1},
      {"heading", 1, 7, 5, std::nullopt, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(Script().Mouse(c.buttons, c.row, c.col));
    FillFinds(run.state, 5);
    EXPECT_EQ(RunScreen(run, EnterResultsFresh), c.next);
    EXPECT_EQ(ClickPauses(run), c.pauses);
    EXPECT_EQ(run.state.resCursor, c.cursor);
    EXPECT_EQ(run.state.buttonFocus, 1);
    // After a hand-over the screen is no longer the list's concern, so highlight and pointer are
    // checked only when the list stays.
    if (!c.next) {
      EXPECT_EQ(run.Bg(8 + static_cast<int>(c.cursor) - 1, 10), 6);
      EXPECT_TRUE(run.machine->PointerVisible());
    }
  }
}

// Tab puts the focus on Select, yet the click opens View and the focus remains 2, so a click must
// not be carried out by moving the focus first.
TEST(SearchResults, AClickOnAButtonLeavesTheFocusWhereItWas) {
  ProgramRun run(Script().Press("Tab").Click(20, 32));
  FillFinds(run.state, 3);
  EXPECT_EQ(RunScreen(run, EnterResultsFresh), Screen::kViewFile);
  EXPECT_EQ(run.state.buttonFocus, 2);
}

TEST(SearchResults, HeldButtons) {
  {
    SCOPED_TRACE("held on the down arrow");
    // The button is reported down for 15 passes. Eleven of them move the cursor from find 1 to
    // find 12; the other four change nothing but still wait, hence 15 pauses.
    ProgramRun run(Script().Mouse(1, 19, 80, 15));
    FillFinds(run.state, 12);
    EXPECT_EQ(RunScreen(run, EnterResultsFresh), std::nullopt);
    ExpectWindow(run, 2, 12, 12);
    EXPECT_EQ(ClickPauses(run), std::vector<double>(15, 0.07));
  }
  {
    SCOPED_TRACE("held on the list, moving");
    // The button stays down while the pointer visits rows 9, 12 and 11. The cursor follows to
    // finds 2, 5 and 4, and the last report decides.
    ProgramRun run(Script().Mouse(1, 9, 10).Mouse(1, 12, 10).Mouse(1, 11, 10));
    FillFinds(run.state, 12);
    EXPECT_EQ(RunScreen(run, EnterResultsFresh), std::nullopt);
    ExpectWindow(run, 1, 11, 4);
  }
}

TEST(SearchResults, GroupMarksOverTheWholeTable) {
  // Parentheses matter here: they give one character of code 25 or 24, whereas braces would give a
  // string of two characters.
  const std::string down(1, 25), up(1, 24);
  struct Case {
    std::vector<std::string> keys;
    std::vector<std::string> marks;
  };
  // clang-format off
  const Case cases[] = {
      {{"A"}, {"   "}},
      {{"A", "A"}, {" " + down + " ", " " + up + " "}},
      {{"A", "B", "B", "B", "C"}, {"   ", " " + down + " ", " * ", " " + up + " ", "   "}},
      {{"A", "A ", "a"}, {"   ", "   ", "   "}},  // same length and bytes, or no match
      {{"", ""}, {" " + down + " ", " " + up + " "}},  // the empty rows after the last find are no successors
  };
  // clang-format on
  for (const auto& c : cases) {
    AppState s;
    FillFinds(s, static_cast<int64_t>(c.keys.size()), 10);
    for (std::size_t i = 0; i < c.keys.size(); ++i) s.findTable.findVolumes[i + 1].volumeKey = c.keys[i];
    // A mark depends on both neighbours, so this loop starts only after every key is in place. For
    // A, B, B, B, C the marks are blank, down arrow, star, up arrow and blank.
    for (std::size_t i = 0; i < c.keys.size(); ++i)
      EXPECT_EQ(GroupMark(s, static_cast<int64_t>(i + 1)), c.marks[i]) << "find " << i + 1 << " of " << c.keys.size();
  }
}

// Eleven Downs put find 2 on row 8 and scroll find 1 out of sight. Find 2 must still show a star,
// because marks come from the whole table and not from the visible rows.
TEST(SearchResults, ARunCrossingTheWindowTopKeepsItsMarks) {
  ProgramRun run(KeyScript(std::vector<std::string>(11, "Down")));
  FillFinds(run.state, 15);
  for (int i = 1; i <= 3; ++i) run.state.findTable.findVolumes[i].volumeKey = "K1";
  EXPECT_EQ(RunScreen(run, EnterResultsFresh), std::nullopt);
  ExpectWindow(run, 2, 12, 12);
  EXPECT_EQ(run.Text(8, 23, 3), " * ");
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(run.Text(9, 23, 3), (std::string{' ', 24, ' '}));
  EXPECT_EQ(run.Text(10, 23, 3), "   ");
}

TEST(SearchResults, ALineTooLongForTheRowIsCutAtColumn80) {
  ProgramRun run{Script()};
  FillFinds(run.state, 11);
  // This date is 17 characters long instead of 10, which pushes the path from column 47 to column
  // 54. That leaves 27 cells up to column 80, so the last 7 of the path's 34 characters are cut.
  run.state.findTable.findVolumes[11].volumeDate = "1994-01-15 MONDAY";
  const std::string path = "\\ACCOUNTS\\1...\\REPORTS\\SUMMARY.TXT";
  run.state.findTable.findEntries[11].listText = path;
  EXPECT_EQ(RunScreen(run, EnterResultsFresh), std::nullopt);
  EXPECT_EQ(run.Text(18, 26, 17), "1994-01-15 MONDAY");
  EXPECT_EQ(run.Text(18, 54, 27), path.substr(0, 27));
  // None of the cut characters may spill into row 19, and its down arrow, code 25, has to survive
  // in column 80.
  EXPECT_EQ(run.Text(19, 1, 79), std::string(79, ' '));
  EXPECT_EQ(run.Ch(19, 80), 25);
}

TEST(SearchResults, ViewAndTheReturnKeepWindowAndCursor) {
  std::vector<std::string> keys(11, "Down");
  // Up moves the cursor to find 11 inside window 2 to 12, and Tab moves the focus to Select. Both
  // differ from the starting values, so the checks after the return can tell what was kept from
  // what was reset.
  keys.insert(keys.end(), {"Up", "Tab", "Alt+V"});
  ProgramRun run(KeyScript(keys));
  FillFinds(run.state, 14);
  ASSERT_EQ(RunScreen(run, EnterResultsFresh), Screen::kViewFile);
  EXPECT_EQ(run.state.resultsKind, ResultsKind::kFile);
  EXPECT_EQ(run.state.buttonFocus, 2);

  run.machine->ClearScreen();  // what the view display leaves behind does not matter
  EXPECT_EQ(RunScreen(run, EnterResultsAgain), std::nullopt);
  ExpectWindow(run, 2, 12, 11);
  EXPECT_EQ(run.state.buttonFocus, 1);
  EXPECT_EQ(run.Bg(20, 30), 5);
  EXPECT_EQ(run.Bg(20, 40), 6);
  EXPECT_EQ(run.Text(6, 1, 36), "14 Restore Selections for README.TXT");
}

TEST(SearchResults, AfterAWildcardSearchTheViewDisplayComesAtOnce) {
  ProgramRun run{Script()};
  FillFinds(run.state, 3);
  // With this kind set, entering again must hand over to the view display without waiting for
  // input, which is why the script is empty.
  run.state.wildKind = WildKind::kInBoth;
  run.machine->SetColour(1, 1);
  run.machine->WriteAt(10, 1, "left over");
  EXPECT_EQ(RunScreen(run, EnterResultsAgain), Screen::kViewFile);
  EXPECT_EQ(run.state.resultsKind, ResultsKind::kFile);
  EXPECT_EQ(run.Text(10, 1, 9), "         ");
  EXPECT_EQ(run.Bg(5, 40), 6);  // no window drawn
}

TEST(SearchResults, SelectHandsOverTheHighlightedFind) {
  // Alt+S acts on the find under the cursor, and two Downs from find 1 make that find 3.
  ProgramRun run(KeyScript({"Down", "Down", "Alt+S"}));
  FillFinds(run.state, 5);
  EXPECT_EQ(RunScreen(run, EnterResultsFresh), Screen::kStartRestore);
  EXPECT_EQ(run.state.resultsKind, ResultsKind::kFile);
  EXPECT_EQ(run.state.resCursor, 3);
  EXPECT_EQ(Beeps(run), 0);
}

TEST(SearchResults, AFindMissingFromTheKeyFileCannotBeSelected) {
  // Alt+S on find 2 is refused with a beep, and so is Enter on the Select button. The list keeps
  // running after each refusal, so Up and Alt+S can then select find 1.
  ProgramRun run(KeyScript({"Down", "Alt+S", "Tab", "Enter", "Up", "Alt+S"}));
  FillFinds(run.state, 5);
  run.state.findTable.findVolumes[2].inKeyFile = false;
  EXPECT_EQ(RunScreen(run, EnterResultsFresh), Screen::kStartRestore);
  EXPECT_EQ(Beeps(run), 2);
  EXPECT_EQ(run.state.resCursor, 1);
}

}  // namespace
}  // namespace ra::testing
