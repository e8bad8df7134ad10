/*
 * Runs the list screen of a file search: draws it, then handles one event per pass until an action
 * names the next screen. NextListEvent turns keys and clicks into an Action, and Perform carries
 * it out, returning nullopt to stay on the list. Window and cursor live in AppState, so
 * EnterResultsAgain comes back to the same place, while EnterResultsFresh resets them first.
 */
#include "results/search_results.h"

#include <optional>
#include <string>

#include "results/list_window.h"
#include "ui/buttons.h"
#include "ui/glyphs.h"
#include "ui/mouse.h"
#include "ui/window.h"

namespace ra {

namespace {

constexpr std::string_view kHeading =
    "Find #  Tape ID   Vol #  Vol Date   Vol Time  Path                              ";

enum class Action { kAbort, kSelect, kView, kTab, kEnter, kDown, kUp };

// Tested in this order; the codes are those left after ReduceListKey.
// clang-format off
constexpr ListKey<Action> kKeys[] = {
    {ascii::kEscape, Action::kAbort}, {scan::kAltS, Action::kSelect}, {scan::kAltA, Action::kAbort},
    {scan::kAltV, Action::kView},     {ascii::kTab, Action::kTab},     {ascii::kEnter, Action::kEnter},
    {scan::kDown, Action::kDown},     {scan::kPgDn, Action::kDown},    {scan::kUp, Action::kUp},
    {scan::kPgUp, Action::kUp},
};
// clang-format on

// In focus order: buttonFocus 1, 2, 3.
struct Button {
  const char* label;
  int col;
  Action action;
};
constexpr Button kButtons[] = {
    {"View", 30, Action::kView}, {"Select", 40, Action::kSelect}, {"Abort", 52, Action::kAbort}};
constexpr int kButtonCount = 3;

// Row 20 hit areas: each button's whole face.
constexpr ListButtonHit<Action> kButtonHits[] = {
    {30, 35, Action::kView}, {52, 58, Action::kAbort}, {40, 47, Action::kSelect}};
constexpr ListClickActions<Action> kClickActions = {Action::kAbort, Action::kUp, Action::kDown};

ListWindow Window(AppState& s) { return {s.resFirst, s.resLast, s.resCursor}; }

void DrawButtons(Machine& m, const AppState& s) {
  for (int i = 0; i < kButtonCount; ++i)
    DrawSmallButton(m, kButtonRow, kButtons[i].col, kButtons[i].label, s.buttonFocus == i + 1);
}

std::optional<Screen> Perform(Machine& m, AppState& s, Action action) {
  switch (action) {
    case Action::kAbort: return Screen::kMainMenu;
    case Action::kSelect:
      if (FindsRestorable(s, s.resCursor, s.resCursor)) return Screen::kStartRestore;
      m.Beep();
      return std::nullopt;
    case Action::kView: s.resultsKind = ResultsKind::kFile; return Screen::kViewFile;
    case Action::kTab:
      // The focus wraps by remainder: 1 gives 2, 2 gives 3, and 3 % 3 + 1 gives 1 again.
      s.buttonFocus = s.buttonFocus % kButtonCount + 1;
      DrawButtons(m, s);
      return std::nullopt;
    case Action::kEnter:
      if (s.buttonFocus < 1 || s.buttonFocus > kButtonCount) return std::nullopt;
      // This goes only one level deep, since no button has kEnter as its action.
      return Perform(m, s, kButtons[s.buttonFocus - 1].action);
    case Action::kDown:
      // A move changes the highlight on two rows or scrolls them all, so every shown line is
      // redrawn.
      if (CursorDown(Window(s), ListedFinds(s))) DrawResultLines(m, s, s.resFirst, s.resLast);
      return std::nullopt;
    case Action::kUp:
      if (CursorUp(Window(s))) DrawResultLines(m, s, s.resFirst, s.resLast);
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

// The find must be a valid index into the table, as its own key is read unchecked; only the
// neighbours are tested against the ends of the list. Four finds with keys A, A, A, B get the down
// arrow, the star, the up arrow and blanks. Each result is three characters wide, which keeps the
// date column in line.
std::string GroupMark(const AppState& s, int64_t find) {
  const auto& volumes = s.findTable.findVolumes;
  const int64_t count = ListedFinds(s);
  const std::string& key = volumes[find].volumeKey;
  const bool asPredecessor = find > 1 && volumes[find - 1].volumeKey == key;
  const bool asSuccessor = find < count && volumes[find + 1].volumeKey == key;
  if (asPredecessor && asSuccessor) return " * ";
  if (asSuccessor) return std::string{' ', glyph::kArrowDown, ' '};
  if (asPredecessor) return std::string{' ', glyph::kArrowUp, ' '};
  return "   ";
}

void DrawResultLines(Machine& m, const AppState& s, int64_t first, int64_t last) {
  const auto& t = s.findTable;
  for (int64_t i = first; i <= last && i <= ListedFinds(s); ++i) {
    const FindVolume& v = t.findVolumes[i];
    const FindEntry& e = t.findEntries[i];
    const std::string line = e.findLabel + "    " + v.tapeId + "  " + v.volumeNumber + GroupMark(s, i) + v.volumeDate +
                             " " + v.volumeTime + "  " + e.listText;
    DrawListRow(m, kListTopRow + static_cast<int>(i - first), i == s.resCursor, line);
  }
}

Screen EnterResultsFresh(Machine& m, AppState& s) {
  s.resFirst = 1;
  // This may lie beyond the last find; EnterResultsAgain cuts it back before drawing.
  s.resLast = kListRows;
  s.resCursor = 1;
  return EnterResultsAgain(m, s);
}

Screen EnterResultsAgain(Machine& m, AppState& s) {
  s.resultsKind = ResultsKind::kFile;
  ClearWorkArea(m);
  // With a wildKind set, the list is never drawn and control goes straight to the view.
  // resultsKind is set above this return because the view is reached either way.
  if (s.wildKind != WildKind::kNone) return Screen::kViewFile;
  DrawListScreen(m, s, s.fileSpec, kHeading);
  s.buttonFocus = 1;
  DrawButtons(m, s);
  // With 4 finds the end drops from 11 to 4. Otherwise ClassifyClick would take a click on a blank
  // row and put the cursor on a find that is not there.
  if (s.resLast > ListedFinds(s)) s.resLast = ListedFinds(s);
  DrawResultLines(m, s, s.resFirst, s.resLast);
  MouseShow(m, s);

  for (;;) {
    const auto event = NextListEvent(m, s, Window(s), kKeys, kButtonHits, kClickActions);
    if (event.cursorSet) DrawResultLines(m, s, s.resFirst, s.resLast);
    if (event.action)
      if (auto next = Perform(m, s, *event.action)) return *next;
    // Even a key that matches no action hides the pointer, so it is shown again here. On the way
    // to another screen the return above comes first and it stays hidden.
    if (event.pointerHidden) MouseShow(m, s);
  }
}

}  // namespace ra
