#pragma once
// The reading rules of the data files and of qx2.cfg, stated plainly, one
// byte at a time over the whole input: what the targets hold the program to.
// The field and line reader is the test kit's, which the field reader's
// tests hold to their table of the rules.
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "support/reference_reader.h"

namespace ra::fuzz {

using ra::testing::TextReference;

// Trailing blanks (character 32 only) removed.
inline std::string TrimBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// A number item in ordinary decimal notation: leading blanks, an optional
// sign, digits with at most one point among or around them, then an optional
// exponent (E or D in either case, an optional sign, at least one digit).
// Whatever follows the number is ignored; no digit before the exponent reads as 0.
inline double DecimalNumber(std::string_view item) {
  auto digit = [&](std::size_t i) { return i < item.size() && std::isdigit(static_cast<unsigned char>(item[i])); };
  std::size_t i = 0;
  while (i < item.size() && item[i] == ' ') ++i;
  std::string text;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) text += item[i++];
  std::size_t digits = 0;
  while (digit(i)) text += item[i++], ++digits;
  if (i < item.size() && item[i] == '.') {
    text += item[i++];
    while (digit(i)) text += item[i++], ++digits;
  }
  if (digits == 0) return 0;
  if (i < item.size() && std::string_view("EeDd").find(item[i]) != std::string_view::npos) {
    std::size_t e = i + 1;
    std::string exponent = "e";
    if (e < item.size() && (item[e] == '+' || item[e] == '-')) exponent += item[e++];
    if (digit(e)) {
      while (digit(e)) exponent += item[e++];
      text += exponent;
    }
  }
  return std::strtod(text.c_str(), nullptr);
}

// The nearest whole number, an exact half going to the even neighbour.
inline double HalfEven(double x) {
  const double below = std::floor(x), rest = x - below;
  if (rest != 0.5) return rest < 0.5 ? below : below + 1;
  return std::fmod(below, 2) == 0 ? below : below + 1;
}

// qx2.cfg: its two items, or the error number of the stop: 53 no file, 62 no
// item 2, 64 a directory that no file name can start with.
struct ConfigReference {
  std::optional<int> stop;
  double maxFinds = 0;
  std::string catalogueDir;
};

inline ConfigReference ReadConfigReference(const std::optional<std::string>& file) {
  ConfigReference c;
  if (!file) {
    c.stop = 53;
    return c;
  }
  TextReference r{*file};
  std::string first;
  if (!r.ReadField(first) || !r.ReadField(c.catalogueDir)) {
    c.stop = 62;
    return c;
  }
  c.maxFinds = DecimalNumber(first);
  // Every catalogue file's name begins with the directory; the system would cut a name at a NUL.
  if (c.catalogueDir.find('\0') != std::string::npos) c.stop = 64;
  return c;
}

}  // namespace ra::fuzz
