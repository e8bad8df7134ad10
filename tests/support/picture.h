#pragma once
// Golden screens: the rows of the screen as text, each byte drawn as its
// code page 437 glyph, so a golden reads as the screen looks (╔═File═╗, ▄▀,
// ►YES◄); and the colours of the cells, a letter a colour role.
#include <string>
#include <vector>

#include "support/harness.h"

namespace ra::testing {

// Rows firstRow to lastRow in UTF-8, 80 glyphs each. Byte 0, which shows as
// a blank, is drawn as ␀ so that a golden tells it from one.
std::vector<std::string> Picture(const ProgramRun& run, int firstRow = 1, int lastRow = kRows);

// The rows from firstRow on are `rows`, each filled out with blanks to the
// screen's width; row by row, so a failure names the row.
void ExpectPicture(const ProgramRun& run, const std::vector<std::string>& rows, int firstRow = 1);

// One letter a cell for its colours: . desk 0/6, w window 0/3, f field 0/5,
// t title bar 15/1, s subtitle 8/5, y status line 14/1, r red on window 4/3,
// R red on field 4/5, g red on desk 4/6, k light grey on black 7/0; ? anything
// else. Rows firstRow to lastRow, each ended by a line feed.
std::string ColourPicture(const ProgramRun& run, int firstRow = 1, int lastRow = kRows);

}  // namespace ra::testing
