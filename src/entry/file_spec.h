#pragma once
// Splitting a file name at its dot, and classifying a typed file name by its stars.
#include <string>
#include <string_view>

#include "state/app_state.h"

namespace ra {

// Splits a name at its first ".": no dot gives the whole name and an empty
// extension part; a dot at the end gives the name without it and an empty
// extension part. The views point into `name`.
void SplitName(std::string_view name, std::string_view& namePart, std::string_view& extPart);
void SplitName(std::string_view name, std::string& namePart, std::string& extPart);

// Where the parts hold a star: in neither, the name part only, the extension part only, or both.
WildKind WildKindOf(std::string_view namePart, std::string_view extPart);

// Sets fileNamePart, fileExtPart and wildKind from fileSpec.
void SplitFileSpec(AppState& s);

}  // namespace ra
