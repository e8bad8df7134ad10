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
  const WildKind kind = s.wildKind;
  if (kind == WildKind::kNone) return recordName == s.fileSpec;

  std::string_view namePart, extPart;
  SplitName(recordName, namePart, extPart);
  const bool dotsAgree = HasDot(s.fileSpec) == HasDot(recordName);
  if (kind == WildKind::kInName) return PartMatches(namePart, s.fileNamePart) && extPart == s.fileExtPart && dotsAgree;
  if (kind == WildKind::kInExtension)
    return namePart == s.fileNamePart && PartMatches(extPart, s.fileExtPart) && dotsAgree;
  if (kind == WildKind::kInBoth) return PartMatches(namePart, s.fileNamePart) && PartMatches(extPart, s.fileExtPart);
  return false;
}

namespace {
// The characters PartMatches compares: all but the last, nothing of "*".
std::string_view ComparedPart(std::string_view patternPart) {
  return patternPart.empty() ? patternPart : patternPart.substr(0, patternPart.size() - 1);
}

// The longer of two pieces, each a field literal.
FieldLiteral Longer(FieldLiteral a, FieldLiteral b) { return b.text.size() > a.text.size() ? b : a; }

FieldLiteral LiteralOf(const AppState& s) {
  const WildKind kind = s.wildKind;
  const std::string_view name = s.fileNamePart, ext = s.fileExtPart;
  if (kind == WildKind::kNone) return {s.fileSpec, true, true};
  // A name's name part is all of it before its first "." and so begins it;
  // with a "." its extension part is all of it after that "." and ends it.
  if (kind == WildKind::kInName) {
    FieldLiteral head{std::string(ComparedPart(name)), true, false};
    if (!HasDot(s.fileSpec)) return head;
    return Longer(head, {"." + std::string(ext), false, true});
  }
  if (kind == WildKind::kInExtension) {
    if (!HasDot(s.fileSpec)) return {std::string(name), true, true};  // no "." either: the name part is all
    return {std::string(name) + "." + std::string(ComparedPart(ext)), true, false};
  }
  if (kind == WildKind::kInBoth) {
    FieldLiteral head{std::string(ComparedPart(name)), true, false};
    // An extension part that must begin with something follows the name's first ".".
    if (ComparedPart(ext).empty()) return head;
    return Longer(head, {"." + std::string(ComparedPart(ext)), false, false});
  }
  return {};
}
}  // namespace

FieldLiteral FileNameLiteral(const AppState& s) {
  FieldLiteral literal = LiteralOf(s);
  if (literal.text.empty()) return {};
  return literal;
}

}  // namespace ra
