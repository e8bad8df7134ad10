#pragma once
// What a terminal can do, judged from its name, its terminfo entry and the
// environment: mouse reporting, colour depth, the Linux console's bell; and
// the bytes that switch its modes for the run and give them back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen_render.h"

namespace ra {

struct TermProfile {
  bool mouse = false;        // reports mouse buttons (xterm protocol)
  ColourDepth depth = ColourDepth::kAnsi16;  // on the console always its own palette
  bool linuxConsole = false;  // takes the console's bell pitch and duration sequences; has no alternate screen
};

// term: $TERM; colorTerm: $COLORTERM; terminfoMouse: the entry has kmous.
TermProfile ProfileFor(std::string_view term, std::string_view colorTerm, bool terminfoMouse);

// A mode switched on for the run, and what switches it back.
struct TerminalMode {
  std::string_view on, off;
};
// The modes a terminal gets, in the order they go on; they go off in reverse.
std::vector<TerminalMode> ModesFor(const TermProfile& p);
// Every mode's way back, for a signal handler that cannot know which went on;
// on the console its palette's reset first, which another terminal would take
// as the start of a string that swallows what follows.
inline constexpr std::string_view kConsoleEmergencyReset =
    "\x1b]R\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?1036;1039r\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";
inline constexpr std::string_view kEmergencyReset = kConsoleEmergencyReset.substr(3);
std::string_view EmergencyResetFor(const TermProfile& p);

// Written before the final picture: where the picture is to begin.
std::string_view FinalPictureStart(const TermProfile& p);

// The Linux console's bell pitch and length set for a tone (the BEL itself follows).
std::string ConsoleBell(double hertz, double seconds);

}  // namespace ra
