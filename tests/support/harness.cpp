/*
 * Runs the program inside a test, with a scripted host for the keys and a temporary directory for
 * the files. A test makes a ProgramRun, writes its files into dir, then calls Start or StartAt.
 * Both go through Until, which records how the run ended. The screen is read back afterwards from
 * the machine's video.
 */
#include "support/harness.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>

#include "shell/dispatch.h"

namespace ra::testing {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  // Process number and counter together keep apart test programs running side by side and
  // directories within one program.
  path_ = base / ("ra-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code remove_all reports failure without throwing, as a destructor should.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  auto p = path_ / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string TempDir::Read(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  // A missing file reads differently from an empty one.
  if (!in) return "<missing>";
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool TempDir::Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

std::string CrLf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

void WriteConfig(const TempDir& dir, const std::string& maxFinds, const std::string& catalogueDir) {
  dir.Write("qx2.cfg", CrLf({maxFinds, "\"" + catalogueDir + "\""}));
}

ProgramRun::ProgramRun(Script script, bool mouse) : ProgramRun(std::make_unique<TestHost>(std::move(script), mouse)) {}

ProgramRun::ProgramRun(std::unique_ptr<TestHost> testHost)
    : host(std::move(testHost)), machine(std::make_unique<Machine>(*host)) {
  machine->SetWorkingDirectory(dir.path());
}

ProgramRun& ProgramRun::Start(const std::string& commandTail) {
  machine->SetCommandTail(commandTail);
  return Until([&] { return RunProgram(*machine, state); });
}

ProgramRun& ProgramRun::StartAt(ra::Screen first) {
  return Until([&] { return RunProgramFrom(*machine, state, first); });
}

// The host breaks off a run by throwing, and exitCode then keeps its earlier value, so check end
// before relying on it.
ProgramRun& ProgramRun::Until(const std::function<int()>& program) {
  try {
    exitCode = program();
    end = RunEnd::kEnded;
  } catch (const ScriptExhausted&) {
    end = RunEnd::kScriptExhausted;
  } catch (const ScriptStalled&) {
    end = RunEnd::kStalled;
  }
  return *this;
}

std::string ProgramRun::RowText(int row) const { return machine->video().RowText(row); }

// Columns count from 1, string positions from 0.
std::string ProgramRun::Text(int row, int col, int len) const { return RowText(row).substr(col - 1, len); }

std::string ProgramRun::ScreenText() const {
  std::string s;
  for (int r = 1; r <= 25; ++r) {
    std::string row = RowText(r);
    for (char& c : row)
      if (static_cast<uint8_t>(c) < 32) c = '?';
    s += row;
    if (r < 25) s += '\n';
  }
  return s;
}

}  // namespace ra::testing
