// Whole roads through the program, from start-up to restorqx.bat, under the test host.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/picture.h"

namespace ra::testing {
namespace {

// The first line holds the column names. V1 and V2 are two volumes of one tape, WEEKLY01, while V3
// sits alone on MONTHLY1, so a road can cross from one volume to another with or without a change
// of tape.
const std::string kKeyFile = CrLf({
    "\"KEY\",\"TAPE\",\"VOL\",\"DATE\",\"TIME\"",
    "\"V1\",\"WEEKLY01\",\"2\",\"03-12-1994\",\"18:30:00\"",
    "\"V2\",\"WEEKLY01\",\"3\",\"03-19-1994\",\"18:31:12\"",
    "\"V3\",\"MONTHLY1\",\"12\",\"04-01-1994\",\"02:00:00\"",
});

// Call it before the run starts, because the program reads these files as it goes. Three of the
// four rows hold REPORT.TXT and the REPORT.DOC row must be passed over, so both REPORT.TXT and
// *.TXT give 3 finds.
void WriteFileRoadCatalogue(const TempDir& dir) {
  WriteConfig(dir);
  dir.Write("murelok.dat", CrLf({
                               "\"KEY\",\"PATH\",\"FILE\"",
                               "\"V1\",\"\\DOCS\\\",\"REPORT.TXT\"",
                               "\"V1\",\"\\DOCS\\OLD\\\",\"REPORT.TXT\"",
                               "\"V1\",\"\\DOCS\\OLD\\\",\"REPORT.DOC\"",
                               "\"V3\",\"\\DOCS\\\",\"REPORT.TXT\"",
                           }));
  dir.Write("murelok.key", kKeyFile);
}

TEST(FileRoad, SearchShowsTheResultsScreen) {
  // The name is typed in lower case while the catalogue holds capitals. The picture below expects
  // REPORT.TXT in its heading, so the entry must have been raised to capitals.
  ProgramRun run(Script().Press("Alt+F").Type("report.txt").Press("Enter"));
  WriteFileRoadCatalogue(run.dir);
  run.Start();
  // The script has no key after Enter, so the run stops while the results screen waits for one.
  // Any other end would mean the picture is taken of a different screen.
  ASSERT_EQ(run.end, RunEnd::kScriptExhausted) << run.ScreenText();
  // clang-format off
  ExpectPicture(run, {
      "                             Reel Archivist - V2.0",
      " Search & Restore                                           Maximum Finds = 500",
      "",
      "",
      "                             Search Results (Finds)",
      "3 Restore Selections for REPORT.TXT",
      "Find #  Tape ID   Vol #  Vol Date   Vol Time  Path                             ↑",
      "   1    WEEKLY01  2    ↓ 03-12-1994 18:30:00  \\DOCS\\REPORT.TXT",
      "   2    WEEKLY01  2    ↑ 03-12-1994 18:30:00  \\DOCS\\OLD\\REPORT.TXT",
      "   3    MONTHLY1  12     04-01-1994 02:00:00  \\DOCS\\REPORT.TXT",
      "",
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
      "                        (c) 2026 The Reel Archivist developers",
  });
  // clang-format on
  EXPECT_EQ(run.Ch(8, 24), 25) << "first of a run on one volume";
  // The two codes are the down and up arrows of the picture, which join finds 1 and 2 because both
  // lie on V1. Find 3 is alone on its volume and has a blank in that column.
  EXPECT_EQ(run.Ch(9, 24), 24) << "last of the run";
  // All 80 columns are checked, blanks included, since the cursor bar must cover the full width
  // and not just the text.
  for (int col = 1; col <= 80; ++col) {
    EXPECT_EQ(run.Attr(8, col), MakeAttr(5, 6)) << "cursor row, col " << col;
    EXPECT_EQ(run.Attr(9, col), MakeAttr(0, 5)) << "plain row, col " << col;
  }
  EXPECT_EQ(run.Attr(7, 1), MakeAttr(14, 6));
  EXPECT_EQ(run.Attr(7, 80), MakeAttr(5, 0));
  // Columns 30 and 40 are the blank cells just left of the words View and Select, so they carry
  // the button's own colours.
  EXPECT_EQ(run.Attr(20, 30), MakeAttr(0, 5)) << "View has the focus";
  EXPECT_EQ(run.Attr(20, 40), MakeAttr(0, 6));
  // The view file was written as the search went.
  EXPECT_EQ(run.dir.Read("murelok.vew").substr(0, 30), "Searching for File REPORT.TXT\r");
}

TEST(FileRoad, SelectRestoreAndTheBatchFile) {
  ProgramRun run(Script()
                     .Press("Alt+F")
                     .Type("REPORT.TXT")
                     .Keys({"Enter", "Down", "Alt+S"})  // the second find: \DOCS\OLD\ on WEEKLY01
                     .Press("Alt+C")
                     .Press("Enter")    // tape request: YES
                     .Press("Enter"));  // confirmation: YES
  WriteFileRoadCatalogue(run.dir);
  // Old contents are put there first so that the exact comparison below also proves the file is
  // replaced and not added to.
  run.dir.Write("restorqx.bat", "old contents\r\n");
  run.Start();
  // Here the program must end by itself. If a screen asked for one more key than the script holds,
  // the end would be kScriptExhausted.
  ASSERT_EQ(run.end, RunEnd::kEnded) << run.ScreenText();
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.dir.Read("restorqx.bat"),
            "@echo off\r\n"
            "TAPE RESTORE \\DOCS\\OLD\\REPORT.TXT C:\\DOCS\\OLD\\REPORT.TXT /-O/P/-S/V=2   \r\n"
            "pause\r\n");
  // The file road must leave the path entry untouched, just as the path road leaves fileSpec
  // empty.
  EXPECT_EQ(run.state.pathSpec, "");
  // The run ends on a cleared screen in light grey on black.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.RowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(run.Attr(12, 40), MakeAttr(7, 0));
  // The tape request sounded its two tones.
  int tapeTones = 0;
  // Tones are picked by pitch, so that others sounded on the way do not disturb the count.
  for (const auto& t : run.host->Tones()) tapeTones += (t.hertz == 1500 || t.hertz == 750);
  EXPECT_EQ(tapeTones, 2);
}

TEST(PathRoad, TagARangeOnOneTapeAndRestoreIt) {
  ProgramRun run(Script()
                     .Press("Alt+P")
                     .Type("\\docs\\")
                     .Keys({"Enter", "Y"})                       // with subdirectories
                     .Keys({"Alt+F", "Down", "Alt+L", "Alt+R"})  // finds 1 to 2, both on WEEKLY01
                     .Press("Alt+C")
                     .Press("Y")          // tape request, once for the range
                     .Keys({"Y", "Y"}));  // a confirmation for each find
  WriteConfig(run.dir);
  run.dir.Write("murelok.dat", CrLf({
                                   "\"KEY\",\"PATH\",\"FILE\"",
                                   "\"V1\",\"\\DOCS\\\",\"A.TXT\"",
                                   "\"V1\",\"\\DOCS\\SUB\\\",\"B.TXT\"",
                                   "\"V2\",\"\\DOCS\\\",\"C.TXT\"",
                                   "\"V3\",\"\\DOCS\\\",\"D.TXT\"",
                                   "\"V3\",\"\\OTHER\\\",\"E.TXT\"",
                               }));
  run.dir.Write("murelok.key", kKeyFile);
  run.Start();
  ASSERT_EQ(run.end, RunEnd::kEnded) << run.ScreenText();
  EXPECT_EQ(run.state.findCount, 3);
  // A path find stands for a whole volume, so its row counts the matching files: A.TXT and B.TXT.
  EXPECT_EQ(run.state.findTable.findFileCounts[1], 2);
  EXPECT_EQ(run.state.fileSpec, "");
  // Each tagged find gives its own TAPE line, with V=2 and V=3, but the opening and closing lines
  // are written once for the range. The switch is /S here, where the restore of a single file has
  // /-S.
  EXPECT_EQ(run.dir.Read("restorqx.bat"),
            "@echo off\r\n"
            "TAPE RESTORE \\DOCS\\ C:\\DOCS\\ /-O/P/S/V=2   \r\n"
            "TAPE RESTORE \\DOCS\\ C:\\DOCS\\ /-O/P/S/V=3   \r\n"
            "pause\r\n");
  int requests = 0;
  // Counting just one of the two pitches makes the sum equal the number of tape requests.
  for (const auto& t : run.host->Tones()) requests += t.hertz == 1500;
  EXPECT_EQ(requests, 1);
}

TEST(PathRoad, AWildcardSearchShowsTheListingAndComesBackToTheMenu) {
  ProgramRun run(Script().Press("Alt+F").Type("*.TXT").Keys({"Enter", "x", "Esc"}));
  WriteFileRoadCatalogue(run.dir);
  run.Start();
  ASSERT_EQ(run.end, RunEnd::kScriptExhausted);
  EXPECT_NE(run.RowText(5).find("Search Type"), std::string::npos) << run.ScreenText();
  // The menu keeps the last choice: start-up sets kPath, and Alt+F moved it to kFile.
  EXPECT_EQ(run.state.menuChoice, MenuChoice::kFile);
  EXPECT_EQ(run.state.findCount, 3);
}

}  // namespace
}  // namespace ra::testing
