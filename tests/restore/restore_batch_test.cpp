/*
 * A restore is followed here from its options to the lines of restorqx.bat. The RestoreCommand
 * tests call BuildRestoreCommand and CheckRestoreCommand directly on a filled AppState. The
 * RestoreRun tests play scripted keys and clicks through the whole program and then look at the
 * batch file, the screen, the tones and the exit code. State and files have to be set up before
 * the run starts, because starting it plays the script to its end. The write failures rely on
 * POSIX: /dev/full, signals and resource limits.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "restore/restore_batch.h"
#include "restore/restore_fixture.h"

namespace ra::testing {
namespace {

// The line is the source, the drive with the restore-to path, the over-write switch, the extra
// parameters, /P, the subdirectory switch and /V=. A path search names its path as the source. A
// file search names directory and file with subdirectories NO, but only a backslash and the file
// with YES.
TEST(RestoreCommand, PiecesRunTogetherAndTheVolumeKeepsItsBlanks) {
  struct Case {
    const char* name;
    // An empty fileSpec makes the row a path search. The volume number is padded to four
    // characters, and its blanks must reach the end of the command.
    std::string fileSpec, pathSpec, directoryPath, volumeNumber;
    char drive;
    std::string path, subdir, overwrite, extra;
    std::string command;
  };
  const Case cases[] = {
      {"path search to D with the default path", "", "\\DOCS\\", "\\DOCS\\", "2   ", 'D', "\\DOCS\\",
       option_text::kSubdirs, option_text::kNoOverwrite, "", "TAPE RESTORE \\DOCS\\ D:\\DOCS\\ /-O/P/S/V=2   "},
      {"file search, subdirectories NO: the find's directory", "REPORT.TXT", "", "\\DOCS\\", "12  ", 'C', "\\OLD\\",
       option_text::kNoSubdirs, option_text::kOverwrite, "/X",
       "TAPE RESTORE \\DOCS\\REPORT.TXT C:\\OLD\\ /O/X/P/-S/V=12  "},
      {"file search, subdirectories YES: one backslash and the name", "REPORT.TXT", "", "\\DOCS\\", "12  ", 'C',
       "\\OLD\\", option_text::kSubdirs, option_text::kOverwrite, "/X",
       "TAPE RESTORE \\REPORT.TXT C:\\OLD\\ /O/X/P/S/V=12  "},
      {"a volume number of four characters ends the line", "", "\\DOCS\\", "\\DOCS\\", "1234", 'D', "\\DOCS\\",
       option_text::kSubdirs, option_text::kNoOverwrite, "", "TAPE RESTORE \\DOCS\\ D:\\DOCS\\ /-O/P/S/V=1234"},
      {"an empty path leaves the drive and colon", "", "\\DOCS\\", "\\DOCS\\", "7   ", 'E', "", option_text::kSubdirs,
       option_text::kNoOverwrite, "", "TAPE RESTORE \\DOCS\\ E: /-O/P/S/V=7   "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppState s;
    FillFinds(s, {{"WEEKLY01", c.volumeNumber, c.directoryPath}});
    s.fileSpec = c.fileSpec;
    s.pathSpec = c.pathSpec;
    RestoreOptions o;
    o.restoreDrive = c.drive;
    o.restoreToPath = c.path;
    o.subdirSwitch = c.subdir;
    o.overwriteSwitch = c.overwrite;
    o.extraParameters = c.extra;
    // Finds are numbered from 1, so the 1 here is the single find filled in above.
    EXPECT_EQ(BuildRestoreCommand(s, o, FixRestoreRun(o), 1), c.command);
  }
}

// Slice treats the pieces as one string without joining them first: {1, 3} takes B from the first
// piece, steps over the empty one and takes CD from the third. A count that is too long is cut at
// the end, and a start at or past the end gives an empty string, where std::string::substr would
// throw for 9.
TEST(RestoreCommand, APiecedTextReadsAsItsPiecesJoined) {
  const PiecedText text{"AB", "", "CDE", "F"};
  struct Case {
    std::size_t from, n;
    std::string slice;
  };
  const Case cases[] = {{0, std::string::npos, "ABCDEF"},
                        {1, 3, "BCD"},
                        {2, 10, "CDEF"},
                        {5, 1, "F"},
                        {6, 1, ""},
                        {9, 2, ""},
                        {0, 0, ""}};
  EXPECT_EQ(text.size(), 6u);
  for (const auto& c : cases) EXPECT_EQ(text.Slice(c.from, c.n), c.slice) << c.from << "+" << c.n;
}

TEST(RestoreRun, FromTheOptionsThroughTapeAndConfirmationToTheFile) {
  // Drive D; path kept; subdirectories N; confirmation left as it is; over-write Y; /x; Enter, Enter: Continue.
  ProgramRun run{Script()
                     .Type("d")
                     .Keys({"Tab", "Tab"})
                     .Type("n")
                     .Press("Tab")
                     .Type("Y/x")
                     .Keys({"Enter", "Enter"})
                     .Press("Enter")  // the tape is in the drive
                     .Type("y")};     // the command is right
  // One find and a range of 0 to 0, which means that no range was chosen.
  PathSearchState(run.state, {{}}, 0, 0);
  run.StartAt(Screen::kStartRestore);
  ASSERT_EQ(run.end, RunEnd::kEnded);
  EXPECT_EQ(run.exitCode, 0);
  // Each answer can be seen in the line: drive D, the kept path, /O for the typed Y, /X from the
  // small x, /P and /-S for N.
  EXPECT_EQ(run.dir.Read("restorqx.bat"),
            "@echo off\r\nTAPE RESTORE \\DOCS\\ D:\\DOCS\\ /O/X/P/-S/V=2   \r\npause\r\n");
  ASSERT_EQ(run.host->Tones().size(), 2u);
  EXPECT_EQ(run.host->Tones()[0].hertz, 1500);
  // Nine ticks of the PC's timer, which runs at 18.2 a second: about half a second.
  EXPECT_DOUBLE_EQ(run.host->Tones()[0].seconds, 9 / 18.2);
  EXPECT_EQ(run.host->Tones()[1].hertz, 750);
  EXPECT_DOUBLE_EQ(run.host->Tones()[1].seconds, 9 / 18.2);
  // The program must leave the screen blank and in light grey on black, whatever colours its own
  // screens used.
  EXPECT_EQ(run.machine->video().Fg(), 7);
  EXPECT_EQ(run.machine->video().Bg(), 0);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(run.RowText(row), std::string(80, ' ')) << "row " << row;
    EXPECT_EQ(run.Attr(row, 1), MakeAttr(7, 0));
  }
}

TEST(RestoreRun, FromAFileSearchThroughSelectToTheBatchFile) {
  // The whole road from start-up: File, REPORT.TXT, the second find, Select, Continue, tape, confirmation.
  ProgramRun run{
      Script().Press("Alt+F").Type("report.txt").Keys({"Enter", "Down", "Alt+S", "Alt+C", "Enter"}).Type("y")};
  WriteConfig(run.dir);
  // Each record holds a key, a directory and a file name; the key leads to the tape and volume in
  // murelok.key. REPORT.TXT matches the first and third records, so one Down reaches \ARCHIVE\,
  // and K1 gives volume 2, padded to four characters in the command.
  run.dir.Write("murelok.dat",
                CrLf({"\"HEADER\"", "K1,\\DOCS\\,REPORT.TXT", "K2,\\OLD\\,OTHER.TXT", "K1,\\ARCHIVE\\,REPORT.TXT"}));
  run.dir.Write("murelok.key",
                CrLf({"HEADER", "K1,WEEKLY01,2,01-02-1995,10:00:00", "K2,WEEKLY02,3,01-02-1995,10:00:00"}));
  run.Start();
  ASSERT_EQ(run.end, RunEnd::kEnded);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.dir.Read("restorqx.bat"),
            "@echo off\r\nTAPE RESTORE \\ARCHIVE\\REPORT.TXT C:\\ARCHIVE\\REPORT.TXT /-O/P/-S/V=2   \r\npause\r\n");
}

TEST(RestoreRun, ARangeWritesKPlusTwoLinesAndAsksForEachNewTape) {
  struct Case {
    std::vector<std::string> tapes;
    // How often the program asks for a tape: once for the first find and again wherever the name
    // differs from the find before. A, A, B, A gives 3, as the return to A counts as a change.
    int requests;
  };
  const Case cases[] = {
      {{"WEEKLY01"}, 1},
      {{"WEEKLY01", "WEEKLY01", "WEEKLY01"}, 1},
      // Compared as stored, blanks included; only a change from the find before asks.
      {{"A       ", "A       ", "B       ", "A       "}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tapes.size());
    Script script;
    script.Click(14, 60).Press("Alt+C");  // no confirmation
    // With the confirmation switched off, the tape requests are the only questions left, so the
    // script needs exactly one Enter for each.
    for (int i = 0; i < c.requests; ++i) script.Press("Enter");
    ProgramRun run{std::move(script)};
    // The script sets an option with a click, which needs the mouse to be present.
    run.state.mouseAvailable = true;
    std::vector<Find> finds;
    // The finds get volumes "1   ", "2   " and so on, which lets the expected lines show both
    // order and completeness.
    for (std::size_t i = 0; i < c.tapes.size(); ++i) finds.push_back({c.tapes[i], std::to_string(i + 1) + "   "});
    const auto k = static_cast<int64_t>(finds.size());
    // A single find is run without a range, given as 0 and 0; more finds use the range from 1 to
    // k.
    PathSearchState(run.state, finds, k > 1 ? 1 : 0, k > 1 ? k : 0);
    run.StartAt(Screen::kStartRestore);
    ASSERT_EQ(run.end, RunEnd::kEnded);
    std::string expected = "@echo off\r\n";
    for (int64_t i = 1; i <= k; ++i)
      expected += "TAPE RESTORE \\DOCS\\ C:\\DOCS\\ /-O/P/S/V=" + std::to_string(i) + "   \r\n";
    expected += "pause\r\n";
    EXPECT_EQ(run.dir.Read("restorqx.bat"), expected);
    // Each request sounds one high and one low tone, so both counts equal the number of requests.
    EXPECT_EQ(CountTones(*run.host, 1500), c.requests);
    EXPECT_EQ(CountTones(*run.host, 750), c.requests);
  }
}

// The old file may be replaced only once a first command has been accepted. A NO before that, to
// the tape or to the command, has to leave its contents as they were and lead back to the menu.
TEST(RestoreRun, NoAtTheFirstFindLeavesAnEarlierBatchFileAlone) {
  struct Case {
    const char* name;
    Script script;
  };
  Case cases[] = {
      {"NO to the tape request", Script().Press("Alt+C").Type("n")},
      {"NO to the confirmation", Script().Press("Alt+C").Press("Enter").Type("N")},
      {"Tab then Enter on the confirmation", Script().Press("Alt+C").Press("Enter").Keys({"Tab", "Enter"})},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.script.Press("Esc");  // leaves the program from the menu
    // Each script is used once and moved into its run, which is why the table and the loop
    // variable are not const.
    ProgramRun run{std::move(c.script)};
    run.dir.Write("restorqx.bat", "OLD RUN\r\n");
    FileSearchState(run.state, {{}});
    run.StartAt(Screen::kStartRestore);
    EXPECT_EQ(run.end, RunEnd::kEnded);
    EXPECT_TRUE(MenuShown(run));
    EXPECT_EQ(run.dir.Read("restorqx.bat"), "OLD RUN\r\n");
  }
}

TEST(RestoreRun, NoAtTheSecondFindKeepsTheFirstCommandWithoutPause) {
  // The Enters answer the tape request and the first command. Both finds are on the same tape, so
  // n already answers the second command, and Esc leaves the menu.
  ProgramRun run{Script().Press("Alt+C").Keys({"Enter", "Enter"}).Type("n").Press("Esc")};
  run.dir.Write("restorqx.bat", "OLD RUN\r\n");
  PathSearchState(run.state, {{"WEEKLY01", "1   "}, {"WEEKLY01", "2   "}}, 1, 2);
  run.StartAt(Screen::kStartRestore);
  EXPECT_EQ(run.end, RunEnd::kEnded);
  EXPECT_TRUE(MenuShown(run));
  // The old contents are gone and the accepted command stays, but the closing pause is written
  // only when the range has been run to its end.
  EXPECT_EQ(run.dir.Read("restorqx.bat"), CrLf({"@echo off", "TAPE RESTORE \\DOCS\\ C:\\DOCS\\ /-O/P/S/V=1   "}));
  EXPECT_EQ(CountTones(*run.host, 1500), 1);
}

TEST(RestoreRun, CatalogueTextThatWouldBreakTheBatchLineIsNeverWritten) {
  struct Case {
    const char* name;
    std::string directoryPath, volumeNumber;
    // False stands for a find whose key has no entry in the key file, so that its volume number is
    // blank and the restore must be refused.
    bool inKeyFile;
    std::string line;  // empty: refused
  };
  // The row with the NUL byte passes its length of 5, because a string built from the bare literal
  // would stop at the NUL and hold just "\A".
  const Case cases[] = {
      {"CR LF inside the directory", "\\A\r\nDEL C:\\*.*\r\n\\", "2   ", true, ""},
      {"a pipe", "\\A|FORMAT\\", "2   ", true, ""},
      {"redirection out", "\\A>NUL\\", "2   ", true, ""},
      {"redirection in", "\\A<X\\", "2   ", true, ""},
      {"a quote", "\\A\"B\\", "2   ", true, ""},
      {"Ctrl-Z", "\\A\x1a\\", "2   ", true, ""},
      {"a NUL byte", std::string("\\A\0B\\", 5), "2   ", true, ""},
      {"DEL (127)", "\\A\x7f\\", "2   ", true, ""},
      {"a pipe in the volume number", "\\DOCS\\", "2|X ", true, ""},
      {"a blank would split the argument", "\\A B\\", "2   ", true, ""},
      {"a path that adds switches", "\\A /O /S\\", "2   ", true, ""},
      {"a volume number that adds a switch", "\\DOCS\\", "2/O ", true, ""},
      {"a blank inside the volume number", "\\DOCS\\", "2 O ", true, ""},
      {"a wildcard would restore many files", "\\*\\", "2   ", true, ""},
      {"a volume missing from the key file", "\\DOCS\\", "    ", false, ""},
      {"a percent sign is doubled", "\\100%\\", "2   ", true,
       "TAPE RESTORE \\100%%\\REPORT.TXT C:\\100%%\\REPORT.TXT /-O/P/-S/V=2   "},
      {"DOS name characters are kept", "\\A&B^C(D)!$#@'{}~-_\x80\xff\\", "2   ", true,
       "TAPE RESTORE \\A&B^C(D)!$#@'{}~-_\x80\xff\\REPORT.TXT C:\\A&B^C(D)!$#@'{}~-_\x80\xff\\REPORT.TXT "
       "/-O/P/-S/V=2   "},
      {"a volume number of four characters has no padding", "\\DOCS\\", "1234", true,
       "TAPE RESTORE \\DOCS\\REPORT.TXT C:\\DOCS\\REPORT.TXT /-O/P/-S/V=1234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same keys serve both outcomes. Where the line is accepted, the two Enters answer the
    // tape request and the confirmation.
    ProgramRun run{Script().Press("Alt+C").Keys({"Enter", "Enter"})};
    FileSearchState(run.state, {{"WEEKLY01", c.volumeNumber, c.directoryPath, c.inKeyFile}});
    run.StartAt(Screen::kStartRestore);
    if (c.line.empty()) {
      EXPECT_EQ(run.end, RunEnd::kScriptExhausted);  // back at the menu, waiting
      EXPECT_FALSE(run.dir.Exists("restorqx.bat"));
      EXPECT_EQ(CountTones(*run.host, 1500), 0);  // no tape was asked for
      EXPECT_EQ(Beeps(run), 1);
    } else {
      EXPECT_EQ(run.end, RunEnd::kEnded);
      // The comparison covers the whole file, so a stray line or an unpadded volume number would
      // fail as well.
      EXPECT_EQ(run.dir.Read("restorqx.bat"), CrLf({"@echo off", c.line, "pause"}));
    }
  }
}

// A directory no DOS name can hold reaches a file search's line through the
// restore-to path it starts as, with subdirectories YES: refused there, and
// restored once another path is typed in its place.
TEST(RestoreRun, ADirectoryOnlyTheDefaultPathHoldsIsRestoredToATypedPath) {
  const std::string directory = "\\MY DIR\\";
  const std::string defaultPath = directory + "REPORT.TXT";
  Script typed;
  typed.Press("Tab");
  // The field starts out holding directory and file name, "\MY DIR\REPORT.TXT", and is emptied
  // with one Backspace for each of its 18 characters.
  for (std::size_t i = 0; i < defaultPath.size(); ++i) typed.Press("Backspace");
  typed.Type("\\OUT\\").Click(12, 46).Press("Alt+C").Keys({"Enter", "Enter"});  // the tape, the command
  struct Case {
    const char* name;
    Script script;
    std::string line;  // empty: refused
  };
  // In both rows the source is only \REPORT.TXT, since subdirectories are YES. The blank in the
  // directory can therefore enter the line through the restore-to path alone.
  Case cases[] = {
      {"the default path", Script().Click(12, 46).Press("Alt+C"), ""},
      {"a typed path", typed, "TAPE RESTORE \\REPORT.TXT C:\\OUT\\ /-O/P/S/V=2   "},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Subdirectories YES by its button (row 12), then Continue.
    ProgramRun run{std::move(c.script)};
    run.state.mouseAvailable = true;
    FileSearchState(run.state, {{"WEEKLY01", "2   ", directory}});
    run.StartAt(Screen::kStartRestore);
    if (c.line.empty()) {
      EXPECT_EQ(run.end, RunEnd::kScriptExhausted);
      EXPECT_FALSE(run.dir.Exists("restorqx.bat"));
      // The script ends with Alt+C, so the refusal is still on the screen when the run stops and
      // can be read here.
      EXPECT_EQ(run.Text(7, 12, 29), "Find # 1 cannot be restored. ");
    } else {
      EXPECT_EQ(run.end, RunEnd::kEnded);
      EXPECT_EQ(run.dir.Read("restorqx.bat"), CrLf({"@echo off", c.line, "pause"}));
    }
  }
}

// Every byte, in a catalogue directory and in a key file's volume number: refused
// exactly when no DOS name can hold it.
TEST(RestoreCommand, RefusesEveryCharacterADosNameCannotHold) {
  // The NUL is added separately because the literal would end at it.
  const std::string refused = std::string(" \"*+,/:;<=>?[]|\x7f") + std::string(1, '\0');
  // All control characters below 32 are refused. Bytes from 128 up are accepted, since DOS names
  // may hold characters of the upper half of the code page.
  auto isRefused = [&](int b) { return b < 32 || refused.find(static_cast<char>(b)) != std::string::npos; };
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE("byte " + std::to_string(b));
    const std::string c(1, static_cast<char>(b));
    const CommandFault expected = isRefused(b) ? CommandFault::kUnsafeCatalogue : CommandFault::kNone;
    // The byte stands between two letters, so it is tested inside a name and not at its edge.
    const std::string directory = "\\A" + c + "B\\";
    struct Where {
      std::string fileSpec, pathSpec, directoryPath, volumeNumber, subdirSwitch, restoreToPath;
      // The result expected for this place. It differs from place to place, because a bad byte
      // matters only if the built line contains it.
      CommandFault fault;
    };
    const Where places[] = {
        // the source carries the directory
        {"REPORT.TXT", "", directory, "2   ", option_text::kNoSubdirs, "\\OUT\\", expected},
        // only the restore-to path does, left as its default
        {"REPORT.TXT", "", directory, "2   ", option_text::kSubdirs, directory, expected},
        // nothing does: the line holds none of it
        {"REPORT.TXT", "", directory, "2   ", option_text::kSubdirs, "\\OUT\\", CommandFault::kNone},
        // the key file's volume number
        {"", "\\DOCS\\", "\\DOCS\\", "2" + c + "3 ", option_text::kSubdirs, "\\OUT\\", expected},
        {"", "\\DOCS\\", "\\DOCS\\", c + "2  ", option_text::kSubdirs, "\\OUT\\", expected},
    };
    for (const auto& w : places) {
      AppState s;
      FillFinds(s, {{"WEEKLY01", w.volumeNumber, w.directoryPath}});
      s.fileSpec = w.fileSpec;
      s.pathSpec = w.pathSpec;
      RestoreOptions o;
      o.restoreToPath = w.restoreToPath;
      o.subdirSwitch = w.subdirSwitch;
      // Both calls below get the same run, so the check looks at the find under the same
      // conditions as the line was built.
      const RestoreRun run = FixRestoreRun(o);
      EXPECT_EQ(CheckRestoreCommand(s, o, run, 1, BuildRestoreCommand(s, o, run, 1)), w.fault)
          << w.directoryPath << " / " << w.volumeNumber << " / " << w.restoreToPath;
    }
  }
}

// Blanks at the end are padding, whatever their number, and must pass; "2 O " in the table further
// up has a blank with a character after it and is refused. Four blanks pass this check too, while
// a run refuses them for a find that the key file lacks.
TEST(RestoreCommand, AVolumeNumbersPaddingIsNotABlankInsideIt) {
  for (const std::string volume : {"2   ", "12  ", "123 ", "1234", "    ", "2      "}) {
    AppState s;
    FillFinds(s, {{"WEEKLY01", volume}});
    s.pathSpec = "\\DOCS\\";
    RestoreOptions o;
    const RestoreRun run = FixRestoreRun(o);
    EXPECT_EQ(CheckRestoreCommand(s, o, run, 1, BuildRestoreCommand(s, o, run, 1)), CommandFault::kNone) << volume;
  }
}

// The user's own texts are the user's: a restore-to path or extra parameters
// with blanks or slashes are written as typed.
TEST(RestoreCommand, TheUsersOwnTextsAreNotHeldToDosNames) {
  AppState s;
  FillFinds(s, {{"WEEKLY01", "2   "}});
  s.fileSpec = "REPORT.TXT";
  RestoreOptions o;
  o.restoreToPath = "\\NEW~DIR\\";  // whatever the options screen types is a DOS name
  // The blank and the colon would be refused in a catalogue directory. Here they pass, and the
  // text goes in unchanged between /-O and /P, with its leading blank.
  o.extraParameters = " /X:1 /Y";
  const RestoreRun run = FixRestoreRun(o);
  const std::string command = BuildRestoreCommand(s, o, run, 1);
  EXPECT_EQ(command, "TAPE RESTORE \\DOCS\\REPORT.TXT C:\\NEW~DIR\\ /-O /X:1 /Y/P/-S/V=2   ");
  EXPECT_EQ(CheckRestoreCommand(s, o, run, 1, command), CommandFault::kNone);
}

// The first part lets the script run out at the refusal to read its text; the second goes on from
// there with a key to the menu.
TEST(RestoreRun, RefusalNamesTheFindAndWaitsForAKey) {
  // Find 2 of the range holds a CR LF: find 1 is written, the run stops at find 2.
  const std::vector<Find> finds = {{"WEEKLY01", "1   "}, {"WEEKLY01", "2\r\nX"}};
  ProgramRun run{Script().Press("Alt+C").Keys({"Enter", "Enter"})};
  PathSearchState(run.state, finds, 1, 2);
  run.StartAt(Screen::kStartRestore);
  EXPECT_EQ(run.end, RunEnd::kScriptExhausted);
  // The title has 16 characters and is centred in 60 columns, with 22 blanks on either side.
  EXPECT_EQ(run.Text(5, 10, 60), std::string(22, ' ') + "Restore Stopped!" + std::string(22, ' '));
  EXPECT_EQ(run.Text(7, 12, 29), "Find # 2 cannot be restored. ");
  EXPECT_EQ(run.Text(9, 12, 50), "Its catalogue entry holds characters that a batch ");
  EXPECT_EQ(run.Text(11, 12, 32), "file cannot carry. Press ENTER. ");
  // The command written for find 1 stays in the file, and no pause follows it because the run was
  // stopped.
  EXPECT_EQ(run.dir.Read("restorqx.bat"), CrLf({"@echo off", "TAPE RESTORE \\DOCS\\ C:\\DOCS\\ /-O/P/S/V=1   "}));

  // With a mouse the wait polls it, as every screen does, so it idles instead of spinning.
  ProgramRun keyed{Script().Press("Alt+C").Keys({"Enter", "Enter"}).Mouse(0, 1, 1, 3).Keys({"x", "Esc"})};
  keyed.state.mouseAvailable = true;
  keyed.state.mousePollDelay = 0.01;
  PathSearchState(keyed.state, finds, 1, 2);
  keyed.StartAt(Screen::kStartRestore);
  EXPECT_EQ(keyed.end, RunEnd::kEnded);
  EXPECT_TRUE(MenuShown(keyed));
  // Nothing may be left in the script: a wait that never polled the mouse would leave its items
  // behind.
  EXPECT_EQ(keyed.host->ItemsLeft(), 0u);
}

TEST(RestoreRun, PercentIsConfirmedAsTheTapeProgramReceivesIt) {
  ProgramRun run{Script().Press("Alt+C").Press("Enter")};  // stops at the confirmation
  FileSearchState(run.state, {{"WEEKLY01", "2   ", "\\100%\\"}});
  run.StartAt(Screen::kStartRestore);
  EXPECT_EQ(run.Text(8, 2, 50), "Restoring \\100%\\REPORT.TXT to C:\\100%\\REPORT.TXT  ");
  EXPECT_EQ(run.Text(11, 2, 65), "TAPE RESTORE \\100%\\REPORT.TXT C:\\100%\\REPORT.TXT /-O/P/-S/V=2    ");
}

TEST(RestoreRun, WriteFailuresEndInTheStopReport) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    // Puts an obstacle at the batch file's path before the run starts, so that the program meets
    // it when it comes to write.
    void (*prepare)(const fs::path&);
    int error;
  };
  // The two rows fail at different points. /dev/full can be opened but fails each write for lack
  // of space, which is reported as error 61; a directory cannot be opened for writing at all,
  // which gives 75.
  const Case cases[] = {
      {"a full disk", [](const fs::path& p) { fs::create_symlink("/dev/full", p); }, 61},
      {"a name taken by a directory", [](const fs::path& p) { fs::create_directory(p); }, 75},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run{Script().Press("Alt+C").Keys({"Enter", "Enter"})};
    c.prepare(run.dir.path() / "restorqx.bat");
    FileSearchState(run.state, {{}});
    run.StartAt(Screen::kStartRestore);
    EXPECT_EQ(run.end, RunEnd::kEnded);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.ScreenText().find("Error " + std::to_string(c.error) + " at pgm-ctr: "), std::string::npos)
        << run.ScreenText();
  }
}

// Files of this process may grow only to a given size while it lives.
class FileSizeLimit {
 public:
  // The limit holds for the whole process, so an object of this type should live only as long as
  // the run it is meant for.
  explicit FileSizeLimit(rlim_t bytes) {
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // Only the soft limit is lowered. The hard limit stays as it was, which allows the destructor
    // to raise the soft one again without privileges.
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is lifted before the signal's old handler returns; in the other order a write in
  // between could still end the process.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  // What signal() returned for SIGXFSZ, kept so that the destructor can put it back.
  void (*oldHandler_)(int) = nullptr;
};

// The file must end at a line boundary even when a write stops halfway, so that no cut-off command
// can be run from it.
TEST(RestoreRun, AWriteThatFailsPartWayKeepsTheWholeLinesBeforeIt) {
  const std::string firstGroup = CrLf({"@echo off", "TAPE RESTORE \\DOCS\\ C:\\DOCS\\ /-O/P/S/V=1   "});
  ProgramRun run{Script().Press("Alt+C").Keys({"Enter", "Enter", "Enter"})};
  PathSearchState(run.state, {{"WEEKLY01", "1   "}, {"WEEKLY01", "2   "}}, 1, 2);
  {
    // Ten bytes of the second command are "TAPE RESTO". The block ends the limit right after the
    // run, before the results are read.
    FileSizeLimit limit(firstGroup.size() + 10);  // the second command gets only 10 of its bytes out
    run.StartAt(Screen::kStartRestore);
  }
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.ScreenText().find("Error 61 at pgm-ctr: "), std::string::npos);
  // The ten bytes that did get out must be gone again, leaving exactly the first group.
  EXPECT_EQ(run.dir.Read("restorqx.bat"), firstGroup);
}

}  // namespace
}  // namespace ra::testing
