#include "catalogue/path_match.h"

namespace ra {

bool MatchPath(std::string_view directoryPath, std::string_view pathSpec, std::string_view noSubdirs) {
  if (noSubdirs == "NO") return directoryPath.starts_with(pathSpec);
  if (noSubdirs == "YES") return directoryPath == pathSpec;
  return false;
}

FieldLiteral PathLiteral(std::string_view pathSpec, std::string_view noSubdirs) {
  if (noSubdirs != "NO" && noSubdirs != "YES") return {};
  return {std::string(pathSpec), true, noSubdirs == "YES"};
}

}  // namespace ra
