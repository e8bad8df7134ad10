// The line restorqx.bat carries for each shell: what the tape program is to
// receive, written so that the shell hands exactly that over.
#include <gtest/gtest.h>

#include <string>

#include "restore/restore_batch.h"

namespace ra {
namespace {

// For COMMAND.COM only the percent sign is doubled; for cmd.exe each & and ^ outside quotes also
// gets a ^ in front. So "&&^^%%" becomes "&&^^%%%%" for the first and "^&^&^^^^%%%%" for the
// second.
TEST(BatchFileLine, EachShellGetsTheFormThatHandsTheCommandOverUnchanged) {
  struct Case {
    const char* name;
    std::string command, commandCom, cmd;
  };
  const Case cases[] = {
      {"nothing to protect", "TAPE RESTORE \\DOCS\\ D:\\DOCS\\ /-O/P/S/V=2   ",
       "TAPE RESTORE \\DOCS\\ D:\\DOCS\\ /-O/P/S/V=2   ", "TAPE RESTORE \\DOCS\\ D:\\DOCS\\ /-O/P/S/V=2   "},
      {"the characters a DOS name may hold", "TAPE RESTORE \\A&B^C(D)!%E\\ C:\\X\\ /-O/P/S/V=2   ",
       "TAPE RESTORE \\A&B^C(D)!%%E\\ C:\\X\\ /-O/P/S/V=2   ",
       "TAPE RESTORE \\A^&B^^C(D)!%%E\\ C:\\X\\ /-O/P/S/V=2   "},
      {"runs of them", "&&^^%%", "&&^^%%%%", "^&^&^^^^%%%%"},
      {"inside quotes cmd.exe takes & and ^ as they stand, but not %", "TAPE /O\"A&B^C 5%\"/P&",
       "TAPE /O\"A&B^C 5%%\"/P&", "TAPE /O\"A&B^C 5%%\"/P^&"},
      {"an unclosed quote runs to the end of the line", "TAPE /X\"A&B", "TAPE /X\"A&B", "TAPE /X\"A&B"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BatchFileLine(c.command, BatchShell::kCommandCom), c.commandCom) << c.name;
    EXPECT_EQ(BatchFileLine(c.command, BatchShell::kCmd), c.cmd) << c.name;
  }
}

TEST(BatchFileLine, ALineWrittenAPartAtATimeIsTheLineWrittenWhole) {
  const std::string command = "TAPE \\A&B\\ /O\"X&Y^Z\"/P&^%/V=2&  ";
  for (BatchShell shell : {BatchShell::kCommandCom, BatchShell::kCmd}) {
    // The cut runs from 0 to the full size, so either part may be empty and each quote, & and % is
    // once the first character of the second part.
    for (std::size_t cut = 0; cut <= command.size(); ++cut) {
      // The first call leaves in this flag whether its part ended inside quotes, and the second
      // call starts from it. Cut after /O"X, the & that follows must stay bare for cmd.exe.
      bool quoted = false;
      const std::string first = BatchFileLinePart(std::string_view(command).substr(0, cut), quoted, shell);
      EXPECT_EQ(first + BatchFileLinePart(std::string_view(command).substr(cut), quoted, shell),
                BatchFileLine(command, shell))
          << "cut at " << cut;
    }
  }
}

}  // namespace
}  // namespace ra
