#pragma once
// The one question put to terminfo, kept apart because <term.h> defines a
// macro for every capability name.

namespace ra {

// Whether the terminal's terminfo entry has a mouse key (kmous).
bool TerminfoHasMouse();

}  // namespace ra
