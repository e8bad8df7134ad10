#pragma once
// Runs a search screen on a ProgramRun whose host notes every value the
// progress counter shows, since the limit stop draws over the last one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/test_host.h"
#include "support/harness.h"
#include "support/screen_run.h"

namespace ra::testing {

class CounterHost : public TestHost {
 public:
  // The counter's cells run from col to the frame's last inner column, 46.
  CounterHost(Script script, int col) : TestHost(std::move(script)), col_(col) {}
  void VideoChanged(Machine& m) override {
    std::string text = m.video().RowText(8).substr(col_ - 1, 47 - col_);
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.find_first_of("0123456789") == std::string::npos) return;
    if (shown.empty() || shown.back() != text) shown.push_back(text);
  }
  std::vector<std::string> shown;  // each new counter text, trailing blanks dropped

 private:
  int col_;
};

struct SearchRun {
  SearchRun(Script script, int counterCol)
      : run(std::make_unique<CounterHost>(std::move(script), counterCol)), counter(&run.HostAs<CounterHost>()) {}

  // Calls the screen itself, so the test sees the screen it hands over to;
  // nothing when the script ran out while it waited for a key.
  std::optional<Screen> Search(ScreenProcedure screen) { return RunScreen(run, screen); }
  int Beeps() const { return testing::Beeps(run); }

  ProgramRun run;
  CounterHost* counter;
};

// A catalogue or key file: the header line, then one line per record.
inline std::string DataFile(const std::string& header, const std::vector<std::string>& lines) {
  std::string bytes = header + "\r\n";
  for (const auto& l : lines) bytes += l + "\r\n";
  return bytes;
}

inline const std::string kDashes(78, '-');
inline const std::string kDitto(1, '\x18');

// Three volumes on three tapes, with tape IDs and volume numbers of several widths.
inline const std::string kKeyFile = DataFile(
    "VOLUMES",
    {"VA,TAPE01,1,01-02-1994,10:00:00", "VB,TAPE0002,12,02-03-1994,11:30:00", "VC,T3,123,03-04-1994,12:45:30"});

}  // namespace ra::testing
