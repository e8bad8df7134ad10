/*
 * Runs PathSearch over small catalogues written to disk and checks what it leaves behind: the find
 * table, the counter, the screen, the view file and the screen to go to next. A test writes
 * murelok.key and murelok.dat and calls SetPathSpec first, because the search takes its path,
 * subdirectory choice and find limit from the shared AppState. The expected view text is put
 * together from Block and the entries, so a change to the view's layout shows up in several tests
 * at once.
 */
#include "catalogue/path_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/field_reader.h"
#include "catalogue/search_run.h"

namespace ra::testing {
namespace {

// Tape IDs are padded to eight characters and volume numbers to four, which keeps the dates in one
// column whatever their lengths.
const std::string kTapeA = "Tape ID: TAPE01    Vol#: 1     Date: 01-02-1994  Time: 10:00:00";
const std::string kTapeB = "Tape ID: TAPE0002  Vol#: 12    Date: 02-03-1994  Time: 11:30:00";
// 31 + 18 + 29 makes a rule of 78 characters.
const std::string kRule = std::string(31, '-') + " Path & File Name " + std::string(29, '-');

// Line 1 is read as a record here, so it has three fields; its path matches nothing.
const std::string kHeader = "VOLUME,PATH,NAME";

// The head of a find block when no line is open.
std::string Block(const std::string& label, const std::string& tapeLine) {
  // The blank line at the top belongs to the block. Where the entry before it stands alone in the
  // left column, its line is still open, and the expected text needs a further " \r\n" ahead of
  // Block to end it.
  return " \r\nFind # " + label + "\r\n" + tapeLine + "\r\n" + kRule + "\r\n";
}

// The state Path Entry leaves behind.
void SetPathSpec(AppState& s, const std::string& pathSpec, NoSubdirs noSubdirs, double maxFinds = 500) {
  s.pathSpec = pathSpec;
  s.noSubdirs = noSubdirs;
  s.maxFinds = maxFinds;
  s.wildKind = WildKind::kInBoth;  // from an earlier file search
}

// Nine records, seven of them matching, fall into three finds. A run is broken by a match on
// another volume and not by a record that fails to match: NOTES.TXT on VB leaves FIRST.COM and
// SORT.EXE together, while B.COM parts LONGNAME.EXE from C.COM.
TEST(PathSearch, GroupsRunsOfOneVolumeIntoFinds) {
  SearchRun search(Script().TypeAhead("X"), 42);
  auto& run = search.run;
  run.dir.Write("murelok.key", kKeyFile);
  run.dir.Write("murelok.dat",
                DataFile("VA,\\DOS\\,FIRST.COM",    // line 1 is a record to the path search
                         {"VB,\\WORK\\,NOTES.TXT",  // no match, so no break in the run
                          "VA,\\DOS\\UTIL\\,SORT.EXE",
                          "VA,\\DOS\\UTIL\\SUBDIRECTORY\\DEEPER\\,LONGNAME.EXE",  // 42 characters: a line alone
                          "VA,\\DOSX\\,X.COM", "VB,\\DOS\\,B.COM",
                          "VA,\\DOS\\,C.COM",  // the same volume after another's match: a new find
                          "VA," + kDitto + ",D.COM", "VA,\\DOS\\,E.COM"}));
  SetPathSpec(run.state, "\\DOS\\", NoSubdirs::kNo);

  EXPECT_EQ(search.Search(PathSearch), Screen::kBrowserFresh);

  EXPECT_EQ(run.state.findCount, 3);
  EXPECT_EQ(run.state.wildKind, WildKind::kNone);
  struct Row {
    const char *label, *key, *tape, *vol, *listText;
    int64_t fileCount;
  };
  const Row rows[] = {
      {"   1", "VA", "TAPE01  ", "1   ", "FIRST.COM", 3},
      {"   2", "VB", "TAPE0002", "12  ", "B.COM", 1},
      {"   3", "VA", "TAPE01  ", "1   ", "C.COM", 3},
  };
  const auto& t = run.state.findTable;
  for (int i = 1; i <= 3; ++i) {
    const Row& r = rows[i - 1];
    EXPECT_EQ(t.findEntries[i].findLabel, r.label) << i;
    EXPECT_EQ(t.findEntries[i].directoryPath, "\\DOS\\") << i;
    EXPECT_EQ(t.findEntries[i].listText, r.listText) << i;
    EXPECT_EQ(t.findVolumes[i].volumeKey, r.key) << i;
    EXPECT_EQ(t.findVolumes[i].tapeId, r.tape) << i;
    EXPECT_EQ(t.findVolumes[i].volumeNumber, r.vol) << i;
    EXPECT_EQ(t.findFileCounts[i], r.fileCount) << i;
  }
  // The table is sized by the limit of 500, so this slot exists although no fourth find was made.
  EXPECT_EQ(t.findFileCounts[4], 0);

  // Entries go two to a line, the left one padded to 40 columns: \DOS\FIRST.COM is 14 characters
  // and gets 26 blanks. B.COM has no partner when find 3 begins, hence the extra " \r\n" before
  // that block.
  EXPECT_EQ(run.dir.Read("murelok.vew"),
            "Searching for Path \\DOS\\...\\ (Including sub directories.)\r\n" +                                   //
                Block("   1", kTapeA) + "\\DOS\\FIRST.COM" + std::string(26, ' ') + "\\DOS\\UTIL\\SORT.EXE\r\n" +  //
                "\\DOS\\UTIL\\SUBDIRECTORY\\DEEPER\\LONGNAME.EXE\r\n" +                                            //
                Block("   2", kTapeB) + "\\DOS\\B.COM" +                                                           //
                " \r\n" + Block("   3", kTapeA) + "\\DOS\\C.COM" + std::string(30, ' ') + "\\DOS\\D.COM\r\n" +     //
                "\\DOS\\E.COM");  // the last line is left open

  // The title is centred in 34 columns: 19 characters leave 15 over, 7 to the left and 8 to the
  // right.
  EXPECT_EQ(run.Text(5, 23, 34), "       Searching for \\DOS\\        ");
  EXPECT_EQ(run.Text(8, 35, 10), "Found    3");
  EXPECT_EQ(search.counter->shown, (std::vector<std::string>{"  1", "  2", "  3"}));
  // Column 44 is the last of the ten read from column 35 above, the cell of the digit 3 itself.
  EXPECT_EQ(run.Fg(8, 44), 0);
  EXPECT_EQ(run.Bg(8, 44), 3);
  EXPECT_EQ(run.host->ItemsLeft(), 1u);  // the typed-ahead key was never looked for
  EXPECT_TRUE(run.host->Tones().empty());
}

// With a limit of 2, six files in two finds pass, and C1.COM stops the search by opening a third.
// C2.COM is never reached, so the third count stays at 1.
TEST(PathSearch, LimitCountsFindsNotFilesAndDiscardsTypedKeys) {
  SearchRun search(Script().TypeAhead("X").Press("Enter"), 42);
  auto& run = search.run;
  run.dir.Write("murelok.key", kKeyFile);
  run.dir.Write("murelok.dat",
                DataFile(kHeader, {"VA,\\,A1.COM", "VA,\\,A2.COM", "VB,\\X\\,NOMATCH", "VA,\\,A3.COM", "VB,\\,B1.COM",
                                   "VB,\\,B2.COM", "VB,\\,B3.COM", "VC,\\,C1.COM", "VC,\\,C2.COM"}));
  SetPathSpec(run.state, "\\", NoSubdirs::kYes, 2);

  EXPECT_EQ(search.Search(PathSearch), Screen::kMainMenu);

  EXPECT_EQ(run.state.findCount, 3);
  EXPECT_EQ(search.counter->shown, (std::vector<std::string>{"  1", "  2", "  3"}));
  const auto& t = run.state.findTable;
  // Slot 0 is unused, so a limit of 2 gives three entries. The counts have one slot more, for the
  // find that goes over the limit.
  ASSERT_EQ(t.findEntries.size(), 3u);
  EXPECT_EQ(t.findEntries[2].findLabel, "   2");
  EXPECT_EQ(t.findFileCounts, (std::vector<int64_t>{0, 3, 3, 1}));  // the third find's count, set before the test
  EXPECT_EQ(run.host->ItemsLeft(), 0u);
  EXPECT_EQ(search.Beeps(), 1);
  // The 28 characters of the message are centred in 60, with 16 blanks on either side.
  EXPECT_EQ(run.Text(5, 10, 60), std::string(16, ' ') + "FATAL ERROR! Search Aborted!" + std::string(16, ' '));
  EXPECT_EQ(run.Text(7, 12, 39), "This search has produced over 2 FINDS. ");
  EXPECT_EQ(run.Text(9, 12, 44), "Please read the documentation related to the");
  EXPECT_EQ(run.Text(11, 12, 41), "configuration file, QX2.CFG. Press ENTER.");
  const std::string view = run.dir.Read("murelok.vew");
  // The search stops before the third find's head is written, although the counter has already
  // shown 3.
  EXPECT_NE(view.find("Find #    2"), std::string::npos);
  EXPECT_EQ(view.find("Find #    3"), std::string::npos);
  EXPECT_TRUE(view.ends_with("\\B2.COM\r\n\\B3.COM")) << view;
}

// The first record has to open a find even though its key is empty, and the second has to join it.
// An empty key is compared like any other.
TEST(PathSearch, AnEmptyVolumeKeyStartsAFindOfItsOwn) {
  SearchRun search(Script(), 42);
  auto& run = search.run;
  run.dir.Write("murelok.key", kKeyFile);
  run.dir.Write("murelok.dat", DataFile(kHeader, {",\\DOS\\,A.COM", ",\\DOS\\,B.COM", "VA,\\DOS\\,C.COM"}));
  SetPathSpec(run.state, "\\DOS\\", NoSubdirs::kYes);

  EXPECT_EQ(search.Search(PathSearch), Screen::kBrowserFresh);

  EXPECT_EQ(run.state.findCount, 2);
  const auto& t = run.state.findTable;
  EXPECT_EQ(t.findFileCounts[1], 2);
  EXPECT_EQ(t.findFileCounts[2], 1);
  EXPECT_EQ(t.findVolumes[1].volumeKey, "");
  // A volume the key file lacks still gets a tape ID of full width, eight blanks, so code that
  // lays out the tape line needs no special case.
  EXPECT_EQ(t.findVolumes[1].tapeId, "        ");
  EXPECT_FALSE(t.findVolumes[1].inKeyFile);
  EXPECT_EQ(t.findEntries[1].listText, "A.COM");
  EXPECT_EQ(t.findVolumes[2].volumeKey, "VA");
}

// The one record lies in SUB, below the path searched for, and kYes shuts subdirectories out, so
// nothing matches.
TEST(PathSearch, NoFindsIsUnsuccessfulUnderATitleCutToTheWindow) {
  SearchRun search(Script(), 42);
  auto& run = search.run;
  run.dir.Write("murelok.key", kKeyFile);
  run.dir.Write("murelok.dat", DataFile(kHeader, {"VA,\\VERY\\LONG\\DIRECTORY\\NAME\\SUB\\,A.COM"}));
  SetPathSpec(run.state, "\\VERY\\LONG\\DIRECTORY\\NAME\\", NoSubdirs::kYes);

  EXPECT_EQ(search.Search(PathSearch), Screen::kMainMenu);

  EXPECT_EQ(run.state.findCount, 0);
  // The title would take 14 + 26 = 40 characters and is cut to the 34 of columns 23 to 56, which
  // leaves 20 for the path.
  EXPECT_EQ(run.Text(5, 23, 34), "Searching for \\VERY\\LONG\\DIRECTORY");
  EXPECT_EQ(run.Bg(5, 22), 6);  // the bar stays within the window's columns
  EXPECT_EQ(run.Bg(5, 57), 6);
  EXPECT_EQ(search.Beeps(), 1);
  ASSERT_EQ(run.host->Pauses().size(), 1u);
  EXPECT_EQ(run.host->Pauses()[0].seconds, 3);
  EXPECT_EQ(run.Text(12, 30, 20), "Search Unsuccessful!");
  EXPECT_EQ(run.Fg(12, 30), 4);
  EXPECT_EQ(run.Bg(12, 30), 3);
  // The title line is written before any record is read, so it is there even when nothing is
  // found.
  EXPECT_EQ(run.dir.Read("murelok.vew"),
            "Searching for Path \\VERY\\LONG\\DIRECTORY\\NAME\\ (No sub directories.)\r\n");
}

// The second record breaks off inside its path field. The error comes while that record is being
// read, after the first has been stored and written.
TEST(PathSearch, TruncatedCatalogueStopsWith62KeepingTheViewFile) {
  SearchRun search(Script(), 42);
  auto& run = search.run;
  run.dir.Write("murelok.key", kKeyFile);
  run.dir.Write("murelok.dat", "VA,\\DOS\\,A.COM\r\nVA,\\DOS\\");
  SetPathSpec(run.state, "\\DOS\\", NoSubdirs::kYes);

  // Started through the run and not by calling PathSearch, because the exit code and the error
  // text on the screen are checked.
  run.StartAt(Screen::kPathSearch);

  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.ScreenText().find("Error 62 at pgm-ctr: "), std::string::npos) << run.ScreenText();
  // What was written before the error must reach the file, including the open line of A.COM.
  EXPECT_EQ(run.dir.Read("murelok.vew"),
            "Searching for Path \\DOS\\ (No sub directories.)\r\n" + Block("   1", kTapeA) + "\\DOS\\A.COM");
}

// Quoted names holding a line end and a Ctrl-Z: the listing still reads, line
// by line as the view file display reads it, to the last find.
TEST(PathSearch, NamesHoldingLineEndsLeaveTheListingWhole) {
  SearchRun search(Script(), 42);
  auto& run = search.run;
  run.dir.Write("murelok.key", kKeyFile);
  run.dir.Write("murelok.dat",
                DataFile(kHeader, {"\"VA\",\"\\\",\"A\r\nB\"", "\"VA\",\"\\\",\"C\x1a\"", "\"VB\",\"\\\",\"LAST\""}));
  SetPathSpec(run.state, "\\", NoSubdirs::kYes);

  EXPECT_EQ(search.Search(PathSearch), Screen::kBrowserFresh);

  EXPECT_EQ(run.state.findCount, 2);
  EXPECT_EQ(run.state.findTable.findEntries[1].listText, "A\r\nB");  // the table keeps the bytes as they are
  FieldReader view(std::make_unique<MemorySource>(run.dir.Read("murelok.vew")));
  std::vector<std::string> lines;
  // Read with the program's own line reader, for which a lone line feed does not end a line. The
  // last line has no line end and must still come out.
  for (std::string line; !view.AtEndOfFile(); lines.push_back(line)) view.ReadLine(line);
  // In the view the carriage return and the Ctrl-Z become question marks, one character for one,
  // so the padding still comes to 5 + 35 = 40. The line feed stays.
  EXPECT_EQ(lines, (std::vector<std::string>{"Searching for Path \\ (No sub directories.)", " ", "Find #    1", kTapeA,
                                             kRule, "\\A?\nB" + std::string(35, ' ') + "\\C?", " ", "Find #    2",
                                             kTapeB, kRule, "\\LAST"}));
}

// Each find of the path search holds the path of its first record; finds
// whose first records ditto one path share its one copy.
TEST(PathSearch, FindsOfOneRememberedPathShareItsCopy) {
  SearchRun search(Script(), 42);
  auto& run = search.run;
  // The path is 306 characters long, wider than a column, so every entry below takes a line of its
  // own and ends it.
  const std::string path = "\\DOS\\" + std::string(300, 'P') + "\\";
  run.dir.Write("murelok.key", kKeyFile);
  run.dir.Write("murelok.dat", DataFile(kHeader, {"VA," + path + ",A.COM", "VB," + kDitto + ",B.COM",
                                                  "VB," + kDitto + ",C.COM", "VA," + kDitto + ",D.COM"}));
  SetPathSpec(run.state, "\\DOS\\", NoSubdirs::kNo);
  EXPECT_EQ(search.Search(PathSearch), Screen::kBrowserFresh);
  ASSERT_EQ(run.state.findCount, 3);
  const auto& e = run.state.findTable.findEntries;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(e[i].directoryPath, path) << i;
    // The ditto marks of B.COM and D.COM must lead back to the copy made for A.COM, not to an
    // equal string stored again.
    EXPECT_TRUE(e[i].directoryPath.SharesWith(e[1].directoryPath)) << i;
  }
  EXPECT_EQ(run.dir.Read("murelok.vew"), "Searching for Path \\DOS\\...\\ (Including sub directories.)\r\n" +
                                             Block("   1", kTapeA) + path + "A.COM\r\n" + Block("   2", kTapeB) + path +
                                             "B.COM\r\n" + path + "C.COM\r\n" + Block("   3", kTapeA) + path +
                                             "D.COM\r\n");
}

}  // namespace
}  // namespace ra::testing
