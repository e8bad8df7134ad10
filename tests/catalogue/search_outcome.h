#pragma once
// Everything a search leaves that someone could see, gathered so two runs of
// a search on the same files can be compared whole: how it ended, the
// counter's every value, the screen's cells, the find table's rows, the
// view file, the tones and pauses. For the tests and the scan fuzzer.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/test_host.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace ra::testing {

struct SearchOutcome {
  std::string end;  // the screen it hands over to, or the stop
  int64_t findCount = 0;
  std::vector<std::string> counter;  // each new text of the progress window's counter row
  std::string screen;                // every cell, byte and attribute
  std::string table;                 // rows 0 to findCount + 1, every column
  std::string view;                  // murelok.vew, or "<missing>"
  std::string sounds;                // tones and pauses in order
  bool operator==(const SearchOutcome&) const = default;
};

// Notes the counter row each time the screen changes during the search.
class WatchingHost : public TestHost {
 public:
  using TestHost::TestHost;
  void VideoChanged(Machine& m) override {
    std::string row = m.video().RowText(8).substr(34, 13);
    if (counter.empty() || counter.back() != row) counter.push_back(row);
  }
  std::vector<std::string> counter;
};

inline std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs `search` with `state` in `dir` (the catalogue files there, found
// through an empty catalogueDir), with Enter keys for a limit stop's wait.
inline SearchOutcome RunSearch(Screen (*search)(Machine&, AppState&), const std::filesystem::path& dir,
                               AppState state) {
  WatchingHost host(Script().TypeAhead("X").Press("Enter").Press("Enter"));
  Machine m(host);
  m.SetWorkingDirectory(dir);
  std::filesystem::remove(dir / "murelok.vew");
  SearchOutcome o;
  try {
    o.end = "screen " + std::to_string(static_cast<int>(search(m, state)));
  } catch (const Stop& stop) {
    o.end = "Error " + std::to_string(stop.errorNumber);
  } catch (const ScriptExhausted&) {
    o.end = "script exhausted";
  }
  o.findCount = state.findCount;
  o.counter = host.counter;
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      o.screen += static_cast<char>(m.video().At(r, c).ch);
      o.screen += static_cast<char>(m.video().At(r, c).attr);
    }
  }
  const FindTable& t = state.findTable;
  for (std::size_t i = 0; i < t.findFileCounts.size() && i <= static_cast<std::size_t>(state.findCount) + 1; ++i) {
    if (i < t.findVolumes.size()) {
      const FindVolume& v = t.findVolumes[i];
      const FindEntry& e = t.findEntries[i];
      o.table += v.volumeKey + "|" + v.tapeId + "|" + v.volumeNumber + "|" + v.volumeDate + "|" + v.volumeTime + "|" +
                 (v.inKeyFile ? "1" : "0") + "|" + e.findLabel + "|" + e.directoryPath.str() + "|" + e.listText + "|";
    }
    o.table += std::to_string(t.findFileCounts[i]) + "\n";
  }
  o.view = ReadWhole(dir / "murelok.vew");
  for (const auto& tone : host.Tones())
    o.sounds += "tone " + std::to_string(tone.hertz) + " " + std::to_string(tone.at) + "\n";
  for (const auto& pause : host.Pauses()) o.sounds += "pause " + std::to_string(pause.seconds) + "\n";
  return o;
}

}  // namespace ra::testing
