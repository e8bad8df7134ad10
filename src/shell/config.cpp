#include "shell/config.h"

#include <cstdlib>
#include <string>

#include "catalogue/field_reader.h"
#include "platform/stop.h"

namespace ra {

double ParseNumber(std::string_view item) {
  std::string text(item);
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  // Only plain decimal notation; strtod alone would also take hex, inf and nan.
  std::size_t i = start;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = i;
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '.')) ++i;
  if (i == digits) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) {
      text[i] = 'E';
      i = e;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    }
  }
  return std::strtod(text.substr(start, i - start).c_str(), nullptr);
}

void ReadConfiguration(Machine& m, AppState& s) {
  FieldReader cfg(m, "qx2.cfg");
  std::string item;
  cfg.ReadField(item);
  s.maxFinds = ParseNumber(item);
  cfg.ReadField(s.catalogueDir);
  cfg.Close();
  // Every catalogue file's name starts with it: refuse it before any is opened.
  if (s.catalogueDir.find('\0') != std::string::npos) throw Stop(kErrBadFileName);
}

}  // namespace ra
