#include <gtest/gtest.h>

#include "support/harness.h"

namespace ra::testing {
namespace {

TEST(Menu, EscapeEndsLeavingTheMenuOnScreen) {
  ProgramRun run(Script().Press("Esc"));
  WriteConfig(run.dir);
  run.Start();
  EXPECT_EQ(run.end, RunEnd::kEnded);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.Text(5, 30, 20), "    Search Type     ");
  EXPECT_EQ(run.Text(1, 30, 21), "Reel Archivist - V2.0");
  EXPECT_EQ(run.machine->video().Fg(), 7);
  EXPECT_EQ(run.machine->video().Bg(), 0);
}

}  // namespace
}  // namespace ra::testing
