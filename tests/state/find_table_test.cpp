/*
 * Tests the find table on a bare AppState, with no screen or files. CreateFindTable sizes the rows
 * from maxFinds, and the store functions then write to the row that findCount names, so a test
 * sets both before it stores anything. Row 0 stays empty and finds start at row 1. ShortenPath and
 * SharedPath, which serve the texts in those rows, are tested on their own.
 */
#include "state/find_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalogue/key_file.h"
#include "platform/stop.h"
#include "state/app_state.h"

namespace ra::testing {
namespace {

// Gives the number of the Stop that f raises, or 0 if it raises none. Other exceptions pass
// through and fail the test.
int StopOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const Stop& stop) {
    return stop.errorNumber;
  }
  return 0;
}

// A half goes to the even neighbour, then one row is added for row 0: 2.5 becomes 2 and gives 3
// rows, 3.5 becomes 4 and gives 5. The value -0.5 rounds to zero and is still allowed. File counts
// get one row more than the rest.
TEST(CreateFindTable, BoundsFollowMaxFindsRoundedHalfToEven) {
  struct {
    double maxFinds;
    std::size_t rows;
  } cases[] = {{500, 501}, {0, 1}, {0.5, 1}, {1.5, 3}, {2.5, 3}, {3.5, 5}, {2.4, 3}, {-0.5, 1}};
  for (const auto& c : cases) {
    AppState s;
    s.maxFinds = c.maxFinds;
    CreateFindTable(s);
    EXPECT_EQ(s.findTable.findVolumes.size(), c.rows) << c.maxFinds;
    EXPECT_EQ(s.findTable.findEntries.size(), c.rows) << c.maxFinds;
    EXPECT_EQ(s.findTable.findFileCounts.size(), c.rows + 1) << c.maxFinds;
  }
  EXPECT_EQ(WholeNumber(0.5), 0);
  EXPECT_EQ(WholeNumber(1.5), 2);
  EXPECT_EQ(WholeNumber(2.5), 2);
}

// The sign is judged after rounding: -0.6 becomes -1 and stops, where -0.5 passes. Infinity, NaN
// and 1e300 have to be caught while still a double, because converting them to an integer is
// undefined in C++.
TEST(CreateFindTable, ImpossibleSizesStop) {
  struct {
    double maxFinds;
    int error;
  } cases[] = {{-1, kErrSubscriptOutOfRange}, {-0.6, kErrSubscriptOutOfRange}, {1e12, kErrOutOfMemory},
               {1e300, kErrOutOfMemory},      {1.0 / 0.0, kErrOutOfMemory},    {0.0 / 0.0, kErrOutOfMemory}};
  for (const auto& c : cases) {
    AppState s;
    s.maxFinds = c.maxFinds;
    EXPECT_EQ(StopOf([&] { CreateFindTable(s); }), c.error) << c.maxFinds;
  }
}

TEST(CreateFindTable, StartsEveryRowEmpty) {
  AppState s;
  s.maxFinds = 3;
  CreateFindTable(s);
  s.findCount = 2;
  StorePathFind(s, "\\A\\", "X", FindVolume{"V1", "T", "1", "D", "T", true});
  // A second call must clear what the first search left. Row 2 was filled just before, so
  // leftovers would show.
  CreateFindTable(s);
  EXPECT_EQ(s.findTable.findEntries[2].directoryPath, "");
  EXPECT_EQ(s.findTable.findVolumes[2].volumeKey, "");
  EXPECT_EQ(s.findTable.findFileCounts[2], 0);
}

// Path and name stay whole up to 32 characters together. Beyond that the path keeps a head of half
// of what the name leaves of 32, rounded up, and a tail two shorter. For SUMMARY.TXT that is 32 -
// 11 = 21, so 11 and 9 characters around the dots.
TEST(ShortenPath, FitsTheListColumn) {
  struct {
    std::string path, name, expected;
  } cases[] = {
      {"\\ACCOUNTS\\1993\\QUARTER4\\REPORTS\\", "SUMMARY.TXT", "\\ACCOUNTS\\1...\\REPORTS\\SUMMARY.TXT"},
      // 20 + 12 = 32 stays whole; 21 + 12 is shortened to 33.
      {"\\" + std::string(18, 'A') + "\\", "ABCDEFGH.TXT", "\\" + std::string(18, 'A') + "\\ABCDEFGH.TXT"},
      {"\\ABCDEFGHIJKLMNOPQRS\\", "ABCDEFGH.TXT", "\\ABCDEFGHI...MNOPQRS\\ABCDEFGH.TXT"},
      {"\\", "A", "\\A"},
      {"\\" + std::string(31, 'B') + "\\", "", "\\" + std::string(15, 'B') + "..." + std::string(13, 'B') + "\\"},
      {"\\" + std::string(31, 'C') + "\\", "A", "\\" + std::string(15, 'C') + "..." + std::string(13, 'C') + "\\A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortenPath(c.path, c.name), c.expected) << c.path << c.name;
  }
  // The dots and the rounding can take the result past 32: 11 + 3 + 9 + 11 = 34.
  EXPECT_EQ(ShortenPath("\\ACCOUNTS\\1993\\QUARTER4\\REPORTS\\", "SUMMARY.TXT").size(), 34u);
  EXPECT_EQ(ShortenPath("\\ABCDEFGHIJKLMNOPQRS\\", "ABCDEFGH.TXT").size(), 33u);
  // A name longer than a typed file name can be leaves no room for the path; no negative counts.
  EXPECT_EQ(ShortenPath("\\DIR\\", std::string(40, 'N')), "..." + std::string(40, 'N'));
  // The name leaves 2 characters, so the head is 1 and the tail would be -1. It must count as 0.
  EXPECT_EQ(ShortenPath("\\" + std::string(30, 'D') + "\\", std::string(30, 'N')), "\\..." + std::string(30, 'N'));
}

TEST(FindTableRows, FileAndPathSearchRows) {
  AppState s;
  s.maxFinds = 2;
  CreateFindTable(s);
  const FindVolume volume{"V1", "WEEKLY01", "2   ", "03-12-1994", "18:30:00", true};
  s.findCount = 1;
  StoreFileFind(s, "\\ACCOUNTS\\1993\\QUARTER4\\REPORTS\\", "SUMMARY.TXT", volume);
  const FindEntry& e1 = s.findTable.findEntries[1];
  EXPECT_EQ(e1.findLabel, "   1");
  EXPECT_EQ(e1.directoryPath, "\\ACCOUNTS\\1993\\QUARTER4\\REPORTS\\");
  EXPECT_EQ(e1.listText, "\\ACCOUNTS\\1...\\REPORTS\\SUMMARY.TXT");
  EXPECT_EQ(s.findTable.findVolumes[1].tapeId, "WEEKLY01");
  // The row still holds the zero from CreateFindTable.
  EXPECT_EQ(s.findTable.findFileCounts[1], 0);  // a file search counts no files

  s.findCount = 2;
  StorePathFind(s, "\\DOS\\", "COMMAND.COM", volume);
  // StorePathFind already counts the file it is given, so two more calls make 3.
  CountPathFile(s);
  CountPathFile(s);
  const FindEntry& e2 = s.findTable.findEntries[2];
  EXPECT_EQ(e2.findLabel, "   2");
  EXPECT_EQ(e2.directoryPath, "\\DOS\\");
  // A path find lists the bare file name, where a file find lists the shortened path with the
  // name.
  EXPECT_EQ(e2.listText, "COMMAND.COM");
  EXPECT_EQ(s.findTable.findVolumes[2].volumeKey, "V1");
  EXPECT_EQ(s.findTable.findFileCounts[2], 3);
  EXPECT_EQ(s.findTable.findVolumes[0].volumeKey, "");  // row 0 is never written
}

TEST(SharedPath, ReadsAsTheTextItHolds) {
  SharedPath empty;
  EXPECT_EQ(empty, "");
  EXPECT_TRUE(empty.empty());
  // Two empty paths hold no common text, so they do not count as sharing.
  EXPECT_FALSE(empty.SharesWith(SharedPath()));
  SharedPath path = std::string("\\DOCS\\");
  const SharedPath copy = path;
  EXPECT_TRUE(copy.SharesWith(path));
  EXPECT_EQ(copy + "A.TXT", "\\DOCS\\A.TXT");
  EXPECT_EQ(copy.size(), 6u);
  EXPECT_EQ(std::string_view(copy), "\\DOCS\\");
  path = "\\OTHER\\";  // a row written again gets a copy of its own
  EXPECT_EQ(copy, "\\DOCS\\");
  EXPECT_FALSE(copy.SharesWith(path));
}

TEST(FindTableRows, NoRowBeyondTheTable) {
  AppState s;
  s.maxFinds = 2;
  CreateFindTable(s);
  const FindVolume volume{"V1", "T", "1", "D", "T", true};
  // With maxFinds 2 the entries end at row 2 but the file counts at row 3, so CountPathFile works
  // here while both store functions must stop.
  s.findCount = 3;  // N + 1: only fileCount has room
  s.findTable.findFileCounts[3] = 1;
  CountPathFile(s);
  EXPECT_EQ(s.findTable.findFileCounts[3], 2);
  EXPECT_EQ(StopOf([&] { StoreFileFind(s, "\\", "A", volume); }), kErrSubscriptOutOfRange);
  EXPECT_EQ(StopOf([&] { StorePathFind(s, "\\", "A", volume); }), kErrSubscriptOutOfRange);
  // One step further, and the file counts have no row either.
  s.findCount = 4;
  EXPECT_EQ(StopOf([&] { CountPathFile(s); }), kErrSubscriptOutOfRange);
  s.findCount = -1;
  EXPECT_EQ(StopOf([&] { StoreFileFind(s, "\\", "A", volume); }), kErrSubscriptOutOfRange);
}

}  // namespace
}  // namespace ra::testing
