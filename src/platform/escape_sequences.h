#pragma once
// The escape sequences the terminal host writes, by what they do. Those that
// switch a mode for the run come in pairs: on, then off.
#include <string_view>

namespace ra::esc {

inline constexpr std::string_view kCsi = "\x1b[";  // a control sequence begins
inline constexpr std::string_view kResetAttributes = "\x1b[0m";
inline constexpr std::string_view kCursorHome = "\x1b[H";
// Plain colours, the cursor home and the screen blank.
inline constexpr std::string_view kBlankScreen = "\x1b[0m\x1b[H\x1b[2J";

// xterm's alternate screen, and the cursor hidden, as terminals without a
// terminfo entry are taken to have them.
inline constexpr std::string_view kAltScreenOn = "\x1b[?1049h", kAltScreenOff = "\x1b[?1049l";
inline constexpr std::string_view kCursorHide = "\x1b[?25l", kCursorShow = "\x1b[?25h";
// No wrap at the last column.
inline constexpr std::string_view kAutoWrapOff = "\x1b[?7l", kAutoWrapOn = "\x1b[?7h";
// Alt+letter as ESC and the letter: xterm's own setting saved, the mode on; the setting put back.
inline constexpr std::string_view kAltSendsEscapeOn = "\x1b[?1036;1039s\x1b[?1036;1039h",
                                  kAltSendsEscapeRestore = "\x1b[?1036;1039r";
// Mouse reports of presses, releases and drags, in SGR form.
inline constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h",
                                  kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";

// The Linux console's own: a palette colour set (ESC ] P n rrggbb), the
// palette reset, the bell's pitch and length set (ESC [ 10 ; hz ] ESC [ 11 ; ms ])
// and reset.
inline constexpr std::string_view kConsolePaletteSet = "\x1b]P";
inline constexpr std::string_view kConsolePaletteReset = "\x1b]R";
inline constexpr std::string_view kConsoleBellPitch = "\x1b[10;", kConsoleBellLength = "\x1b[11;";
inline constexpr std::string_view kConsoleBellReset = "\x1b[10]\x1b[11]";

}  // namespace ra::esc
