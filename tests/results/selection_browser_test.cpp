/*
 * Runs the browser for path searches, where a first and a last tag mark a range of finds to
 * restore, under scripted keys and clicks. Key lists and mouse reports go into a ProgramRun,
 * FillFinds supplies the finds, and the checks read tags, cursor, focus, screen cells and the next
 * screen. The tags, window and cursor live in the shared state, which lets the browser be left for
 * the view display and entered again with the selection intact. Restore acts on the tagged range,
 * or on the cursor's find when there is no last tag.
 */
#include "results/selection_browser.h"

#include <gtest/gtest.h>

#include <set>

#include "results/finds_fixture.h"

namespace ra::testing {
namespace {

// Works on a copy of the first list, so kRange3To6 can be extended by many cases without changing.
std::vector<std::string> Keys(std::vector<std::string> a, const std::vector<std::string>& b = {}) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Cursor to find 3, first tag, cursor to find 6, last tag.
const std::vector<std::string> kRange3To6 = {"Down", "Down", "Alt+F", "Down", "Down", "Down", "Alt+L"};

// The triangles stand on exactly these finds (window at find 1), in red on the row's background.
void ExpectMarks(const ProgramRun& run, const std::set<int64_t>& tagged) {
  // Only visible finds are walked, so a tagged find outside the window is not checked.
  for (int64_t find = run.state.browseFirst; find <= run.state.browseLast; ++find) {
    const int row = 8 + static_cast<int>(find - run.state.browseFirst);
    const bool on = tagged.count(find) != 0;
    // Codes 16 and 17 are the triangles pointing right and left. An untagged row must hold blanks
    // there, which catches marks left over from a removed tag.
    EXPECT_EQ(run.Ch(row, 1), on ? 16 : ' ') << "find " << find;
    EXPECT_EQ(run.Ch(row, 80), on ? 17 : ' ') << "find " << find;
    EXPECT_EQ(run.Fg(row, 1), 4) << "find " << find;
    EXPECT_EQ(run.Bg(row, 1), run.Bg(row, 40)) << "find " << find;
    EXPECT_EQ(run.Bg(row, 80), run.Bg(row, 40)) << "find " << find;
  }
}

TEST(SelectionBrowser, ScreenWithATaggedRange) {
  // Find 2 gets the first tag; two steps further down, find 4 gets the last. Find 3 between them
  // must be marked too.
  ProgramRun run(KeyScript({"Down", "Alt+F", "Down", "Down", "Alt+L"}));
  FillFinds(run.state, 4);
  // A four-digit count shows that the column is aligned on the left: 1234 starts in the same
  // column as the single digits.
  run.state.findTable.findFileCounts[3] = 1234;
  EXPECT_EQ(RunScreen(run, EnterBrowserFresh), std::nullopt);

  // clang-format off
  ExpectPicture(run, {
      "",
      "",
      "",
      "",
      "                             Search Results (Finds)",
      "4 Restore Selections for \\DOCS\\",
      "Find #  Tape ID   Vol #  Vol Date   Vol Time  #Files (Including Subdirectories)↑",
      "   1    T0001     1      1994-01-15 10:30:00   1",
      "►  2    T0001     2      1994-01-15 10:30:00   2                               ◄",
      "►  3    T0001     3      1994-01-15 10:30:00   1234                            ◄",
      "►  4    T0001     4      1994-01-15 10:30:00   4                               ◄",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "                                                                               ↓",
      "         First (UNTAG) ▄  Last (UNTAG) ▄  View ▄    Restore ▄    Abort ▄",
      "         ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀    ▀▀▀▀▀▀▀▀▀    ▀▀▀▀▀▀▀",
      "",
      "",
      "",
      "",
  });
  // clang-format on
  ExpectMarks(run, {2, 3, 4});
  EXPECT_EQ(run.Bg(11, 1), 6);  // the cursor's row
  EXPECT_EQ(run.Fg(11, 10), 5);
  EXPECT_EQ(run.Bg(9, 1), 5);
  EXPECT_EQ(run.Bg(20, 26), 5);  // Last has the focus
  EXPECT_EQ(run.Bg(20, 9), 6);
  EXPECT_EQ(run.state.resultsKind, ResultsKind::kPath);
}

TEST(SelectionBrowser, HeadingAndCountLine) {
  struct Case {
    NoSubdirs noSubdirs;
    std::string pathSpec;
    std::string row6, row7;
  };
  const std::string start = "Find #  Tape ID   Vol #  Vol Date   Vol Time  #Files ";
  // The path has 60 characters and the text before it 26, 86 in all, so six of them lie beyond
  // column 80.
  const std::string longPath = "\\" + std::string(58, 'D') + "\\";
  const Case cases[] = {
      {NoSubdirs::kYes, "\\DOS\\", "12 Restore Selections for \\DOS\\", start + "(NO Subdirectories)        "},
      {NoSubdirs::kNo, "\\DOS\\", "12 Restore Selections for \\DOS\\", start + "(Including Subdirectories) "},
      // A 60-character path runs past column 80; the heading covers what ran on.
      {NoSubdirs::kNo, longPath, ("12 Restore Selections for " + longPath).substr(0, 80),
       start + "(Including Subdirectories) "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, static_cast<char>(c.noSubdirs)) + " " + c.pathSpec);
    ProgramRun run{Script()};
    FillFinds(run.state, 12);
    run.state.noSubdirs = c.noSubdirs;
    run.state.pathSpec = c.pathSpec;
    EXPECT_EQ(RunScreen(run, EnterBrowserFresh), std::nullopt);
    EXPECT_EQ(run.RowText(6), Pad(c.row6, 80));
    // The expected heading is 80 characters long, but the up arrow, code 24, takes the last cell,
    // so only 79 are compared.
    EXPECT_EQ(run.Text(7, 1, 79), c.row7.substr(0, 79));
    EXPECT_EQ(run.Ch(7, 80), 24);
    // The window holds eleven finds, so the twelfth is not yet visible.
    EXPECT_EQ(run.state.browseLast, 11);
  }
}

TEST(SelectionBrowser, Tags) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int64_t otherTapeFind;  // this find is on tape T0002; 0 none
    // Zero stands for no tag; finds count from 1.
    int64_t firstTag, lastTag;
    int focus;
  };
  // A last tag is accepted only below the first and only if finds 3 to 6 are all on one tape, so a
  // change at find 5 or 6 refuses it and one at find 7 does not. A refusal still moves the focus
  // to Last. With three presses of Alt+F, the second clears the tag on find 1 and the third sets
  // it on find 2. The characters "!" and "&" have codes 33 and 38, the scan codes of Alt+F and
  // Alt+L.
  const Case cases[] = {
      {"range on one tape", kRange3To6, 0, 3, 6, 2},
      {"range across two tapes refused", kRange3To6, 5, 3, 0, 2},
      {"a tape ID differing in its last byte", kRange3To6, 6, 3, 0, 2},
      {"a tape further on does not matter", kRange3To6, 7, 3, 6, 2},
      {"last on the first-tagged find", {"Down", "Down", "Alt+F", "Alt+L"}, 0, 3, 0, 2},
      {"last above the first tag", {"Down", "Down", "Alt+F", "Up", "Alt+L"}, 0, 3, 0, 2},
      {"last without a first tag", {"Down", "Alt+L"}, 0, 0, 0, 2},
      {"first while a range is tagged clears both", Keys(kRange3To6, {"Alt+F"}), 0, 0, 0, 1},
      {"last while a range is tagged clears the last", Keys(kRange3To6, {"Alt+L"}), 0, 3, 0, 2},
      {"first again moves the single tag", {"Alt+F", "Down", "Alt+F", "Alt+F"}, 0, 2, 0, 1},
      {"cursor moves keep the tags", Keys(kRange3To6, {"Down", "Up", "Up", "Up"}), 0, 3, 6, 2},
      {"! and & toggle like Alt+F and Alt+L", {"Down", "Down", "!", "Down", "Down", "Down", "&"}, 0, 3, 6, 2},
      {"Enter toggles the focused tag", {"Down", "Down", "Enter", "Down", "Tab", "Enter"}, 0, 3, 4, 2},
      {"Enter on First keeps the focus", {"Tab", "Tab", "Tab", "Tab", "Tab", "Enter"}, 0, 1, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(KeyScript(c.keys));
    FillFinds(run.state, 10);
    // Only the eighth byte differs here, so a comparison that stops after the visible "T0001"
    // would wrongly accept the range.
    if (c.otherTapeFind == 6)
      run.state.findTable.findVolumes[6].tapeId = "T0001  X";
    else if (c.otherTapeFind != 0)
      run.state.findTable.findVolumes[c.otherTapeFind].tapeId = "T0002   ";
    EXPECT_EQ(RunScreen(run, EnterBrowserFresh), std::nullopt);
    EXPECT_EQ(run.state.firstTag, c.firstTag);
    EXPECT_EQ(run.state.lastTag, c.lastTag);
    EXPECT_EQ(run.state.buttonFocus, c.focus);

    std::set<int64_t> tagged;
    // Without a last tag, lastTag is 0 and the larger value is the first tag itself: 3 and 0 give
    // just find 3, while 3 and 6 give finds 3 to 6.
    if (c.firstTag != 0)
      for (int64_t i = c.firstTag; i <= std::max(c.firstTag, c.lastTag); ++i) tagged.insert(i);
    ExpectMarks(run, tagged);
    // The shorter label is followed by two blanks, which must cover the end of "(UNTAG)" when a
    // tag is removed.
    EXPECT_EQ(run.Text(20, 10, 13), c.firstTag != 0 ? "First (UNTAG)" : "First (TAG)  ");
    EXPECT_EQ(run.Text(20, 27, 12), c.lastTag != 0 ? "Last (UNTAG)" : "Last (TAG)  ");
    // The first column of each of the five faces; exactly the focused one has background 5.
    const int faces[] = {9, 26, 42, 52, 65};
    for (int b = 0; b < 5; ++b) EXPECT_EQ(run.Bg(20, faces[b]), b + 1 == c.focus ? 5 : 6) << "button " << b + 1;
    // Refusing a last tag is silent, unlike refusing a restore.
    EXPECT_EQ(Beeps(run), 0);
  }
}

TEST(SelectionBrowser, CursorKeys) {
  struct Case {
    std::vector<std::string> keys;
    int64_t cursor;
  };
  // Unlike in the list of file finds, PgDn, PgUp and the letters q and i do nothing here, in
  // either case. P and H still move in both cases: "p", "P" and Down lead from find 1 to find 4,
  // and "h" goes back to 3.
  const Case cases[] = {
      {{"PgDn", "PgDn", "q", "Q"}, 1},
      {{"Down", "Down", "PgUp", "i", "I"}, 3},
      {{"p", "P", "Down", "h"}, 3},
      {{"Down", "Down", "H"}, 2},
  };
  for (const auto& c : cases) {
    ProgramRun run(KeyScript(c.keys));
    FillFinds(run.state, 20);
    EXPECT_EQ(RunScreen(run, EnterBrowserFresh), std::nullopt);
    EXPECT_EQ(run.state.browseCursor, c.cursor) << c.keys.front();
    EXPECT_EQ(run.Bg(8 + static_cast<int>(c.cursor) - 1, 40), 6);
  }
}

TEST(SelectionBrowser, ScrollsLikeTheResultsScreen) {
  // Twelve steps reach find 13 and the thirteenth has no effect. The eleven-row window then covers
  // finds 3 to 13.
  ProgramRun run(KeyScript(std::vector<std::string>(13, "Down")));
  FillFinds(run.state, 13);
  // A different tape on the last find makes it recognisable on row 18.
  run.state.findTable.findVolumes[13].tapeId = "T0002   ";
  EXPECT_EQ(RunScreen(run, EnterBrowserFresh), std::nullopt);
  EXPECT_EQ(run.state.browseFirst, 3);
  EXPECT_EQ(run.state.browseLast, 13);
  EXPECT_EQ(run.state.browseCursor, 13);
  // Column 1 belongs to the tag mark, so the number is read from column 2 on.
  EXPECT_EQ(run.Text(8, 2, 3), "  3");
  EXPECT_EQ(run.Text(18, 9, 8), "T0002   ");
}

TEST(SelectionBrowser, KeysThatLeave) {
  struct Case {
    std::vector<std::string> keys;
    Screen next;
  };
  // Enter on First or Last sets a tag and stays, so it takes two Tabs to reach View, the first
  // button that leaves.
  const Case cases[] = {
      {{"Esc"}, Screen::kMainMenu},
      {{"Alt+A"}, Screen::kMainMenu},
      {{PlainChar(scan::kAltA)}, Screen::kMainMenu},
      {{"Alt+R"}, Screen::kStartRestore},
      {{PlainChar(scan::kAltR)}, Screen::kStartRestore},
      {{"Alt+V"}, Screen::kViewFile},
      {{"/"}, Screen::kViewFile},
      {{"Tab", "Tab", "Enter"}, Screen::kViewFile},
      {{"Tab", "Tab", "Tab", "Enter"}, Screen::kStartRestore},
      {{"Tab", "Tab", "Tab", "Tab", "Enter"}, Screen::kMainMenu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.back() + " after " + std::to_string(c.keys.size() - 1) + " keys");
    ProgramRun run(KeyScript(c.keys));
    FillFinds(run.state, 3);
    EXPECT_EQ(RunScreen(run, EnterBrowserFresh), c.next);
    EXPECT_EQ(run.state.resultsKind, ResultsKind::kPath);
    EXPECT_EQ(run.host->ItemsLeft(), 0u);
  }
}

TEST(SelectionBrowser, Clicks) {
  struct Case {
    const char* name;
    int buttons, row, col;
    std::optional<Screen> next;
    std::vector<double> pauses;
    int64_t firstTag, cursor;
    int focus;
  };
  // First answers up to column 21 and Last up to column 37, although their faces go one column
  // further. Clicking these two moves the focus, even when Last is refused for want of a first
  // tag; clicking View, Restore or Abort leaves it alone. Row 11 is find 4, as row 8 is find 1.
  const Case cases[] = {
      {"First, first column", 1, 20, 9, std::nullopt, {0.1}, 1, 1, 1},
      {"First, end of its label", 1, 20, 21, std::nullopt, {0.1}, 1, 1, 1},
      {"First's face past the label", 1, 20, 22, std::nullopt, {}, 0, 1, 1},
      {"Last without a first tag", 1, 20, 26, std::nullopt, {0.1}, 0, 1, 2},
      {"Last, end of its label", 1, 20, 37, std::nullopt, {0.1}, 0, 1, 2},
      {"Last's face past the label", 1, 20, 38, std::nullopt, {}, 0, 1, 1},
      {"View", 1, 20, 42, Screen::kViewFile, {0.1}, 0, 1, 1},
      {"View, last column", 1, 20, 47, Screen::kViewFile, {0.1}, 0, 1, 1},
      {"View's shadow", 1, 20, 48, std::nullopt, {}, 0, 1, 1},
      {"Restore", 1, 20, 52, Screen::kStartRestore, {0.1}, 0, 1, 1},
      {"Restore, last column", 1, 20, 60, Screen::kStartRestore, {0.1}, 0, 1, 1},
      {"Abort", 1, 20, 65, Screen::kMainMenu, {0.1}, 0, 1, 1},
      {"Abort, last column", 1, 20, 71, Screen::kMainMenu, {0.1}, 0, 1, 1},
      {"Abort's shadow", 1, 20, 72, std::nullopt, {}, 0, 1, 1},
      {"right button", 2, 12, 40, Screen::kMainMenu, {0.1}, 0, 1, 1},
      {"down arrow", 1, 19, 80, std::nullopt, {0.07}, 0, 2, 1},
      {"list row of find 4", 1, 11, 30, std::nullopt, {}, 0, 4, 1},
      {"blank list row", 1, 14, 30, std::nullopt, {}, 0, 1, 1},
      {"column 80 of a list row", 1, 11, 80, std::nullopt, {}, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(Script().Mouse(c.buttons, c.row, c.col));
    FillFinds(run.state, 5);
    EXPECT_EQ(RunScreen(run, EnterBrowserFresh), c.next);
    EXPECT_EQ(ClickPauses(run), c.pauses);
    EXPECT_EQ(run.state.firstTag, c.firstTag);
    EXPECT_EQ(run.state.browseCursor, c.cursor);
    EXPECT_EQ(run.state.buttonFocus, c.focus);
    if (!c.next) {
      EXPECT_TRUE(run.machine->PointerVisible());
    }
  }
}

TEST(SelectionBrowser, HoldingFirstTogglesOncePerPass) {
  for (int polls = 1; polls <= 4; ++polls) {
    // Down comes first so that the tag falls on find 2 and not on the starting position. The
    // button is then reported down on First for the given number of passes.
    ProgramRun run(Script().Press("Down").Mouse(1, 20, 15, polls));
    FillFinds(run.state, 5);
    EXPECT_EQ(RunScreen(run, EnterBrowserFresh), std::nullopt);
    // Each pass toggles the tag and waits 0.1 seconds: after three passes find 2 is tagged, after
    // four it is not.
    EXPECT_EQ(run.state.firstTag, polls % 2 == 1 ? 2 : 0) << polls;
    EXPECT_EQ(ClickPauses(run), std::vector<double>(polls, 0.1));
    EXPECT_EQ(run.Text(20, 10, 13), polls % 2 == 1 ? "First (UNTAG)" : "First (TAG)  ");
  }
}

TEST(SelectionBrowser, FourDigitFindNumbersLoseTheirFirstDigitToTheMark) {
  ProgramRun run{Script()};
  FillFinds(run.state, 1012);
  AppState& s = run.state;
  // Window, cursor and tag are set directly, and the browser is entered again instead of fresh so
  // that it keeps them. This avoids a thousand Downs in the script.
  s.browseFirst = 1000;
  s.browseLast = 1010;
  s.browseCursor = 1001;
  s.firstTag = 1000;
  EXPECT_EQ(RunScreen(run, EnterBrowserAgain), std::nullopt);
  EXPECT_EQ(run.Ch(8, 1), 16);
  EXPECT_EQ(run.Text(8, 2, 3), "000");
  // Find 1001 is not tagged, yet it loses its leading 1 as well, because the mark column is
  // blanked on untagged rows.
  EXPECT_EQ(run.Text(9, 1, 4), " 001");
  EXPECT_EQ(run.Text(6, 1, 30), "1012 Restore Selections for \\D");
}

TEST(SelectionBrowser, RestoreHandsOverTheSelection) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;
    int64_t notInKeyFile;  // 0 none
    std::optional<Screen> next;
    int64_t firstTag, lastTag, cursor;
  };
  // With finds 3 to 6 tagged, a missing find 5 blocks the restore. With just the first tag on 3
  // and the cursor on 5, find 5 alone decides: a missing find 3 does no harm, a missing find 5
  // blocks.
  const Case cases[] = {
      {"the tagged range", Keys(kRange3To6, {"Alt+R"}), 0, Screen::kStartRestore, 3, 6, 6},
      {"a single first tag hands over the cursor's find",
       {"Down", "Down", "Alt+F", "Down", "Down", "Alt+R"},
       0,
       Screen::kStartRestore,
       3,
       0,
       5},
      {"a range holding a find missing from the key file", Keys(kRange3To6, {"Alt+R"}), 5, std::nullopt, 3, 6, 6},
      {"only the cursor's find counts without a last tag",
       {"Down", "Down", "Alt+F", "Down", "Down", "Alt+R"},
       3,
       Screen::kStartRestore,
       3,
       0,
       5},
      {"the cursor's find missing from the key file",
       {"Down", "Down", "Alt+F", "Down", "Down", "Alt+R"},
       5,
       std::nullopt,
       3,
       0,
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(KeyScript(c.keys));
    FillFinds(run.state, 10);
    if (c.notInKeyFile != 0) run.state.findTable.findVolumes[c.notInKeyFile].inKeyFile = false;
    EXPECT_EQ(RunScreen(run, EnterBrowserFresh), c.next);
    EXPECT_EQ(run.state.firstTag, c.firstTag);
    EXPECT_EQ(run.state.lastTag, c.lastTag);
    EXPECT_EQ(run.state.browseCursor, c.cursor);
    EXPECT_EQ(run.state.resultsKind, ResultsKind::kPath);
    // A refusal beeps once, stays in the browser and, as the checks above show, leaves tags and
    // cursor as they were.
    EXPECT_EQ(Beeps(run), c.next ? 0 : 1);
  }
}

TEST(SelectionBrowser, ViewAndBackKeepTheTags) {
  // Alt+L left the focus on Last, so a single Tab reaches View. The two Downs first take the
  // cursor to find 8, outside the tagged range.
  ProgramRun run(KeyScript(Keys(kRange3To6, {"Down", "Down", "Tab", "Enter"})));
  FillFinds(run.state, 10);
  ASSERT_EQ(RunScreen(run, EnterBrowserFresh), Screen::kViewFile);
  EXPECT_EQ(run.state.buttonFocus, 3);

  // Wiping the screen makes sure that whatever is checked next was drawn by the second entry.
  run.machine->ClearScreen();
  EXPECT_EQ(RunScreen(run, EnterBrowserAgain), std::nullopt);
  EXPECT_EQ(run.state.firstTag, 3);
  EXPECT_EQ(run.state.lastTag, 6);
  EXPECT_EQ(run.state.browseCursor, 8);
  EXPECT_EQ(run.state.resultsKind, ResultsKind::kPath);
  // Tags and cursor survive the visit, but the focus starts over at First.
  EXPECT_EQ(run.state.buttonFocus, 1);
  ExpectMarks(run, {3, 4, 5, 6});
  EXPECT_EQ(run.Bg(15, 40), 6);
  EXPECT_EQ(run.Bg(20, 9), 5);
  EXPECT_EQ(run.Bg(20, 42), 6);
  // The labels have to be drawn from the kept tags, not from the untagged wording of a fresh
  // start.
  EXPECT_EQ(run.Text(20, 10, 13), "First (UNTAG)");
  EXPECT_EQ(run.Text(20, 27, 12), "Last (UNTAG)");
}

}  // namespace
}  // namespace ra::testing
