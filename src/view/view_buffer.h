#pragma once
// The display's window of at most 100 lines of the view file, and the steps
// that move it. Slot s always holds file line s + k * 80 for some whole k;
// leaving the slots shifts them by 80 lines and reads the missing lines in.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "view/line_index.h"

namespace ra {

constexpr int kViewChunk = 100;
// A slot, and the title, keep at most this much of a line: written from
// column 2 with nothing scrolling, no more of a line can ever be on the 80 x 25
// screen (the display shows its first 78 columns). A line of the view file
// can be as long as a catalogue field; what is kept is the line right-trimmed
// and then cut, just as if the whole line had been read.
constexpr std::size_t kViewLineKept = 80 * 25;

struct ViewState {
  std::string fileName;
  LineIndex lineIndex;  // built by the counting pass

  std::array<std::string, kViewChunk + 1> viewBuffer;  // slots 1 to 100 (0 unused), each kViewLineKept at most
  int viewChunk = kViewChunk;
  int64_t viewLineCount = 0;
  std::string viewTitle;
  int64_t linesLoaded = 0;
  int64_t topLine = 1, bottomLine = 1;
  int topSlot = 1, bottomSlot = 1;
  int scrollRepeat = 1;
};

// First pass: counts the lines, keeps line 1 as the title and notes where the lines start.
void CountViewLines(Machine& m, ViewState& v);
// Second pass: the first 100 lines into slots 1 on, and the window on lines 1 to 11.
void LoadFirstChunk(Machine& m, ViewState& v);
// One line down or up; false when the window cannot move. Either may re-read
// part of the file (opened and closed within the step).
bool StepDown(Machine& m, ViewState& v);
bool StepUp(Machine& m, ViewState& v);

}  // namespace ra
