/*
 * Draws the frame and rows of a find list, moves its cursor and window, and sorts clicks by what
 * they hit. The cursor moves write through the references in ListWindow straight into the caller's
 * state and report whether anything changed, so the caller can skip a redraw. Finds are numbered
 * from 1 and slot 0 of the table is not a find, which the bounds here depend on.
 */
#include "results/list_window.h"

#include <algorithm>

#include "ui/colours.h"
#include "ui/glyphs.h"
#include "ui/text_input.h"
#include "ui/window.h"

namespace ra {

namespace {

constexpr std::string_view kWindowTitle = "Search Results (Finds)";
constexpr int kWindowWidth = 80, kWindowLastRow = 21;
constexpr int kCountRow = 6, kHeadingRow = 7;
constexpr int kArrowCol = 80, kUpArrowRow = 7, kDownArrowRow = 19;
constexpr std::string_view kCountText = " Restore Selections for ";

constexpr int kCursorFg = colour::kMagenta, kCursorBg = colour::kDesk;
constexpr int kPlainFg = colour::kBlack, kPlainBg = colour::kField;

constexpr double kButtonPause = 0.1, kArrowPause = 0.07;

}  // namespace

int64_t ListedFinds(const AppState& s) {
  const auto& t = s.findTable;
  // The shorter vector sets the limit. With 6 volumes and 9 entries rows is 6, and at most 5 finds
  // are listed because index 0 is not one. For an empty table rows - 1 is -1, which the inner max
  // lifts to 0 so that clamp gets a valid range.
  const auto rows = static_cast<int64_t>(std::min(t.findVolumes.size(), t.findEntries.size()));
  return std::clamp<int64_t>(s.findCount, 0, std::max<int64_t>(rows - 1, 0));
}

void DrawListScreen(Machine& m, const AppState& s, std::string_view searchText, std::string_view heading) {
  DrawWindow(m, kWindowTitle, kWindowWidth, kWindowLastRow);
  // Written whole: a line longer than the row runs on into row 7, which the heading then covers.
  m.WriteAt(kCountRow, 1, std::to_string(s.findCount) + std::string(kCountText) + std::string(searchText));
  m.SetColour(colour::kYellow, colour::kDesk);
  m.WriteAt(kHeadingRow, 1, heading);
  m.SetColour(colour::kMagenta, colour::kBlack);
  m.WriteAt(kUpArrowRow, kArrowCol, std::string(1, glyph::kArrowUp));
  m.WriteAt(kDownArrowRow, kArrowCol, std::string(1, glyph::kArrowDown));
  m.SetColour(kPlainFg, kPlainBg);
  for (int row = kListTopRow; row <= kListBottomRow; ++row) m.WriteAt(row, 1, std::string(kCols, ' '));
}

bool FindsRestorable(const AppState& s, int64_t from, int64_t to) {
  // Checked before any indexing: on an empty list even the range 1 to 1 fails, as 1 is above 0.
  if (from < 1 || to > ListedFinds(s)) return false;
  for (int64_t i = from; i <= to; ++i)
    if (!s.findTable.findVolumes[i].inKeyFile) return false;
  return true;
}

int ListRowBackground(bool isCursor) { return isCursor ? kCursorBg : kPlainBg; }

void DrawListRow(Machine& m, int row, bool isCursor, std::string_view text) {
  m.SetColour(isCursor ? kCursorFg : kPlainFg, ListRowBackground(isCursor));
  // The new text may be shorter than the one it replaces, so the whole row is cleared first.
  m.WriteAt(row, 1, std::string(kCols, ' '));
  m.WriteAt(row, 1, text.substr(0, kCols));
}

bool CursorDown(ListWindow w, int64_t findCount) {
  // A list that fits on the rows never scrolls: with 5 finds the cursor stops at 5, even if last
  // is 11.
  if (findCount <= kListRows) {
    if (w.cursor >= findCount) return false;
    ++w.cursor;
    return true;
  }
  if (w.cursor < w.last) {
    ++w.cursor;
    return true;
  }
  // At the bottom edge all three move together, which keeps the window's height: with 30 finds, a
  // window of 1 to 11 and the cursor on 11 become 2 to 12 and 12.
  if (w.cursor < findCount) {
    ++w.cursor;
    ++w.first;
    ++w.last;
    return true;
  }
  return false;
}

bool CursorUp(ListWindow w) {
  if (w.cursor <= 1) return false;
  if (w.first < w.cursor) {
    --w.cursor;
    return true;
  }
  --w.cursor;
  --w.first;
  --w.last;
  return true;
}

uint8_t ReduceListKey(Key key, AppState& s) {
  const uint8_t code = UpperCase(key.code);
  s.lastKey = std::string(1, static_cast<char>(code));
  return code;
}

ListClick ClassifyClick(const AppState& s, const ListWindow& w) {
  using Kind = ListClick::Kind;
  ListClick click{Kind::kNone, s.mouseRow, s.mouseCol};
  if (s.mouseButtons == kRightAlone) {
    click.kind = Kind::kRight;
  } else if (s.mouseButtons == kLeftAlone) {
    if (s.mouseCol == kArrowCol) {
      if (s.mouseRow == kUpArrowRow) click.kind = Kind::kUpArrow;
      if (s.mouseRow == kDownArrowRow) click.kind = Kind::kDownArrow;
    } else if (s.mouseRow == kButtonRow) {
      click.kind = Kind::kButtonRow;
    } else if (s.mouseRow >= kListTopRow && s.mouseRow <= kListBottomRow && s.mouseCol >= 1 &&
               s.mouseRow - kListTopRow <= w.last - w.first) {
      // A window of finds 1 to 3 has last - first = 2, so rows 8 to 10 count and row 11 hits
      // nothing. An empty one, 1 to 0, gives -1 and no row counts.
      click.kind = Kind::kListRow;
    }
  }
  return click;
}

void PauseBeforeClick(Machine& m, const ListClick& click) {
  switch (click.kind) {
    case ListClick::Kind::kRight:
    case ListClick::Kind::kButtonRow: m.Pause(kButtonPause); break;
    case ListClick::Kind::kUpArrow:
    case ListClick::Kind::kDownArrow: m.Pause(kArrowPause); break;
    default: break;
  }
}

}  // namespace ra
