#include "catalogue/find_table.h"

#include <cmath>
#include <new>

#include "platform/stop.h"
#include "shell/app_state.h"

namespace ra {

namespace {
// Above this the table would take more memory than the program should ask for.
constexpr uint64_t kMaxTableBytes = uint64_t{1} << 30;
}

int64_t WholeNumber(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

void CreateFindTable(AppState& s) {
  if (!std::isfinite(s.maxFinds)) throw Stop(kErrOutOfMemory);
  const double rounded = std::nearbyint(s.maxFinds);
  if (rounded < 0) throw Stop(kErrSubscriptOutOfRange);
  const double rowBytes = sizeof(FindVolume) + sizeof(FindEntry) + sizeof(int64_t);
  if ((rounded + 2) * rowBytes > static_cast<double>(kMaxTableBytes)) throw Stop(kErrOutOfMemory);
  const auto n = static_cast<std::size_t>(rounded);
  s.findTable = FindTable{};  // the old table goes before the new one is made
  try {
    s.findTable.findVolumes.resize(n + 1);
    s.findTable.findEntries.resize(n + 1);
    s.findTable.findFileCounts.assign(n + 2, 0);
  } catch (const std::bad_alloc&) {
    s.findTable = FindTable{};
    throw Stop(kErrOutOfMemory);
  }
}

}  // namespace ra
