#include "catalogue/path_match.h"

#include <gtest/gtest.h>

namespace ra {
namespace {

TEST(MatchPath, DirectoryAloneOrWithItsSubdirectories) {
  struct Case {
    const char* directoryPath;
    const char* pathSpec;
    bool withSubdirs;  // noSubdirs "NO"
    bool alone;        // noSubdirs "YES"
  };
  const Case cases[] = {
      {"\\", "\\", true, true},
      {"\\DOS\\", "\\", true, false},
      {"\\DOS\\UTIL\\", "\\", true, false},
      {"\\DOS\\", "\\DOS\\", true, true},
      {"\\DOS\\UTIL\\", "\\DOS\\", true, false},
      {"\\DOSX\\", "\\DOS\\", false, false},
      {"\\DO\\", "\\DOS\\", false, false},  // shorter than the path searched for
      {"\\dos\\", "\\DOS\\", false, false},
      {"", "\\", false, false},  // a ditto mark before any real path
      {"\\WORK\\DOS\\", "\\DOS\\", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MatchPath(c.directoryPath, c.pathSpec, NoSubdirs::kNo), c.withSubdirs)
        << c.directoryPath << " in " << c.pathSpec;
    EXPECT_EQ(MatchPath(c.directoryPath, c.pathSpec, NoSubdirs::kYes), c.alone)
        << c.directoryPath << " is " << c.pathSpec;
  }
}

// What the scan looks for: the searched path at the directory's start, and
// at its end too when it must be the directory itself.
TEST(PathLiteral, ThePathAtTheDirectorysStart) {
  const FieldLiteral withSubdirs = PathLiteral("\\DOS\\", NoSubdirs::kNo),
                     alone = PathLiteral("\\DOS\\", NoSubdirs::kYes);
  EXPECT_EQ(withSubdirs.text, "\\DOS\\");
  EXPECT_TRUE(withSubdirs.atStart);
  EXPECT_FALSE(withSubdirs.atEnd);
  EXPECT_EQ(alone.text, "\\DOS\\");
  EXPECT_TRUE(alone.atStart);
  EXPECT_TRUE(alone.atEnd);
}

}  // namespace
}  // namespace ra
