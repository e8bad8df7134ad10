/*
 * Runs the restore options screen from its entry point with scripted keys and clicks, then checks
 * the drawn cells or the batch file it leaves behind. Each test puts one of the fixture's search
 * states into run.state before StartAt, since the screen takes its heading and defaults from
 * there. The script decides how far the run gets: when it has no more input the run stops with the
 * screen as last drawn, while one that also answers the windows after Continue ends the program
 * with restorqx.bat written. Rows and columns count from 1, and tests that click set
 * mouseAvailable first.
 */
#include <gtest/gtest.h>

#include "restore/restore_fixture.h"

namespace ra::testing {
namespace {

// Which button of the pair at column 44 of a row is lit: 1 YES, 2 NO.
int LitButton(const ProgramRun& run, int row) { return run.Bg(row, 45) == 5 ? 1 : run.Bg(row, 60) == 5 ? 2 : 0; }

TEST(RestoreOptions, ScreenOfATaggedRange) {
  // With no key in the script the run stops at the first one asked for, so the freshly drawn
  // screen is still up to be read.
  ProgramRun run{Script()};
  PathSearchState(run.state, {{}, {}, {}, {}, {}}, 3, 5);
  run.StartAt(Screen::kStartRestore);
  // clang-format off
  ExpectPicture(run, {
      "                               Restore Options",
      "     Restoring Find#s 3 - 5 for \\DOCS\\                                    ██",
      "    ╔═Alternate Restore-To Path (Defaults Shown)═════════════════════════╗██",
      "    ║ Drive >C<                                                          ║██",
      "    ║ Path >\\DOCS\\......................................................<║██",
      "    ╚════════════════════════════════════════════════════════════════════╝██",
      "                                                                          ██",
      "      Include Files in Subdirectories?     ► YES ◄▄       ► NO  ◄▄        ██",
      "                                            ▀▀▀▀▀▀▀        ▀▀▀▀▀▀▀        ██",
      "      Command Conformation?                ► YES ◄▄       ► NO  ◄▄        ██",
      "                                            ▀▀▀▀▀▀▀        ▀▀▀▀▀▀▀        ██",
      "      Over-Write On?                       ► YES ◄▄       ► NO  ◄▄        ██",
      "                                            ▀▀▀▀▀▀▀        ▀▀▀▀▀▀▀        ██",
      "                                                                          ██",
      "    ╔═Additional Parameters══════════════════════════════════════════════╗██",
      "    ║ >................................................................< ║██",
      "    ╚════════════════════════════════════════════════════════════════════╝██",
      "                           Continue ▄                Abort ▄              ██",
      "                           ▀▀▀▀▀▀▀▀▀▀                ▀▀▀▀▀▀▀              ██",
      "      ██████████████████████████████████████████████████████████████████████",
  }, 5);
  // clang-format on
  EXPECT_EQ(run.Attr(6, 6), MakeAttr(14, 3));
  EXPECT_EQ(run.Attr(8, 14), MakeAttr(0, 5));  // the drive field has the focus
  EXPECT_EQ(run.Attr(9, 13), MakeAttr(0, 3));
  EXPECT_EQ(run.Attr(12, 7), MakeAttr(0, 3));
  // The defaults of a path search: subdirectories YES, confirmation YES, over-write NO.
  EXPECT_EQ(LitButton(run, 12), 1);
  EXPECT_EQ(LitButton(run, 14), 1);
  EXPECT_EQ(LitButton(run, 16), 2);
  EXPECT_EQ(run.Fg(22, 28), 4);  // the hot letter of Continue
  EXPECT_EQ(run.Bg(22, 28), 6);
}

// Runs each case twice from the same state: once without keys to read the screen, once with Esc to
// see what is left behind in the menu. A tag of 0 means no tag, so first tag 3 with last tag 0 is
// no range and the cursor's find 4 is taken.
TEST(RestoreOptions, SelectionAndDefaultsByResultsKind) {
  struct Case {
    const char* name;
    bool fileSearch;
    int64_t cursor, firstTag, lastTag;
    std::string heading, path;
    int subdirChoice;
  };
  const Case cases[] = {
      {"file search: the results cursor", true, 7, 0, 0, "Restoring Find# 7 for REPORT.TXT", "\\SUB7\\REPORT.TXT", 2},
      {"path search: the tagged range", false, 2, 3, 5, "Restoring Find#s 3 - 5 for \\DOCS\\", "\\DOCS\\", 1},
      {"path search: a first tag alone is ignored", false, 4, 3, 0, "Restoring Find# 4 for \\DOCS\\", "\\DOCS\\", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run{Script().Press("Esc")};
    std::vector<Find> finds(8);
    for (std::size_t i = 0; i < finds.size(); ++i) finds[i].directoryPath = "\\SUB" + std::to_string(i + 1) + "\\";
    if (c.fileSearch)
      FileSearchState(run.state, finds, c.cursor);
    else
      PathSearchState(run.state, finds, c.firstTag, c.lastTag, c.cursor);
    // Drawn before the menu replaces it: stop at the first key by leaving it unanswered.
    ProgramRun look{Script()};
    // Copied before run starts, because starting the restore changes the state: it empties the
    // search string of the other kind.
    look.state = run.state;
    look.StartAt(Screen::kStartRestore);
    // One cell more than the expected text is read here and for the path, so a longer text fails:
    // a blank must follow the heading, a fill dot the path.
    EXPECT_EQ(look.Text(6, 6, static_cast<int>(c.heading.size()) + 1), c.heading + " ");
    EXPECT_EQ(look.Text(9, 13, static_cast<int>(c.path.size()) + 1), c.path + ".");
    EXPECT_EQ(LitButton(look, 12), c.subdirChoice);

    run.StartAt(Screen::kStartRestore);
    EXPECT_TRUE(MenuShown(run));
    // The other search string stays empty after the return to the menu.
    EXPECT_EQ(run.state.pathSpec, c.fileSearch ? "" : "\\DOCS\\");
    EXPECT_EQ(run.state.fileSpec, c.fileSearch ? "REPORT.TXT" : "");
    EXPECT_FALSE(run.dir.Exists("restorqx.bat"));
  }
}

// Types into one text field per case and reads both fields back, so a key that lands in the wrong
// field shows up too. Left has scan code 75, which is the letter K, and so it is added to the path
// instead of moving a cursor.
TEST(RestoreOptions, EditingTheTextFields) {
  struct Case {
    const char* name;
    Script script;
    std::string path, parameters;
    int beeps;
  };
  // The drive field has the focus at the start, so one Tab reaches the path; the parameters are
  // reached by a click inside their box.
  auto toPath = [] { return Script().Press("Tab"); };
  auto toParameters = [] { return Script().Click(20, 30); };
  Case cases[] = {
      {"backspace past the start removes nothing more",
       toPath().Keys({"Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace"}), "",
       "", 0},
      {"lower case is stored upper case", toPath().Type("old\\"), "\\DOCS\\OLD\\", "", 0},
      {"characters outside the path set beep", toPath().Type("*? "), "\\DOCS\\", "", 3},
      {"an extended key arrives as its scan-code character", toPath().Press("Left"), "\\DOCS\\K", "", 0},
      {"the parameters take any printable character", toParameters().Type("/x *?<"), "\\DOCS\\", "/X *?<", 0},
      {"control characters are refused in the parameters", toParameters().Keys({"Ctrl+A", "Ctrl+Z"}).Type("a"),
       "\\DOCS\\", "A", 2},
      {"backspace in the parameters", toParameters().Type("ab").Press("Backspace"), "\\DOCS\\", "A", 0},
  };
  // Not const, because each script is moved into its run and can be played just once.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run{std::move(c.script)};
    run.state.mouseAvailable = true;
    PathSearchState(run.state, {{}}, 0, 0);
    run.StartAt(Screen::kStartRestore);
    // The run must stop for want of keys, still on this screen; otherwise the rows below would be
    // read from another one.
    EXPECT_EQ(run.end, RunEnd::kScriptExhausted);
    // The path field holds 60 characters and the parameters 64, unused places shown as dots.
    // Reading up to the closing bracket checks the text and its fill together.
    EXPECT_EQ(run.Text(9, 13, 61), c.path + std::string(60 - c.path.size(), '.') + "<");
    EXPECT_EQ(run.Text(20, 8, 65), c.parameters + std::string(64 - c.parameters.size(), '.') + "<");
    EXPECT_EQ(Beeps(run), c.beeps);
  }
}

TEST(RestoreOptions, PathAndParametersStopAtTheirLengths) {
  // The path is filled to 60 with a closing backslash, so the click may leave it.
  ProgramRun run{
      Script().Press("Tab").Type(std::string(53, 'A') + "\\" + "AAAAAA").Click(20, 30).Type(std::string(66, 'B'))};
  run.state.mouseAvailable = true;
  PathSearchState(run.state, {{}}, 0, 0);
  run.StartAt(Screen::kStartRestore);
  EXPECT_EQ(run.Text(9, 13, 61), "\\DOCS\\" + std::string(53, 'A') + "\\<");
  EXPECT_EQ(run.Text(20, 8, 65), std::string(64, 'B') + "<");
  EXPECT_EQ(Beeps(run), 6 + 2);
}

// Of the three keys only b is both a letter and an existing drive, so it alone replaces the C.
// Trying a drive must not leave it selected, hence the check that C is current again.
TEST(RestoreOptions, DriveLetterIsProbedAndTheStartingDriveReselected) {
  ProgramRun run{Script().Type("d3b")};
  run.machine->SetDrives('C', 3);  // A to C
  PathSearchState(run.state, {{}}, 0, 0);
  run.StartAt(Screen::kStartRestore);
  EXPECT_EQ(run.Ch(8, 14), 'B');
  EXPECT_EQ(run.Attr(8, 14), MakeAttr(0, 5));
  EXPECT_EQ(Beeps(run), 2);  // D lies beyond the drives, 3 is no letter
  EXPECT_EQ(run.machine->CurrentDrive(), 'C');
}

TEST(RestoreOptions, SpaceThenTabInAYesNoFieldWaitsForAnAnswer) {
  // Tab twice reaches the subdirectory question (YES for a path search); Space
  // moves the highlight, so Tab is ignored and Enter answers NO.
  ProgramRun run{
      Script().Keys({"Tab", "Tab", "Space", "Tab", "Enter", "Tab", "Tab", "Alt+C"}).Keys({"Enter", "Enter"})};
  PathSearchState(run.state, {{}}, 0, 0);
  run.StartAt(Screen::kStartRestore);
  // The options alone do not end the program: the last two Enters accept the tape request and then
  // the command confirmation, which was left at YES.
  ASSERT_EQ(run.end, RunEnd::kEnded);
  // The answer NO appears as /-S. The blanks after /V=2 belong to the expected line.
  EXPECT_EQ(run.dir.Read("restorqx.bat"),
            CrLf({"@echo off", "TAPE RESTORE \\DOCS\\ C:\\DOCS\\ /-O/P/-S/V=2   ", "pause"}));
}

// Each button is seven columns wide, YES from 44 to 50 and NO from 59 to 65, with a shadow in the
// column after it. The cases sit on these edges, so a hit area one column off fails.
TEST(RestoreOptions, AClickAnswersAYesNoFieldThatWaitsOnlyOnItsOwnPair) {
  // Tab, Tab: the subdirectory question waits, YES lit (path search). Then the click,
  // Enter when the click must not answer; no confirmation, over-write left, Continue, the tape.
  struct Case {
    const char* name;
    std::vector<std::string> before;
    int buttons, row, col;
    bool answers;
    std::string subdir;
  };
  // Where the click must not answer, Enter takes the lit YES, so those cases expect kSubdirs. In
  // the third case Space has moved the highlight to NO, and the click on YES still wins.
  const Case cases[] = {
      {"NO, first column", {}, 1, 12, 59, true, option_text::kNoSubdirs},
      {"NO, last column", {}, 1, 12, 65, true, option_text::kNoSubdirs},
      {"YES, last column, whatever the highlight", {"Space"}, 1, 12, 50, true, option_text::kSubdirs},
      {"YES's shadow", {}, 1, 12, 51, false, option_text::kSubdirs},
      {"before NO", {}, 1, 12, 58, false, option_text::kSubdirs},
      {"the right button", {}, 2, 12, 59, false, option_text::kSubdirs},
      {"NO of another pair", {}, 1, 14, 59, false, option_text::kSubdirs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = Script().Keys({"Tab", "Tab"});
    for (const auto& k : c.before) script.Press(k);
    script.Mouse(c.buttons, c.row, c.col);
    if (!c.answers) script.Press("Enter");
    // The n turns the command confirmation off, so a single Enter, for the tape request, is enough
    // to finish.
    script.Type("n").Keys({"Tab", "Alt+C", "Enter"});
    ProgramRun run{std::move(script)};
    run.state.mouseAvailable = true;
    // Must differ from the 0.1 s pause of an answering click, as the pauses are told apart below
    // by their length alone.
    run.state.mousePollDelay = 0.01;
    PathSearchState(run.state, {{}}, 0, 0);
    run.StartAt(Screen::kStartRestore);
    ASSERT_EQ(run.end, RunEnd::kEnded);
    EXPECT_EQ(run.dir.Read("restorqx.bat"),
              CrLf({"@echo off", "TAPE RESTORE \\DOCS\\ C:\\DOCS\\ /-O/P" + c.subdir + "/V=2   ", "pause"}));
    std::vector<double> clickPauses;
    for (const auto& p : run.host->Pauses())
      if (p.seconds != run.state.mousePollDelay) clickPauses.push_back(p.seconds);
    // An answering click pauses once for 0.1 s; an ignored click adds no pause of its own.
    EXPECT_EQ(clickPauses, c.answers ? std::vector<double>{0.1} : std::vector<double>{});
  }
}

// Each way must reach the tape request, whose title row is compared in full. The period works
// because Alt+C has scan code 46, which is also the character code of a period; so a period cannot
// be typed into the path.
TEST(RestoreOptions, WaysToContinue) {
  struct Case {
    const char* name;
    Script script;
  };
  Case cases[] = {
      {"Alt+C", Script().Press("Alt+C")},
      {"a period is Alt+C, even in the path field", Script().Press("Tab").Type(".")},
      {"Enter on the Continue button", Script().Click(20, 30).Keys({"Tab", "Enter"})},
      {"a click on Continue", Script().Click(22, 36)},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run{std::move(c.script)};
    run.state.mouseAvailable = true;
    PathSearchState(run.state, {{}}, 0, 0);
    run.StartAt(Screen::kStartRestore);
    EXPECT_EQ(run.Text(5, 12, 55), std::string(21, ' ') + "Tape Request" + std::string(22, ' '));
    EXPECT_EQ(Beeps(run), 0);
  }
}

TEST(RestoreOptions, WaysBackToTheMenuWriteNothing) {
  struct Case {
    const char* name;
    Script script;
  };
  // Abort is clicked on its last column, 59. From the parameters one Tab goes to Continue and a
  // second to Abort.
  Case cases[] = {
      {"Esc", Script().Press("Esc")},
      {"Alt+A", Script().Press("Alt+A")},
      {"right button", Script().RightClick(9, 20)},
      {"a click on Abort", Script().Click(22, 59)},
      {"Enter on the Abort button", Script().Click(20, 30).Keys({"Tab", "Tab", "Enter"})},
      {"Esc in a yes/no field", Script().Keys({"Tab", "Tab", "Esc"})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.script.Press("Esc");  // one more key, so the run lasts until the menu is drawn
    ProgramRun run{std::move(c.script)};
    run.state.mouseAvailable = true;
    PathSearchState(run.state, {{}}, 0, 0);
    run.StartAt(Screen::kStartRestore);
    EXPECT_TRUE(MenuShown(run));
    EXPECT_FALSE(run.dir.Exists("restorqx.bat"));
    // No tone at all: neither a beep for a refused key nor the two tones of the tape request.
    EXPECT_EQ(run.host->Tones().size(), 0u);
  }
}

TEST(RestoreOptions, ClicksOnAPairSetTheOptionWithoutWaitingInIt) {
  // NO for subdirectories, NO for confirmation, YES for over-write, then Continue at once.
  ProgramRun run{Script().Click(12, 54).Click(14, 65).Click(16, 44).Click(22, 27).Press("Enter")};
  run.state.mouseAvailable = true;
  PathSearchState(run.state, {{}}, 0, 0);
  run.StartAt(Screen::kStartRestore);
  ASSERT_EQ(run.end, RunEnd::kEnded);
  EXPECT_EQ(run.dir.Read("restorqx.bat"),
            CrLf({"@echo off", "TAPE RESTORE \\DOCS\\ C:\\DOCS\\ /O/P/-S/V=2   ", "pause"}));
}

// Catches what the path message shows while the program pauses for it.
class PauseWatcher : public TestHost {
 public:
  using TestHost::TestHost;
  // The message is wiped again after its pause of 3 seconds, so it has to be read during the
  // pause. Other pauses go straight to the base class, which gets this one as well.
  void Pause(Machine& m, double seconds) override {
    if (seconds == 3) {
      // The row text counts from 0, so offset 16 is column 17; 41 is the length of the message.
      row8 = m.video().RowText(8).substr(16, 41);
      attr8 = m.video().At(8, 17).attr;
    }
    TestHost::Pause(m, seconds);
  }
  // Stays empty when no such pause comes, which is how the passing case shows that there was no
  // message.
  std::string row8;
  uint8_t attr8 = 0;
};

TEST(RestoreOptions, PathMessageWhenLeavingAPathWithoutBackslashes) {
  struct Case {
    const char* name;
    bool fileSearch;
    Script script;
    bool message;
  };
  Case cases[] = {
      {"Tab with the file-search default", true, Script().Keys({"Tab", "Tab"}), true},
      {"Enter with the file-search default", true, Script().Keys({"Tab", "Enter"}), true},
      {"a left click anywhere", true, Script().Press("Tab").Click(22, 30), true},
      {"an empty path fails", false,
       Script().Keys({"Tab", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Tab"}),
       true},
      {"one backslash passes", false,
       Script().Keys({"Tab", "Backspace", "Backspace", "Backspace", "Backspace", "Backspace", "Tab"}), false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(std::make_unique<PauseWatcher>(std::move(c.script)));
    const PauseWatcher& host = run.HostAs<PauseWatcher>();
    run.state.mouseAvailable = true;
    if (c.fileSearch)
      FileSearchState(run.state, {{}});
    else
      PathSearchState(run.state, {{}}, 0, 0);
    run.StartAt(Screen::kStartRestore);
    if (c.message) {
      EXPECT_EQ(host.row8, "Path must start and end with a backslash!");
      EXPECT_EQ(host.attr8, MakeAttr(4, 3));
      // The message is gone when the run stops, and its cells have the normal colours back.
      EXPECT_EQ(run.Text(8, 17, 41), std::string(41, ' '));
      EXPECT_EQ(run.Attr(8, 17), MakeAttr(0, 3));
      EXPECT_EQ(run.Bg(9, 13), 5);  // the focus stays on the path
    } else {
      EXPECT_EQ(host.row8, "");
      EXPECT_EQ(run.Bg(12, 7), 5);  // on to the subdirectory question
    }
  }
}

// The same default path that Tab and Enter refuse goes through with Alt+C and reaches the command
// unchanged, file name included. A file search has subdirectories at NO, hence /-S.
TEST(RestoreOptions, AltCTakesAPathThatFailsTheTest) {
  ProgramRun run{Script().Keys({"Tab", "Alt+C", "Enter", "Enter"})};
  FileSearchState(run.state, {{}});
  run.StartAt(Screen::kStartRestore);
  ASSERT_EQ(run.end, RunEnd::kEnded);
  EXPECT_EQ(run.dir.Read("restorqx.bat"),
            CrLf({"@echo off", "TAPE RESTORE \\DOCS\\REPORT.TXT C:\\DOCS\\REPORT.TXT /-O/P/-S/V=2   ", "pause"}));
}

}  // namespace
}  // namespace ra::testing
