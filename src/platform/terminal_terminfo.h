#pragma once
// The questions put to terminfo, kept apart because <term.h> defines a macro
// for every capability name.
#include <optional>
#include <string>

#include "platform/term_profile.h"

namespace ra {

// What the terminfo entry of `term` says; nothing when there is no entry for it.
std::optional<TerminfoAnswers> ReadTerminfo(const std::string& term);

// A capability's text without its padding ($<5>, $<2*/>): timing for
// terminals of long ago that the program never waits for.
std::string WithoutPadding(const std::string& capability);

}  // namespace ra
