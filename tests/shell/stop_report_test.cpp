// Failures that are not refusals end the program with the stop report.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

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
  auto run = std::make_unique<ProgramRun>(Script());
  auto host = std::make_unique<FailingHost<Failure>>(Script().Press("Alt+F").Type("AB"), keysFirst);
  run->machine = std::make_unique<Machine>(*host);
  run->machine->SetWorkingDirectory(run->dir.path());
  run->host = std::move(host);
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
  EXPECT_NE(text->ScreenText().find("Error 15 at pgm-ctr: SearchTypeMenu"), std::string::npos)
      << text->ScreenText();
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

  // Right after a cleared work area the cursor stands in column 1 of row 25: the
  // report takes that row, and nothing moves.
  ProgramRun none(Script().Press("Alt+F").Type("README.TXT").Press("Enter"));
  WriteConfig(none.dir);  // no catalogue at all
  none.Start();
  EXPECT_EQ(none.Text(25, 1, 31), "Error 53 at pgm-ctr: FileSearch");
  EXPECT_EQ(none.Text(1, 30, 21), "Reel Archivist - V2.0");
}

}  // namespace
}  // namespace ra::testing
