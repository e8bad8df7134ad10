// The bundled sample catalogue that the demo and the end-to-end tests run on:
// it must read cleanly to its end and keep the features they rely on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "catalogue/catalogue_record.h"
#include "catalogue/key_file.h"
#include "platform/machine.h"
#include "platform/test_host.h"
#include "support/harness.h"

namespace ra::testing {
namespace {

// Built from this source file's own path, two directories up, so the tests find the sample only
// while the source tree can still be reached at the path it was compiled from.
const std::filesystem::path kSample = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "sample";

TEST(SampleCatalogue, ReadsToItsEndWithEveryVolumeInTheKeyFile) {
  TestHost host;
  Machine m(host);
  m.SetWorkingDirectory(kSample);
  FieldReader catalogue(m, "murelok.dat");
  VolumeLookup volumes(m, "murelok.key");
  std::string line;
  ScanPath path;
  // The first line is the header, not a record, and has to be consumed before the loop reads
  // records.
  catalogue.ReadLine(line);
  CatalogueRecord record;
  int records = 0;
  std::size_t longestPath = 0;
  std::map<std::string, std::set<std::string>> volumesOfName;
  std::map<std::string, int> countOfName;
  std::set<std::string> tapes, volumeKeys;
  bool nameWithoutDot = false;
  while (!catalogue.AtEndOfFile()) {
    ReadCatalogueRecord(catalogue, record, path);
    ++records;
    const VolumeRecord* volume = volumes.LookUpVolume(record.volumeKey);
    ASSERT_NE(volume, nullptr) << record.volumeKey;
    tapes.insert(volume->tapeId);
    volumeKeys.insert(record.volumeKey);
    // Must stop the test when it fails, because front() and back() on an empty string are
    // undefined. A root path of a single backslash passes both checks below.
    ASSERT_FALSE(record.directoryPath.empty());
    EXPECT_EQ(record.directoryPath.front(), '\\');
    EXPECT_EQ(record.directoryPath.back(), '\\');
    longestPath = std::max(longestPath, record.directoryPath.size());
    volumesOfName[record.fileName].insert(record.volumeKey);
    ++countOfName[record.fileName];
    nameWithoutDot |= record.fileName.find('.') == std::string::npos;
  }
  EXPECT_GE(records, 40);
  EXPECT_LE(records, 80);
  EXPECT_EQ(volumeKeys.size(), 6u);
  EXPECT_EQ(tapes.size(), 4u);
  // A set per name counts distinct volumes, so a second README.TXT on the same volume adds
  // nothing, while countOfName counts every record.
  EXPECT_EQ(volumesOfName["README.TXT"].size(), 3u);
  EXPECT_GE(countOfName["LEDGER.DAT"], 12);  // enough finds to scroll the results list
  // Beyond 38 characters the view file's find lines break inside the path itself, so the sample
  // has to hold at least one such path.
  EXPECT_GT(longestPath, 38u);
  EXPECT_TRUE(nameWithoutDot);

  const VolumeRecord* v1 = volumes.LookUpVolume("V001");
  EXPECT_EQ(v1->tapeId, "WEEKLY01");
  EXPECT_EQ(volumes.LookUpVolume("V003")->tapeId, "MONTHLY1");
}

TEST(SampleCatalogue, LinesEndInCrLf) {
  for (const char* name : {"murelok.dat", "murelok.key", "qx2.cfg"}) {
    std::ifstream in(kSample / name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << name;
    // Each half of a pair is checked against the other, so a lone LF, a lone CR and a CR as the
    // last byte all fail.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << " at " << i;
      } else if (bytes[i] == '\r') {
        EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << name << " at " << i;
      }
    }
    if (std::string(name) == "murelok.dat") {
      std::size_t dittos = 0;
      // The search resumes one byte after the last match began, so two ditto fields in a row,
      // which share a comma, count as two.
      for (std::size_t at = 0; (at = bytes.find(",\"\x18\",", at)) != std::string::npos; ++at) ++dittos;
      EXPECT_GE(dittos, 10u);
    }
  }
}

}  // namespace
}  // namespace ra::testing
