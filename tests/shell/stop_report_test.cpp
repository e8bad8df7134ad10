// Failures that are not refusals end the program with the stop report.
#include <gtest/gtest.h>

#include <new>
#include <optional>
#include <stdexcept>

#include "shell/dispatch.h"
#include "shell/stop_line.h"
#include "support/harness.h"

namespace ra::testing {
namespace {

// A host that fails with the given exception the first time the program looks for a key
// after `keysFirst` keys were delivered, standing in for a failure deep inside a screen.
template <typename Failure>
class FailingHost : public TestHost {
 public:
  FailingHost(Script script, int keysFirst) : TestHost(std::move(script)), left_(keysFirst) {}
  void FetchInput(Machine& m) override {
    if (left_-- == 0) throw Failure("failure");
    TestHost::FetchInput(m);
  }

 private:
  int left_;
};

template <typename Failure>
std::unique_ptr<ProgramRun> RunFailing(int keysFirst) {
  auto run = std::make_unique<ProgramRun>(
      std::make_unique<FailingHost<Failure>>(Script().Press("Alt+F").Type("AB"), keysFirst));
  WriteConfig(run->dir);
  run->Start();
  return run;
}

struct OutOfMemory : std::bad_alloc {
  explicit OutOfMemory(const char*) {}
};

TEST(StopReport, RunningOutOfMemoryOrRoomInATextIsAStopNotACrash) {
  auto memory = RunFailing<OutOfMemory>(4);  // menu, Alt+F, then in File Entry
  EXPECT_EQ(memory->end, RunEnd::kEnded);
  EXPECT_EQ(memory->exitCode, 2);
  EXPECT_NE(memory->ScreenText().find("Error 7 at pgm-ctr: FileEntry"), std::string::npos) << memory->ScreenText();

  auto text = RunFailing<std::length_error>(0);
  EXPECT_EQ(text->exitCode, 2);
  EXPECT_NE(text->ScreenText().find("Error 15 at pgm-ctr: SearchTypeMenu"), std::string::npos) << text->ScreenText();
}

TEST(StopReport, StandsOnTheLineBelowTheLastWriteInLightGreyOnBlack) {
  ProgramRun run(Script().Press("Alt+F").Type("README.TXT").Press("Enter"));
  WriteConfig(run.dir);
  run.dir.Write("murelok.dat", "HEADER\r\nK1,\\,README.TXT\r\n");  // but no key file
  run.Start();
  EXPECT_EQ(run.exitCode, 2);
  // The last write was the counter on row 8, so the report stands on row 9; the rest stays.
  EXPECT_EQ(run.Text(9, 1, 31), "Error 53 at pgm-ctr: FileSearch");
  EXPECT_EQ(run.Attr(9, 1), MakeAttr(7, 0));
  EXPECT_EQ(run.Attr(9, 31), MakeAttr(7, 0));
  EXPECT_EQ(run.Text(8, 35, 5), "Found");
  EXPECT_EQ(run.Text(1, 30, 21), "Reel Archivist - V2.0");
  // The rest of its row is blank, in its colours: no part of the window reads on after it.
  EXPECT_EQ(run.Text(9, 32, 49), std::string(49, ' '));
  for (int col = 32; col <= 80; ++col) ASSERT_EQ(run.Attr(9, col), MakeAttr(7, 0)) << col;

  // Right after a cleared work area the cursor stands in column 1 of row 25: the
  // report takes that row, and nothing moves.
  ProgramRun none(Script().Press("Alt+F").Type("README.TXT").Press("Enter"));
  WriteConfig(none.dir);  // no catalogue at all
  none.Start();
  EXPECT_EQ(none.Text(25, 1, 31), "Error 53 at pgm-ctr: FileSearch");
  EXPECT_EQ(none.Text(1, 30, 21), "Reel Archivist - V2.0");
  // The status line's notice no longer stands glued to it.
  EXPECT_EQ(none.RowText(25), "Error 53 at pgm-ctr: FileSearch" + std::string(49, ' '));
  EXPECT_EQ(none.Attr(25, 80), MakeAttr(7, 0));
}

// A run from start-up that keeps its stop, as the real program does for its line on standard error.
std::optional<Stop> RunKeepingStop(ProgramRun& run) {
  std::optional<Stop> stop;
  run.machine->SetCommandTail("/Vantel");
  run.Until([&] { return RunProgram(*run.machine, run.state, &stop); });
  return stop;
}

TEST(StopLine, NamesTheFileAsOpenedAndWhatWentWrong) {
  // A catalogue directory written without its trailing slash: the names run together.
  ProgramRun run(Script().Press("Alt+F").Type("README.TXT").Press("Enter"));
  WriteConfig(run.dir, "500", "catalogue");
  run.dir.Write("catalogue/murelok.dat", "HEADER\r\n");
  const std::optional<Stop> stop = RunKeepingStop(run);
  ASSERT_TRUE(stop);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(stop->errorNumber, 53);
  EXPECT_EQ(stop->place, "FileSearch");
  EXPECT_EQ(stop->file, "cataloguemurelok.dat");
  EXPECT_EQ(StopLine(*stop, run.state, true),
            "reel-archivist: cataloguemurelok.dat: no such file; the catalogue directory in qx2.cfg does not end "
            "in / (Error 53)");

  ProgramRun fine(Script().Press("Escape"));
  WriteConfig(fine.dir);
  EXPECT_FALSE(RunKeepingStop(fine));
  EXPECT_EQ(fine.exitCode, 0);
}

TEST(StopLine, ReadsTheSameForEveryKindOfStop) {
  AppState s;
  s.catalogueDir = "tape/";
  auto filed = [](int number, std::string file, std::string reason, std::string place = "FileSearch") {
    Stop stop(number, std::move(place));
    stop.file = std::move(file);
    stop.reason = std::move(reason);
    return stop;
  };
  AppState dos = s;
  dos.catalogueDir = "C:\\TAPE\\";
  struct {
    Stop stop;
    const AppState* state;
    bool utf8;
    std::string line;
  } table[] = {
      {filed(53, "tape/murelok.key", "no such file"), &s, true,
       "reel-archivist: tape/murelok.key: no such file (Error 53)"},
      {filed(53, "C:\\TAPE\\murelok.dat", "no such file"), &dos, true,
       "reel-archivist: C:\\TAPE\\murelok.dat: no such file; names here are written with /, not \\, in qx2.cfg too "
       "(Error 53)"},
      {filed(76, "tape/murelok.dat", "no such directory: tape"), &s, true,
       "reel-archivist: tape/murelok.dat: no such directory: tape (Error 76)"},
      {filed(75, "qx2.cfg", "not a regular file but a directory", "StartUp"), &s, true,
       "reel-archivist: qx2.cfg: not a regular file but a directory (Error 75)"},
      // A name is never a way to send the terminal a sequence: controls, C1 and bad UTF-8 as \xNN.
      {filed(53, "a\x1b[2Jb\x7f\u00e9\xc2\x85\xff/murelok.dat", "no such file"), &s, true,
       "reel-archivist: a\\x1b[2Jb\\x7f\u00e9\\xc2\\x85\\xff/murelok.dat: no such file (Error 53)"},
      {filed(53, "\u00e9", "no such file"), &s, false, "reel-archivist: \\xc3\\xa9: no such file (Error 53)"},
      {filed(64, std::string("tape/\0x", 7), "the name holds a NUL byte", "PathSearch"), &s, true,
       "reel-archivist: tape/\\x00x: the name holds a NUL byte (Error 64)"},
      // Stops without a file: what the number means where it happened.
      {Stop(62, "StartUp"), &s, true,
       "reel-archivist: qx2.cfg ends before its second item (Error 62 at pgm-ctr: StartUp)"},
      {Stop(62, "PathSearch"), &s, true,
       "reel-archivist: tape/murelok.dat or tape/murelok.key ends inside a record (Error 62 at pgm-ctr: PathSearch)"},
      {Stop(9, "StartUp"), &s, true, "reel-archivist: maxFinds in qx2.cfg is negative (Error 9 at pgm-ctr: StartUp)"},
      {Stop(9, "Restore"), &s, true,
       "reel-archivist: a find lies outside the find table (Error 9 at pgm-ctr: Restore)"},
      {Stop(7, "FileEntry"), &s, true, "reel-archivist: out of memory (Error 7 at pgm-ctr: FileEntry)"},
  };
  for (const auto& row : table) EXPECT_EQ(StopLine(row.stop, *row.state, row.utf8), row.line) << row.stop.file;
}

}  // namespace
}  // namespace ra::testing
