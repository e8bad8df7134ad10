#pragma once
// The one plain line on standard error after a stop report, written once the
// terminal is given back, so that what failed and why stays in the shell:
// "reel-archivist: catalogue/murelok.dat: no such file (Error 53)".
#include <string>

#include "platform/stop.h"
#include "state/app_state.h"

namespace ra {

// `utf8`: standard error takes UTF-8, so a name's valid UTF-8 is written as it
// is; every other byte outside printable ASCII is written as \xNN.
std::string StopLine(const Stop& stop, const AppState& s, bool utf8);

// A name as it may be written to a terminal: no control byte, no byte a
// terminal could take as the start of a sequence.
std::string PrintableName(const std::string& name, bool utf8);

}  // namespace ra
