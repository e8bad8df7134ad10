/*
 * Takes the file name to search for and decides which screen follows. The name is edited directly
 * in the shared state, so text left there from before is offered again. Escape or an empty name
 * leads back to the menu; otherwise the name is split, which also sets the wildcard kind that
 * decides whether the notice appears before the search.
 */
#include "entry/file_entry.h"

#include "entry/entry_field.h"
#include "entry/file_spec.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/window.h"

namespace ra {

namespace {

constexpr WindowLayout kWindow{"File Entry", 40, 12};
constexpr FrameLayout kFrame{7, 31, 3, 18, "File"};
constexpr FrameLayout kNoticeFrame{13, 10, 4, 60, "NOTICE!"};
constexpr double kClickPause = 0.1;

constexpr CharLimit kFileLimits[] = {{'.', 1}, {'*', 2}};
// Twelve characters hold a name of 8, the dot and an extension of 3. Two stars allow one on each
// side of the dot, as in "*.*".
constexpr EntryField kFileField{8, 33, 12, "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ.*_^$~!#%&-{}()", kFileLimits};

struct NoticeLine {
  int row, col;
  const char* text;
};
constexpr NoticeLine kNoticeLines[] = {
    {14, 12, "Restore will NOT be available after a Wildcard Search!"},
    {15, 12, "Press any key to continue..."},
};

// A wildcard search ends in the listing; say so before it starts.
void ShowWildcardNotice(Machine& m, AppState& s) {
  DrawFrame(m, kNoticeFrame);
  for (const auto& line : kNoticeLines) m.WriteAt(line.row, line.col, line.text);
  for (;;) {
    if (m.ReadKey()) break;
    MouseStatus(m, s, s.mouseButtons, s.mouseCol, s.mouseRow);
    // Here a press of whichever button goes on, both together included; there is no way back to
    // the entry from the notice.
    if (s.mouseButtons != 0) {
      m.Pause(kClickPause);
      break;
    }
  }
  ClearWorkArea(m);
}

}  // namespace

Screen FileEntry(Machine& m, AppState& s) {
  s.menuChoice = MenuChoice::kFile;
  s.findCount = 0;
  ClearWorkArea(m);
  DrawWindow(m, kWindow);
  DrawFrame(m, kFrame);
  DrawEntryField(m, s, kFileField, s.fileSpec);

  if (EditField(m, s, kFileField, s.fileSpec) == FieldExit::kEscape) {
    // Escape forgets the text, so it is not offered at the next entry.
    s.fileSpec.clear();
    return Screen::kMainMenu;
  }
  if (s.fileSpec.empty()) return Screen::kMainMenu;
  SplitFileSpec(s);
  ClearWorkArea(m);
  if (s.wildKind != WildKind::kNone) ShowWildcardNotice(m, s);
  return Screen::kFileSearch;
}

}  // namespace ra
