#include "catalogue/view_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "catalogue/key_file.h"
#include "platform/machine.h"
#include "platform/test_host.h"
#include "support/harness.h"

namespace ra::testing {
namespace {

// Writes murelok.vew through a real OutputFile and gives back its bytes.
struct ViewFileTest : ::testing::Test {
  ViewFileTest() { m.SetWorkingDirectory(dir.path()); }
  std::string Written(const std::function<void(OutputFile&)>& write) {
    {
      OutputFile vew(m, "murelok.vew", OutputFile::Mode::kCreate);
      write(vew);
      vew.Close();
    }
    return dir.Read("murelok.vew");
  }
  TempDir dir;
  TestHost host;
  Machine m{host};
};

const std::string kDashes(78, '-');
const VolumeRecord kRecord{"V1", "WEEKLY01", "2", "03-12-1994", "18:30:00"};
const FindVolume kVolume = MakeFindVolume("V1", &kRecord);
const std::string kPrefix = "WEEKLY01   2       03-12-1994 18:30:00  ";
const std::string kIndent(40, ' ');

TEST(FindLabel, RightAlignsInFour) {
  EXPECT_EQ(FindLabel(1), "   1");
  EXPECT_EQ(FindLabel(12), "  12");
  EXPECT_EQ(FindLabel(1234), "1234");
  EXPECT_EQ(FindLabel(12345), "12345");
}

TEST(FindLinePrefix, PutsTheColumnsInPlace) {
  const std::string prefix = FindLinePrefix(kVolume);
  EXPECT_EQ(prefix, kPrefix);
  ASSERT_EQ(prefix.size(), 40u);
  EXPECT_EQ(prefix.substr(0, 8), "WEEKLY01");  // columns 1-8
  EXPECT_EQ(prefix.substr(11, 4), "2   ");     // 12-15
  EXPECT_EQ(prefix.substr(19, 10), "03-12-1994");
  EXPECT_EQ(prefix.substr(30, 8), "18:30:00");
  VolumeRecord threeDigits{"V2", "T1", "123", "03-12-1994", "18:30:00"};
  EXPECT_EQ(FindLinePrefix(MakeFindVolume("V2", &threeDigits)), "T1         123     03-12-1994 18:30:00  ");
}

TEST_F(ViewFileTest, LayoutAWithOneFind) {
  std::string bytes = Written([](OutputFile& vew) {
    WriteLayoutAHead(vew, "README.TXT");
    WriteFileFindHead(vew, FindLabel(1));
    WriteFindLines(vew, kVolume, "\\DOCS\\", "README.TXT");
  });
  EXPECT_EQ(bytes, CrLf({"Searching for File README.TXT", kDashes, "", "Find #    1",
                         "Tape ID    Vol#    Date       Time      Path ", kDashes, kPrefix + "\\DOCS\\README.TXT"}));
}

TEST_F(ViewFileTest, LayoutBHead) {
  EXPECT_EQ(Written([](OutputFile& vew) { WriteLayoutBHead(vew, "*.TXT"); }),
            CrLf({"Searching for Files *.TXT", "Tape ID   Vol #    Vol Date   Vol Time  Path/Filename", kDashes}));
}

// Path and name together up to 38 take one line; a path up to 38, two; a
// longer path is cut after its 38th character.
TEST_F(ViewFileTest, FindLinesBreakAtThirtyEight) {
  const std::string name12 = "ABCDEFGH.TXT";
  const std::string path26 = "\\" + std::string(24, 'P') + "\\";
  const std::string path27 = "\\" + std::string(25, 'P') + "\\";
  const std::string path38 = "\\" + std::string(36, 'Q') + "\\";
  const std::string path39 = "\\" + std::string(37, 'R') + "\\";
  const std::string path80 = "\\" + std::string(78, 'S') + "\\";
  struct {
    std::string path;
    std::string expected;
  } cases[] = {
      {path26, CrLf({kPrefix + path26 + name12})},
      {path27, CrLf({kPrefix + path27, kIndent + name12})},
      {path38, CrLf({kPrefix + path38, kIndent + name12})},
      {path39, CrLf({kPrefix + path39.substr(0, 38), kIndent + "\\", kIndent + name12})},
      {path80, CrLf({kPrefix + path80.substr(0, 38), kIndent + path80.substr(38), kIndent + name12})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written([&](OutputFile& vew) { WriteFindLines(vew, kVolume, c.path, name12); }), c.expected)
        << "path of " << c.path.size();
  }
}

TEST_F(ViewFileTest, PathTitles) {
  EXPECT_EQ(Written([](OutputFile& vew) { WritePathTitle(vew, "\\DOS\\", NoSubdirs::kYes); }),
            CrLf({"Searching for Path \\DOS\\ (No sub directories.)"}));
  EXPECT_EQ(Written([](OutputFile& vew) { WritePathTitle(vew, "\\DOS\\", NoSubdirs::kNo); }),
            CrLf({"Searching for Path \\DOS\\...\\ (Including sub directories.)"}));
}

TEST_F(ViewFileTest, PathFindsInTwoColumns) {
  const std::string e38(38, 'a'), e39(39, 'b'), shortA = "\\A\\ONE", shortB = "\\A\\TWO", shortC = "\\A\\SIX";
  const std::string rule = "------------------------------- Path & File Name -----------------------------";
  const std::string tapeLine = "Tape ID: WEEKLY01  Vol#: 2     Date: 03-12-1994  Time: 18:30:00";
  EntryPlacer placer;
  std::string bytes = Written([&](OutputFile& vew) {
    vew.WriteLine("Searching for Path \\A\\ (No sub directories.)");
    placer.WritePathFindHead(vew, FindLabel(1), kVolume);
    placer.PlaceEntry(vew, shortA);  // left
    placer.PlaceEntry(vew, e38);     // right: 38 still fits
    placer.PlaceEntry(vew, e39);     // left, but too long: a line of its own
    placer.PlaceEntry(vew, e38);     // left
    placer.PlaceEntry(vew, e39);     // right, too long: closes the line first
    placer.PlaceEntry(vew, shortB);  // left, left open for the next find
    placer.WritePathFindHead(vew, FindLabel(2), kVolume);
    placer.PlaceEntry(vew, shortC);  // the last entry, left open
  });
  EXPECT_TRUE(placer.lineOpen());
  EXPECT_EQ(bytes, CrLf({"Searching for Path \\A\\ (No sub directories.)", " ", "Find #    1", tapeLine, rule,
                         shortA + std::string(40 - shortA.size(), ' ') + e38, e39, e38 + " ", e39, shortB + " ", " ",
                         "Find #    2", tapeLine, rule}) +
                       shortC);  // no line end after the last entry
}

TEST_F(ViewFileTest, FindHeadWithNoLineOpen) {
  EntryPlacer placer;
  EXPECT_FALSE(placer.lineOpen());
  std::string bytes = Written([&](OutputFile& vew) {
    placer.WritePathFindHead(vew, FindLabel(3), kVolume);
    placer.PlaceEntry(vew, "\\A\\ONE");
    placer.PlaceEntry(vew, "\\A\\TWO");
  });
  EXPECT_FALSE(placer.lineOpen());
  EXPECT_EQ(bytes.substr(0, 14), " \r\nFind #    3");
  EXPECT_EQ(bytes.substr(bytes.size() - 48), "\\A\\ONE" + std::string(34, ' ') + "\\A\\TWO\r\n");
}

// A quoted field can hold any byte. A CR or a Ctrl-Z from the catalogue or the
// key file would end a line, or the listing, early for whoever reads it; each
// is written as "?", so lengths and so the layout are those of the real bytes.
TEST_F(ViewFileTest, CatalogueBytesNeverEndALineOrTheListing) {
  VolumeRecord odd{"V1", "WEEK\r01", "2\x1a", "03-12-1994", "18:30:00"};
  const FindVolume oddVolume = MakeFindVolume("V1", &odd);
  const std::string oddPrefix = "WEEK?01    2?      03-12-1994 18:30:00  ";
  const std::string longPath = "\\" + std::string(36, 'P') + "\r\nQ\\";  // 41: cut after its 38th byte
  struct {
    const char* name;
    std::function<void(OutputFile&)> write;
    std::string expected;
  } cases[] = {
      {"one find line", [](OutputFile& vew) { WriteFindLines(vew, kVolume, "\\A\r\n\\", "B\x1a.TXT"); },
       CrLf({kPrefix + "\\A?\n\\B?.TXT"})},
      {"three find lines", [&](OutputFile& vew) { WriteFindLines(vew, oddVolume, longPath, "\rX"); },
       CrLf({oddPrefix + longPath.substr(0, 37) + "?", kIndent + "\nQ\\", kIndent + "?X"})},
      {"path find",
       [&](OutputFile& vew) {
         EntryPlacer placer;
         placer.WritePathFindHead(vew, FindLabel(1), oddVolume);
         placer.PlaceEntry(vew, "\\A\r");
         placer.PlaceEntry(vew, "\\\x1a");
         placer.PlaceEntry(vew, "\\" + std::string(38, '\r'));
       },
       CrLf({" ", "Find #    1", "Tape ID: WEEK?01   Vol#: 2?    Date: 03-12-1994  Time: 18:30:00",
             std::string(31, '-') + " Path & File Name " + std::string(29, '-'), "\\A?" + std::string(37, ' ') + "\\?",
             "\\" + std::string(38, '?')})},
  };
  for (const auto& c : cases) EXPECT_EQ(Written(c.write), c.expected) << c.name;
}

// Long fields go to the file a piece at a time: the bytes are those of the
// field written whole, whatever falls at the edges of the pieces, and an entry
// given as path and name is the entry given joined.
TEST_F(ViewFileTest, LongFieldsAreWrittenAsTheyWouldBeWhole) {
  std::string longPath = "\\";
  for (int i = 0; longPath.size() < 100000; ++i) longPath += (i % 4099 == 0) ? "\r" : (i % 5003 == 0) ? "\x1a" : "D\\";
  std::string safe = longPath;
  for (char& c : safe)
    if (c == '\r' || c == '\x1a') c = '?';
  EXPECT_EQ(Written([&](OutputFile& vew) { WriteFindLines(vew, kVolume, longPath, "A.TXT"); }),
            CrLf({kPrefix + safe.substr(0, 38), kIndent + safe.substr(38), kIndent + "A.TXT"}));

  const std::string shortPath = "\\A\\";
  for (const auto& entry : {std::pair{longPath, std::string("A.TXT")},
                            {shortPath, std::string("B.TXT")},
                            {shortPath, std::string(37, 'N')},
                            {shortPath, longPath}}) {
    const std::string &path = entry.first, &name = entry.second;
    auto place = [&](bool joined) {
      return Written([&](OutputFile& vew) {
        EntryPlacer placer;
        for (int i = 0; i < 3; ++i) {
          if (joined)
            placer.PlaceEntry(vew, path + name);
          else
            placer.PlaceEntry(vew, path, name);
          placer.PlaceEntry(vew, shortPath + "X");
        }
      });
    };
    EXPECT_EQ(place(false), place(true)) << path.size() << " + " << name.size();
  }
}

}  // namespace
}  // namespace ra::testing
