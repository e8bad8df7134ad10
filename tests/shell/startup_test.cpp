// Start-up: the launch check, qx2.cfg, the find table and the three fixed lines.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/dos_file.h"
#include "platform/stop.h"
#include "shell/startup.h"
#include "support/harness.h"

namespace ra::testing {
namespace {

// Blanks may stand before the token but a tab may not, the case must match, and nothing may
// follow, not even one blank.
TEST(LaunchCheck, OnlyTheExactTokenAfterLeadingBlanksPasses) {
  struct Case {
    const char* tail;
    bool accepted;
  } cases[] = {{"/Vantel", true},    {"   /Vantel", true}, {"/vantel", false}, {"/VANTEL", false},  {"/Vantel ", false},
               {"/Vantel x", false}, {"", false},          {"Vantel", false},  {"\t/Vantel", false}};
  for (const auto& c : cases) EXPECT_EQ(LaunchTokenAccepted(c.tail), c.accepted) << "[" << c.tail << "]";
}

TEST(LaunchCheck, RefusalClearsTheScreenAndReadsNoConfiguration) {
  // The Esc is bait: it must still be in the script when the program has ended.
  ProgramRun run(Script().Press("Esc"));  // no qx2.cfg: a refusal must not even look for it
  run.Start("/Vantel x");
  EXPECT_EQ(run.end, RunEnd::kEnded);
  // A refusal exits with 1, which keeps it apart from the 2 of a stop report.
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.RowText(1), std::string(80, ' '));
  EXPECT_EQ(run.RowText(2), "Program must be run from QX.BAT!" + std::string(48, ' '));
  EXPECT_EQ(run.Attr(2, 1), MakeAttr(7, 0));
  EXPECT_EQ(run.host->ItemsLeft(), 1u) << "the program ended without reading a key";
}

struct ConfigCase {
  const char* name;
  std::string cfg;
  double maxFinds;
  std::string catalogueDir;
};

TEST(Configuration, ItemsAreReadByTheDataItemRules) {
  const ConfigCase cases[] = {
      {"plain", CrLf({"500", "\"\""}), 500, ""},
      {"one line with a comma", CrLf({"250,C:\\TAPE\\"}), 250, "C:\\TAPE\\"},
      {"quoted with a comma", CrLf({"100", "\"D:\\A,B\\\""}), 100, "D:\\A,B\\"},
      {"leading blanks skipped", CrLf({"   42", "   data/"}), 42, "data/"},
      {"trailing blanks kept", CrLf({"7", "dir/  "}), 7, "dir/  "},
      {"tab dropped", "9\r\nca\tt/\r\n", 9, "cat/"},
      {"rest ignored", CrLf({"3", "x/", "garbage", "\"unclosed"}), 3, "x/"},
      {"fraction", CrLf({"2.5", "\"\""}), 2.5, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(Script().Press("Esc"));
    // The text is written as it stands, not through WriteConfig, which would put quotes around the
    // directory.
    run.dir.Write("qx2.cfg", c.cfg);
    run.Start();
    // Esc at the first menu ends the program normally, so exit code 0 shows that the configuration
    // was accepted.
    ASSERT_EQ(run.exitCode, 0) << run.ScreenText();
    EXPECT_DOUBLE_EQ(run.state.maxFinds, c.maxFinds);
    EXPECT_EQ(run.state.catalogueDir, c.catalogueDir);
  }
}

// Error 53 is for a file that is not there and 62 for one that ends too early. The values -1 and
// 1E12 are read without trouble and fail later, when the find table is sized from them.
TEST(Configuration, FailuresEndInTheStopReport) {
  struct Case {
    const char* name;
    const char* cfg;  // nullptr: no qx2.cfg at all
    const char* report;
  } cases[] = {
      {"missing", nullptr, "Error 53 at pgm-ctr: StartUp"},
      {"one item only", "500\r\n", "Error 62 at pgm-ctr: StartUp"},
      {"empty", "", "Error 62 at pgm-ctr: StartUp"},
      {"negative", "-1\r\n\"\"\r\n", "Error 9 at pgm-ctr: StartUp"},
      {"huge", "1E12\r\n\"\"\r\n", "Error 7 at pgm-ctr: StartUp"},
      // A line feed alone ends no item: both lines make one item "12abc/".
      {"LF line ends", "12\nabc/\n", "Error 62 at pgm-ctr: StartUp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(Script().Press("Esc"));
    // A null cfg leaves the file out altogether, while an empty string writes a file of no bytes.
    // The two must give different errors.
    if (c.cfg) run.dir.Write("qx2.cfg", c.cfg);
    run.Start();
    EXPECT_EQ(run.end, RunEnd::kEnded);
    EXPECT_EQ(run.exitCode, 2);
    // Nothing was written yet, so the report stands on the first line.
    EXPECT_EQ(run.RowText(1).substr(0, std::string(c.report).size()), c.report) << run.ScreenText();
    EXPECT_EQ(run.Attr(1, 1), MakeAttr(7, 0));
  }
}

TEST(Configuration, TableBoundsFollowMaxFindsRoundedHalfToEven) {
  struct Case {
    const char* maxFinds;
    std::size_t rows;
  } cases[] = {{"500", 501}, {"0.5", 1}, {"1.5", 3}, {"2.5", 3}, {"0", 1}, {"-0.4", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxFinds);
    ProgramRun run(Script().Press("Esc"));
    WriteConfig(run.dir, c.maxFinds);
    run.Start();
    ASSERT_EQ(run.exitCode, 0) << run.ScreenText();
    EXPECT_EQ(run.state.findTable.findVolumes.size(), c.rows);
    EXPECT_EQ(run.state.findTable.findEntries.size(), c.rows);
    EXPECT_EQ(run.state.findTable.findFileCounts.size(), c.rows + 1);
  }
}

TEST(StartUp, TheThreeFixedLinesCellByCell) {
  ProgramRun run(Script().Press("Esc"));
  WriteConfig(run.dir, "500");
  run.Start();
  const Video& v = run.machine->video();
  // Colours 5 and 6 are remapped in the palette, so an attribute such as MakeAttr(5, 6) does not
  // show the standard colours of those numbers.
  EXPECT_EQ(v.Palette(5), 63);
  EXPECT_EQ(v.Palette(6), 7);
  EXPECT_EQ(run.RowText(1), std::string(29, ' ') + "Reel Archivist - V2.0" + std::string(30, ' '));
  // The parts add up to a full row: 17 for the title, 43 blanks and 20 for the label, whose last
  // cell is blank.
  EXPECT_EQ(run.RowText(2), " Search & Restore" + std::string(43, ' ') + "Maximum Finds = 500 ");
  EXPECT_EQ(run.Text(25, 25, std::string(kMakersNotice).size()), kMakersNotice);
  EXPECT_EQ(run.Text(25, 1, 24), std::string(24, ' '));
  // The colours must run from edge to edge, also under the blank cells.
  for (int col = 1; col <= 80; ++col) {
    EXPECT_EQ(run.Attr(1, col), MakeAttr(15, 1)) << col;
    EXPECT_EQ(run.Attr(2, col), MakeAttr(8, 5)) << col;
    EXPECT_EQ(run.Attr(25, col), MakeAttr(14, 1)) << col;
  }
  EXPECT_EQ(run.state.menuChoice, MenuChoice::kPath);
  EXPECT_EQ(run.state.wildKind, WildKind::kNone);
  EXPECT_EQ(run.state.findCount, 0);
  EXPECT_DOUBLE_EQ(run.state.mousePollDelay, 0.07);
  EXPECT_TRUE(run.state.mouseAvailable);
}

TEST(StartUp, AFractionalMaxFindsIsShownAsWritten) {
  ProgramRun run(Script().Press("Esc"));
  WriteConfig(run.dir, "2.5");
  run.Start();
  // The line shows the item itself, not the size made from it: the table for 2.5 has room for 2
  // finds.
  EXPECT_EQ(run.Text(2, 61, 20), "Maximum Finds = 2.5 ");
}

// Opened as named, "victim.dat<NUL>" would be victim.dat three times over, and
// the search would empty it to write its listing.
TEST(Configuration, ACatalogueDirectoryHoldingANulIsRefusedBeforeAnyFileIsOpened) {
  ProgramRun run(Script().Press("Esc"));
  // The length is given because a string made from the bare literal would end at the NUL, and the
  // test would lose its point.
  run.dir.Write("qx2.cfg", std::string("500\r\n\"victim.dat\0\"\r\n", 19));
  run.dir.Write("victim.dat", "HEADER\r\nVA,\\,README.TXT\r\n");
  run.Start();
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.RowText(1).substr(0, 28), "Error 64 at pgm-ctr: StartUp");
  EXPECT_EQ(run.dir.Read("victim.dat"), "HEADER\r\nVA,\\,README.TXT\r\n");
}

// Any name of the program's with a NUL in it, however it was made.
TEST(Files, ANameHoldingANulIsNeverOpened) {
  TempDir dir;
  dir.Write("a", "kept\r\n");
  TestHost host{Script()};
  Machine m(host);
  m.SetWorkingDirectory(dir.path());
  // With the length 3 the NUL and the b stay in the name. Cut at the NUL it would be "a", a file
  // that exists.
  const std::string name("a\0b", 3);
  // Returns 0 when opening raises no Stop, so a name that was accepted fails the comparison with
  // 64.
  auto stopNumber = [](auto&& open) {
    try {
      open();
    } catch (const Stop& s) {
      return s.errorNumber;
    }
    return 0;
  };
  EXPECT_EQ(stopNumber([&] { InputFile f(m, name); }), 64);
  EXPECT_EQ(stopNumber([&] { OutputFile f(m, name, OutputFile::Mode::kCreate); }), 64);
  EXPECT_EQ(stopNumber([&] { OutputFile f(m, name, OutputFile::Mode::kAppend); }), 64);
  // Opening "a" with kCreate would have emptied it, so its contents show that the refusal comes
  // before the file is touched.
  EXPECT_EQ(dir.Read("a"), "kept\r\n");
}

TEST(Configuration, AConfigurationThatIsNotARegularFileStopsAtOnce) {
  ProgramRun run(Script().Press("Esc"));
  // Opening a FIFO for reading normally waits until someone opens it for writing. Nobody does
  // here, so a program that opened it that way would hang instead of reporting error 75.
  ASSERT_EQ(::mkfifo((run.dir.path() / "qx2.cfg").c_str(), 0600), 0);
  run.Start();
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.RowText(1).substr(0, 28), "Error 75 at pgm-ctr: StartUp");
}

}  // namespace
}  // namespace ra::testing
