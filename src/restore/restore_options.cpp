/*
 * Lets the user set where and how the chosen finds are restored, then hands over to the restore
 * run or the main menu. StartRestore settles the finds, builds the defaults and draws the window
 * once; EditRestoreOptions then polls keyboard and mouse. The handlers change one shared
 * RestoreOptions, whose focusField decides where a key goes, and redraw from it. They return an
 * empty optional to stay on the screen, or the next Screen to leave it. The mouse pointer is shown
 * before the loop starts and hidden again on the way out.
 */
#include "restore/restore_options.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "restore/restore_batch.h"
#include "restore/yes_no_field.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/text_input.h"
#include "ui/window.h"

namespace ra {

namespace {

constexpr std::size_t kPathLength = 60, kParameterLength = 64;
constexpr std::string_view kPathCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.0123456789\\_^$~!#%&-{}()";
constexpr std::string_view kPathMessage = "Path must start and end with a backslash!";
// The columns follow from the labels drawn at kLabelCol 7: "Drive >" takes 7 cells, so its value
// starts at 14; "Path >" takes 6, giving 13; the lone ">" of the parameters gives 8. Change a
// label and its column must move with it.
constexpr int kDriveRow = 8, kDriveCol = 14;
constexpr int kPathRow = 9, kPathCol = 13;
constexpr int kParameterRow = 20, kParameterCol = 8;
constexpr int kMessageRow = 8, kMessageCol = 17;
constexpr int kLabelCol = 7, kYesNoCol = 44;
constexpr WindowLayout kWindow{"Restore Options", 70, 23};
constexpr int kFindsRow = 6, kFindsCol = 6;
constexpr FrameLayout kPathFrame{7, 5, 4, 70, "Alternate Restore-To Path (Defaults Shown)"};
constexpr FrameLayout kParameterFrame{19, 5, 3, 70, "Additional Parameters"};
constexpr double kClickPause = 0.1, kPathMessageSeconds = 3;

// The yes/no fields: the pair on each row sets the option to its text.
struct YesNoOption {
  OptionField field;
  int row;
  const char* label;
  // A member pointer, so that one table row can both read and set its option in whichever
  // RestoreOptions is at hand.
  std::string RestoreOptions::*value;
  const char* yes;
  const char* no;
};
// Rows and fields here must agree with the kYes and kNo entries of kHitAreas, which repeat them as
// plain numbers.
constexpr YesNoOption kYesNoOptions[] = {
    {OptionField::kSubdirs, 12, "Include Files in Subdirectories?", &RestoreOptions::subdirSwitch,
     option_text::kSubdirs, option_text::kNoSubdirs},
    {OptionField::kConfirm, 14, "Command Conformation?", &RestoreOptions::confirmCommands, option_text::kConfirm,
     option_text::kNoConfirm},
    {OptionField::kOverwrite, 16, "Over-Write On?", &RestoreOptions::overwriteSwitch, option_text::kOverwrite,
     option_text::kNoOverwrite},
};

struct ButtonPlace {
  OptionField field;
  int row, col;
  const char* label;
};
constexpr ButtonPlace kButtons[] = {{OptionField::kContinue, 22, 27, "Continue"},
                                    {OptionField::kAbort, 22, 53, "Abort"}};

enum class Hit { kFocus, kYes, kNo, kContinue, kAbort };
// Both columns are inclusive. The areas are kept apart from the drawing tables, so a moved button
// needs both changed: "Continue" is drawn at column 27 and answers to clicks on 27 to 36.
struct HitArea {
  int row, fromCol, toCol;
  Hit hit;
  OptionField field;
};
// clang-format off
constexpr HitArea kHitAreas[] = {
    {8, 7, 15, Hit::kFocus, OptionField::kDrive},
    {9, 7, 73, Hit::kFocus, OptionField::kPath},
    {12, 44, 50, Hit::kYes, OptionField::kSubdirs},
    {12, 54, 65, Hit::kNo, OptionField::kSubdirs},
    {14, 44, 50, Hit::kYes, OptionField::kConfirm},
    {14, 54, 65, Hit::kNo, OptionField::kConfirm},
    {16, 44, 50, Hit::kYes, OptionField::kOverwrite},
    {16, 54, 65, Hit::kNo, OptionField::kOverwrite},
    {20, 7, 73, Hit::kFocus, OptionField::kParameters},
    {22, 27, 36, Hit::kContinue, OptionField::kContinue},
    {22, 53, 59, Hit::kAbort, OptionField::kAbort},
};
// clang-format on

const YesNoOption* YesNoOptionOf(OptionField field) {
  for (const auto& y : kYesNoOptions)
    if (y.field == field) return &y;
  // Null marks a field without a YES/NO pair; AdvanceFocus relies on this to know where to stop.
  return nullptr;
}

// Compares the text, not the pointer. Whatever is not exactly the yes text counts as NO: "/S"
// gives kYes, "/-S" gives kNo.
YesNoChoice ChoiceOf(const RestoreOptions& o, const YesNoOption& y) {
  return o.*y.value == y.yes ? YesNoChoice::kYes : YesNoChoice::kNo;
}

// The test for empty must come first, since front() and back() need a character. A single
// backslash passes, being both first and last.
bool PathPasses(const std::string& path) { return !path.empty() && path.front() == '\\' && path.back() == '\\'; }

// Tags count only after a path search, and lastTag 0 means none are set. With tags 3 to 5 the
// range is 3 to 5; with lastTag 0 and the browse cursor on 7, both ends are 7.
RestoreSelection SelectFinds(const AppState& s) {
  RestoreSelection sel;
  if (s.resultsKind == ResultsKind::kPath && s.lastTag > 0) {
    sel.firstFind = s.firstTag;
    sel.lastFind = s.lastTag;
    sel.isRange = true;
  } else {
    sel.firstFind = sel.lastFind = s.resultsKind == ResultsKind::kPath ? s.browseCursor : s.resCursor;
  }
  return sel;
}

RestoreOptions DefaultOptions(Machine& m, const AppState& s, const RestoreSelection& sel) {
  const bool fileSearch = s.resultsKind != ResultsKind::kPath;
  RestoreOptions o;
  // Only restoreDrive follows what the user types; startDrive keeps the drive that ProbeDrive goes
  // back to.
  o.restoreDrive = o.startDrive = m.CurrentDrive();
  // Made in place: the find's directory can be as long as any catalogue field.
  if (fileSearch)
    o.restoreToPath = s.findTable.findEntries[sel.firstFind].directoryPath + s.fileSpec;
  else
    o.restoreToPath = s.pathSpec;
  o.subdirSwitch = fileSearch ? option_text::kNoSubdirs : option_text::kSubdirs;
  o.confirmCommands = option_text::kConfirm;
  o.overwriteSwitch = option_text::kNoOverwrite;
  o.extraParameters.clear();
  o.focusField = OptionField::kDrive;
  return o;
}

void DrawPath(Machine& m, const RestoreOptions& o) {
  // The dots go first to wipe the old text; otherwise the last character would stay on the screen
  // after a Backspace.
  m.WriteAt(kPathRow, kPathCol, std::string(kPathLength, '.'));
  m.WriteAt(kPathRow, kPathCol, o.restoreToPath);
}

void DrawParameters(Machine& m, const RestoreOptions& o) {
  m.WriteAt(kParameterRow, kParameterCol, std::string(kParameterLength, '.'));
  m.WriteAt(kParameterRow, kParameterCol, o.extraParameters);
}

void DrawRestoreOptions(Machine& m, AppState& s, const RestoreSelection& sel, const RestoreOptions& o) {
  DrawWindow(m, kWindow);
  m.SetColour(colour::kYellow, colour::kWindow);
  const std::string finds = sel.isRange ? "#s " + std::to_string(sel.firstFind) + " - " + std::to_string(sel.lastFind)
                                        : "# " + std::to_string(sel.firstFind);
  // StartRestore has emptied one of the two search strings, so joining them shows just the one in
  // use. Finds 3 to 5 read "Restoring Find#s 3 - 5 for ...", a single one "Restoring Find# 7 for
  // ...".
  m.WriteAt(kFindsRow, kFindsCol, "Restoring Find" + finds + " for " + s.pathSpec + s.fileSpec);
  DrawFrame(m, kPathFrame);
  DrawFrame(m, kParameterFrame);

  m.SetColour(colour::kBlack, colour::kWindow);
  m.WriteAt(kDriveRow, kLabelCol, "Drive >.<");
  m.SetColour(colour::kBlack, colour::kField);
  m.WriteAt(kDriveRow, kDriveCol, std::string(1, o.restoreDrive));
  m.SetColour(colour::kBlack, colour::kWindow);
  m.WriteAt(kPathRow, kLabelCol, "Path >" + std::string(kPathLength, '.') + "<");
  m.WriteAt(kPathRow, kPathCol, o.restoreToPath);
  for (const auto& y : kYesNoOptions) m.WriteAt(y.row, kLabelCol, y.label);
  m.WriteAt(kParameterRow, kLabelCol, ">" + std::string(kParameterLength, '.') + "<");

  // The pairs are drawn here because RedrawRestoreOptions leaves them out; later changes to an
  // answer must draw their own pair.
  for (const auto& y : kYesNoOptions) DrawYesNo(m, s, y.row, kYesNoCol, ChoiceOf(o, y));
  for (const auto& b : kButtons) DrawSmallButton(m, b.row, b.col, b.label, 0);
}

void Refresh(Machine& m, const AppState& s, const RestoreOptions& o) {
  MouseHide(m, s);
  RedrawRestoreOptions(m, o);
  MouseShow(m, s);
}

// Holds up the whole screen for the 3 seconds, then blanks as many cells as the message filled. It
// starts at column 17, just clear of the drive field, which ends at 15.
void ShowPathMessage(Machine& m, const AppState& s) {
  MouseHide(m, s);
  m.SetColour(colour::kRed, colour::kWindow);
  m.WriteAt(kMessageRow, kMessageCol, kPathMessage);
  m.Pause(kPathMessageSeconds);
  m.SetColour(colour::kBlack, colour::kWindow);
  m.WriteAt(kMessageRow, kMessageCol, std::string(kPathMessage.size(), ' '));
  MouseShow(m, s);
}

Screen Menu(Machine& m, const AppState& s) {
  MouseHide(m, s);
  return Screen::kMainMenu;
}

Screen Continue(Machine& m, AppState& s, const RestoreSelection& sel, const RestoreOptions& o) {
  MouseHide(m, s);
  return RunRestore(m, s, sel, o);
}

// Tab, Enter and every answer of a yes/no field move on; fields 3 to 5 then
// own the keyboard until they are answered.
std::optional<Screen> AdvanceFocus(Machine& m, AppState& s, RestoreOptions& o) {
  // Passes through consecutive yes/no fields without returning: Tab on the path asks for
  // subdirectories, confirmation and overwrite in turn, then stops at the parameters, where
  // YesNoOptionOf gives null.
  for (;;) {
    o.focusField = NextField(o.focusField);
    Refresh(m, s, o);
    const YesNoOption* y = YesNoOptionOf(o.focusField);
    if (y == nullptr) return std::nullopt;
    MouseHide(m, s);
    // Refresh repaints only the label, so the pair is drawn with the option's present value before
    // the user is asked.
    DrawYesNo(m, s, y->row, kYesNoCol, ChoiceOf(o, *y));
    MouseShow(m, s);
    switch (ToggleYesNoField(m, s, y->row, kYesNoCol)) {
      case YesNoResult::kYes: o.*y->value = y->yes; break;
      case YesNoResult::kNo: o.*y->value = y->no; break;
      // The option keeps its value; only the focus moves on.
      case YesNoResult::kNextField: break;
      case YesNoResult::kAbort: return Menu(m, s);
    }
  }
}

void TypeIntoField(Machine& m, const AppState& s, RestoreOptions& o, uint8_t code) {
  const uint8_t c = UpperCase(code);
  bool taken = false;
  switch (o.focusField) {
    case OptionField::kDrive:
      // The range test shields ProbeDrive, which really switches drives, from anything but a
      // letter. A drive that cannot be selected leaves the old one in place and beeps.
      taken = c >= 'A' && c <= 'Z' && ProbeDrive(m, o, static_cast<char>(c));
      if (taken) o.restoreDrive = static_cast<char>(c);
      break;
    case OptionField::kPath:
      // A default path may already be longer than 60 characters; typing is then refused until
      // Backspace has brought it below that.
      taken = o.restoreToPath.size() < kPathLength && c != 0 &&
              kPathCharacters.find(static_cast<char>(c)) != std::string_view::npos;
      if (taken) o.restoreToPath += static_cast<char>(c);
      break;
    case OptionField::kParameters:
      // Control bytes are kept out because the parameters end up in a batch line.
      taken = o.extraParameters.size() < kParameterLength && !IsControl(c);
      if (taken) o.extraParameters += static_cast<char>(c);
      break;
    // On the yes/no fields and the buttons a typed character is dropped, with neither redraw nor
    // beep.
    default: return;
  }
  if (taken)
    Refresh(m, s, o);
  else
    m.Beep();
}

std::optional<Screen> HandleKey(Machine& m, AppState& s, const RestoreSelection& sel, RestoreOptions& o, uint8_t code) {
  switch (code) {
    case ascii::kEscape: return Menu(m, s);
    case scan::kAltC:  // and so a period too
      return Continue(m, s, sel, o);
    case scan::kAltA: return Menu(m, s);
    case ascii::kTab:
    case ascii::kEnter:
      // Tab and Enter leave the path field only once the path passes; until then the focus stays
      // put.
      if (o.focusField == OptionField::kPath && !PathPasses(o.restoreToPath)) {
        ShowPathMessage(m, s);
        return std::nullopt;
      }
      // Enter presses a focused button, while Tab falls through and moves on: from Continue to
      // Abort, from Abort to the drive.
      if (code == ascii::kEnter && o.focusField == OptionField::kContinue) return Continue(m, s, sel, o);
      if (code == ascii::kEnter && o.focusField == OptionField::kAbort) return Menu(m, s);
      return AdvanceFocus(m, s, o);
    case ascii::kBackspace:
      if (o.focusField == OptionField::kPath || o.focusField == OptionField::kParameters) {
        std::string& text = o.focusField == OptionField::kPath ? o.restoreToPath : o.extraParameters;
        // pop_back on an empty string is undefined, so Backspace there only redraws.
        if (!text.empty()) text.pop_back();
        Refresh(m, s, o);
      }
      return std::nullopt;
    default: TypeIntoField(m, s, o, code); return std::nullopt;
  }
}

// Works on the button state and position that MouseStatus has just stored in s, so it must be
// called after it.
std::optional<Screen> HandleMouse(Machine& m, AppState& s, const RestoreSelection& sel, RestoreOptions& o) {
  if (s.mouseButtons == kRightAlone) {
    m.Pause(kClickPause);
    return Menu(m, s);
  }
  if (s.mouseButtons != kLeftAlone) return std::nullopt;
  // The left button obeys the same path rule as Tab, wherever the click lands; the right button
  // has already been dealt with above.
  if (o.focusField == OptionField::kPath && !PathPasses(o.restoreToPath)) {
    ShowPathMessage(m, s);
    return std::nullopt;
  }
  for (const auto& area : kHitAreas) {
    if (s.mouseRow != area.row || s.mouseCol < area.fromCol || s.mouseCol > area.toCol) continue;
    switch (area.hit) {
      case Hit::kFocus:
        o.focusField = area.field;
        Refresh(m, s, o);
        return std::nullopt;
      case Hit::kYes:
      case Hit::kNo: {
        // Not tested for null: the kYes and kNo areas name only fields that kYesNoOptions holds.
        const YesNoOption& y = *YesNoOptionOf(area.field);
        const bool yes = area.hit == Hit::kYes;
        o.*y.value = yes ? y.yes : y.no;
        MouseHide(m, s);
        DrawYesNo(m, s, y.row, kYesNoCol, yes ? YesNoChoice::kYes : YesNoChoice::kNo);
        MouseShow(m, s);
        // A click answers the field without entering ToggleYesNoField, so the keyboard stays with
        // the main loop and the next Tab goes to the field after this one.
        o.focusField = area.field;
        Refresh(m, s, o);
        return std::nullopt;
      }
      case Hit::kContinue: return Continue(m, s, sel, o);
      case Hit::kAbort: return Menu(m, s);
    }
  }
  return std::nullopt;
}

}  // namespace

bool ProbeDrive(Machine& m, const RestoreOptions& options, char letter) {
  // The result is saved before going back, since the second SelectDisk tells nothing about the
  // letter asked for.
  const bool selected = m.SelectDisk(letter);
  m.SelectDisk(options.startDrive);
  return selected;
}

void RedrawRestoreOptions(Machine& m, const RestoreOptions& o) {
  // Everything is painted plain first and the focused field again in the field colour below; this
  // is what takes the highlight off the field that had it before.
  m.SetColour(colour::kBlack, colour::kWindow);
  m.WriteAt(kDriveRow, kDriveCol, std::string(1, o.restoreDrive));
  DrawPath(m, o);
  for (const auto& y : kYesNoOptions) m.WriteAt(y.row, kLabelCol, y.label);
  DrawParameters(m, o);
  for (const auto& b : kButtons) DrawSmallButton(m, b.row, b.col, b.label, 0);

  m.SetColour(colour::kBlack, colour::kField);
  if (o.focusField == OptionField::kDrive) m.WriteAt(kDriveRow, kDriveCol, std::string(1, o.restoreDrive));
  if (o.focusField == OptionField::kPath) DrawPath(m, o);
  if (const YesNoOption* y = YesNoOptionOf(o.focusField)) m.WriteAt(y->row, kLabelCol, y->label);
  if (o.focusField == OptionField::kParameters) DrawParameters(m, o);
  for (const auto& b : kButtons)
    if (o.focusField == b.field) DrawSmallButton(m, b.row, b.col, b.label, 1);
}

Screen StartRestore(Machine& m, AppState& s) {
  ClearWorkArea(m);
  const RestoreSelection selection = SelectFinds(s);
  // Must come before DefaultOptions, which uses firstFind as an index into the find table.
  RequireFindsInTable(s, selection);
  // The restore run tells a file search from a path search by which string is empty.
  if (s.resultsKind == ResultsKind::kPath)
    s.fileSpec.clear();
  else
    s.pathSpec.clear();
  // Lives here until the screen is left, and so outlasts the restore run, which only views its
  // path.
  RestoreOptions options = DefaultOptions(m, s, selection);
  DrawRestoreOptions(m, s, selection, options);
  options.focusField = OptionField::kDrive;
  MouseShow(m, s);
  return EditRestoreOptions(m, s, selection, options);
}

Screen EditRestoreOptions(Machine& m, AppState& s, const RestoreSelection& selection, RestoreOptions& options) {
  for (;;) {
    std::optional<Screen> next;
    if (auto key = m.ReadKey()) {
      const uint8_t code = key->code;  // an extended key stands for its scan code
      s.lastKey = std::string(1, static_cast<char>(code));
      next = HandleKey(m, s, selection, options, code);
    } else {
      // The mouse is looked at only when no key is waiting, so keys go first.
      MouseStatus(m, s, s.mouseButtons, s.mouseCol, s.mouseRow);
      next = HandleMouse(m, s, selection, options);
    }
    if (next) return *next;
  }
}

}  // namespace ra
