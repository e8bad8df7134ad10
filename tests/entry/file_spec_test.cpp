#include "entry/file_spec.h"

#include <gtest/gtest.h>

namespace ra {
namespace {

struct SplitCase {
  const char* typed;
  const char* name;
  const char* ext;
  const char* kind;
};

constexpr SplitCase kSplitCases[] = {
    {"README.TXT", "README", "TXT", "N"},
    {"*.*", "*", "*", "B"},
    {"ABCDEFGH.TXT", "ABCDEFGH", "TXT", "N"},  // 12 characters, dot ninth
    {"README", "README", "", "N"},
    {"README.", "README", "", "N"},
    {".PROFILE", "", "PROFILE", "N"},
    {".", "", "", "N"},
    {"*A*", "*A*", "", "F"},
    {"READ*.TXT", "READ*", "TXT", "F"},
    {"README.T*", "README", "T*", "E"},
    {".*", "", "*", "E"},
    {"*.", "*", "", "F"},
    {"R*.D*", "R*", "D*", "B"},
    {"A.B.C", "A", "B.C", "N"},  // only the first dot splits
};

TEST(SplitFileSpec, SplitsAtTheFirstDotAndClassifiesTheStars) {
  for (const auto& c : kSplitCases) {
    AppState s;
    s.fileSpec = c.typed;
    s.wildKind = "X";
    SplitFileSpec(s);
    EXPECT_EQ(s.fileNamePart, c.name) << c.typed;
    EXPECT_EQ(s.fileExtPart, c.ext) << c.typed;
    EXPECT_EQ(s.wildKind, c.kind) << c.typed;
  }
}

TEST(SplitName, ViewsPointIntoTheNameAndReplaceOldContents) {
  std::string_view n = "old", e = "old";
  const std::string name = "README.";
  SplitName(name, n, e);
  EXPECT_EQ(n, "README");
  EXPECT_EQ(e, "");
  EXPECT_EQ(n.data(), name.data());

  std::string sn = "stale", se = "stale";
  SplitName("NOEXT", sn, se);
  EXPECT_EQ(sn, "NOEXT");
  EXPECT_EQ(se, "");
}

}  // namespace
}  // namespace ra
