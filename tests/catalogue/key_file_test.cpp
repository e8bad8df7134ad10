#include "catalogue/key_file.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "platform/stop.h"
#include "platform/test_host.h"
#include "support/harness.h"

namespace ra::testing {
namespace {

struct KeyFileTest : ::testing::Test {
  KeyFileTest() { m.SetWorkingDirectory(dir.path()); }
  // The error number of a lookup that stops, or 0 when it does not.
  int StopOf(VolumeLookup& lookup, const std::string& key) {
    try {
      lookup.LookUpVolume(key);
    } catch (const Stop& stop) {
      return stop.errorNumber;
    }
    return 0;
  }
  TempDir dir;
  TestHost host;
  Machine m{host};
};

const std::string kHeader = "\"KEY\",\"TAPE\",\"VOL\",\"DATE\",\"TIME\"\r\n";

TEST_F(KeyFileTest, FirstRecordWithTheSameBytesWins) {
  dir.Write("murelok.key", kHeader +
                               "\"V1 \",\"SPACED\",\"9\",\"01-01-1990\",\"00:00:00\"\r\n"
                               "\"v1\",\"LOWER\",\"9\",\"01-01-1990\",\"00:00:00\"\r\n"
                               "\"V1\",\"WEEKLY01\",\"2\",\"03-12-1994\",\"18:30:00\"\r\n"
                               "\"V2\",\"MONTHLY1\",\"12\",\"04-01-1994\",\"02:00:00\"\r\n"
                               "\"V1\",\"LATER\",\"7\",\"05-05-1995\",\"05:05:05\"\r\n");
  VolumeLookup lookup(m, "murelok.key");
  const VolumeRecord* v1 = lookup.LookUpVolume("V1");
  ASSERT_NE(v1, nullptr);
  EXPECT_EQ(v1->tapeId, "WEEKLY01");
  EXPECT_EQ(v1->volumeNumber, "2");
  EXPECT_EQ(v1->volumeDate, "03-12-1994");
  EXPECT_EQ(v1->volumeTime, "18:30:00");
  // Asked again, after the file has been read further for another key.
  const VolumeRecord* v2 = lookup.LookUpVolume("V2");
  ASSERT_NE(v2, nullptr);
  EXPECT_EQ(v2->tapeId, "MONTHLY1");
  EXPECT_EQ(lookup.LookUpVolume("V9"), nullptr);
  EXPECT_EQ(lookup.LookUpVolume("V1"), v1);
  EXPECT_EQ(v1->tapeId, "WEEKLY01");
  EXPECT_EQ(lookup.LookUpVolume("V1 ")->tapeId, "SPACED");
  EXPECT_EQ(lookup.LookUpVolume("v1")->tapeId, "LOWER");
  EXPECT_EQ(lookup.LookUpVolume("V"), nullptr);
}

TEST_F(KeyFileTest, HeaderLineIsNeverARecord) {
  dir.Write("murelok.key",
            "\"V1\",\"HEADER\",\"1\",\"01-01-1990\",\"00:00:00\"\r\n"
            "\"V1\",\"BODY\",\"1\",\"01-01-1990\",\"00:00:00\"\r\n");
  VolumeLookup lookup(m, "murelok.key");
  ASSERT_NE(lookup.LookUpVolume("V1"), nullptr);
  EXPECT_EQ(lookup.LookUpVolume("V1")->tapeId, "BODY");
}

TEST_F(KeyFileTest, MissingKeyFileStopsAtTheFirstLookup) {
  VolumeLookup lookup(m, "murelok.key");  // making the lookup opens nothing
  EXPECT_EQ(StopOf(lookup, "V1"), kErrFileNotFound);
  VolumeLookup inMissingDir(m, "nodir/murelok.key");
  EXPECT_EQ(StopOf(inMissingDir, "V1"), kErrPathNotFound);
}

// A fresh scan for every find cannot open a missing file either: every
// lookup stops with 53, and a file that has appeared since is read.
TEST_F(KeyFileTest, MissingKeyFileStopsEveryLookupAsAFreshScanWould) {
  VolumeLookup lookup(m, "murelok.key");
  EXPECT_EQ(StopOf(lookup, "V1"), kErrFileNotFound);
  EXPECT_EQ(StopOf(lookup, "V1"), kErrFileNotFound);
  EXPECT_EQ(StopOf(lookup, "V2"), kErrFileNotFound);
  dir.Write("murelok.key", kHeader + "\"V1\",\"TAPE1\",\"1\",\"01-01-1990\",\"00:00:00\"\r\n");
  ASSERT_NE(lookup.LookUpVolume("V1"), nullptr);
  EXPECT_EQ(lookup.LookUpVolume("V1")->tapeId, "TAPE1");
}

TEST_F(KeyFileTest, EmptyOrHeaderOnlyKeyFile) {
  dir.Write("empty.key", "");
  VolumeLookup empty(m, "empty.key");
  EXPECT_EQ(StopOf(empty, "V1"), kErrReadPastEnd);  // line 1 cannot be read
  dir.Write("header.key", kHeader + "\x1a");
  VolumeLookup header(m, "header.key");
  EXPECT_EQ(header.LookUpVolume("V1"), nullptr);
}

// The file ends inside the third record: what a fresh scan from the start
// finds before that point is found; anything else stops with 62.
TEST_F(KeyFileTest, TruncatedKeyFileFailsExactlyWhereAFreshScanWould) {
  const std::string truncated = kHeader +
                                "\"V1\",\"TAPE1\",\"1\",\"01-01-1990\",\"00:00:00\"\r\n"
                                "\"V2\",\"TAPE2\",\"2\",\"01-01-1990\",\"00:00:00\"\r\n"
                                "\"V3\",\"TAPE3\",\"3\"";
  dir.Write("murelok.key", truncated);
  {
    VolumeLookup lookup(m, "murelok.key");
    EXPECT_EQ(lookup.LookUpVolume("V2")->tapeId, "TAPE2");  // before the truncation
    EXPECT_EQ(lookup.LookUpVolume("V1")->tapeId, "TAPE1");
    EXPECT_EQ(StopOf(lookup, "V3"), kErrReadPastEnd);  // the truncated record itself
    EXPECT_EQ(StopOf(lookup, "V4"), kErrReadPastEnd);  // after it
    EXPECT_EQ(lookup.LookUpVolume("V1")->tapeId, "TAPE1");
  }
  {
    VolumeLookup lookup(m, "murelok.key");
    EXPECT_EQ(StopOf(lookup, "V9"), kErrReadPastEnd);  // unknown: reads to the end
  }
  // An empty line after the last record: the fresh scan fails for an unknown key only.
  dir.Write("murelok.key", kHeader + "\"V1\",\"TAPE1\",\"1\",\"01-01-1990\",\"00:00:00\"\r\n\r\n");
  VolumeLookup lookup(m, "murelok.key");
  EXPECT_EQ(lookup.LookUpVolume("V1")->tapeId, "TAPE1");
  EXPECT_EQ(StopOf(lookup, "V2"), kErrReadPastEnd);
}

// Enough volumes to grow the index many times over, fields whose lengths take
// one, two and three bytes to note, and a record larger than a block of the
// store: each is found whole, the first of a key wins, and records handed out
// earlier stay as they were.
TEST_F(KeyFileTest, ManyVolumesAndLongFieldsAreKeptWhole) {
  const int volumes = 5000;
  auto key = [](int v) { return "V" + std::to_string(v); };
  auto tape = [](int v) { return v % 7 == 0 ? std::string(100 + v % 200, 'T') : "TAPE" + std::to_string(v % 90); };
  const std::string hugeDate(3 << 20, 'D');  // a record of its own block
  const std::string longTime(20000, 'h');    // a length of three bytes
  std::string bytes = kHeader;
  for (int v = 1; v <= volumes; ++v) {
    bytes += "\"" + key(v) + "\",\"" + tape(v) + "\",\"" + std::to_string(v % 10) + "\",\"" +
             (v == 2500 ? hugeDate : "01-01-1990") + "\",\"" + (v == 4000 ? longTime : "00:00:00") + "\"\r\n";
    if (v % 3 == 0) bytes += "\"" + key(v / 2) + "\",\"LATER\",\"0\",\"x\",\"y\"\r\n";  // never wins
  }
  dir.Write("murelok.key", bytes);
  VolumeLookup lookup(m, "murelok.key");
  const VolumeRecord* first = lookup.LookUpVolume(key(1));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(lookup.LookUpVolume("V0"), nullptr);  // read to the end
  for (int v = volumes; v >= 1; --v) {
    const VolumeRecord* r = lookup.LookUpVolume(key(v));
    ASSERT_NE(r, nullptr) << v;
    ASSERT_EQ(r->volumeKey, key(v));
    ASSERT_EQ(r->tapeId, tape(v)) << v;
    ASSERT_EQ(r->volumeNumber, std::to_string(v % 10)) << v;
    ASSERT_EQ(r->volumeDate, v == 2500 ? hugeDate : "01-01-1990") << v;
    ASSERT_EQ(r->volumeTime, v == 4000 ? longTime : "00:00:00") << v;
  }
  EXPECT_EQ(lookup.LookUpVolume(key(1)), first);
  EXPECT_EQ(first->tapeId, tape(1));
}

TEST(PadRight, PadsButNeverCuts) {
  EXPECT_EQ(PadRight("12", 4), "12  ");
  EXPECT_EQ(PadRight("123", 4), "123 ");
  EXPECT_EQ(PadRight("WEEKLY01", 8), "WEEKLY01");
  EXPECT_EQ(PadRight("LONGTAPE01", 8), "LONGTAPE01");
  EXPECT_EQ(PadRight("", 4), "    ");
}

TEST(MakeFindVolume, PadsTheVolumeOrGivesBlanksForAMissingOne) {
  VolumeRecord record{"V1", "WEEK1", "12", "03-12-1994", "18:30:00"};
  FindVolume v = MakeFindVolume("V1", &record);
  EXPECT_EQ(v.volumeKey, "V1");
  EXPECT_EQ(v.tapeId, "WEEK1   ");
  EXPECT_EQ(v.volumeNumber, "12  ");
  EXPECT_EQ(v.volumeDate, "03-12-1994");
  EXPECT_EQ(v.volumeTime, "18:30:00");
  EXPECT_TRUE(v.inKeyFile);

  VolumeRecord longer{"V2", "TAPE-ID-LONG", "12345", "1-1-90", "1:00"};
  v = MakeFindVolume("V2", &longer);
  EXPECT_EQ(v.tapeId, "TAPE-ID-LONG");
  EXPECT_EQ(v.volumeNumber, "12345");
  EXPECT_EQ(v.volumeDate, "1-1-90");  // date and time are used unchanged
  EXPECT_EQ(v.volumeTime, "1:00");

  v = MakeFindVolume("V9", nullptr);
  EXPECT_EQ(v.volumeKey, "V9");
  EXPECT_EQ(v.tapeId, std::string(8, ' '));
  EXPECT_EQ(v.volumeNumber, std::string(4, ' '));
  EXPECT_EQ(v.volumeDate, std::string(10, ' '));
  EXPECT_EQ(v.volumeTime, std::string(8, ' '));
  EXPECT_FALSE(v.inKeyFile);
}

}  // namespace
}  // namespace ra::testing
