#pragma once
// A find table filled by hand, and running one list screen on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "state/find_table.h"
#include "platform/test_host.h"
#include "support/harness.h"

namespace ra::testing {

// Mouse polls pause this long, so a click's own pause (0.07 s or 0.1 s) stands out.
constexpr double kPollDelay = 0.01;

inline std::string Label(int64_t find) {
  std::string digits = std::to_string(find);
  return std::string(digits.size() < 4 ? 4 - digits.size() : 0, ' ') + digits;
}

inline std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// n finds, each on a volume of its own on tape T0001, volume number i, i files;
// the table has room for maxFinds finds, at least n.
inline void FillFinds(AppState& s, int64_t n, int64_t maxFinds = 0) {
  s.maxFinds = static_cast<double>(std::max(n, maxFinds));
  CreateFindTable(s);
  s.findCount = n;
  for (int64_t i = 1; i <= n; ++i) {
    s.findTable.findVolumes[i] = FindVolume{"K" + std::to_string(i), "T0001   ", Pad(std::to_string(i), 4),
                                            "1994-01-15", "10:30:00", true};
    s.findTable.findEntries[i] = FindEntry{Label(i), "\\DOCS\\", "\\DOCS\\FILE" + std::to_string(i) + ".TXT"};
    s.findTable.findFileCounts[i] = i;
  }
  s.mouseAvailable = true;
  s.mousePollDelay = kPollDelay;
  s.fileSpec = "README.TXT";
  s.wildKind = "N";
  s.pathSpec = "\\DOCS\\";
  s.noSubdirs = "NO";
}

// One key per poll, by name (see KeyByName); a one-character name is that character.
inline Script KeyScript(const std::vector<std::string>& names) {
  Script script;
  for (const auto& n : names) script.Press(n);
  return script;
}
inline std::string Ctrl(int code) { return std::string(1, static_cast<char>(code)); }

using ScreenProcedure = Screen (*)(Machine&, AppState&);

// Runs one screen procedure: the screen it hands over to, or nothing when the
// script ran out with the screen still waiting for input.
inline std::optional<Screen> RunScreen(ProgramRun& run, ScreenProcedure screen) {
  try {
    return screen(*run.machine, run.state);
  } catch (const ScriptExhausted&) {
    return std::nullopt;
  }
}

// The pauses other than the mouse polls'.
inline std::vector<double> ClickPauses(const ProgramRun& run) {
  std::vector<double> pauses;
  for (const auto& p : run.host->Pauses())
    if (p.seconds != kPollDelay) pauses.push_back(p.seconds);
  return pauses;
}

inline int Beeps(const ProgramRun& run) {
  int beeps = 0;
  for (const auto& t : run.host->Tones())
    if (t.hertz == 800 && t.seconds == 0.25) ++beeps;
  return beeps;
}

// The screen as text, arrows, triangles and half blocks drawn as ^ v > < _ ~.
inline std::vector<std::string> Picture(const ProgramRun& run) {
  std::vector<std::string> rows;
  for (int r = 1; r <= 25; ++r) {
    std::string row = run.RowText(r);
    for (char& c : row) {
      switch (static_cast<uint8_t>(c)) {
        case 24: c = '^'; break;
        case 25: c = 'v'; break;
        case 16: c = '>'; break;
        case 17: c = '<'; break;
        case 220: c = '_'; break;
        case 223: c = '~'; break;
        default:
          if (static_cast<uint8_t>(c) < 32 || static_cast<uint8_t>(c) > 126) c = '?';
      }
    }
    rows.push_back(row);
  }
  return rows;
}

inline void ExpectPicture(const ProgramRun& run, const std::vector<std::string>& expected) {
  ASSERT_EQ(expected.size(), 25u);
  const auto actual = Picture(run);
  for (int r = 0; r < 25; ++r) EXPECT_EQ(actual[r], Pad(expected[r], 80)) << "row " << r + 1;
}

}  // namespace ra::testing
