#pragma once
// The path search's test of a catalogue record's directory.
#include <string_view>

#include "catalogue/field_literal.h"
#include "state/app_state.h"

namespace ra {

// noSubdirs YES: the directory equals pathSpec. NO: it begins with pathSpec,
// so it lies in or below it (every catalogue path ends with a backslash, so
// \DOS\ never takes in \DOSX\). Byte for byte. Unset: no directory.
bool MatchPath(std::string_view directoryPath, std::string_view pathSpec, NoSubdirs noSubdirs);

// What every directory that MatchPath takes holds: pathSpec at its start
// (and at its end too without subdirectories).
FieldLiteral PathLiteral(std::string_view pathSpec, NoSubdirs noSubdirs);

}  // namespace ra
