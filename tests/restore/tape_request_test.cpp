/*
 * Calls the two windows that follow the options screen directly, without running the program
 * around them: the request for the tape and the confirmation of the finished command. Each test
 * fills the finds and the options by hand, scripts the answer, and checks both the returned bool
 * and the cells left on the screen. For the confirmation, FixRestoreRun turns the options into the
 * values of the run, and the same values must go to BuildRestoreCommand and ConfirmCommand so that
 * summary and command agree. Find numbers count from 1.
 */
#include <gtest/gtest.h>

#include "restore/restore_batch.h"
#include "restore/restore_fixture.h"
#include "restore/tape_request.h"

namespace ra::testing {
namespace {

TEST(TapeRequest, DrawnOverTheScreenWithTheTrimmedTapeIdAndTwoTones) {
  struct Case {
    const char* keys;
    bool yes;
  };
  // Enter takes the lit button, which is YES; n and y answer directly without moving the
  // highlight, so YES is still lit after n.
  const Case cases[] = {{"\r", true}, {"n", false}, {"y", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramRun run{Script().Type(c.keys)};
    FillFinds(run.state, {{"TAPE7   "}});
    run.machine->SetColour(0, 6);
    // Text below the window that must survive, as the window is drawn over the screen without
    // clearing it.
    run.machine->WriteAt(20, 1, "UNDER THE WINDOW");
    EXPECT_EQ(RequestTape(*run.machine, run.state, 1), c.yes);
    EXPECT_EQ(run.Text(5, 12, 55), std::string(21, ' ') + "Tape Request" + std::string(22, ' '));
    EXPECT_EQ(run.Text(7, 13, 51), "Place Tape with the ID of TAPE7 in the tape drive. ");
    EXPECT_EQ(run.Attr(7, 13), MakeAttr(0, 3));
    // The sentence puts 26 characters before the tape ID, so the ID starts at column 39. Trimmed
    // of its padding, TAPE7 ends at 43, and column 44 is back in the normal colour.
    EXPECT_EQ(run.Attr(7, 39), MakeAttr(14, 3));
    EXPECT_EQ(run.Attr(7, 44), MakeAttr(0, 3));
    EXPECT_EQ(run.Text(9, 13, 9), "Continue?");
    EXPECT_EQ(run.Bg(9, 27), 5);  // YES lit
    EXPECT_EQ(run.Bg(9, 42), 6);
    EXPECT_EQ(run.Text(20, 1, 16), "UNDER THE WINDOW");
    ASSERT_EQ(run.host->Tones().size(), 2u);
    EXPECT_EQ(run.host->Tones()[0].hertz, 1500);
    EXPECT_EQ(run.host->Tones()[1].hertz, 750);
    // Together the tones last 18 timer ticks at 18.2 a second, just under one second.
    EXPECT_DOUBLE_EQ(run.host->Tones()[0].seconds + run.host->Tones()[1].seconds, 18 / 18.2);
  }
}

TEST(CommandConfirmation, SummaryLinesFollowTheOptions) {
  struct Case {
    const char* name;
    std::string fileSpec, pathSpec, subdir, overwrite, extra;
    std::string row8, row9;
  };
  const Case cases[] = {
      {"path search with the defaults", "", "\\DOCS\\", option_text::kSubdirs, option_text::kNoOverwrite, "",
       "Restoring \\DOCS\\ to C:\\DOCS\\", "Over-Write is OFF and Sub directories WILL be restored."},
      {"file search: the find's directory whatever the subdirectory switch", "REPORT.TXT", "", option_text::kSubdirs,
       option_text::kOverwrite, "", "Restoring \\DOCS\\REPORT.TXT to C:\\DOCS\\",
       "Over-Write is ON and Sub directories WILL be restored."},
      {"over-write only from its own option", "REPORT.TXT", "", option_text::kNoSubdirs, option_text::kNoOverwrite,
       "/O", "Restoring \\DOCS\\REPORT.TXT to C:\\DOCS\\",
       "Over-Write is OFF and Sub directories will NOT be restored."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run{Script().Press("Enter")};
    // The find under test is the third, so that its number, 3, is not mistaken for the first
    // find's data.
    FillFinds(run.state, {{}, {}, {"WEEKLY01", "2   ", "\\DOCS\\"}});
    run.state.fileSpec = c.fileSpec;
    run.state.pathSpec = c.pathSpec;
    RestoreOptions o;
    o.restoreToPath = "\\DOCS\\";
    o.subdirSwitch = c.subdir;
    o.overwriteSwitch = c.overwrite;
    // The third case passes /O here while the over-write switch is off: the summary must still say
    // OFF, as it goes by the switch and not by the free text.
    o.extraParameters = c.extra;
    const RestoreRun values = FixRestoreRun(o);
    const std::string command = BuildRestoreCommand(run.state, o, values, 3);
    EXPECT_TRUE(ConfirmCommand(*run.machine, run.state, o, values, 3, command));
    EXPECT_EQ(run.Text(5, 2, 76), std::string(28, ' ') + "Command Confirmation" + std::string(28, ' '));
    // The volume number keeps its padding to four characters, so blanks follow the 2.
    EXPECT_EQ(run.Text(7, 2, 51), "Restoring Find # 3: Tape ID WEEKLY01, Volume #2    ");
    EXPECT_EQ(run.Text(8, 2, static_cast<int>(c.row8.size()) + 1), c.row8 + " ");
    EXPECT_EQ(run.Text(9, 2, static_cast<int>(c.row9.size()) + 1), c.row9 + " ");
    EXPECT_EQ(run.Text(11, 2, static_cast<int>(command.size())), command);
    EXPECT_EQ(run.Text(13, 2, 45), "Check the above command carefully. Continue? ");
    EXPECT_EQ(run.Attr(13, 2), MakeAttr(4, 3));
    EXPECT_EQ(run.Bg(13, 51), 5);  // YES lit
  }
}

// Up to 74 characters the command stands whole on row 11 and row 10 stays blank. From 75 on, the
// first 70 go on row 10 and the rest on row 11.
TEST(CommandConfirmation, ALongCommandIsSplitAfterSeventyCharacters) {
  struct Case {
    std::size_t length;
    std::string row10, row11;  // from column 2, to the window's edge
  };
  auto command = [](std::size_t n) {
    std::string c = "TAPE RESTORE ";
    // Each letter follows from its position, so a split in the wrong place shows: position 70
    // gives S, and the 75-character command leaves STUVW for row 11.
    for (std::size_t i = c.size(); i < n; ++i) c += static_cast<char>('A' + i % 26);
    return c;
  };
  const Case cases[] = {
      {74, "", command(74)},
      {75, command(75).substr(0, 70), command(75).substr(70)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    ProgramRun run{Script().Type("n")};
    FillFinds(run.state, {{}});
    run.state.pathSpec = "\\DOCS\\";
    RestoreOptions o;
    EXPECT_FALSE(ConfirmCommand(*run.machine, run.state, o, FixRestoreRun(o), 1, command(c.length)));
    // Compared over all 76 columns, so leftovers to the right of a short text fail too.
    EXPECT_EQ(run.Text(10, 2, 76), c.row10 + std::string(76 - c.row10.size(), ' '));
    EXPECT_EQ(run.Text(11, 2, 76), c.row11 + std::string(76 - c.row11.size(), ' '));
    EXPECT_EQ(run.Attr(11, 2), MakeAttr(14, 3));
  }
}

// A path longer than the screen: the summary on row 8 and the command from row
// 11 run on past the window as their whole texts would, every later row
// standing over them, down to the last cell of the screen.
TEST(CommandConfirmation, APathLongerThanTheScreenRunsOnToItsLastCell) {
  // Each directory name carries the length of the path before it, as in \DIR1\DIR6\, so
  // neighbouring stretches differ and a shifted text is noticed.
  std::string path = "\\";
  while (path.size() < 3000) path += "DIR" + std::to_string(path.size()) + "\\";
  ProgramRun run{Script().Press("Enter")};
  FillFinds(run.state, {{"WEEKLY01", "2   ", path}});
  run.state.fileSpec = "REPORT.TXT";
  RestoreOptions o;
  o.restoreToPath = path + "REPORT.TXT";
  const RestoreRun values = FixRestoreRun(o);
  const std::string command = BuildRestoreCommand(run.state, o, values, 1);
  EXPECT_TRUE(ConfirmCommand(*run.machine, run.state, o, values, 1, command));
  // The byte of a text written at (row, 2) that lands on (r, c), the screen never scrolling.
  auto at = [](const std::string& text, int row, int r, int c) { return text[(r - row) * 80 + c - 2]; };
  const std::string summary = "Restoring " + path + "REPORT.TXT to " + values.RestoreTo().Joined();
  const std::string row9 = "Over-Write is OFF and Sub directories will NOT be restored.";
  const std::string tail = command.substr(70);
  for (int c = 2; c <= 80; ++c) EXPECT_EQ(run.Ch(8, c), at(summary, 8, 8, c)) << c;
  // Row 9 has its own sentence of 59 characters, so the summary shows from column 61, where its
  // character 139 must stand: 80 for the row plus 61 less 2.
  for (int c = 2 + static_cast<int>(row9.size()); c <= 80; ++c) EXPECT_EQ(run.Ch(9, c), at(summary, 8, 9, c)) << c;
  // The first 70 characters of the command cover columns 2 to 71, leaving the summary visible from
  // 72.
  for (int c = 72; c <= 80; ++c) EXPECT_EQ(run.Ch(10, c), at(summary, 8, 10, c)) << c;
  // Starts below the rows of the question. The last cell, row 25 column 80, takes character 1198
  // of the tail, well inside a path of 3000. ASSERT stops at the first wrong cell instead of
  // reporting hundreds.
  for (int r = 15; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(run.Ch(r, c), static_cast<uint8_t>(at(tail, 11, r, c))) << r << "," << c;
}

}  // namespace
}  // namespace ra::testing
