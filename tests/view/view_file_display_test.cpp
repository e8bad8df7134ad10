#include "view/view_file_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/picture.h"
#include "support/screen_run.h"
#include "ui/text_input.h"

namespace ra::testing {
namespace {

const std::string kTitle = "Searching for Files *.TXT";

std::string LineText(int n) { return n == 1 ? kTitle : "line " + std::to_string(n); }

// A view file of `count` lines, each with a few trailing blanks to be trimmed.
std::string Listing(int count) {
  std::string s;
  for (int n = 1; n <= count; ++n) s += LineText(n) + "  \r\n";
  return s;
}

// A run of the display on this view file, with the mouse driver present.
struct ViewRun : ProgramRun {
  ViewRun(Script script, const std::string& viewFile) : ProgramRun(std::move(script)) {
    dir.Write("murelok.vew", viewFile);
    state.mouseAvailable = true;
    state.wildKind = WildKind::kNone;
    state.resultsKind = ResultsKind::kFile;
  }
  ViewRun& Run() {
    StartAt(Screen::kViewFile);
    return *this;
  }
  // The text rows 8 to 18, right-trimmed.
  std::vector<std::string> Shown() const {
    std::vector<std::string> rows;
    for (int row = 8; row <= 18; ++row) {
      std::string t = Text(row, 2, 78);
      t.erase(t.find_last_not_of(' ') + 1);
      rows.push_back(t);
    }
    return rows;
  }
  // The pauses of clicks on the scroll bar and of the right click: 0.1 s each.
  int ClickPauses() const {
    const auto pauses = testing::ClickPauses(*this);
    return static_cast<int>(std::count(pauses.begin(), pauses.end(), 0.1));
  }
};

// Lines top to top + 10 of a file of `total` lines, blank past its end.
std::vector<std::string> Window(int top, int total) {
  std::vector<std::string> rows;
  for (int n = top; n < top + 11; ++n) rows.push_back(n <= total ? LineText(n) : "");
  return rows;
}

Script Repeat(Script s, const std::string& key, int times) {
  for (int i = 0; i < times; ++i) s.Press(key);
  return s;
}

// Background colours of rows 5 to 21, one digit a cell.
std::string Backgrounds(const ProgramRun& run) {
  std::string s;
  for (int row = 5; row <= 21; ++row) {
    for (int col = 1; col <= 80; ++col) s += static_cast<char>('0' + run.Bg(row, col));
    s += '\n';
  }
  return s;
}

TEST(ViewFileDisplay, EntryScreenGolden) {
  ViewRun run(Script(), "");
  run.dir.Write("cat/murelok.vew", Listing(12));
  run.state.catalogueDir = "cat/";
  run.Run();
  ASSERT_EQ(run.end, RunEnd::kScriptExhausted);
  // clang-format off
  ExpectPicture(run, {
      "                               View File Display",
      "╔══════════════════════════════════════════════════════════════════════════════╗",
      "║Searching for Files *.TXT                                                     ║",
      "║Searching for Files *.TXT                                                     ↑",
      "║line 2                                                                        ▲",
      "║line 3                                                                        │",
      "║line 4                                                                        │",
      "║line 5                                                                        │",
      "║line 6                                                                        │",
      "║line 7                                                                        │",
      "║line 8                                                                        │",
      "║line 9                                                                        │",
      "║line 10                                                                       ▼",
      "║line 11                                                                       ↓",
      "╚══════════════════════════════════════════════════════════════════════════════╝",
      "",
      "",
  }, 5);
  // clang-format on

  // Title bar 1, frame and body 3, title line 6, text 5, scroll bar 6.
  std::string bg = std::string(80, '1') + "\n" + std::string(80, '3') + "\n";
  bg += "3" + std::string(78, '6') + "3\n";
  for (int r = 8; r <= 18; ++r) bg += "3" + std::string(78, '5') + "6\n";
  for (int r = 19; r <= 21; ++r) bg += std::string(80, '3') + "\n";
  EXPECT_EQ(Backgrounds(run), bg);
  for (int r = 6; r <= 21; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(run.Fg(r, c), 0) << r << "," << c;
  EXPECT_EQ(run.Fg(5, 40), 15);
  EXPECT_TRUE(run.machine->PointerVisible());
}

TEST(ViewFileDisplay, ShortFilesShowAllAndDoNotScroll) {
  for (int lines : {0, 5, 9, 10, 11}) {
    ViewRun run(Script().Keys({"Down", "PgDn", "Up", "PgUp"}).Click(18, 80).Click(17, 80), Listing(lines));
    run.Run();
    EXPECT_EQ(run.Shown(), Window(1, lines)) << lines << " lines";
    EXPECT_EQ(run.Text(7, 2, 78).substr(0, kTitle.size()), lines ? kTitle : std::string(kTitle.size(), ' '));
  }
}

struct ScrollCase {
  int lines;
  std::vector<std::string> keys;
  int top;
};

TEST(ViewFileDisplay, KeysScroll) {
  const ScrollCase cases[] = {
      {12, {"Down"}, 2},
      {12, {"Down", "Down"}, 2},
      {12, {"Down", "Up"}, 1},
      {12, {"PgDn"}, 2},
      {12, {"Up"}, 1},
      {21, {"PgDn"}, 11},  // ten lines from the end: the last line lands on row 18
      {21, {"PgDn", "PgDn", "Down"}, 11},
      {25, {"PgDn", "PgDn"}, 15},
      {250, {"PgDn", "PgDn", "PgUp", "Down", "Down", "Up"}, 12},
      // Only the code counts: P, Q, H, I act as Down, PgDn, Up, PgUp; lower case does nothing.
      {250, {"Q", "Q", "P", "H", "H", "I"}, 10},
      {250, {"Q", "Q", "P"}, 22},
      {250, {"Q", "Q", "H"}, 20},
      {250, {"Q", "Q", "I"}, 11},
      {250, {"q", "p", "Enter", "Tab", "Alt+P", "Right"}, 1},
  };
  for (const auto& c : cases) {
    Script script;
    for (const auto& k : c.keys) script.Press(k);
    ViewRun run(std::move(script), Listing(c.lines));
    run.Run();
    std::string label = std::to_string(c.lines) + " lines:";
    for (const auto& k : c.keys) label += " " + k;
    EXPECT_EQ(run.end, RunEnd::kScriptExhausted) << label;
    EXPECT_EQ(run.Shown(), Window(c.top, c.lines)) << label;
  }
}

TEST(ViewFileDisplay, TwoHundredFiftyLinesToTheEndAndBack) {
  struct Case {
    int pgDn, pgUp, top;
    // clang-format off
  } cases[] = {
      {9, 0, 91},    // the first forward shift has just happened
      {9, 1, 81},    // and a step back stays in the kept lines
      {17, 0, 171},  // past the second shift
      {24, 0, 240},  // the end: lines 240 to 250
      {30, 0, 240},
      {24, 8, 160},  // one backward shift
      {24, 16, 80},  // two
      {24, 24, 1},
      {24, 30, 1},
  };
  // clang-format on
  for (const auto& c : cases) {
    ViewRun run(Repeat(Repeat(Script(), "PgDn", c.pgDn), "PgUp", c.pgUp), Listing(250));
    run.Run();
    EXPECT_EQ(run.Shown(), Window(c.top, 250)) << c.pgDn << " PgDn, " << c.pgUp << " PgUp";
    EXPECT_EQ(run.Ch(18, 80), 25);
  }
}

TEST(ViewFileDisplay, ScrollBarClicksPauseAndScroll) {
  struct Case {
    std::vector<int> rows;  // left clicks in column 80
    int top, pauses;
    // clang-format off
  } cases[] = {
      {{17}, 11, 1}, {{17, 18}, 12, 2}, {{17, 17, 9}, 11, 3}, {{17, 8}, 10, 2},
      {{8}, 1, 1},   // the pause comes even when nothing can move
      {{9}, 1, 1},   {{10, 11, 12, 13, 14, 15, 16, 7, 19, 6, 20}, 1, 0},
  };
  // clang-format on
  for (const auto& c : cases) {
    Script script;
    for (int r : c.rows) script.Click(r, 80);
    ViewRun run(std::move(script), Listing(250));
    run.Run();
    EXPECT_EQ(run.Shown(), Window(c.top, 250)) << "first row " << c.rows[0];
    EXPECT_EQ(run.ClickPauses(), c.pauses) << "first row " << c.rows[0];
  }
}

TEST(ViewFileDisplay, ClicksOffTheScrollBarDoNothing) {
  // Frame, title, text, column 79, and both buttons together on the bar.
  ViewRun run(
      Script().Click(6, 1).Click(7, 40).Click(12, 40).Click(18, 79).Click(12, 1).Mouse(3, 18, 80).Mouse(3, 17, 80),
      Listing(250));
  run.Run();
  EXPECT_EQ(run.end, RunEnd::kScriptExhausted);
  EXPECT_EQ(run.Shown(), Window(1, 250));
  EXPECT_EQ(run.ClickPauses(), 0);
}

TEST(ViewFileDisplay, HeldButtonRepeatsEveryPass) {
  ViewRun run(Script().Mouse(1, 18, 80, 20), Listing(250));
  run.Run();
  EXPECT_EQ(run.Shown(), Window(21, 250));
  EXPECT_EQ(run.ClickPauses(), 20);

  ViewRun up(Script().Mouse(1, 17, 80, 5).Mouse(1, 9, 80, 3), Listing(250));
  up.Run();
  EXPECT_EQ(up.Shown(), Window(21, 250));
}

TEST(ViewFileDisplay, LeavesToWhereItCameFrom) {
  constexpr auto kFile = ResultsKind::kFile, kPath = ResultsKind::kPath, kNone = ResultsKind::kNone;
  struct Case {
    WildKind wildKind;
    ResultsKind resultsKind;
    Screen next;
    // clang-format off
  } cases[] = {
      {WildKind::kInBoth, kFile, Screen::kMainMenu},       {WildKind::kInName, kPath, Screen::kMainMenu},    {WildKind::kInExtension, kFile, Screen::kMainMenu},
      {WildKind::kNone, kFile, Screen::kResultsAgain}, {WildKind::kNone, kPath, Screen::kBrowserAgain}, {WildKind::kNone, kNone, Screen::kBrowserAgain},
  };
  // clang-format on
  for (const auto& c : cases) {
    for (bool rightClick : {false, true}) {
      ViewRun run(rightClick ? Script().Press("PgDn").RightClick(12, 40) : Script().Press("PgDn").Press("Esc"),
                  Listing(30));
      run.state.wildKind = c.wildKind;
      run.state.resultsKind = c.resultsKind;
      const Screen next = ViewFileDisplay(*run.machine, run.state);
      const std::string label = std::string(1, static_cast<char>(c.wildKind)) + "/" +
                                std::string(c.resultsKind == kNone ? 0 : 1, static_cast<char>(c.resultsKind)) +
                                (rightClick ? " right click" : " Esc");
      EXPECT_EQ(next, c.next) << label;
      EXPECT_EQ(run.host->ItemsLeft(), 0u) << label;
      EXPECT_FALSE(run.machine->PointerVisible()) << label;
      EXPECT_EQ(run.ClickPauses(), rightClick ? 1 : 0) << label;
    }
  }
}

TEST(ViewFileDisplay, RightClickLeavesFromAnywhere) {
  for (auto [row, col] : {std::pair{8, 80}, {18, 80}, {1, 1}, {25, 80}, {12, 40}, {7, 2}}) {
    ViewRun run(Script().RightClick(row, col), Listing(250));
    EXPECT_EQ(ViewFileDisplay(*run.machine, run.state), Screen::kResultsAgain) << row << "," << col;
    EXPECT_EQ(run.ClickPauses(), 1);
  }
}

TEST(ViewFileDisplay, LongLinesStopAtColumn79AndBytesShowAsTheyAre) {
  const std::string longTitle = "T" + std::string(88, 't') + "END";
  const std::string longLine = std::string(78, 'x') + "YYYY";
  const std::string odd = std::string("\x01\xDB\xB3") + "z";
  ViewRun run(Script().Press("Down"), CrLf({longTitle, longLine, odd}) + Listing(20));
  run.Run();
  EXPECT_EQ(run.Text(7, 2, 78), longTitle.substr(0, 78));
  EXPECT_EQ(run.Ch(7, 80), 186);
  EXPECT_EQ(run.Text(8, 2, 78), longLine.substr(0, 78));  // scrolled: line 2 on row 8
  EXPECT_EQ(run.Ch(8, 80), 24);
  EXPECT_EQ(run.Text(9, 2, 5), odd + " ");
  EXPECT_EQ(run.Ch(9, 80), 30);
  for (int r = 8; r <= 18; ++r) EXPECT_EQ(run.Bg(r, 80), 6);
}

// A line of any length shows its first 78 columns, trimmed as the whole line
// is: blanks at the edge of the text area that a far non-blank follows are
// written like any other text.
TEST(ViewFileDisplay, LinesOfAMegabyteShowTheirFirstColumns) {
  const std::string far(1 << 20, ' ');
  const std::vector<std::string> lines = {
      "TITLE" + std::string(70, '-') + "   " + far + "x",
      std::string(76, 'a') + "  " + far + "b",
      std::string(76, 'c') + "  " + far,
      std::string(1 << 20, 'd') + "  ",
  };
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  ViewRun run(Script(), bytes + Listing(20));
  run.Run();
  auto shownAs = [](const std::string& line) {
    std::string text = RightTrim(line).substr(0, 78);
    text.resize(78, ' ');
    return text;
  };
  EXPECT_EQ(run.Text(7, 2, 78), shownAs(lines[0]));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(run.Text(8 + i, 2, 78), shownAs(lines[i])) << "line " << i + 1;
  EXPECT_EQ(run.Text(12, 2, 78), shownAs(LineText(1)));  // the listing's own title, now line 5
}

TEST(ViewFileDisplay, MissingViewFileStops53) {
  ProgramRun run{Script()};
  run.state.mouseAvailable = true;
  run.StartAt(Screen::kViewFile);
  EXPECT_EQ(run.end, RunEnd::kEnded);
  EXPECT_EQ(run.exitCode, 2);
  std::string report;
  for (int r = 1; r <= 25; ++r)
    if (run.RowText(r).rfind("Error", 0) == 0) report = run.RowText(r);
  EXPECT_EQ(report.substr(0, 36), "Error 53 at pgm-ctr: ViewFileDisplay");
}

}  // namespace
}  // namespace ra::testing
