#pragma once
// The find table: one row for every find of the last search, and what the
// searches keep of a catalogue path for its rows.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ra {

// A directory path that any number of finds hold as one copy: a ditto'd
// path, or a path that starts several finds. A catalogue field has no length
// limit, so a copy per find could be megabytes each. Immutable; copies share.
class SharedPath {
 public:
  SharedPath() = default;
  SharedPath(std::string text) : text_(std::make_shared<const std::string>(std::move(text))) {}
  SharedPath(const char* text) : SharedPath(std::string(text)) {}

  const std::string& str() const { return text_ ? *text_ : Empty(); }
  operator std::string_view() const { return str(); }
  std::size_t size() const { return str().size(); }
  bool empty() const { return str().empty(); }
  // Whether both hold the very same copy.
  bool SharesWith(const SharedPath& other) const { return text_ && text_ == other.text_; }

  // Any text: another SharedPath, a string, a literal (a template, so that
  // none of them has to be made a SharedPath first).
  template <typename Text>
  requires std::convertible_to<const Text&, std::string_view>
  friend bool operator==(const SharedPath& a, const Text& b) { return a.str() == std::string_view(b); }
  friend std::string operator+(const SharedPath& a, std::string_view b) {
    std::string text;
    text.reserve(a.size() + b.size());
    text.append(a.str()).append(b);
    return text;  // by name, so it is moved and not copied
  }

 private:
  static const std::string& Empty();
  std::shared_ptr<const std::string> text_;
};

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
  std::string findLabel;     // the find number right-aligned in 4
  SharedPath directoryPath;  // ditto mark resolved
  std::string listText;      // file search: ShortenPath; path search: the first file name
};

struct FindTable {
  std::vector<FindVolume> findVolumes;  // rows 0 to N; row 0 is never written
  std::vector<FindEntry> findEntries;   // rows 0 to N
  std::vector<int64_t> findFileCounts;  // entries 0 to N + 1
};

struct AppState;

// The find number right-aligned in 4 characters.
std::string FindLabel(int64_t findNumber);

// The whole number a count such as maxFinds stands for (half to even).
int64_t WholeNumber(double value);
// Discards the table and creates it afresh, every element empty, for finds 0
// to maxFinds. Throws Stop 9 for a negative size and Stop 7 for one that
// cannot be held in memory.
void CreateFindTable(AppState& s);

// The display text of a file-search find, at most 34 characters.
std::string ShortenPath(std::string_view directoryPath, std::string_view fileName);
// The row writers write row findCount, which must lie in the table (Stop 9
// otherwise: the searches make their limit test first).
// Row findCount of a file search: directoryPath, listText, findLabel, then the volume.
void StoreFileFind(AppState& s, const SharedPath& directoryPath, std::string_view fileName, const FindVolume& volume);
// Row findCount of a path search: fileCount 1, then the columns (listText is
// the file name). fileCount has room for row N + 1, the columns do not, so a
// search that counts before its limit test sets findFileCounts itself.
void StorePathFind(AppState& s, const SharedPath& directoryPath, std::string_view fileName, const FindVolume& volume);
// Adds 1 to fileCount of row findCount.
void CountPathFile(AppState& s);
}  // namespace ra
