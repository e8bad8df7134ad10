#include "catalogue/file_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/file_spec.h"

namespace ra {
namespace {

struct MatchCase {
  const char* fileSpec;
  WildKind wildKind;  // as File Entry classifies the typed name
  std::vector<const char*> matches;
  std::vector<const char*> misses;
};

using enum WildKind;
const MatchCase kCases[] = {
    {"README.TXT", kNone, {"README.TXT"}, {"README.TX", "README.TXT ", "readme.txt", "README.TXTX"}},
    {"READ*", kInName, {"READ", "README"}, {"README.TXT", "READ.ME", "REA", "READ."}},
    {"READ*.TXT", kInName, {"READ.TXT", "README.TXT"}, {"README.DOC", "README", "README.TXT "}},
    {"*.TXT", kInName, {"A.TXT", "README.TXT", ".TXT"}, {"README", "A.TX", "A.TXTX"}},
    {"README.T*", kInExtension, {"README.T", "README.TXT"}, {"READ.TXT", "README", "README."}},
    {"*.*", kInBoth, {"README", "README.TXT", "A.", ".X", "X"}, {}},
    {"R*.D*", kInBoth, {"R.D", "README.DOC"}, {"RX", "RD", "R.X", "X.D"}},
    {"A*B", kInName, {}, {"AB", "AXB", "ABB", "B"}},  // its star is compared as a character
    {"*", kInName, {"README", "X"}, {"README.TXT", "A.", ".TXT"}},
    // A name ending in "." has an empty extension part and counts as having a dot.
    {"README.*", kInExtension, {"README.", "README.TXT"}, {"README", "READ.TXT"}},
    {"README", kNone, {"README"}, {"README."}},
};

TEST(MatchFileName, FollowsTheExampleTable) {
  for (const auto& c : kCases) {
    AppState s;
    s.fileSpec = c.fileSpec;
    s.wildKind = c.wildKind;
    SplitName(s.fileSpec, s.fileNamePart, s.fileExtPart);
    for (const char* name : c.matches) EXPECT_TRUE(MatchFileName(s, name)) << c.fileSpec << " should match " << name;
    for (const char* name : c.misses)
      EXPECT_FALSE(MatchFileName(s, name)) << c.fileSpec << " should not match " << name;
  }
}

TEST(PartMatches, LeavesOutOnlyThePatternsLastCharacter) {
  struct Case {
    const char* record;
    const char* pattern;
    bool match;
  };
  // clang-format off
  const Case cases[] = {
      {"", "*", true},       {"ANY", "*", true},     {"READ", "READ*", true}, {"REA", "READ*", false},
      {"READX", "READX", true},                      // the last character is left out even when it is no star
      {"READY", "READX", true},  {"A*CD", "A*C*", true}, {"ABCD", "A*C*", false},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(PartMatches(c.record, c.pattern), c.match) << c.record << " / " << c.pattern;
}

// Every text of up to `length` characters from `alphabet`.
std::vector<std::string> AllTexts(const std::string& alphabet, std::size_t length) {
  std::vector<std::string> texts{""};
  for (std::size_t from = 0; from < texts.size(); ++from) {
    if (texts[from].size() == length) continue;
    for (char c : alphabet) texts.push_back(texts[from] + c);
  }
  return texts;
}

// The scan passes over every name without the literal, so a name that
// matches must hold it, where it says: checked for every pattern and name
// over a small alphabet, stars and dots in every place.
TEST(FileNameLiteral, EveryMatchingNameHoldsIt) {
  const auto patterns = AllTexts("AB.*", 5);
  const auto names = AllTexts("AB.", 6);
  for (const auto& pattern : patterns) {
    AppState s;
    s.fileSpec = pattern;
    SplitFileSpec(s);
    const FieldLiteral literal = FileNameLiteral(s);
    for (const auto& name : names) {
      if (!MatchFileName(s, name)) continue;
      const std::string_view n = name;
      ASSERT_NE(n.find(literal.text), std::string_view::npos) << pattern << " / " << name;
      ASSERT_TRUE(!literal.atStart || n.starts_with(literal.text)) << pattern << " / " << name;
      ASSERT_TRUE(!literal.atEnd || n.ends_with(literal.text)) << pattern << " / " << name;
      ASSERT_TRUE(!literal.atStart || !literal.atEnd || n == literal.text) << pattern << " / " << name;
    }
  }
}

// ... and is as long as the pattern allows: the searches' usual kinds.
TEST(FileNameLiteral, IsThePatternsFixedPart) {
  struct Case {
    const char* fileSpec;
    FieldLiteral literal;
  };
  const Case cases[] = {
      {"README.TXT", {"README.TXT", true, true}},
      {"*.TXT", {".TXT", false, true}},
      {"README.*", {"README.", true, false}},
      {"README.T*", {"README.T", true, false}},
      {"READ*.TXT", {"READ", true, false}},
      {"R*.DOC", {".DOC", false, true}},
      {"LEDGER5*.T*", {"LEDGER5", true, false}},
      {"*.T*", {".T", false, false}},
      {"READ*", {"READ", true, false}},
      {"*.*", {"", false, false}},
      {"*", {"", false, false}},
  };
  for (const auto& c : cases) {
    AppState s;
    s.fileSpec = c.fileSpec;
    SplitFileSpec(s);
    const FieldLiteral literal = FileNameLiteral(s);
    EXPECT_EQ(literal.text, c.literal.text) << c.fileSpec;
    EXPECT_EQ(literal.atStart, c.literal.atStart) << c.fileSpec;
    EXPECT_EQ(literal.atEnd, c.literal.atEnd) << c.fileSpec;
  }
}

}  // namespace
}  // namespace ra
