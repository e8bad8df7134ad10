#pragma once
// Finds as the searches would leave them, handed to the restore screens.
#include <string>
#include <vector>

#include "restore/restore_records.h"
#include "state/app_state.h"
#include "support/finds.h"
#include "support/harness.h"
#include "support/picture.h"
#include "support/screen_run.h"

namespace ra::testing {

// The finds, with room for three more in the table.
inline void FillFinds(AppState& s, const std::vector<Find>& finds) {
  testing::FillFinds(s, finds, static_cast<int64_t>(finds.size() + 3));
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
