/*
 * Formats numbers for fields and BASIC-style output, and trims trailing blanks.
 */
#include "ui/text_input.h"

#include <cmath>
#include <cstdio>

namespace ra {

std::string Picture(long long n, int width, bool grouped) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  if (grouped) {
    // Commas go in from the right, so the positions still to come stay valid: 1234567 becomes
    // 1234,567, then 1,234,567.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
  }
  // The sign comes after the grouping, or -123 would become -,123.
  if (n < 0) digits.insert(0, "-");
  if (static_cast<int>(digits.size()) > width) return digits;
  return std::string(width - digits.size(), ' ') + digits;
}

std::string RightTrim(std::string text) {
  const auto keep = text.find_last_not_of(' ');
  // An all-blank text has nothing to keep and becomes empty.
  text.erase(keep == std::string::npos ? 0 : keep + 1);
  return text;
}

std::string BasicNumber(double value) {
  char buf[64];
  constexpr double kWholeBelow = 1e15;  // whole numbers print exactly below this
  if (value == std::floor(value) && std::fabs(value) < kWholeBelow) {
    std::snprintf(buf, sizeof buf, "%.0f", value);
  } else {
    std::snprintf(buf, sizeof buf, "%.7g", value);
  }
  std::string s = buf;
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);  // BASIC writes .5, not 0.5
  if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return value < 0 ? s : " " + s;
}

}  // namespace ra
