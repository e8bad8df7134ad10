#pragma once
// The file search's test of a catalogue record's file name against the name
// typed in File Entry, as File Entry split and classified it.
#include <string_view>

#include "catalogue/field_literal.h"
#include "state/app_state.h"

namespace ra {

// True when patternPart is "*", or when the first (length - 1) characters of
// patternPart begin recordPart. The last pattern character is left out of the
// comparison whatever it is; a star anywhere else is an ordinary character.
bool PartMatches(std::string_view recordPart, std::string_view patternPart);

// The match of a record's fileName by wildKind, fileSpec, fileNamePart and
// fileExtPart: no star ("N"), equal names; a star in the name or the
// extension part ("F", "E"), the star part by PartMatches, the other part
// equal, and a "." in both names or in neither; stars in both ("B"), both
// parts by PartMatches.
bool MatchFileName(const AppState& s, std::string_view recordName);

// What every name that MatchFileName takes holds: the longest piece of
// fileSpec that is not left to a star, with where in the name it must lie.
// Empty when there is none (*, *.*).
FieldLiteral FileNameLiteral(const AppState& s);

}  // namespace ra
