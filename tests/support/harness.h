#pragma once
// Runs the program from start-up under the test host, in a temporary directory.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/test_host.h"
#include "state/app_state.h"
#include "state/screens.h"
#include "support/printers.h"

namespace ra::testing {

// A fresh directory under the system's temporary directory, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;  // the whole file, or "<missing>"
  bool Exists(const std::string& name) const;

 private:
  std::filesystem::path path_;
};

// Joins lines with CR LF, each line ended by one.
std::string CrLf(std::initializer_list<std::string> lines);

enum class RunEnd { kEnded, kScriptExhausted, kStalled };

struct ProgramRun {
  explicit ProgramRun(Script script, bool mouse = true);
  // A run on a host of the test's own kind (one that watches the program, or fails in it).
  explicit ProgramRun(std::unique_ptr<TestHost> testHost);
  template <typename HostType>
  HostType& HostAs() {
    return static_cast<HostType&>(*host);
  }

  // The program's files; written before Start.
  TempDir dir;
  std::unique_ptr<TestHost> host;
  std::unique_ptr<Machine> machine;
  AppState state;
  RunEnd end = RunEnd::kEnded;
  int exitCode = -1;

  // Runs from start-up until the program ends or the script is used up.
  ProgramRun& Start(const std::string& commandTail = "/Vantel");
  // Runs from the given screen with `state` as the test set it up (no start-up).
  ProgramRun& StartAt(ra::Screen first);

  // Runs the program until it ends or the script is used up or stalls.
  ProgramRun& Until(const std::function<int()>& program);

  // Readers.
  std::string RowText(int row) const;  // 80 characters, CP437 bytes
  std::string Text(int row, int col, int len) const;
  uint8_t Ch(int row, int col) const { return machine->video().At(row, col).ch; }
  uint8_t Attr(int row, int col) const { return machine->video().At(row, col).attr; }
  int Fg(int row, int col) const { return Attr(row, col) & 15; }
  int Bg(int row, int col) const { return (Attr(row, col) >> 4) & 7; }
  // The 25 rows joined with newlines; bytes below 32 shown as '?'. For messages.
  std::string ScreenText() const;
};

// A minimal working directory: qx2.cfg with maxFinds and an empty catalogue directory.
void WriteConfig(const TempDir& dir, const std::string& maxFinds = "500", const std::string& catalogueDir = "");

}  // namespace ra::testing
