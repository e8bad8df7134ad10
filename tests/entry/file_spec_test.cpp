/*
 * Runs typed file specifications through SplitFileSpec and checks the two parts and the wildcard
 * class it leaves in AppState. SplitName is then called directly, once with view outputs and once
 * with string outputs. Each table row starts from a fresh AppState, so no row can lean on the
 * result of another.
 */
#include "entry/file_spec.h"

#include <gtest/gtest.h>

namespace ra {
namespace {

struct SplitCase {
  const char* typed;
  const char* name;
  const char* ext;
  WildKind kind;
};

using enum WildKind;

constexpr SplitCase kSplitCases[] = {
    {"README.TXT", "README", "TXT", kNone},
    {"*.*", "*", "*", kInBoth},
    {"ABCDEFGH.TXT", "ABCDEFGH", "TXT", kNone},  // 12 characters, dot ninth
    {"README", "README", "", kNone},
    {"README.", "README", "", kNone},
    {".PROFILE", "", "PROFILE", kNone},
    {".", "", "", kNone},
    {"*A*", "*A*", "", kInName},
    {"READ*.TXT", "READ*", "TXT", kInName},
    {"README.T*", "README", "T*", kInExtension},
    {".*", "", "*", kInExtension},
    {"*.", "*", "", kInName},
    {"R*.D*", "R*", "D*", kInBoth},
    {"A.B.C", "A", "B.C", kNone},  // only the first dot splits
};

TEST(SplitFileSpec, SplitsAtTheFirstDotAndClassifiesTheStars) {
  for (const auto& c : kSplitCases) {
    AppState s;
    s.fileSpec = c.typed;
    s.wildKind = static_cast<WildKind>('X');  // a kind no file name has: it must be set
    SplitFileSpec(s);
    EXPECT_EQ(s.fileNamePart, c.name) << c.typed;
    EXPECT_EQ(s.fileExtPart, c.ext) << c.typed;
    EXPECT_EQ(s.wildKind, c.kind) << c.typed;
  }
}

TEST(SplitName, ViewsPointIntoTheNameAndReplaceOldContents) {
  // Both outputs start filled, so an empty extension proves that it was written.
  std::string_view n = "old", e = "old";
  const std::string name = "README.";
  SplitName(name, n, e);
  EXPECT_EQ(n, "README");
  EXPECT_EQ(e, "");
  // The view shares the buffer of name, so it is valid only while name lives unchanged.
  EXPECT_EQ(n.data(), name.data());

  std::string sn = "stale", se = "stale";
  SplitName("NOEXT", sn, se);
  EXPECT_EQ(sn, "NOEXT");
  EXPECT_EQ(se, "");
}

}  // namespace
}  // namespace ra
