// restorqx.bat as the Windows build writes it, run by cmd.exe: the tape
// program (a stand-in that records its command line) receives each command
// exactly as the confirmation showed it, whatever & ^ ( ) ! % the catalogue's
// names hold.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "restore/restore_batch.h"
#include "restore/restore_fixture.h"

namespace ra::testing {
namespace {

namespace fs = std::filesystem;

fs::path ThisProgramsDirectory() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  return fs::path(std::wstring(path, n)).parent_path();
}

// Runs `cmd /c restorqx.bat` in `dir` with no console input (pause returns at
// once) and gives its exit code.
DWORD RunBatchFile(const fs::path& dir) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nul;
  PROCESS_INFORMATION process{};
  std::wstring command = L"cmd.exe /c restorqx.bat";
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, dir.wstring().c_str(),
                      &startup, &process)) {
    CloseHandle(nul);
    return GetLastError() | 0x80000000u;
  }
  WaitForSingleObject(process.hProcess, 60000);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(nul);
  return code;
}

// The command the confirmation shows: a long one on two rows.
std::string ConfirmedCommand(const ProgramRun& run, std::size_t length) {
  const int n = static_cast<int>(length);
  return n > 74 ? run.Text(10, 2, 70) + run.Text(11, 2, n - 70) : run.Text(11, 2, n);
}

struct Case {
  const char* name;
  bool fileSearch;
  std::string searched;  // the directory of a file search's find, or a path search's path
  std::string restoreToPath, extraParameters;
  int finds;  // on one tape, the first of volume `firstVolume`, the next of 3
  std::string firstVolume;
  std::vector<std::string> commands;  // what the tape program is to receive
  std::vector<std::string> lines;     // the batch file's lines for them
};

TEST(BatchFileUnderCmd, TheTapeProgramReceivesEachCommandAsConfirmed) {
  const Case cases[] = {
      {"a file search's directory holding & ^ ( ) ! %",
       true,
       "\\A&B^C(D)!%E\\",
       "\\A&B^C(D)!%E\\REPORT.TXT",
       "",
       1,
       "2   ",
       {"TAPE RESTORE \\A&B^C(D)!%E\\REPORT.TXT C:\\A&B^C(D)!%E\\REPORT.TXT /-O/P/-S/V=2   "},
       {"TAPE RESTORE \\A^&B^^C(D)!%%E\\REPORT.TXT C:\\A^&B^^C(D)!%%E\\REPORT.TXT /-O/P/-S/V=2   "}},
      {"a range of a path search, with what would be variables and commands",
       false,
       "\\%OS%^^&&!PATH!)(\\",
       "\\%OS%^^&&!PATH!)(\\",
       "",
       2,
       "2   ",
       {"TAPE RESTORE \\%OS%^^&&!PATH!)(\\ C:\\%OS%^^&&!PATH!)(\\ /-O/P/S/V=2   ",
        "TAPE RESTORE \\%OS%^^&&!PATH!)(\\ C:\\%OS%^^&&!PATH!)(\\ /-O/P/S/V=3   "},
       {"TAPE RESTORE \\%%OS%%^^^^^&^&!PATH!)(\\ C:\\%%OS%%^^^^^&^&!PATH!)(\\ /-O/P/S/V=2   ",
        "TAPE RESTORE \\%%OS%%^^^^^&^&!PATH!)(\\ C:\\%%OS%%^^^^^&^&!PATH!)(\\ /-O/P/S/V=3   "}},
      {"extra parameters with a quoted part",
       true,
       "\\TOOLS\\",
       "\\TOOLS\\",
       "/\"A&B^C\"/Y^&",
       1,
       "2   ",
       {"TAPE RESTORE \\TOOLS\\REPORT.TXT C:\\TOOLS\\ /-O/\"A&B^C\"/Y^&/P/-S/V=2   "},
       {"TAPE RESTORE \\TOOLS\\REPORT.TXT C:\\TOOLS\\ /-O/\"A&B^C\"/Y^^^&/P/-S/V=2   "}},
      {"a quote the extra parameters leave open runs on over the volume number",
       true,
       "\\TOOLS\\",
       "\\TOOLS\\",
       "/\"X",
       1,
       "2&^ ",
       {"TAPE RESTORE \\TOOLS\\REPORT.TXT C:\\TOOLS\\ /-O/\"X/P/-S/V=2&^ "},
       {"TAPE RESTORE \\TOOLS\\REPORT.TXT C:\\TOOLS\\ /-O/\"X/P/-S/V=2&^ "}},
  };
  const fs::path tape = ThisProgramsDirectory() / "TAPE.exe";
  ASSERT_TRUE(fs::exists(tape)) << tape;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Find> finds;
    for (int i = 0; i < c.finds; ++i) finds.push_back({"WEEKLY01", i == 0 ? c.firstVolume : "3   ", c.searched});
    RestoreOptions options;
    options.restoreDrive = options.startDrive = 'C';
    options.confirmCommands = option_text::kConfirm;
    options.overwriteSwitch = option_text::kNoOverwrite;
    options.restoreToPath = c.restoreToPath;
    options.extraParameters = c.extraParameters;
    RestoreSelection selection{1, c.finds, c.finds > 1};

    // The confirmation of the first find: the command as the tape program is to receive it.
    ProgramRun confirming{Script().Press("Enter")};
    ProgramRun run{Script().Keys({"Enter", "Enter", "Enter"})};  // the tape, then each confirmation
    for (ProgramRun* r : {&confirming, &run}) {
      if (c.fileSearch) {
        FileSearchState(r->state, finds);
        r->state.pathSpec.clear();
        options.subdirSwitch = option_text::kNoSubdirs;
      } else {
        PathSearchState(r->state, finds, 1, c.finds);
        r->state.pathSpec = c.searched;
        r->state.fileSpec.clear();
        options.subdirSwitch = option_text::kSubdirs;
      }
      r->Until([&] { return RunRestore(*r->machine, r->state, selection, options) == Screen::kEnd ? 0 : 1; });
    }
    EXPECT_EQ(ConfirmedCommand(confirming, c.commands[0].size()), c.commands[0]);

    ASSERT_EQ(run.exitCode, 0) << run.ScreenText();
    std::string batch = "@echo off\r\n";
    for (const auto& line : c.lines) batch += line + "\r\n";
    EXPECT_EQ(run.dir.Read("restorqx.bat"), batch + "pause\r\n");

    fs::copy_file(tape, run.dir.path() / "TAPE.exe");
    EXPECT_EQ(RunBatchFile(run.dir.path()), 0u);
    std::string received;
    for (const auto& command : c.commands) received += command + "\n";
    EXPECT_EQ(run.dir.Read("tape.log"), received);
  }
}

}  // namespace
}  // namespace ra::testing
