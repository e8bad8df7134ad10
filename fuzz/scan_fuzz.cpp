// Random catalogues searched twice: by the searches as they are, passing
// over the records that cannot match, and by the same searches reading
// every record one by one (tests/catalogue/plain_search.h). Everything a
// user could see must be the same: how the search ends (the screen it hands
// over to, a limit stop, Error 62 or another stop), the counter's every
// value, the screen's cells, the find table, the view file's bytes, the
// sounds. The scan itself, on the same bytes, must read the file at the
// same moments and hand out the same records that hold the literal.
//
// Input: byte 0 picks the search, byte 1 the find limit, byte 2 the filler
// (regular records, quoted or not, of a length that puts the input's bytes
// where the reader's buffer ends or not) and the key file; the rest is a
// piece of catalogue, written three times between the fillers.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/catalogue/plain_search.h"
#include "../tests/catalogue/search_outcome.h"
#include "catalogue/file_search.h"
#include "catalogue/path_search.h"
#include "catalogue/record_scan.h"
#include "entry/file_spec.h"

namespace {

struct SearchCase {
  const char* text;
  ra::NoSubdirs noSubdirs;  // unset: a file search
};
constexpr auto kFileSearch = ra::NoSubdirs::kUnset, kWithSubdirs = ra::NoSubdirs::kNo, kAlone = ra::NoSubdirs::kYes;
const SearchCase kSearches[] = {
    {"README.TXT", kFileSearch},
    {"R.D", kFileSearch},
    {"A.TXT", kFileSearch},
    {"*.TXT", kFileSearch},
    {"README.*", kFileSearch},
    {"R*.D*", kFileSearch},
    {"*.*", kFileSearch},
    {"*", kFileSearch},
    {"A*", kFileSearch},
    {"A.T*", kFileSearch},
    {"*.D", kFileSearch},
    {"\\", kWithSubdirs},
    {"\\", kAlone},
    {"\\DOS\\", kWithSubdirs},
    {"\\DOS\\", kAlone},
    {"\\DOS\\UTIL\\", kWithSubdirs},
    {"\\DOS\\UTIL\\", kAlone},
    {"\\A\\", kWithSubdirs},
};

void Check(bool ok) {
  if (!ok) std::abort();
}

// Regular records, the kind the scan passes over, with names and paths the
// searches look for among others: at least `length` bytes of them.
std::string Filler(std::size_t length, bool quoted, uint8_t seed) {
  static const char* const kKeys[] = {"V1", "V2", "V3", "A"};
  static const char* const kPaths[] = {"\\DOS\\", "\\DOS\\UTIL\\", "\\", "\\X\\DOS\\", "\x18", "\x18", "\\A\\"};
  static const char* const kNames[] = {"README.TXT", "R.D", "A.TXT", "README", "X.TXT", "RX.DOC", "A"};
  std::string out;
  uint32_t state = seed * 2654435761u + 1;
  const auto next = [&](uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
  };
  const auto field = [&](const char* text) {
    if (quoted) out += '"';
    out += text;
    if (quoted) out += '"';
  };
  while (out.size() < length) {
    field(kKeys[next(4)]);
    out += ',';
    field(kPaths[next(7)]);
    out += ',';
    field(kNames[next(7)]);
    out += "\r\n";
  }
  return out;
}

// The run's catalogue files, in a directory of its own removed at the end
// (the removal is registered after the path is made, so it runs first).
const std::filesystem::path& Dir() {
  static const std::filesystem::path dir = [] {
    char name[] = "/tmp/scan_fuzz.XXXXXX";
    Check(::mkdtemp(name) != nullptr);
    return std::filesystem::path(name);
  }();
  static const bool removedAtExit = [] {
    return std::atexit([] {
             std::error_code ignored;
             std::filesystem::remove_all(Dir(), ignored);
           }) == 0;
  }();
  (void)removedAtExit;
  return dir;
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(out));
}

// The file's bytes as a source that notes where the reader stood at each read.
class NotingSource : public ra::ByteSource {
 public:
  explicit NotingSource(std::string_view bytes) : bytes_(bytes) {}
  std::size_t ReadSome(uint8_t* dst, std::size_t n) override {
    reads.push_back(reader->Offset());
    const std::size_t take = std::min(n, bytes_.size() - pos_);
    std::memcpy(dst, bytes_.data() + pos_, take);
    pos_ += take;
    return take;
  }
  const ra::FieldReader* reader = nullptr;
  std::vector<uint64_t> reads;

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// The scan alone, passing over or not: the reads, then each record it hands
// out that holds the literal, with its path resolved and where it ends.
std::vector<std::string> Scan(const std::string& bytes, const ra::FieldLiteral& literal, int field, bool header,
                              bool passOver) {
  auto source = std::make_unique<NotingSource>(bytes);
  NotingSource& noting = *source;
  ra::FieldReader reader(std::move(source));
  noting.reader = &reader;
  ra::ScanPath path;
  ra::RecordScan scan(reader, path, literal, field);
  std::vector<std::string> seen;
  try {
    std::string line;
    if (header) reader.ReadLine(line);
    std::string_view record[ra::RecordScan::kFields];
    while (passOver ? scan.NextCandidate(record) : scan.NextRecord(record)) {
      const std::string_view directoryPath = path.Resolve(record[1]);
      const std::string_view f = record[field];
      if (f.find(literal.text) == std::string_view::npos) continue;
      if (literal.atStart && !f.starts_with(literal.text)) continue;
      if (literal.atEnd && !f.ends_with(literal.text)) continue;
      if (literal.atStart && literal.atEnd && f != literal.text) continue;
      seen.push_back(std::string(record[0]) + "|" + std::string(directoryPath) + "|" + std::string(record[2]) + "|" +
                     std::to_string(reader.Offset()));
    }
    seen.push_back("end");
  } catch (const ra::Stop& stop) {
    seen.push_back("Error " + std::to_string(stop.errorNumber));
  }
  for (uint64_t at : noting.reads) seen.push_back("read at " + std::to_string(at));
  return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, std::size_t size) {
  if (size < 3) return 0;
  const SearchCase& search = kSearches[bytes[0] % std::size(kSearches)];
  const double maxFinds = bytes[1] < 128 ? 1 + bytes[1] % 16 : 600;
  const bool quoted = bytes[2] & 1, acrossBuffer = bytes[2] & 2, brokenKeys = bytes[2] & 4;
  const std::string piece(reinterpret_cast<const char*>(bytes) + 3, size - 3);

  // The reader's buffer holds 128 KB: the second piece lies on either side of its end.
  const std::size_t filler = acrossBuffer ? 120000 + static_cast<std::size_t>(bytes[2] >> 3) * 512
                                          : static_cast<std::size_t>(bytes[2] >> 3) * 40;
  const std::string dat = "\"VOLUME\",\"PATH\",\"FILE\"\r\n" + piece + Filler(filler, quoted, bytes[2]) + piece +
                          Filler(200, !quoted, 1) + piece;
  const std::string key = std::string("\"VOLUMES\"\r\nV1,TAPE01,1,01-02-1994,10:00:00\r\n") +
                          "\"V2\",\"TAPE0002\",\"12\",\"02-03-1994\",\"11:30:00\"\r\n" +
                          (brokenKeys ? "A,T3,1" : "A,T3,123,03-04-1994,12:45:30\r\n");
  Write(Dir() / "murelok.dat", dat);
  Write(Dir() / "murelok.key", key);

  ra::AppState s;
  s.maxFinds = maxFinds;
  if (search.noSubdirs != kFileSearch) {
    s.pathSpec = search.text;
    s.noSubdirs = search.noSubdirs;
  } else {
    s.fileSpec = search.text;
    ra::SplitFileSpec(s);
  }
  const bool path = search.noSubdirs != kFileSearch;
  const ra::testing::SearchOutcome fast = ra::testing::RunSearch(path ? ra::PathSearch : ra::FileSearch, Dir(), s);
  const ra::testing::SearchOutcome plain =
      ra::testing::RunSearch(path ? ra::testing::PlainPathSearch : ra::testing::PlainFileSearch, Dir(), s);
  Check(fast.end == plain.end);
  Check(fast.findCount == plain.findCount);
  Check(fast.counter == plain.counter);
  Check(fast.screen == plain.screen);
  Check(fast.table == plain.table);
  Check(fast.view == plain.view);
  Check(fast.sounds == plain.sounds);

  const ra::FieldLiteral literal = path ? ra::PathLiteral(s.pathSpec, s.noSubdirs) : ra::FileNameLiteral(s);
  const int field = path ? 1 : 2;
  Check(Scan(dat, literal, field, !path, true) == Scan(dat, literal, field, !path, false));
  return 0;
}
