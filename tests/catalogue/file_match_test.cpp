#include "catalogue/file_match.h"

#include <gtest/gtest.h>

#include <vector>

#include "entry/file_spec.h"

namespace ra {
namespace {

struct MatchCase {
  const char* fileSpec;
  const char* wildKind;  // as File Entry classifies the typed name
  std::vector<const char*> matches;
  std::vector<const char*> misses;
};

const MatchCase kCases[] = {
    {"README.TXT", "N", {"README.TXT"}, {"README.TX", "README.TXT ", "readme.txt", "README.TXTX"}},
    {"READ*", "F", {"READ", "README"}, {"README.TXT", "READ.ME", "REA", "READ."}},
    {"READ*.TXT", "F", {"READ.TXT", "README.TXT"}, {"README.DOC", "README", "README.TXT "}},
    {"*.TXT", "F", {"A.TXT", "README.TXT", ".TXT"}, {"README", "A.TX", "A.TXTX"}},
    {"README.T*", "E", {"README.T", "README.TXT"}, {"READ.TXT", "README", "README."}},
    {"*.*", "B", {"README", "README.TXT", "A.", ".X", "X"}, {}},
    {"R*.D*", "B", {"R.D", "README.DOC"}, {"RX", "RD", "R.X", "X.D"}},
    {"A*B", "F", {}, {"AB", "AXB", "ABB", "B"}},  // its star is compared as a character
    {"*", "F", {"README", "X"}, {"README.TXT", "A.", ".TXT"}},
    // A name ending in "." has an empty extension part and counts as having a dot.
    {"README.*", "E", {"README.", "README.TXT"}, {"README", "READ.TXT"}},
    {"README", "N", {"README"}, {"README."}},
};

TEST(MatchFileName, FollowsTheExampleTable) {
  for (const auto& c : kCases) {
    AppState s;
    s.fileSpec = c.fileSpec;
    s.wildKind = c.wildKind;
    SplitName(s.fileSpec, s.fileNamePart, s.fileExtPart);
    for (const char* name : c.matches) EXPECT_TRUE(MatchFileName(s, name)) << c.fileSpec << " should match " << name;
    for (const char* name : c.misses) EXPECT_FALSE(MatchFileName(s, name)) << c.fileSpec << " should not match " << name;
  }
}

TEST(PartMatches, LeavesOutOnlyThePatternsLastCharacter) {
  struct Case {
    const char* record;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"", "*", true},       {"ANY", "*", true},     {"READ", "READ*", true}, {"REA", "READ*", false},
      {"READX", "READX", true},                      // the last character is left out even when it is no star
      {"READY", "READX", true},  {"A*CD", "A*C*", true}, {"ABCD", "A*C*", false},
  };
  for (const auto& c : cases) EXPECT_EQ(PartMatches(c.record, c.pattern), c.match) << c.record << " / " << c.pattern;
}

}  // namespace
}  // namespace ra
