/*
 * Fills a find table without a search. maxFinds is set first because CreateFindTable takes the
 * size from it; find i then goes to row i, and row 0 stays empty.
 */
#include "support/finds.h"

#include <algorithm>

namespace ra::testing {

void FillFinds(AppState& s, const std::vector<Find>& finds, int64_t rows) {
  const auto n = static_cast<int64_t>(finds.size());
  s.maxFinds = static_cast<double>(std::max(n, rows));
  CreateFindTable(s);
  for (int64_t i = 1; i <= n; ++i) {
    const Find& f = finds[static_cast<std::size_t>(i - 1)];
    // The key comes from the row number, so no two finds share one.
    s.findTable.findVolumes[i] =
        FindVolume{"K" + std::to_string(i), f.tapeId, f.volumeNumber, f.volumeDate, f.volumeTime, f.inKeyFile};
    s.findTable.findEntries[i] = FindEntry{f.findLabel, f.directoryPath, f.listText};
    s.findTable.findFileCounts[i] = f.fileCount;
  }
  s.findCount = n;
}

}  // namespace ra::testing
