#include "catalogue/catalogue_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/stop.h"

namespace ra::testing {
namespace {

struct Rec {
  std::string key, path, name;
  bool operator==(const Rec&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rec& r) {
  return os << "{" << r.key << "|" << r.path << "|" << r.name << "}";
}

// Reads records while AtEndOfFile is false, as a scan does; *stopped says
// whether a record read failed with 62.
std::vector<Rec> Scan(const std::string& bytes, bool* stopped) {
  FieldReader r(std::make_unique<MemorySource>(bytes));
  CatalogueRecord record{"stale", "stale", "stale"};
  ScanPath path;
  std::vector<Rec> got;
  *stopped = false;
  try {
    while (!r.AtEndOfFile()) {
      ReadCatalogueRecord(r, record, path);
      got.push_back({record.volumeKey, record.directoryPath, record.fileName});
    }
  } catch (const Stop& stop) {
    EXPECT_EQ(stop.errorNumber, kErrReadPastEnd);
    *stopped = true;
  }
  return got;
}

const std::string kDitto(1, kDittoMark);

TEST(CatalogueRecord, DittoMarkRepeatsTheLastRealPath) {
  bool stopped;
  auto got = Scan(
      "V1,\\A\\,ONE\r\n"
      "V1,\"" +
          kDitto +
          "\",TWO\r\n"
          "V2," +
          kDitto +
          ",THREE\r\n"
          "V2,\\B\\C\\,FOUR\r\n"
          "V2," +
          kDitto + ",FIVE\r\n",
      &stopped);
  EXPECT_FALSE(stopped);
  EXPECT_EQ(got, (std::vector<Rec>{{"V1", "\\A\\", "ONE"},
                                   {"V1", "\\A\\", "TWO"},
                                   {"V2", "\\A\\", "THREE"},
                                   {"V2", "\\B\\C\\", "FOUR"},
                                   {"V2", "\\B\\C\\", "FIVE"}}));
}

TEST(CatalogueRecord, DittoMarkFirstInAScanGivesAnEmptyPath) {
  bool stopped;
  EXPECT_EQ(Scan("V1," + kDitto + ",ONE\r\n", &stopped), (std::vector<Rec>{{"V1", "", "ONE"}}));
  // Only the single character is the mark; a longer path holding it is a path.
  EXPECT_EQ(Scan("V1,\\X\\,A\r\nV1,\"" + kDitto + kDitto + "\",B\r\nV1," + kDitto + ",C\r\n", &stopped),
            (std::vector<Rec>{{"V1", "\\X\\", "A"}, {"V1", kDitto + kDitto, "B"}, {"V1", kDitto + kDitto, "C"}}));
}

TEST(CatalogueRecord, ALineWithFourFieldsShiftsTheRecordsAfterIt) {
  bool stopped;
  auto got = Scan(
      "\"K1\",\"\\A\\\",\"F1\",\"X\"\r\n"
      "\"K2\",\"\\B\\\",\"F2\"\r\n"
      "\"K3\",\"\\C\\\",\"F3\"\r\n",
      &stopped);
  EXPECT_EQ(got, (std::vector<Rec>{{"K1", "\\A\\", "F1"}, {"X", "K2", "\\B\\"}, {"F2", "K3", "\\C\\"}}));
  EXPECT_TRUE(stopped);  // F3 begins a record that the file cannot finish
}

TEST(CatalogueRecord, TruncatedOrTrailingEmptyLineStops) {
  bool stopped;
  EXPECT_EQ(Scan("V1,\\A\\,ONE\r\nV2,\\B\\", &stopped), (std::vector<Rec>{{"V1", "\\A\\", "ONE"}}));
  EXPECT_TRUE(stopped);
  EXPECT_EQ(Scan("V1,\\A\\,ONE\r\n\r\n", &stopped), (std::vector<Rec>{{"V1", "\\A\\", "ONE"}}));
  EXPECT_TRUE(stopped);
  EXPECT_EQ(Scan("V1,\\A\\,ONE\r\n\x1a", &stopped), (std::vector<Rec>{{"V1", "\\A\\", "ONE"}}));
  EXPECT_FALSE(stopped);
}

TEST(CatalogueRecord, FileNamesJoinTheDirectoryUnchanged) {
  EXPECT_EQ(CatalogueFileName("C:\\TAPE\\"), "C:\\TAPE\\murelok.dat");
  EXPECT_EQ(KeyFileName("C:\\TAPE"), "C:\\TAPEmurelok.key");
  EXPECT_EQ(ViewFileName(""), "murelok.vew");
}

// What a scan remembers for the ditto mark, and the one copy every find of
// that path shares; a new path leaves the finds that hold the old one alone.
TEST(ScanPath, DittoMarksResolveAndFindsShareOneCopy) {
  const std::string ditto(1, '\x18');
  const std::string longPath = "\\" + std::string(100, 'L') + "\\";
  ScanPath scan;
  EXPECT_EQ(scan.Resolve(ditto), "");  // a ditto mark before any path: empty
  const SharedPath none = scan.Share();
  EXPECT_EQ(none, "");

  EXPECT_EQ(scan.Resolve(longPath), longPath);
  const SharedPath first = scan.Share();
  EXPECT_EQ(scan.Resolve(ditto), longPath);  // the remembered path is now the shared copy
  const SharedPath second = scan.Share();
  EXPECT_EQ(scan.Resolve(ditto), longPath);
  const SharedPath third = scan.Share();
  EXPECT_TRUE(second.SharesWith(first));
  EXPECT_TRUE(third.SharesWith(first));

  EXPECT_EQ(scan.Resolve(longPath), longPath);  // the same text again is a new path
  EXPECT_EQ(scan.Resolve("\\A\\"), "\\A\\");
  EXPECT_EQ(scan.Resolve(ditto), "\\A\\");  // short paths too (kept in the string itself)
  const SharedPath a = scan.Share();
  EXPECT_EQ(a, "\\A\\");
  EXPECT_FALSE(a.SharesWith(first));
  EXPECT_EQ(first, longPath);
  EXPECT_EQ(scan.Resolve(ditto), "\\A\\");
  EXPECT_TRUE(scan.Share().SharesWith(a));
  EXPECT_EQ(scan.Resolve("\\B\\" + ditto), "\\B\\" + ditto);  // only the mark alone is a ditto
}

}  // namespace
}  // namespace ra::testing
