/*
 * Puts on screen what a search shows around its scan: a progress window with a running find count,
 * and the two ways it can end early or empty. DrawSearchProgress comes first, since ShowFindCount
 * writes one number into the frame it drew and sets no colour of its own. LimitStop and
 * SearchUnsuccessful both finish by naming the main menu as the next screen; the first waits for a
 * key, the second just for time to pass.
 */
#include "catalogue/search_window.h"

#include <algorithm>

#include "ui/colours.h"
#include "ui/keyboard.h"
#include "ui/text_input.h"
#include "ui/window.h"

namespace ra {

namespace {

constexpr int kProgressWidth = 34, kProgressLastRow = 12;
constexpr int kFrameRow = 7, kFrameCol = 32, kFrameHeight = 3, kFrameWidth = 16;
constexpr int kCounterRow = 8, kFoundCol = 35;
// The frame covers columns 32 to 47, its right border at 47, so 46 is the last column a count may
// use.
constexpr int kFrameLastInnerCol = kFrameCol + kFrameWidth - 2;

constexpr int kLimitWidth = 60, kLimitLastRow = 14;
// The limit stop's text at column 12; its first line depends on the search.
constexpr int kLimitCol = 12, kLimitFirstRow = 7;
struct LimitLine {
  int row;
  std::string_view text;
};
constexpr LimitLine kLimitLines[] = {
    {9, "Please read the documentation related to the"},
    {11, "configuration file, QX2.CFG. Press ENTER."},
};

constexpr int kUnsuccessfulRow = 12, kUnsuccessfulCol = 30;
constexpr double kUnsuccessfulSeconds = 3;

}  // namespace

void DrawSearchProgress(Machine& m, std::string_view searchText) {
  std::string title = "Searching for ";
  title.append(searchText);
  DrawWindow(m, title, kProgressWidth, kProgressLastRow);
  DrawFrame(m, kFrameRow, kFrameCol, kFrameHeight, kFrameWidth, "Searching...");
  m.WriteAt(kCounterRow, kFoundCol, "Found");
}

void ShowFindCount(Machine& m, const FindCounter& counter, int64_t findCount) {
  const std::string text = Picture(findCount, counter.width, counter.grouped);
  // A count too wide for its picture moves left rather than cross the frame.
  const int col = std::min(counter.col, kFrameLastInnerCol + 1 - static_cast<int>(text.size()));
  // For the file search's column 41, a text of 7 characters gives min(41, 47 - 7) = 40 and ends at
  // 46; one of 5 stays at 41.
  m.WriteAt(kCounterRow, col, text);
}

std::string FindLimitText(double maxFinds) {
  // No blank follows "over" here, unlike in the wildcard text: the one between has to come with
  // BasicNumber's result.
  return "This search has produced over" + BasicNumber(maxFinds) + " FINDS.";
}

std::string WildcardLimitText() {
  constexpr int kWidth = 5;  // "9,999"
  return "This wildcard search has produced over " + Picture(kWildcardFindLimit, kWidth, true) + " FINDS.";
}

Screen LimitStop(Machine& m, FieldReader& catalogue, OutputFile& view, std::string_view firstLine,
                 TypedAhead typedAhead) {
  ClearWorkArea(m);
  DrawWindow(m, "FATAL ERROR! Search Aborted!", kLimitWidth, kLimitLastRow);
  m.WriteAt(kLimitFirstRow, kLimitCol, firstLine);
  for (const auto& line : kLimitLines) m.WriteAt(line.row, kLimitCol, line.text);
  catalogue.Close();
  view.Close();
  m.Beep();
  // Done last before the wait, so that keys typed up to the beep cannot dismiss the message
  // unseen.
  if (typedAhead == TypedAhead::kDiscarded) DiscardWaitingKeys(m);
  WaitForKey(m);
  return Screen::kMainMenu;
}

Screen SearchUnsuccessful(Machine& m) {
  m.Beep();
  m.SetColour(colour::kRed, colour::kWindow);
  m.WriteAt(kUnsuccessfulRow, kUnsuccessfulCol, "Search Unsuccessful!");
  m.Pause(kUnsuccessfulSeconds);
  return Screen::kMainMenu;
}

}  // namespace ra
