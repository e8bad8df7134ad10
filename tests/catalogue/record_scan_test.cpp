#include "catalogue/record_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../tools/catalogue_generator.h"
#include "catalogue/file_search.h"
#include "catalogue/path_search.h"
#include "catalogue/plain_search.h"
#include "catalogue/search_outcome.h"
#include "entry/file_spec.h"
#include "support/harness.h"

namespace ra::testing {
namespace {

using tools::CatalogueGenerator;
using tools::CatalogueOptions;

// Records the scan cannot pass over, each to be met where a buffer ends
// and where it does not. Several match the searches below.
const std::vector<std::string> kOddRecords = {
    "\"V00002\", \"\\DOS\\\",\"README.TXT\"",               // a blank before a quote
    "V00002,\\DOS\\,READ\tME.TXT",                          // a tab, dropped: README.TXT
    "V00002,\\DOS\\,README.T\nXT",                          // a line feed, dropped
    "V00002,\\DO\"S\\,README.TXT",                          // a quote inside an unquoted field
    "\"V00002\",\"\\DOS\\\",\"READ\x1aME.TXT\"",            // Ctrl-Z inside quotes
    "\"V00002\"\"\\DOS\\\",\"README.TXT\"",                 // a field opened straight after a closing quote
    "\"V00002\",\"\\DOS\\\",\"X\",\"README.TXT\"",          // four fields: the records after it shift
    "V00002,README.TXT",                                    // two fields: ... and shift back
    "V00002,\\DOS\\,README.TXT\rV00003,\\DOS\\UTIL\\,R.D",  // a CR without a line feed
    "  V00002,  \\DOS\\,  README.TXT",                      // leading blanks, dropped
    "V00002,\\DOS\\ ,README.TXT ",                          // trailing blanks, kept
    "\"V00002\",\"\\A,B\r\n\\DOS\\\",\"README.TXT\"",       // a comma and a line end inside quotes
    "\"V00002\" ,\"\\DOS\\\"\t,\"README.TXT\"\n",           // blanks, a tab, a line feed after quotes
    "\"V00002\" ,\"\\DOS\\\",\"README.TXT\"",               // a blank after a closing quote
    "\"V00002\",\"\\DOS\\\",\"README.TXT\" ",               // ... before the line end
    "\"V00002\"X,\"\\DOS\\\",\"README.TXT\"",               // a field straight after a closing quote
    "\"V00002\",\"\",\"\"",                                 // empty fields
    "V00002,\x18,README.TXT",                               // a ditto mark after an odd record
    "\"V00002\",\"\\" + std::string(200000, 'P') + "\\\",\"README.TXT\"",  // a path longer than the buffer
    "V00002,\\" + std::string(5000, 'Q') + "\\,README.TXT",                // ... longer than the reader's window
    "\"V00002\",\"\x18\",\"README.TXT\"",                                  // ... and its ditto mark
    "\"VX\",\"\\DOS\\\",\"README.TXT\"",                                   // a volume the key file lacks
};

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

struct Catalogue {
  std::string name;
  std::string dat, key;
};

// Generated catalogues of some 300 KB (a few buffers' worth), quoted and
// not, plain or with the odd records spread through them, and with the
// endings that stop a search or end its data early.
const std::vector<Catalogue>& Catalogues() {
  static const std::vector<Catalogue> catalogues = [] {
    std::vector<Catalogue> all;
    for (const bool quoted : {true, false}) {
      CatalogueOptions options;
      options.records = 8000;
      options.quoted = quoted;
      options.volumes = 40;
      CatalogueGenerator generator(options);
      std::string dat, key;
      generator.WriteCatalogue([&](const std::string& piece) { dat += piece; });
      generator.WriteKeyFile([&](const std::string& piece) { key += piece; });
      const std::string form = quoted ? "quoted" : "unquoted";
      all.push_back({form, dat, key});

      std::vector<std::string> lines = Lines(dat);
      for (std::size_t i = 0, at = 5; at < lines.size(); ++i, at += 389)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), kOddRecords[i % kOddRecords.size()]);
      all.push_back({form + ", odd records", Joined(lines), key});

      all.push_back(
          {form + ", ends inside a record", dat + (quoted ? "\"V00001\",\"\\DOS\\" : "V00001,\\DOS\\,"), key});
      all.push_back({form + ", ends with an empty line", dat + "\r\n", key});
      all.push_back({form + ", ends with Ctrl-Z", dat + "\x1a", key});
      all.push_back({form + ", no last line end", dat.substr(0, dat.size() - 2), key});
      std::vector<std::string> cut = Lines(dat);
      cut.insert(cut.begin() + 5000, "\x1a");
      all.push_back({form + ", Ctrl-Z halfway", Joined(cut), key});
    }
    return all;
  }();
  return catalogues;
}

struct Search {
  const char* text;
  NoSubdirs noSubdirs;  // unset: a file search
};
constexpr auto kFileSearch = NoSubdirs::kUnset, kWithSubdirs = NoSubdirs::kNo, kAlone = NoSubdirs::kYes;
// clang-format off
const Search kSearches[] = {
    {"README.TXT", kFileSearch}, {"*.TXT", kFileSearch},      {"README.*", kFileSearch},  {"R*.D*", kFileSearch},
    {"LEDGER5*.T*", kFileSearch}, {"*.*", kFileSearch},       {"*", kFileSearch},         {"R.D", kFileSearch},
    {"\\DOS\\", kWithSubdirs},       {"\\DOS\\", kAlone},      {"\\", kWithSubdirs},           {"\\", kAlone},
    {"\\DOS\\UTIL\\", kWithSubdirs},
};
// clang-format on

// Each search, passing over what it can, leaves all a user could see as
// the same search reading every record: how it ends, the counter's values,
// the screen, the table, the view file, the sounds.
TEST(RecordScan, SearchesLeaveWhatReadingEveryRecordLeaves) {
  TempDir dir;
  for (const auto& catalogue : Catalogues()) {
    dir.Write("murelok.dat", catalogue.dat);
    dir.Write("murelok.key", catalogue.key);
    for (const auto& search : kSearches) {
      for (const double maxFinds : {20000.0, 7.0}) {
        SCOPED_TRACE(catalogue.name + ": " + search.text +
                     (search.noSubdirs != kFileSearch ? std::string(" ") + static_cast<char>(search.noSubdirs) : "") +
                     ", maxFinds " + std::to_string(maxFinds));
        AppState s;
        s.maxFinds = maxFinds;
        if (search.noSubdirs != kFileSearch) {
          s.pathSpec = search.text;
          s.noSubdirs = search.noSubdirs;
        } else {
          s.fileSpec = search.text;
          SplitFileSpec(s);
        }
        const SearchOutcome fast = RunSearch(search.noSubdirs != kFileSearch ? PathSearch : FileSearch, dir.path(), s);
        const SearchOutcome plain =
            RunSearch(search.noSubdirs != kFileSearch ? PlainPathSearch : PlainFileSearch, dir.path(), s);
        EXPECT_EQ(fast.end, plain.end);
        EXPECT_EQ(fast.findCount, plain.findCount);
        EXPECT_EQ(fast.counter, plain.counter);
        EXPECT_TRUE(fast.screen == plain.screen);
        EXPECT_TRUE(fast.table == plain.table);
        EXPECT_TRUE(fast.view == plain.view) << fast.view.size() << " bytes, not " << plain.view.size();
        EXPECT_EQ(fast.sounds, plain.sounds);
      }
    }
  }
}

// Gives the catalogue's bytes out as a file would, noting where the reader
// stood each time it asked for more.
class NotingSource : public ByteSource {
 public:
  explicit NotingSource(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t ReadSome(uint8_t* dst, std::size_t n) override {
    reads.push_back(reader->Offset());
    const std::size_t take = std::min(n, bytes_.size() - pos_);
    std::memcpy(dst, bytes_.data() + pos_, take);
    pos_ += take;
    return take;
  }
  const FieldReader* reader = nullptr;
  std::vector<uint64_t> reads;

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
};

struct Scanned {
  std::vector<uint64_t> reads;     // where the reader stood at each read of the file
  std::vector<std::string> finds;  // each record named README.TXT: its fields, its path resolved, its end
  uint64_t records = 0;            // handed out
  uint64_t passedOver = 0;
};

Scanned Scan(const std::string& bytes, bool passOver) {
  auto source = std::make_unique<NotingSource>(bytes);
  NotingSource& noting = *source;
  FieldReader reader(std::move(source));
  noting.reader = &reader;
  ScanPath path;
  RecordScan scan(reader, path, {"README.TXT", true, true}, 2);
  Scanned scanned;
  std::string header;
  reader.ReadLine(header);
  std::string_view record[RecordScan::kFields];
  while (passOver ? scan.NextCandidate(record) : scan.NextRecord(record)) {
    ++scanned.records;
    const std::string_view directoryPath = path.Resolve(record[1]);
    if (record[2] != "README.TXT") continue;
    scanned.finds.push_back(std::string(record[0]) + "|" + std::string(directoryPath) + "|" +
                            std::to_string(reader.Offset()));
  }
  scanned.reads = noting.reads;
  scanned.passedOver = scan.PassedOver();
  return scanned;
}

// The scan reads the file when reading every record would, finds the same
// records, and passes over nearly all the others where the catalogue has
// its plain shape, quoted or not; where it has not, it reads them.
TEST(RecordScan, PassesOverRecordsWithoutReadingTheFileOtherwise) {
  struct Case {
    std::string name, bytes;
    bool passesOver;
  };
  std::vector<Case> cases;
  for (const bool quoted : {true, false}) {
    CatalogueOptions options;
    options.records = 20000;
    options.quoted = quoted;
    std::string dat;
    CatalogueGenerator(options).WriteCatalogue([&](const std::string& piece) { dat += piece; });
    cases.push_back({quoted ? "quoted" : "unquoted", dat, true});
    // A tab at the end of every record, outside quotes: nothing fits the plain shape.
    std::vector<std::string> lines = Lines(dat);
    for (std::size_t i = 1; i < lines.size(); ++i) lines[i] += "\t";
    cases.push_back({quoted ? "quoted, tabs" : "unquoted, tabs", Joined(lines), false});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Scanned fast = Scan(c.bytes, true), plain = Scan(c.bytes, false);
    EXPECT_EQ(fast.reads, plain.reads);
    EXPECT_EQ(fast.finds, plain.finds);
    ASSERT_EQ(plain.records, 20000u);
    EXPECT_GT(fast.finds.size(), 0u);
    EXPECT_EQ(fast.records + fast.passedOver, plain.records);
    if (c.passesOver) {
      EXPECT_GT(fast.passedOver, plain.records * 9 / 10);
    } else {
      EXPECT_EQ(fast.passedOver, 0u);
    }
  }
}

}  // namespace
}  // namespace ra::testing
