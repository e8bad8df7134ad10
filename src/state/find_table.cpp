#include "state/find_table.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/stop.h"
#include "state/app_state.h"

namespace ra {

namespace {
// Above this the table would take more memory than the program should ask for.
constexpr uint64_t kMaxTableBytes = uint64_t{1} << 30;

// The row a search writes; a row outside the table is a fault of the caller,
// stopped like any other bad subscript.
std::size_t TableRow(const AppState& s, std::size_t rows) {
  if (s.findCount < 0 || static_cast<uint64_t>(s.findCount) >= rows) throw Stop(kErrSubscriptOutOfRange);
  return static_cast<std::size_t>(s.findCount);
}
}  // namespace

const std::string& SharedPath::Empty() {
  static const std::string empty;
  return empty;
}

std::string FindLabel(int64_t findNumber) {
  std::string digits = std::to_string(findNumber);
  if (digits.size() >= 4) return digits;
  return std::string(4 - digits.size(), ' ') + digits;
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

std::string ShortenPath(std::string_view directoryPath, std::string_view fileName) {
  const std::size_t d = directoryPath.size(), f = fileName.size();
  if (d + f <= 32) return std::string(directoryPath).append(fileName);
  // 15 - floor(f/2 - 1) and 14 - floor(f/2), in whole numbers; a name too long
  // for the column (never a typed file name) keeps no path at all rather than a negative one.
  const std::size_t half = f / 2;
  const std::size_t head = std::min(d, half <= 16 ? 16 - half : 0);
  const std::size_t tail = std::min(d - head, half <= 14 ? 14 - half : 0);
  std::string text;
  text.reserve(head + 3 + tail + f);
  text.append(directoryPath.substr(0, head)).append("...").append(directoryPath.substr(d - tail)).append(fileName);
  return text;
}

void StoreFileFind(AppState& s, const SharedPath& directoryPath, std::string_view fileName, const FindVolume& volume) {
  FindTable& t = s.findTable;
  const std::size_t row = TableRow(s, t.findEntries.size());
  FindEntry& entry = t.findEntries[row];
  entry.directoryPath = directoryPath;
  entry.listText = ShortenPath(directoryPath, fileName);
  entry.findLabel = FindLabel(s.findCount);
  t.findVolumes[row] = volume;
}

void StorePathFind(AppState& s, const SharedPath& directoryPath, std::string_view fileName, const FindVolume& volume) {
  FindTable& t = s.findTable;
  t.findFileCounts[TableRow(s, t.findFileCounts.size())] = 1;
  const std::size_t row = TableRow(s, t.findEntries.size());
  FindEntry& entry = t.findEntries[row];
  entry.directoryPath = directoryPath;
  entry.listText = fileName;
  entry.findLabel = FindLabel(s.findCount);
  t.findVolumes[row] = volume;
}

void CountPathFile(AppState& s) {
  FindTable& t = s.findTable;
  t.findFileCounts[TableRow(s, t.findFileCounts.size())] += 1;
}

}  // namespace ra
