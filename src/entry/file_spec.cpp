/*
 * Cuts a name at its first dot and tells from the stars on each side what kind of wildcard it is.
 * SplitFileSpec stores the parts first, because the kind is worked out from them.
 */
#include "entry/file_spec.h"

namespace ra {

void SplitName(std::string_view name, std::string_view& namePart, std::string_view& extPart) {
  // "A.B.C" gives "A" and "B.C"; ".TXT" gives an empty name and "TXT".
  const auto dot = name.find('.');
  if (dot == std::string_view::npos) {
    namePart = name;
    extPart = {};
    return;
  }
  namePart = name.substr(0, dot);
  extPart = name.substr(dot + 1);
}

void SplitName(std::string_view name, std::string& namePart, std::string& extPart) {
  std::string_view n, e;
  SplitName(name, n, e);
  namePart.assign(n);
  extPart.assign(e);
}

WildKind WildKindOf(std::string_view namePart, std::string_view extPart) {
  const bool inName = namePart.find('*') != std::string_view::npos;
  const bool inExt = extPart.find('*') != std::string_view::npos;
  if (inName && inExt) return WildKind::kInBoth;
  if (inName) return WildKind::kInName;
  if (inExt) return WildKind::kInExtension;
  return WildKind::kNone;
}

void SplitFileSpec(AppState& s) {
  SplitName(s.fileSpec, s.fileNamePart, s.fileExtPart);
  s.wildKind = WildKindOf(s.fileNamePart, s.fileExtPart);
}

}  // namespace ra
