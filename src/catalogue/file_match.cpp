#include "catalogue/file_match.h"

#include "entry/file_spec.h"

namespace ra {

namespace {
bool HasDot(std::string_view name) { return name.find('.') != std::string_view::npos; }
}  // namespace

bool PartMatches(std::string_view recordPart, std::string_view patternPart) {
  if (patternPart == "*") return true;
  if (patternPart.empty()) return true;  // nothing to compare; File Entry never gives one
  return recordPart.starts_with(patternPart.substr(0, patternPart.size() - 1));
}

bool MatchFileName(const AppState& s, std::string_view recordName) {
  const std::string_view kind = s.wildKind;
  if (kind == "N") return recordName == s.fileSpec;

  std::string_view namePart, extPart;
  SplitName(recordName, namePart, extPart);
  const bool dotsAgree = HasDot(s.fileSpec) == HasDot(recordName);
  if (kind == "F") return PartMatches(namePart, s.fileNamePart) && extPart == s.fileExtPart && dotsAgree;
  if (kind == "E") return namePart == s.fileNamePart && PartMatches(extPart, s.fileExtPart) && dotsAgree;
  if (kind == "B") return PartMatches(namePart, s.fileNamePart) && PartMatches(extPart, s.fileExtPart);
  return false;
}

}  // namespace ra
