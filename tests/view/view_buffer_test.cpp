#include "view/view_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "catalogue/field_reader.h"
#include "platform/stop.h"
#include "platform/test_host.h"
#include "support/harness.h"
#include "ui/text_input.h"
#include "view/line_index.h"
#include "view/line_reader.h"

namespace ra::testing {
namespace {

TEST(LineIndex, FindsTheNearestKnownLineAtOrBefore) {
  LineIndex index;
  for (uint64_t i = 0; i < 200; ++i) index.AddLineStart(i * 10);  // line n starts at (n - 1) * 10
  struct Case {
    int64_t line;
    LineIndex::Place place;
    // clang-format off
  } cases[] = {
      {1, {0, 0}},     {2, {0, 1}},     {64, {0, 63}},   {65, {640, 0}},   {66, {640, 1}},
      {129, {1280, 0}}, {200, {1920, 7}}, {201, {1920, 8}}, {0, {0, 0}},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(index.Find(c.line), c.place) << "line " << c.line;
  EXPECT_EQ(index.Lines(), 200);
  EXPECT_EQ(LineIndex().Find(5), (LineIndex::Place{0, 4}));
}

// Past kMostStarts known starts the index keeps every other one: every line
// is still reached exactly, from a known start at most one stride before it.
TEST(LineIndex, AVeryLongFileThinsTheIndexButFindsEveryLine) {
  LineIndex index;
  const int64_t lines = 3 * LineIndex::kStride * static_cast<int64_t>(LineIndex::kMostStarts);
  for (int64_t i = 0; i < lines; ++i) index.AddLineStart(static_cast<uint64_t>(i) * 10);
  int64_t longestSkip = 0;
  for (int64_t line = 1; line <= lines; line += 997) {
    const LineIndex::Place place = index.Find(line);
    ASSERT_EQ(place.offset + static_cast<uint64_t>(place.skip) * 10, static_cast<uint64_t>(line - 1) * 10) << line;
    longestSkip = std::max(longestSkip, place.skip);
  }
  // Three times the lines the first stride covers: thinned twice, to a stride of 256.
  EXPECT_GE(longestSkip, 2 * LineIndex::kStride);
  EXPECT_LT(longestSkip, 4 * LineIndex::kStride);
  EXPECT_EQ(index.Find(lines), (LineIndex::Place{static_cast<uint64_t>(lines - 256) * 10, 255}));
}

// The display's reader keeps only a prefix of each line, yet gives exactly
// what reading the whole line and trimming and cutting it would: around the
// cut, around the reader's buffer, with blanks before and after the cut.
TEST(ViewLineReader, KeepsAPrefixOfTheTrimmedLine) {
  const std::size_t keep = kViewLineKept;
  const std::string body(keep - 2, 'b');
  const std::vector<std::string> lines = {
      "",
      "short  ",
      body + "  ",                                   // trimmed inside the kept bytes
      body + "  x",                                  // a non-blank just past the cut keeps the blanks before it
      body + "cc" + std::string(5, ' '),             // the kept bytes end exactly at the last non-blank
      body + "  " + std::string(200000, ' '),        // blanks across the buffer: trimmed
      body + "  " + std::string(200000, ' ') + "z",  // ... until a non-blank far past the cut
      std::string(300000, 'L') + "\n lf inside",
      "  ",
      "last without its line end  ",
  };
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    bytes += lines[i];
    if (i + 1 < lines.size()) bytes += i % 3 == 0 ? "\r" : "\r\n";
  }
  bytes +=
      "\x1a"
      "after the end";

  for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{7}, keep}) {
    FieldReader whole(std::make_unique<MemorySource>(bytes));
    ViewLineReader kept(std::make_unique<MemorySource>(bytes));
    std::string line, got;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      ASSERT_FALSE(kept.AtEndOfFile()) << i;
      whole.ReadLine(line);
      kept.ReadLine(got, cut);
      ASSERT_EQ(got, RightTrim(line).substr(0, cut)) << "line " << i << " cut " << cut;
      ASSERT_EQ(kept.Offset(), whole.Offset()) << "line " << i << " cut " << cut;
    }
    EXPECT_TRUE(kept.AtEndOfFile());
    try {
      kept.SkipLine();
      ADD_FAILURE() << "a read at Ctrl-Z did not stop";
    } catch (const Stop& stop) {
      EXPECT_EQ(stop.errorNumber, kErrReadPastEnd);
    }
  }
}

// A view file on disk and the display state over it.
struct Loaded {
  explicit Loaded(const std::string& bytes) : machine(host) {
    dir.Write("murelok.vew", bytes);
    machine.SetWorkingDirectory(dir.path());
    v.fileName = "murelok.vew";
    CountViewLines(machine, v);
    LoadFirstChunk(machine, v);
  }
  TempDir dir;
  TestHost host;
  Machine machine;
  ViewState v;
};

TEST(ViewBuffer, CountingPassAndTitle) {
  struct Case {
    std::string bytes;
    int64_t lines;
    std::string title;
  } cases[] = {
      {"", 0, ""},
      {"Title   \r\nB\r\n", 2, "Title"},
      {"Title\r\nB", 2, "Title"},  // last line without its line end
      {"A\r\nB\r\n\x1a"
       "C\r\n",
       2, "A"},                              // Ctrl-Z ends the data
      {"A\rB\r\n\r\n", 3, "A"},              // CR alone ends a line; an empty line counts
      {"  lead  \t \r\n", 1, "  lead  \t"},  // only blanks are trimmed, only at the end
  };
  for (const auto& c : cases) {
    Loaded f(c.bytes);
    EXPECT_EQ(f.v.viewLineCount, c.lines) << c.bytes;
    EXPECT_EQ(f.v.viewTitle, c.title) << c.bytes;
  }
}

std::string LineText(int64_t n) { return "line " + std::to_string(n); }

std::string Numbered(int64_t count) {
  std::string s;
  for (int64_t n = 1; n <= count; ++n) s += LineText(n) + std::string(n % 3, ' ') + "\r\n";
  return s;
}

TEST(ViewBuffer, FirstWindow) {
  // Under ten lines the window is the file; from ten on it is eleven slots, so
  // a file of exactly ten lines has an empty eleventh row.
  struct Case {
    int64_t lines;
    int bottom;
    int64_t loaded;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {9, 9, 9}, {10, 11, 10}, {11, 11, 11}, {12, 11, 12}, {250, 11, 100}};
  for (const auto& c : cases) {
    Loaded f(Numbered(c.lines));
    EXPECT_EQ(f.v.topSlot, 1);
    EXPECT_EQ(f.v.topLine, 1);
    EXPECT_EQ(f.v.bottomSlot, c.bottom) << c.lines << " lines";
    EXPECT_EQ(f.v.bottomLine, c.bottom) << c.lines << " lines";
    EXPECT_EQ(f.v.linesLoaded, c.loaded) << c.lines << " lines";
    if (c.loaded < kViewChunk) {
      EXPECT_EQ(f.v.viewBuffer[c.loaded + 1], "");
    }
    if (c.loaded > 0) {
      EXPECT_EQ(f.v.viewBuffer[c.loaded], LineText(c.loaded));
    }
  }
}

// Slot s holds line s + k * 80, and the window holds topLine to bottomLine.
void ExpectInvariant(const ViewState& v) {
  const int64_t base = v.topLine - v.topSlot;
  ASSERT_EQ(base % 80, 0);
  ASSERT_EQ(v.bottomLine - v.bottomSlot, base);
  ASSERT_EQ(v.bottomSlot - v.topSlot, 10);
  for (int s = 1; s <= kViewChunk; ++s) {
    const int64_t line = s + base;
    if (line <= v.linesLoaded && line > v.linesLoaded - kViewChunk)
      ASSERT_EQ(v.viewBuffer[s], LineText(line)) << "slot " << s << " top " << v.topLine;
    else
      ASSERT_EQ(v.viewBuffer[s], "") << "slot " << s << " top " << v.topLine;
  }
}

TEST(ViewBuffer, TwoHundredFiftyLinesShiftTwiceEachWay) {
  Loaded f(Numbered(250));
  ViewState& v = f.v;
  EXPECT_EQ(v.linesLoaded, 100);
  ExpectInvariant(v);

  std::vector<int64_t> forwardShifts;  // bottomLine after each step that re-read the file
  while (true) {
    const int64_t loaded = v.linesLoaded;
    if (!StepDown(f.machine, v)) break;
    if (v.linesLoaded != loaded) forwardShifts.push_back(v.bottomLine);
    ExpectInvariant(v);
  }
  EXPECT_EQ(forwardShifts, (std::vector<int64_t>{101, 181}));
  EXPECT_EQ(v.topLine, 240);
  EXPECT_EQ(v.bottomLine, 250);
  EXPECT_EQ(v.topSlot, 80);
  EXPECT_EQ(v.linesLoaded, 250);

  std::vector<int64_t> backShifts;  // topLine after each step that re-read the file
  while (true) {
    const int before = v.topSlot;
    if (!StepUp(f.machine, v)) break;
    if (before == 1) backShifts.push_back(v.topLine);
    ExpectInvariant(v);
  }
  EXPECT_EQ(backShifts, (std::vector<int64_t>{160, 80}));
  EXPECT_EQ(v.topLine, 1);
  EXPECT_EQ(v.bottomLine, 11);
  EXPECT_EQ(v.topSlot, 1);
  EXPECT_EQ(v.linesLoaded, 100);
}

TEST(ViewBuffer, StepsInsideTheSlotsNeedNoFileAndShiftsReopenIt) {
  Loaded f(Numbered(250));
  for (int i = 0; i < 90; ++i) ASSERT_TRUE(StepDown(f.machine, f.v));
  ASSERT_EQ(f.v.topSlot, 11);  // just shifted forward
  std::filesystem::remove(f.dir.path() / "murelok.vew");
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(StepUp(f.machine, f.v));  // kept slots 1 to 20 serve these
  try {
    StepUp(f.machine, f.v);
    FAIL() << "the backward shift read no file";
  } catch (const Stop& stop) {
    EXPECT_EQ(stop.errorNumber, 53);
  }
}

// Lines of every length and ending, read through the index, agree with one
// plain pass over the file at every position.
TEST(ViewBuffer, SeekedReadsMatchASequentialRead) {
  std::string bytes;
  for (int n = 1; n <= 700; ++n) {
    bytes += std::string(n % 97, static_cast<char>('a' + n % 26));
    if (n % 50 == 0) bytes += "\n lf inside";
    bytes += (n % 7 == 0) ? "\r" : "\r\n";
    if (n % 11 == 0) bytes += "\r\n";  // an empty line
  }
  Loaded f(bytes);
  std::vector<std::string> reference{""};
  FieldReader reader(std::make_unique<MemorySource>(bytes));
  std::string line;
  while (!reader.AtEndOfFile()) {
    reader.ReadLine(line);
    reference.push_back(RightTrim(line));
  }
  ASSERT_EQ(f.v.viewLineCount, static_cast<int64_t>(reference.size()) - 1);

  auto check = [&] {
    for (int s = f.v.topSlot; s <= f.v.bottomSlot; ++s)
      ASSERT_EQ(f.v.viewBuffer[s], reference[f.v.topLine + (s - f.v.topSlot)]) << "top " << f.v.topLine;
  };
  while (StepDown(f.machine, f.v)) check();
  EXPECT_EQ(f.v.bottomLine, f.v.viewLineCount);
  while (StepUp(f.machine, f.v)) check();
  EXPECT_EQ(f.v.topLine, 1);
}

}  // namespace
}  // namespace ra::testing
