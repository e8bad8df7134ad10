/*
 * Runs the list screen of a path search, where a first and a last tag mark a range of finds to
 * restore. Each pass of the loop takes one event from NextListEvent and gives its action to
 * Perform, which either stays on the list or names the next screen. firstTag and lastTag hold find
 * numbers, with 0 for unset, and the toggles set a last tag only below an existing first one.
 * EnterBrowserFresh resets window, cursor and tags; EnterBrowserAgain keeps them.
 */
#include "results/selection_browser.h"

#include <algorithm>
#include <optional>
#include <string>

#include "results/list_window.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/glyphs.h"
#include "ui/mouse.h"
#include "ui/text_input.h"
#include "ui/window.h"

namespace ra {

namespace {

constexpr std::string_view kHeadingStart = "Find #  Tape ID   Vol #  Vol Date   Vol Time  #Files ";
constexpr std::string_view kHeadingDirectoryAlone = "(NO Subdirectories)        ";
constexpr std::string_view kHeadingWithSubdirectories = "(Including Subdirectories) ";

constexpr char kLeftMark = glyph::kPointerRight, kRightMark = glyph::kPointerLeft;
constexpr int kRightMarkCol = 80;

enum class Action { kAbort, kToggleFirst, kToggleLast, kView, kRestore, kTab, kEnter, kDown, kUp };

// Tested in this order; the codes are those left after ReduceListKey. PgUp and PgDn are not here.
// clang-format off
constexpr ListKey<Action> kKeys[] = {
    {ascii::kEscape, Action::kAbort},   {scan::kAltF, Action::kToggleFirst}, {scan::kAltL, Action::kToggleLast},
    {scan::kAltV, Action::kView},       {scan::kAltR, Action::kRestore},     {scan::kAltA, Action::kAbort},
    {ascii::kTab, Action::kTab},        {ascii::kEnter, Action::kEnter},     {scan::kDown, Action::kDown},
    {scan::kUp, Action::kUp},
};
// clang-format on

// In focus order: buttonFocus 1 to 5. The TAG labels are padded to the width of the UNTAG ones.
struct Button {
  const char* label;
  const char* taggedLabel;
  int col;
  Action action;
};
constexpr Button kButtons[] = {
    {"First (TAG)  ", "First (UNTAG)", 9, Action::kToggleFirst},
    {"Last (TAG)  ", "Last (UNTAG)", 26, Action::kToggleLast},
    {"View", "View", 42, Action::kView},
    {"Restore", "Restore", 52, Action::kRestore},
    {"Abort", "Abort", 65, Action::kAbort},
};
constexpr int kButtonCount = 5;

// Row 20 hit areas. First and Last only as wide as their labels, short of the face.
// clang-format off
constexpr ListButtonHit<Action> kButtonHits[] = {
    {42, 47, Action::kView},        {65, 71, Action::kAbort},      {52, 60, Action::kRestore},
    {9, 21, Action::kToggleFirst},  {26, 37, Action::kToggleLast},
};
// clang-format on
constexpr ListClickActions<Action> kClickActions = {Action::kAbort, Action::kUp, Action::kDown};

ListWindow Window(AppState& s) { return {s.browseFirst, s.browseLast, s.browseCursor}; }

void DrawButtons(Machine& m, const AppState& s) {
  for (int i = 0; i < kButtonCount; ++i) {
    const Button& b = kButtons[i];
    // The label choice goes by position, so First and Last must stay the first two entries of
    // kButtons. Perform counts on the same order when it sets the focus to 1 or 2.
    const bool tagged = (i == 0 && s.firstTag != 0) || (i == 1 && s.lastTag != 0);
    DrawSmallButton(m, kButtonRow, b.col, tagged ? b.taggedLabel : b.label, s.buttonFocus == i + 1);
  }
}

// A set tag is cleared wherever the cursor stands: with firstTag 3 and the cursor on 7, one press
// clears it and a second tags 7. The last tag goes in both cases, since a range cannot stand
// without its start.
void ToggleFirstTag(AppState& s) {
  if (s.firstTag > 0) {
    s.firstTag = 0;
    s.lastTag = 0;
  } else {
    s.firstTag = s.browseCursor;
    s.lastTag = 0;
  }
}

// A range that would span two tapes is refused without a word.
void ToggleLastTag(AppState& s) {
  // As with the first tag, a set one is cleared without regard to the cursor.
  if (s.lastTag > 0) {
    s.lastTag = 0;
    return;
  }
  // The last tag must lie strictly below the first: with firstTag 4, find 5 is the earliest
  // accepted. The upper bound keeps the loop below inside the table.
  if (s.firstTag == 0 || s.browseCursor <= s.firstTag || s.browseCursor > ListedFinds(s)) return;
  const auto& volumes = s.findTable.findVolumes;
  // The tag is set first and withdrawn if any find in the range is on another tape than the first:
  // finds 4 to 6 on tapes A, A, B leave lastTag at 0. Checking each find, not just the two ends,
  // also refuses A, B, A.
  s.lastTag = s.browseCursor;
  for (int64_t i = s.firstTag; i <= s.browseCursor; ++i)
    if (volumes[i].tapeId != volumes[s.firstTag].tapeId) s.lastTag = 0;
}

// The finds Restore hands over: the tagged range, or else the cursor's find.
bool SelectionRestorable(const AppState& s) {
  // A first tag alone makes no range here: with firstTag 3, lastTag 0 and the cursor on 7, find 7
  // is tested.
  return s.lastTag > 0 ? FindsRestorable(s, s.firstTag, s.lastTag) : FindsRestorable(s, s.browseCursor, s.browseCursor);
}

// A tag change shows in two places, the triangles on the rows and the TAG or UNTAG labels, so both
// are drawn again.
void Redraw(Machine& m, const AppState& s) {
  DrawBrowserLines(m, s, s.browseFirst, s.browseLast);
  DrawButtons(m, s);
}

std::optional<Screen> Perform(Machine& m, AppState& s, Action action) {
  switch (action) {
    case Action::kAbort: return Screen::kMainMenu;
    case Action::kToggleFirst:
      // The focus follows the action even when it came from Alt+F or a click, so the next Enter
      // toggles the same tag again.
      s.buttonFocus = 1;
      ToggleFirstTag(s);
      Redraw(m, s);
      return std::nullopt;
    case Action::kToggleLast:
      s.buttonFocus = 2;
      ToggleLastTag(s);
      Redraw(m, s);
      return std::nullopt;
    case Action::kView: s.resultsKind = ResultsKind::kPath; return Screen::kViewFile;
    case Action::kRestore:
      if (SelectionRestorable(s)) {
        // Set only once the restore goes ahead; a refused one beeps and leaves the state as it
        // was.
        s.resultsKind = ResultsKind::kPath;
        return Screen::kStartRestore;
      }
      m.Beep();
      return std::nullopt;
    case Action::kTab:
      s.buttonFocus = s.buttonFocus % kButtonCount + 1;
      DrawButtons(m, s);
      return std::nullopt;
    case Action::kEnter:
      if (s.buttonFocus < 1 || s.buttonFocus > kButtonCount) return std::nullopt;
      return Perform(m, s, kButtons[s.buttonFocus - 1].action);
    case Action::kDown:
      // The button labels depend on the tags and not on the cursor, so a move redraws the lines
      // alone.
      if (CursorDown(Window(s), ListedFinds(s))) DrawBrowserLines(m, s, s.browseFirst, s.browseLast);
      return std::nullopt;
    case Action::kUp:
      if (CursorUp(Window(s))) DrawBrowserLines(m, s, s.browseFirst, s.browseLast);
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

bool Tagged(const AppState& s, int64_t find) {
  if (s.firstTag == 0) return false;
  // Both ends belong to the range: tags 4 and 6 mark finds 4, 5 and 6.
  if (s.lastTag != 0) return find >= s.firstTag && find <= s.lastTag;
  return find == s.firstTag;
}

void DrawBrowserLines(Machine& m, const AppState& s, int64_t first, int64_t last) {
  const auto& t = s.findTable;
  for (int64_t i = first; i <= last && i <= ListedFinds(s); ++i) {
    const FindVolume& v = t.findVolumes[i];
    const int row = kListTopRow + static_cast<int>(i - first);
    const bool isCursor = i == s.browseCursor;
    const std::string line = t.findEntries[i].findLabel + "    " + v.tapeId + "  " + v.volumeNumber + "   " +
                             v.volumeDate + " " + v.volumeTime + "  " +
                             BasicNumber(static_cast<double>(t.findFileCounts[i]));
    // The row goes first because it blanks all 80 columns and would wipe out marks already
    // written.
    DrawListRow(m, row, isCursor, line);
    // The mark takes column 1, where the first digit of a four-digit label would stand.
    const std::string_view left = Tagged(s, i) ? std::string_view(&kLeftMark, 1) : " ";
    // The length of 1 is given because the mark is a single char with no terminating null after
    // it.
    const std::string_view right = Tagged(s, i) ? std::string_view(&kRightMark, 1) : " ";
    // Taking the row's own background lets the marks blend into the cursor bar.
    m.SetColour(colour::kRed, ListRowBackground(isCursor));
    m.WriteAt(row, 1, left);
    m.WriteAt(row, kRightMarkCol, right);
  }
}

Screen EnterBrowserFresh(Machine& m, AppState& s) {
  s.browseFirst = 1;
  // A short list ends the window early: 4 finds give 1 to 4, and 30 give 1 to 11.
  s.browseLast = std::min<int64_t>(kListRows, s.findCount);
  s.browseCursor = 1;
  // Tags are bare find numbers, so any kept from an earlier search would mark unrelated finds in
  // the new list.
  s.firstTag = 0;
  s.lastTag = 0;
  return EnterBrowserAgain(m, s);
}

Screen EnterBrowserAgain(Machine& m, AppState& s) {
  s.resultsKind = ResultsKind::kPath;
  ClearWorkArea(m);
  const std::string heading =
      std::string(kHeadingStart) +
      std::string(s.noSubdirs == NoSubdirs::kYes ? kHeadingDirectoryAlone : kHeadingWithSubdirectories);
  DrawListScreen(m, s, s.pathSpec, heading);
  // Only the button focus starts over on a return, at First.
  s.buttonFocus = 1;
  DrawButtons(m, s);
  DrawBrowserLines(m, s, s.browseFirst, s.browseLast);
  MouseShow(m, s);

  for (;;) {
    const auto event = NextListEvent(m, s, Window(s), kKeys, kButtonHits, kClickActions);
    if (event.cursorSet) DrawBrowserLines(m, s, s.browseFirst, s.browseLast);
    if (event.action)
      if (auto next = Perform(m, s, *event.action)) return *next;
    if (event.pointerHidden) MouseShow(m, s);
  }
}

}  // namespace ra
