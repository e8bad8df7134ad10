#pragma once
// Finds as the searches would leave them, handed to the restore screens.
#include <string>
#include <vector>

#include "state/find_table.h"
#include "state/app_state.h"
#include "support/harness.h"

namespace ra::testing {

struct Find {
  std::string tapeId = "WEEKLY01";
  std::string volumeNumber = "2   ";
  std::string directoryPath = "\\DOCS\\";
  bool inKeyFile = true;
};

inline void FillFinds(AppState& s, const std::vector<Find>& finds) {
  s.maxFinds = static_cast<double>(finds.size() + 3);
  CreateFindTable(s);
  for (std::size_t i = 0; i < finds.size(); ++i) {
    auto& v = s.findTable.findVolumes[i + 1];
    v.volumeKey = "K" + std::to_string(i + 1);
    v.tapeId = finds[i].tapeId;
    v.volumeNumber = finds[i].volumeNumber;
    v.volumeDate = "01-02-1995";
    v.volumeTime = "10:00:00";
    v.inKeyFile = finds[i].inKeyFile;
    s.findTable.findEntries[i + 1].directoryPath = finds[i].directoryPath;
  }
  s.findCount = static_cast<int64_t>(finds.size());
}

// A file search for REPORT.TXT; the results cursor on `cursor`. The path
// string of an earlier path search is still there, for StartRestore to empty.
inline void FileSearchState(AppState& s, const std::vector<Find>& finds, int64_t cursor = 1) {
  FillFinds(s, finds);
  s.resultsKind = ResultsKind::kFile;
  s.fileSpec = "REPORT.TXT";
  s.pathSpec = "\\STALE\\";
  s.resCursor = cursor;
}

// A path search for \DOCS\; tags and cursor of the selection browser.
inline void PathSearchState(AppState& s, const std::vector<Find>& finds, int64_t firstTag, int64_t lastTag,
                            int64_t cursor = 1) {
  FillFinds(s, finds);
  s.resultsKind = ResultsKind::kPath;
  s.pathSpec = "\\DOCS\\";
  s.fileSpec = "STALE.TXT";
  s.firstTag = firstTag;
  s.lastTag = lastTag;
  s.browseCursor = cursor;
}

inline int CountTones(const TestHost& host, double hertz) {
  int n = 0;
  for (const auto& t : host.Tones()) n += t.hertz == hertz;
  return n;
}

inline bool MenuShown(const ProgramRun& run) { return run.Text(5, 30, 20) == "    Search Type     "; }

}  // namespace ra::testing
