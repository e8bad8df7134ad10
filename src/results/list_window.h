#pragma once
// What the two list screens share: the "Search Results (Finds)" window with its
// count line, heading and scroll arrows; eleven list rows; the cursor moves that
// scroll the window one line at a time; reading a key as one code; and telling
// what a mouse click hit.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/machine.h"
#include "state/app_state.h"
#include "ui/mouse.h"

namespace ra {

constexpr int kListTopRow = 8;
constexpr int kListBottomRow = 18;
constexpr int64_t kListRows = kListBottomRow - kListTopRow + 1;
constexpr int kButtonRow = 20;

// The window position and cursor of one list screen, as fields of AppState.
struct ListWindow {
  int64_t& first;   // find shown on row 8
  int64_t& last;    // find shown on the lowest filled row
  int64_t& cursor;  // the highlighted find
};

// The finds the screens may show: findCount, but never more than the table holds.
int64_t ListedFinds(const AppState& s);

// True when finds from to to lie in the table and the key file knows each one's
// volume: a find without one has no tape to restore from.
bool FindsRestorable(const AppState& s, int64_t from, int64_t to);

// Draws the window, the count line on row 6 (the find
// count, " Restore Selections for " and the search text), the heading on row 7,
// the two arrows and the blank list rows.
void DrawListScreen(Machine& m, const AppState& s, std::string_view searchText, std::string_view heading);

// Blanks a list row in the cursor's colours or the plain ones and writes the
// text from column 1, cut at column 80 so a long line never runs onto the next row.
void DrawListRow(Machine& m, int row, bool isCursor, std::string_view text);
int ListRowBackground(bool isCursor);

// One line down or up, scrolling the window by one at its edges; false when
// the cursor could not move (nothing to redraw).
bool CursorDown(ListWindow w, int64_t findCount);
bool CursorUp(ListWindow w);

// The key as one code: an extended key stands for its scan code; a to z are
// upper-cased. Also kept in lastKey.
uint8_t ReduceListKey(Key key, AppState& s);

// What a mouse poll found, by the regions both screens share.
struct ListClick {
  enum class Kind {
    kNone,       // no button, both, or a left click on no region
    kRight,      // right button anywhere
    kUpArrow,    // column 80, row 7
    kDownArrow,  // column 80, row 19
    kListRow,    // rows 8 to 18, columns 1 to 79, a row that shows a find
    kButtonRow,  // row 20: the screen looks the column up in its own table
  };
  Kind kind = Kind::kNone;
  int row = 0, col = 0;
};
ListClick ClassifyClick(const AppState& s, const ListWindow& w);
// The pause a click takes before it acts: 0.1 s for the right button and the
// buttons, 0.07 s for the arrows, none on the list.
void PauseBeforeClick(Machine& m, const ListClick& click);

// A screen's key table entry and row-20 hit area, in terms of its own actions,
// and what a right click and the two arrows mean there.
template <typename Action>
struct ListKey {
  uint8_t code;
  Action action;
};
template <typename Action>
struct ListButtonHit {
  int fromCol, toCol;
  Action action;
};
template <typename Action>
struct ListClickActions {
  Action right, up, down;
};

// What one pass of a list screen's event loop asks the screen to do.
template <typename Action>
struct ListEvent {
  bool pointerHidden = false;  // the screen shows the pointer again once it has acted
  bool cursorSet = false;      // a left click on a list row has put the cursor there: redraw
  std::optional<Action> action;
};

// One pass of the event loop both list screens share: a waiting key is looked
// up in the screen's key table (tested in order); without one the mouse is
// read, a click on a list row moves the cursor, and any other click is looked
// up by region and, for the button row, in the screen's hit table. The pointer
// is hidden from the moment something is to be done, and a click takes its
// pause before it acts.
template <typename Action, std::size_t K, std::size_t H>
ListEvent<Action> NextListEvent(Machine& m, AppState& s, ListWindow w, const ListKey<Action> (&keys)[K],
                                const ListButtonHit<Action> (&hits)[H], ListClickActions<Action> clicks) {
  ListEvent<Action> event;
  if (auto key = m.ReadKey()) {
    MouseHide(m, s);
    event.pointerHidden = true;
    const uint8_t code = ReduceListKey(*key, s);
    for (const auto& k : keys) {
      if (k.code == code) {
        event.action = k.action;
        break;
      }
    }
    return event;
  }

  MouseStatus(m, s, s.mouseButtons, s.mouseCol, s.mouseRow);
  const ListClick click = ClassifyClick(s, w);
  switch (click.kind) {
    case ListClick::Kind::kListRow:
      MouseHide(m, s);
      event.pointerHidden = true;
      w.cursor = w.first + (click.row - kListTopRow);
      event.cursorSet = true;
      return event;
    case ListClick::Kind::kRight: event.action = clicks.right; break;
    case ListClick::Kind::kUpArrow: event.action = clicks.up; break;
    case ListClick::Kind::kDownArrow: event.action = clicks.down; break;
    case ListClick::Kind::kButtonRow:
      for (const auto& hit : hits) {
        if (click.col >= hit.fromCol && click.col <= hit.toCol) {
          event.action = hit.action;
          break;
        }
      }
      break;
    case ListClick::Kind::kNone: break;
  }
  if (!event.action) return event;
  MouseHide(m, s);
  event.pointerHidden = true;
  PauseBeforeClick(m, click);
  return event;
}

}  // namespace ra
