#include "restore/tape_request.h"

#include <initializer_list>
#include <string_view>

#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/text_input.h"
#include "ui/window.h"
#include "ui/yes_no.h"

namespace ra {

namespace {

constexpr double kTick = 1 / 18.2;  // one tick of the PC's system clock, in seconds

// The tape request: its window over what the work area shows, the text, the
// two tones (high, then low, 9 ticks each) and the question.
constexpr WindowLayout kTapeWindow{"Tape Request", 55, 14};
constexpr int kTapeTextCol = 13, kPlaceRow = 7, kContinueRow = 9;
constexpr double kHighTone = 1500, kLowTone = 750, kToneTicks = 9;
constexpr int kTapeYesNoRow = 9, kTapeYesNoCol = 26;

// The command confirmation: the summary on rows 7 to 9, the command on row 11
// (or 10 and 11), the question on row 13.
constexpr WindowLayout kConfirmWindow{"Command Confirmation", 76, 16};
constexpr int kConfirmCol = 2, kFindRow = 7, kSourceRow = 8, kSwitchesRow = 9, kCommandRow = 11, kQuestionRow = 13;
constexpr int kConfirmYesNoRow = 13, kConfirmYesNoCol = 50;
// A command longer than this is split: its first kSplitAt characters on the row above, the rest on its row.
constexpr std::size_t kWholeOnOneRow = 74, kSplitAt = 70;

// How many cells text written from (row, col) on can fill: the screen never
// scrolls, so nothing past row 25, column 80 is built.
std::size_t CellsFrom(int row, int col) { return static_cast<std::size_t>((kRows - row) * kCols + (kCols - col + 1)); }

// The part of pieces written from (row, col) on that the screen can show. A
// path in the text can be as long as a catalogue field.
std::string OnScreen(int row, int col, std::initializer_list<std::string_view> pieces) {
  const std::size_t room = CellsFrom(row, col);
  std::string text;
  for (std::string_view piece : pieces) text.append(piece.substr(0, room - text.size()));
  return text;
}

}  // namespace

bool RequestTape(Machine& m, AppState& s, int64_t find) {
  const std::string& tapeId = s.findTable.findVolumes[find].tapeId;
  DrawWindow(m, kTapeWindow);
  m.SetColour(colour::kBlack, colour::kWindow);
  m.WriteAt(kPlaceRow, kTapeTextCol, "Place Tape with the ID of ");
  m.SetColour(colour::kYellow, colour::kWindow);
  m.Write(RightTrim(tapeId));
  m.SetColour(colour::kBlack, colour::kWindow);
  m.Write(" in the tape drive.");
  m.WriteAt(kContinueRow, kTapeTextCol, "Continue?");
  m.Tone(kHighTone, kToneTicks * kTick);
  m.Tone(kLowTone, kToneTicks * kTick);
  DrawYesNo(m, s, kTapeYesNoRow, kTapeYesNoCol, YesNoChoice::kYes);
  AskYesNo(m, s, kTapeYesNoRow, kTapeYesNoCol);
  return s.answer == Answer::kYes;
}

bool ConfirmCommand(Machine& m, AppState& s, const RestoreOptions& options, const RestoreRun& run, int64_t find,
                    const PiecedText& command) {
  const FindVolume& volume = s.findTable.findVolumes[find];
  // The source: the path search's path, or the find's directory and the file name.
  const std::string_view sourcePath =
      s.fileSpec.empty() ? std::string_view(s.pathSpec) : std::string_view(s.findTable.findEntries[find].directoryPath);

  ClearWorkArea(m);
  DrawWindow(m, kConfirmWindow);
  m.SetColour(colour::kBlack, colour::kWindow);
  m.WriteAt(kFindRow, kConfirmCol,
            "Restoring Find #" + BasicNumber(static_cast<double>(find)) + ": Tape ID " + volume.tapeId + ", Volume #" +
                volume.volumeNumber);
  m.WriteAt(kSourceRow, kConfirmCol,
            OnScreen(kSourceRow, kConfirmCol,
                     {"Restoring ", sourcePath, s.fileSpec, " to ", run.restoreDrive, run.restoreToPath}));
  m.WriteAt(kSwitchesRow, kConfirmCol,
            std::string("Over-Write is ") + (run.overwriteOn ? "ON" : "OFF") +
                (options.subdirSwitch == option_text::kNoSubdirs ? " and Sub directories will NOT be restored."
                                                                 : " and Sub directories WILL be restored."));
  m.SetColour(colour::kYellow, colour::kWindow);
  // No more of the command than the screen can show from its row on.
  const std::size_t room = CellsFrom(kCommandRow, kConfirmCol);
  if (command.size() > kWholeOnOneRow) {
    m.WriteAt(kCommandRow - 1, kConfirmCol, command.Slice(0, kSplitAt));
    m.WriteAt(kCommandRow, kConfirmCol, command.Slice(kSplitAt, room));
  } else {
    m.WriteAt(kCommandRow, kConfirmCol, command.Joined());
  }
  m.SetColour(colour::kRed, colour::kWindow);
  m.WriteAt(kQuestionRow, kConfirmCol, "Check the above command carefully. Continue?");
  DrawYesNo(m, s, kConfirmYesNoRow, kConfirmYesNoCol, YesNoChoice::kYes);
  AskYesNo(m, s, kConfirmYesNoRow, kConfirmYesNoCol);
  return s.answer == Answer::kYes;
}

}  // namespace ra
