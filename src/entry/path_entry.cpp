/*
 * Takes the directory to search, checks its backslashes and asks about subdirectories. PathEntry
 * loops between the field and ValidatePath: a refused path keeps its text for correction under a
 * red message, while an accepted one has its question answered within the check itself and goes
 * straight to the search. Path, validity and answer all live in the shared state.
 */
#include "entry/path_entry.h"

#include "entry/entry_field.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/window.h"
#include "ui/yes_no.h"

namespace ra {

namespace {

constexpr WindowLayout kWindow{"Path Entry", 66, 12};
constexpr FrameLayout kFrame{7, 7, 3, 66, "Path"};
// The text takes columns 10 to 69. The star is not in the set, so a path cannot hold a wildcard.
constexpr EntryField kPathField{8, 9, 60, "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ\\._^$~!#%&-{}()"};

// Message and question share one line and one length, so each covers the last.
constexpr int kMessageRow = 11, kMessageCol = 9;
constexpr int kYesNoRow = 11, kYesNoCol = 40;
constexpr const char* kFirstNotBackslash = "First Character must be a Backslash!      ";
constexpr const char* kLastNotBackslash = "Last Character must be a Backslash!       ";
constexpr const char* kSubdirQuestion = "Include Subdirectories?                   ";

// The path must not be empty, as front and back need a character; PathEntry returns before calling
// this with none. A single backslash passes both tests, and a path failing both gets the first
// message alone.
void ValidatePath(Machine& m, AppState& s) {
  s.pathValid = 0;
  s.pathMessage.clear();
  if (s.pathSpec.front() != '\\') {
    s.pathMessage = kFirstNotBackslash;
  } else if (s.pathSpec.back() != '\\') {
    s.pathMessage = kLastNotBackslash;
  }
  if (!s.pathMessage.empty()) return;

  m.SetColour(colour::kBlack, colour::kWindow);
  // Written before the buttons: its words end at column 31, but its blanks run on to 50 and would
  // wipe out what stands from column 40.
  m.WriteAt(kMessageRow, kMessageCol, kSubdirQuestion);
  s.pathValid = 1;
  DrawYesNo(m, s, kYesNoRow, kYesNoCol, YesNoChoice::kYes);
  AskYesNo(m, s, kYesNoRow, kYesNoCol);
  s.noSubdirs = s.answer == Answer::kYes ? NoSubdirs::kNo : NoSubdirs::kYes;  // YES to the question: with them
}

}  // namespace

Screen PathEntry(Machine& m, AppState& s) {
  s.menuChoice = MenuChoice::kPath;
  ClearWorkArea(m);
  DrawWindow(m, kWindow);
  DrawFrame(m, kFrame);
  DrawEntryField(m, s, kPathField, s.pathSpec);

  for (;;) {
    if (EditField(m, s, kPathField, s.pathSpec) == FieldExit::kEscape) {
      s.pathSpec.clear();
      return Screen::kMainMenu;
    }
    if (s.pathSpec.empty()) return Screen::kMainMenu;
    ValidatePath(m, s);
    if (s.pathValid) {
      ClearWorkArea(m);
      return Screen::kPathSearch;
    }
    m.SetColour(colour::kRed, colour::kWindow);
    m.WriteAt(kMessageRow, kMessageCol, s.pathMessage);
    // EditField came back with the pointer hidden; this shows it again before the next round.
    RedrawEntryText(m, s, kPathField, s.pathSpec);
  }
}

}  // namespace ra
