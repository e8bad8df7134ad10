#pragma once
// What a terminal can do, judged from its name, its terminfo entry and the
// environment: mouse reporting, colour depth, the Linux console's bell.
#include <string_view>

#include "platform/screen_render.h"

namespace ra {

struct TermProfile {
  bool mouse = false;        // reports mouse buttons (xterm protocol)
  ColourDepth depth = ColourDepth::kAnsi16;
  bool linuxConsole = false;  // takes the console's bell pitch and duration sequences
};

// term: $TERM; colorTerm: $COLORTERM; terminfoMouse: the entry has kmous.
TermProfile ProfileFor(std::string_view term, std::string_view colorTerm, bool terminfoMouse);

}  // namespace ra
