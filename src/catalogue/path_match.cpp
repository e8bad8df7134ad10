/*
 * Tests directories against pathSpec and supplies the literal by which a scan skips records the
 * test would refuse.
 */
#include "catalogue/path_match.h"

namespace ra {

bool MatchPath(std::string_view directoryPath, std::string_view pathSpec, NoSubdirs noSubdirs) {
  if (noSubdirs == NoSubdirs::kNo) return directoryPath.starts_with(pathSpec);
  if (noSubdirs == NoSubdirs::kYes) return directoryPath == pathSpec;
  return false;
}

FieldLiteral PathLiteral(std::string_view pathSpec, NoSubdirs noSubdirs) {
  // With an empty literal the scan skips nothing, so MatchPath itself refuses each record.
  if (noSubdirs != NoSubdirs::kNo && noSubdirs != NoSubdirs::kYes) return {};
  return {std::string(pathSpec), true, noSubdirs == NoSubdirs::kYes};
}

}  // namespace ra
