#include "view/view_file_display.h"

#include <string>
#include <string_view>

#include "catalogue/catalogue_record.h"
#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/glyphs.h"
#include "ui/mouse.h"
#include "ui/window.h"

namespace ra {

namespace {

constexpr WindowLayout kWindow{"View File Display", 80, 21};
constexpr FrameLayout kFrame{6, 1, 14, 80, ""};  // rows 6 to 19, in the window body colours
// The 11 text rows match the 11-line window that the view buffer keeps between topSlot and
// bottomSlot.
constexpr int kTitleRow = 7, kFirstTextRow = 8, kLastTextRow = 18;
constexpr int kTextCol = 2;
constexpr int kTextWidth = 78;  // columns 2 to 79; column 80 is the scroll bar
constexpr int kBarCol = 80;

const std::string kBlanks(kTextWidth, ' ');

struct BarCell {
  int row;
  char ch;
};
constexpr BarCell kScrollBar[] = {{8, glyph::kArrowUp},       {9, glyph::kTriangleUp},    {10, glyph::kLineVertical},
                                  {11, glyph::kLineVertical}, {12, glyph::kLineVertical}, {13, glyph::kLineVertical},
                                  {14, glyph::kLineVertical}, {15, glyph::kLineVertical}, {16, glyph::kLineVertical},
                                  {17, glyph::kTriangleDown}, {18, glyph::kArrowDown}};

enum class Direction { kDown, kUp };

// The scroll bar's hit areas: all in column 80.
struct BarHit {
  int row;
  Direction direction;
  int repeat;
};
constexpr BarHit kBarHits[] = {
    {8, Direction::kUp, 1}, {9, Direction::kUp, 10}, {17, Direction::kDown, 10}, {18, Direction::kDown, 1}};

struct KeyAction {
  uint8_t code;
  Direction direction;
  int repeat;
};
constexpr uint8_t kLeaveKey = ascii::kEscape;
constexpr KeyAction kKeyActions[] = {{scan::kDown, Direction::kDown, 1},
                                     {scan::kPgDn, Direction::kDown, 10},
                                     {scan::kUp, Direction::kUp, 1},
                                     {scan::kPgUp, Direction::kUp, 10}};

constexpr double kClickPause = 0.1;

// The text area shows at most 78 columns; the rest of a longer line is not shown.
std::string_view Visible(const std::string& text) { return std::string_view(text).substr(0, kTextWidth); }

// Repaints after every single step, so a move of ten is seen as a scroll. It ends at the first
// refused step: in a 15-line file, a move of ten down from the top makes four steps.
void Scroll(Machine& m, ViewState& v, Direction direction) {
  for (int i = 0; i < v.scrollRepeat; ++i) {
    const bool moved = direction == Direction::kDown ? StepDown(m, v) : StepUp(m, v);
    if (!moved) return;
    ShowViewLines(m, v, v.topSlot, v.bottomSlot);
  }
}

// False for the key that leaves; any other scrolls by its action, or does nothing.
bool HandleKey(Machine& m, ViewState& v, Key key) {
  const uint8_t code = key.code;  // an extended key stands for its scan code; no upper-casing
  if (code == kLeaveKey) return false;
  for (const auto& action : kKeyActions) {
    if (action.code != code) continue;
    v.scrollRepeat = action.repeat;
    Scroll(m, v, action.direction);
  }
  return true;
}

void HandleBarClick(Machine& m, ViewState& v, int row) {
  for (const auto& hit : kBarHits) {
    if (hit.row != row) continue;
    // Nothing waits for the button to be released, so holding it scrolls again on each pass of the
    // main loop, with this pause in between.
    m.Pause(kClickPause);
    v.scrollRepeat = hit.repeat;
    Scroll(m, v, hit.direction);
  }
}

Screen Leave(Machine& m, const AppState& s) {
  MouseHide(m, s);
  // A wildKind other than kNone decides first; resultsKind matters only without one.
  if (s.wildKind != WildKind::kNone) return Screen::kMainMenu;
  return s.resultsKind == ResultsKind::kFile ? Screen::kResultsAgain : Screen::kBrowserAgain;
}

}  // namespace

void ShowViewLines(Machine& m, const ViewState& v, int firstSlot, int lastSlot) {
  for (int slot = firstSlot; slot <= lastSlot; ++slot) {
    const int row = kFirstTextRow + (slot - firstSlot);
    // Slots hold trimmed text, so the row is blanked first or the tail of a longer line would
    // remain.
    m.WriteAt(row, kTextCol, kBlanks);
    m.WriteAt(row, kTextCol, Visible(v.viewBuffer[slot]));
  }
}

Screen ViewFileDisplay(Machine& m, AppState& s) {
  ViewState v;
  v.fileName = ViewFileName(s.catalogueDir);

  ClearWorkArea(m);
  DrawWindow(m, kWindow);
  DrawFrame(m, kFrame);
  m.SetColour(colour::kBlack, colour::kField);
  for (int row = kTitleRow; row <= kLastTextRow; ++row) m.WriteAt(row, kTextCol, kBlanks);
  m.SetColour(colour::kBlack, colour::kDesk);
  for (const auto& cell : kScrollBar) m.WriteAt(cell.row, kBarCol, std::string(1, cell.ch));

  CountViewLines(m, v);
  // The title row was filled in the field colour above; this repaints it in the desk colour.
  m.SetColour(colour::kBlack, colour::kDesk);
  m.WriteAt(kTitleRow, kTextCol, kBlanks);
  m.WriteAt(kTitleRow, kTextCol, Visible(v.viewTitle));

  LoadFirstChunk(m, v);
  // These colours must stay in force through the loop, since ShowViewLines sets none of its own.
  m.SetColour(colour::kBlack, colour::kField);
  // For an empty file bottomSlot is 0, below topSlot, so nothing is drawn.
  ShowViewLines(m, v, v.topSlot, v.bottomSlot);
  MouseShow(m, s);

  for (;;) {
    if (auto key = m.ReadKey()) {
      if (!HandleKey(m, v, *key)) return Leave(m, s);
      // Waiting keys are all handled before the mouse is polled again.
      continue;
    }
    MouseStatus(m, s, s.mouseButtons, s.mouseCol, s.mouseRow);
    if (s.mouseButtons == kRightAlone) {
      m.Pause(kClickPause);
      return Leave(m, s);
    }
    if (s.mouseButtons == kLeftAlone && s.mouseCol == kBarCol) HandleBarClick(m, v, s.mouseRow);
  }
}

}  // namespace ra
