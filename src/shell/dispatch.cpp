/*
 * Runs the program as a chain of screens: each procedure returns the Screen to run next, and a
 * loop looks it up in kScreens until kEnd comes. What one screen leaves for the next travels in
 * the shared Machine and AppState. A Stop, a failed allocation or an over-long text thrown on the
 * way is caught in Dispatch and becomes a printed report with exit code 2.
 */
#include "shell/dispatch.h"

#include <iterator>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "catalogue/file_search.h"
#include "catalogue/path_search.h"
#include "entry/file_entry.h"
#include "entry/path_entry.h"
#include "platform/stop.h"
#include "restore/restore_options.h"
#include "results/search_results.h"
#include "results/selection_browser.h"
#include "shell/menu.h"
#include "shell/startup.h"
#include "ui/colours.h"
#include "view/view_file_display.h"

namespace ra {

namespace {

// Every screen by its name in a stop report and the procedure that runs it,
// in the order of Screen.
struct ScreenEntry {
  Screen screen;
  const char* name;
  Screen (*procedure)(Machine&, AppState&);
};
// Gives kEnd the row that InScreenOrder asks for; the loop in Dispatch ends before looking it up.
Screen EndOfProgram(Machine&, AppState&) { return Screen::kEnd; }
constexpr ScreenEntry kScreens[] = {
    {Screen::kMainMenu, "SearchTypeMenu", ReturnToMainMenu},
    {Screen::kPathEntry, "PathEntry", PathEntry},
    {Screen::kFileEntry, "FileEntry", FileEntry},
    {Screen::kFileSearch, "FileSearch", FileSearch},
    {Screen::kPathSearch, "PathSearch", PathSearch},
    {Screen::kResultsFresh, "SearchResults", EnterResultsFresh},
    {Screen::kResultsAgain, "SearchResults", EnterResultsAgain},
    {Screen::kBrowserFresh, "SelectionBrowser", EnterBrowserFresh},
    {Screen::kBrowserAgain, "SelectionBrowser", EnterBrowserAgain},
    {Screen::kViewFile, "ViewFileDisplay", ViewFileDisplay},
    {Screen::kStartRestore, "Restore", StartRestore},
    {Screen::kEnd, "End", EndOfProgram},
};
// EntryOf indexes the table by enum value, so a row out of place would run the wrong screen.
// Checked at compile time, two swapped rows fail the build.
constexpr bool InScreenOrder() {
  for (std::size_t i = 0; i < std::size(kScreens); ++i)
    if (static_cast<std::size_t>(kScreens[i].screen) != i) return false;
  // The loop alone would accept a table cut short at its end. Twelve rows match kEnd only while
  // its value is 11.
  return std::size(kScreens) == static_cast<std::size_t>(Screen::kEnd) + 1;
}
static_assert(InScreenOrder(), "kScreens lists every Screen once, in the enum's order");

const ScreenEntry& EntryOf(Screen s) { return kScreens[static_cast<std::size_t>(s)]; }

int StopReport(Machine& m, Stop stop, const char* place, std::optional<Stop>* stopped) {
  // A stop that already names its place keeps it; otherwise the running screen's name is used.
  if (stop.place.empty()) stop.place = place;
  const std::string text = "Error " + std::to_string(stop.errorNumber) + " at pgm-ctr: " + stop.place;
  m.SetColour(colour::kLightGrey, colour::kBlack);
  m.video().PrintLine(text);
  // The rest of its row blank: what stood there (the status line, a counter)
  // would read as part of the report.
  const int rest = (kCols - static_cast<int>(text.size() % kCols)) % kCols;
  // A text of 50 characters leaves a rest of 30 and the cursor on column 51, which is 80 - 30 + 1.
  // With the cursor anywhere else nothing is written, so the blanks cannot land on another row. A
  // text of exactly 80 gives a rest of 0.
  if (rest > 0 && m.video().CursorCol() == kCols - rest + 1) m.video().Write(std::string(rest, ' '));
  m.host().VideoChanged(m);
  m.SetEnded(2);
  // The stop is moved out last, since the report text above still reads it.
  if (stopped) stopped->emplace(std::move(stop));
  return 2;
}

Stop Unfiled(int number, const char* reason) {
  Stop stop(number);
  stop.reason = reason;
  return stop;
}

int Dispatch(Machine& m, AppState& s, bool startUp, Screen first, std::optional<Stop>* stopped) {
  const char* place = "StartUp";
  try {
    Screen next = startUp ? StartUp(m, s) : first;
    while (next != Screen::kEnd) {
      const ScreenEntry& entry = EntryOf(next);
      // Set before the call and declared outside the try, so that a handler can name the screen
      // that threw.
      place = entry.name;
      next = entry.procedure(m, s);
    }
  } catch (const Stop& stop) {
    return StopReport(m, stop, place, stopped);
  } catch (const std::bad_alloc&) {
    // Memory ran out (a catalogue field of gigabytes, say): a stop like any other.
    return StopReport(m, Unfiled(kErrOutOfMemory, "out of memory"), place, stopped);
  } catch (const std::length_error&) {
    return StopReport(m, Unfiled(kErrTextTooLong, "a text too long for the system"), place, stopped);
  }
  // An end already recorded keeps its own exit code, such as 1 after a refused launch.
  if (!m.Ended()) m.SetEnded(0);
  return m.ExitCode();
}

}  // namespace

int RunProgram(Machine& m, AppState& s, std::optional<Stop>* stopped) {
  // With startUp true the screen given here is not used, as StartUp names the first one.
  return Dispatch(m, s, true, Screen::kEnd, stopped);
}

int RunProgramFrom(Machine& m, AppState& s, Screen first) { return Dispatch(m, s, false, first, nullptr); }

}  // namespace ra
