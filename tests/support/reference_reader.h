#pragma once
// The field and line rules of field_reader.h, stated a byte at a time over
// the whole input with nothing else in the way: what the field reader is
// held to, by its tests' table of the rules and by the fuzz targets.
#include <cstddef>
#include <string>
#include <string_view>

namespace ra::testing {

constexpr char kReferenceCtrlZ = 26;

struct TextReference {
  std::string_view data;
  std::size_t pos = 0;

  int Peek() const { return pos < data.size() ? static_cast<unsigned char>(data[pos]) : -1; }
  bool AtEndOfFile() const { return Peek() < 0 || Peek() == kReferenceCtrlZ; }

  bool ReadField(std::string& out) {  // false: the read stops with 62
    out.clear();
    while (Peek() == ' ') ++pos;
    if (AtEndOfFile()) return false;
    if (Peek() == '"') {
      ++pos;
      while (Peek() >= 0 && Peek() != '"') out += data[pos++];
      if (Peek() < 0) return true;
      ++pos;
      while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n') ++pos;
      if (Peek() == ',') {
        ++pos;
      } else if (Peek() == '\r') {
        ++pos;
        if (Peek() == '\n') ++pos;
      }
      return true;
    }
    for (;;) {
      const int c = Peek();
      if (c < 0 || c == kReferenceCtrlZ) return true;
      ++pos;
      if (c == ',') return true;
      if (c == '\r') {
        if (Peek() == '\n') ++pos;
        return true;
      }
      if (c != '\t' && c != '\n') out += static_cast<char>(c);
    }
  }

  bool ReadLine(std::string& out) {  // false: the read stops with 62
    out.clear();
    if (AtEndOfFile()) return false;
    for (;;) {
      const int c = Peek();
      if (c < 0 || c == kReferenceCtrlZ) return true;
      ++pos;
      if (c == '\r') {
        if (Peek() == '\n') ++pos;
        return true;
      }
      out += static_cast<char>(c);
    }
  }
};

}  // namespace ra::testing
