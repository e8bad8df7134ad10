// The drive check of the restore options against the drive letters Windows
// reports, which need not run from A without a gap.
#include <gtest/gtest.h>

#include "restore/restore_fixture.h"

namespace ra::testing {
namespace {

TEST(WindowsDrives, OnlyLettersThatNameADriveCanBeSelected) {
  TestHost host;
  Machine m(host);
  m.SetDrives('C', 26, 1u << 2 | 1u << 3 | 1u << 25);  // C, D and Z, as GetLogicalDrives gives them
  for (auto [letter, selectable] :
       {std::pair{'A', false}, {'B', false}, {'C', true}, {'D', true}, {'E', false}, {'Y', false}, {'Z', true}}) {
    EXPECT_EQ(m.SelectDisk(letter), selectable) << letter;
  }
  EXPECT_EQ(m.CurrentDrive(), 'Z');
}

TEST(WindowsDrives, TheRestoreDriveTakesAPresentLetterAndBeepsAtAMissingOne) {
  ProgramRun run{Script().Type("adez")};
  run.machine->SetDrives('C', 26, 1u << 2 | 1u << 3 | 1u << 25);
  PathSearchState(run.state, {{}}, 0, 0);
  run.StartAt(Screen::kStartRestore);
  EXPECT_EQ(run.Ch(8, 14), 'Z');
  EXPECT_EQ(CountTones(*run.host, 800), 2);     // A and E name no drive
  EXPECT_EQ(run.machine->CurrentDrive(), 'C');  // the starting drive is selected again
}

}  // namespace
}  // namespace ra::testing
