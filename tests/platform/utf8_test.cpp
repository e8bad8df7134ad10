// The well-formed UTF-8 sequences, at the edges of the ranges the standard's
// table leaves out: overlong forms, surrogates, code points past U+10FFFF.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace ra {
namespace {

TEST(Utf8, WellFormedSequencesAndTheirCodePoints) {
  struct Case {
    std::string bytes;
    std::size_t length;  // 0: not well formed
    char32_t codePoint;
  } cases[] = {
      {"\xc2\x80", 2, 0x80},
      {"\xdf\xbf", 2, 0x7FF},
      {"\xc1\xbf", 0, 0},  // overlong
      {"\xe0\xa0\x80", 3, 0x800},
      {"\xe0\x9f\xbf", 0, 0},  // overlong
      {"\xed\x9f\xbf", 3, 0xD7FF},
      {"\xed\xa0\x80", 0, 0},  // a surrogate
      {"\xef\xbf\xbf", 3, 0xFFFF},
      {"\xf0\x90\x80\x80", 4, 0x10000},
      {"\xf0\x8f\xbf\xbf", 0, 0},
      {"\xf4\x8f\xbf\xbf", 4, 0x10FFFF},
      {"\xf4\x90\x80\x80", 0, 0},
      {"\xf5\x80\x80\x80", 0, 0},
      {"\xe2\x96", 0, 0},  // cut off
      {"\xe2\x96\x88x", 3, 0x2588},
      {"\xe2\x28\x88", 0, 0},
      {"\x80", 0, 0},
      {"a", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(utf8::WellFormedAt(c.bytes), c.length);
    if (c.length == 0) continue;
    EXPECT_EQ(static_cast<uint32_t>(utf8::CodePoint(std::string_view(c.bytes).substr(0, c.length))),
              static_cast<uint32_t>(c.codePoint));
    std::string encoded;
    utf8::Append(encoded, c.codePoint);
    EXPECT_EQ(encoded, c.bytes.substr(0, c.length));
  }
}

}  // namespace
}  // namespace ra
