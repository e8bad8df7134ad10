#pragma once
// The find table: one row for every find of the last search.
#include <cstdint>
#include <string>
#include <vector>

namespace ra {

// findVolumes, columns 1 to 5 of a row.
struct FindVolume {
  std::string volumeKey;
  std::string tapeId;        // padded on the right to 8
  std::string volumeNumber;  // padded on the right to 4
  std::string volumeDate;
  std::string volumeTime;
  bool inKeyFile = false;  // false: the key file has no record for volumeKey; not restorable
};

// findEntries, columns 1 to 3 of a row.
struct FindEntry {
  std::string findLabel;      // the find number right-aligned in 4
  std::string directoryPath;  // ditto mark resolved
  std::string listText;       // file search: ShortenPath; path search: the first file name
};

struct FindTable {
  std::vector<FindVolume> findVolumes;   // rows 0 to N; row 0 is never written
  std::vector<FindEntry> findEntries;    // rows 0 to N
  std::vector<int64_t> findFileCounts;   // entries 0 to N + 1
};

}  // namespace ra

namespace ra {
struct AppState;

// The whole number a count such as maxFinds stands for (half to even).
int64_t WholeNumber(double value);
// Discards the table and creates it afresh, every element empty, for finds 0
// to maxFinds. Throws Stop 9 for a negative size and Stop 7 for one that
// cannot be held in memory.
void CreateFindTable(AppState& s);

// The display text of a file-search find, at most 34 characters.
std::string ShortenPath(const std::string& directoryPath, const std::string& fileName);
// The row writers write row findCount, which must lie in the table (Stop 9
// otherwise: the searches make their limit test first).
// Row findCount of a file search: directoryPath, listText, findLabel, then the volume.
void StoreFileFind(AppState& s, const std::string& directoryPath, const std::string& fileName,
                   const FindVolume& volume);
// Row findCount of a path search: fileCount 1, then the columns (listText is
// the file name). fileCount has room for row N + 1, the columns do not, so a
// search that counts before its limit test sets findFileCounts itself.
void StorePathFind(AppState& s, const std::string& directoryPath, const std::string& fileName,
                   const FindVolume& volume);
// Adds 1 to fileCount of row findCount.
void CountPathFile(AppState& s);
}  // namespace ra
