#pragma once
// Finds for the list screens: n finds filled in by hand, the state a search
// leaves besides them, and running one list screen on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/test_host.h"
#include "support/finds.h"
#include "support/harness.h"
#include "support/picture.h"
#include "support/screen_run.h"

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
// the table has room for maxFinds finds, at least n. The mouse is there.
inline void FillFinds(AppState& s, int64_t n, int64_t maxFinds = 0) {
  std::vector<Find> finds;
  for (int64_t i = 1; i <= n; ++i) {
    Find f;
    f.tapeId = "T0001   ";
    f.volumeNumber = Pad(std::to_string(i), 4);
    f.volumeDate = "1994-01-15";
    f.volumeTime = "10:30:00";
    f.findLabel = Label(i);
    f.listText = "\\DOCS\\FILE" + std::to_string(i) + ".TXT";
    f.fileCount = i;
    finds.push_back(f);
  }
  FillFinds(s, finds, maxFinds);
  s.mouseAvailable = true;
  s.mousePollDelay = kPollDelay;
  s.fileSpec = "README.TXT";
  s.wildKind = WildKind::kNone;
  s.pathSpec = "\\DOCS\\";
  s.noSubdirs = NoSubdirs::kNo;
}

// One key per poll, by name (see KeyByName); a one-character name is that character.
inline Script KeyScript(const std::vector<std::string>& names) {
  Script script;
  for (const auto& n : names) script.Press(n);
  return script;
}
// The plain character whose code is the given one (a scan code, say): a key name for KeyScript.
inline std::string PlainChar(uint8_t code) { return std::string(1, static_cast<char>(code)); }

}  // namespace ra::testing
