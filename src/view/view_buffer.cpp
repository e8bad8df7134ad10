#include "view/view_buffer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/dos_file.h"
#include "view/line_reader.h"

namespace ra {

namespace {

constexpr int kShift = 80;  // lines the slots move by
constexpr int kKept = 20;   // slots that survive a shift
constexpr int kWindowRows = 11;
// After a shift the window stands where it stood in the file, one line on:
// forward from slots 90-100 to 11-21, back from slots 1-11 to 80-90.
constexpr int kTopAfterForward = kViewChunk - kWindowRows + 1 - kShift + 1;
constexpr int kTopAfterBack = 1 + kShift - 1;

// Opens the view file positioned at the start of `line`.
ViewLineReader OpenAtLine(Machine& m, const ViewState& v, int64_t line) {
  auto file = std::make_unique<InputFile>(m, v.fileName);
  const LineIndex::Place place = v.lineIndex.Find(line);
  file->Seek(place.offset);
  ViewLineReader reader(std::move(file));
  for (int64_t i = 0; i < place.skip && !reader.AtEndOfFile(); ++i) reader.SkipLine();
  return reader;
}

// Reads up to `count` lines from `firstLine` on, right-trimmed, into slots from
// `firstSlot` on; stops early at the end of the file. Returns the lines read.
int LoadSlots(Machine& m, ViewState& v, int64_t firstLine, int firstSlot, int count) {
  ViewLineReader reader = OpenAtLine(m, v, firstLine);
  int read = 0;
  while (read < count && !reader.AtEndOfFile()) {
    reader.ReadLine(v.viewBuffer[firstSlot + read], kViewLineKept);
    ++read;
  }
  reader.Close();
  return read;
}

void ShiftForward(Machine& m, ViewState& v) {
  std::move(v.viewBuffer.begin() + (v.viewChunk - kKept + 1), v.viewBuffer.begin() + v.viewChunk + 1,
            v.viewBuffer.begin() + 1);
  for (int s = kKept + 1; s <= v.viewChunk; ++s) v.viewBuffer[s].clear();
  const int wanted = static_cast<int>(std::min<int64_t>(v.viewChunk - kKept, v.viewLineCount - v.linesLoaded));
  v.linesLoaded += LoadSlots(m, v, v.linesLoaded + 1, kKept + 1, wanted);
  v.topSlot = kTopAfterForward;
  v.bottomSlot = kTopAfterForward + kWindowRows - 1;
  ++v.topLine;
  ++v.bottomLine;
}

void ShiftBack(Machine& m, ViewState& v) {
  std::move(v.viewBuffer.begin() + 1, v.viewBuffer.begin() + kKept + 1,
            v.viewBuffer.begin() + (v.viewChunk - kKept + 1));
  for (int s = 1; s <= kShift; ++s) v.viewBuffer[s].clear();
  v.topSlot = kTopAfterBack;
  v.bottomSlot = kTopAfterBack + kWindowRows - 1;
  LoadSlots(m, v, v.topLine - kShift, 1, kShift);
  v.linesLoaded = v.topLine + kKept - 1;
  --v.topLine;
  --v.bottomLine;
}

}  // namespace

void CountViewLines(Machine& m, ViewState& v) {
  ViewLineReader reader(std::make_unique<InputFile>(m, v.fileName));
  v.lineIndex = LineIndex();
  v.viewLineCount = 0;
  v.viewTitle.clear();
  while (!reader.AtEndOfFile()) {
    v.lineIndex.AddLineStart(reader.Offset());
    if (++v.viewLineCount == 1)
      reader.ReadLine(v.viewTitle, kViewLineKept);
    else
      reader.SkipLine();
  }
  reader.Close();
}

void LoadFirstChunk(Machine& m, ViewState& v) {
  for (auto& slot : v.viewBuffer) slot.clear();
  const int wanted = static_cast<int>(std::min<int64_t>(v.viewChunk, v.viewLineCount));
  v.linesLoaded = LoadSlots(m, v, 1, 1, wanted);
  v.topLine = v.topSlot = 1;
  // A file of exactly 10 lines still gets an 11-row window, its last row empty.
  v.bottomLine = v.bottomSlot = v.viewLineCount < kWindowRows - 1 ? static_cast<int>(v.viewLineCount) : kWindowRows;
}

bool StepDown(Machine& m, ViewState& v) {
  if (v.bottomLine >= v.viewLineCount || v.viewLineCount <= kWindowRows) return false;
  if (v.bottomSlot < v.viewChunk) {
    ++v.topLine;
    ++v.bottomLine;
    ++v.topSlot;
    ++v.bottomSlot;
  } else {
    ShiftForward(m, v);
  }
  return true;
}

bool StepUp(Machine& m, ViewState& v) {
  if (v.viewLineCount <= kWindowRows) return false;
  if (v.topSlot > 1) {
    --v.topLine;
    --v.bottomLine;
    --v.topSlot;
    --v.bottomSlot;
  } else if (v.topLine > 1) {
    ShiftBack(m, v);
  } else {
    return false;
  }
  return true;
}

}  // namespace ra
