#include "shell/dispatch.h"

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

const char* ScreenName(Screen s) {
  switch (s) {
    case Screen::kMainMenu: return "SearchTypeMenu";
    case Screen::kPathEntry: return "PathEntry";
    case Screen::kFileEntry: return "FileEntry";
    case Screen::kFileSearch: return "FileSearch";
    case Screen::kPathSearch: return "PathSearch";
    case Screen::kResultsFresh:
    case Screen::kResultsAgain: return "SearchResults";
    case Screen::kBrowserFresh:
    case Screen::kBrowserAgain: return "SelectionBrowser";
    case Screen::kViewFile: return "ViewFileDisplay";
    case Screen::kStartRestore: return "Restore";
    case Screen::kEnd: return "End";
  }
  return "?";
}

namespace {

Screen RunScreen(Screen screen, Machine& m, AppState& s) {
  switch (screen) {
    case Screen::kMainMenu: return ReturnToMainMenu(m, s);
    case Screen::kPathEntry: return PathEntry(m, s);
    case Screen::kFileEntry: return FileEntry(m, s);
    case Screen::kFileSearch: return FileSearch(m, s);
    case Screen::kPathSearch: return PathSearch(m, s);
    case Screen::kResultsFresh: return EnterResultsFresh(m, s);
    case Screen::kResultsAgain: return EnterResultsAgain(m, s);
    case Screen::kBrowserFresh: return EnterBrowserFresh(m, s);
    case Screen::kBrowserAgain: return EnterBrowserAgain(m, s);
    case Screen::kViewFile: return ViewFileDisplay(m, s);
    case Screen::kStartRestore: return StartRestore(m, s);
    case Screen::kEnd: return Screen::kEnd;
  }
  return Screen::kEnd;
}

}  // namespace

namespace {

int StopReport(Machine& m, Stop stop, const char* place, std::optional<Stop>* stopped) {
  if (stop.place.empty()) stop.place = place;
  const std::string text = "Error " + std::to_string(stop.errorNumber) + " at pgm-ctr: " + stop.place;
  m.SetColour(colour::kLightGrey, colour::kBlack);
  m.video().PrintLine(text);
  // The rest of its row blank: what stood there (the status line, a counter)
  // would read as part of the report.
  const int rest = (kCols - static_cast<int>(text.size() % kCols)) % kCols;
  if (rest > 0 && m.video().CursorCol() == kCols - rest + 1) m.video().Write(std::string(rest, ' '));
  m.host().VideoChanged(m);
  m.SetEnded(2);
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
      place = ScreenName(next);
      next = RunScreen(next, m, s);
    }
  } catch (const Stop& stop) {
    return StopReport(m, stop, place, stopped);
  } catch (const std::bad_alloc&) {
    // Memory ran out (a catalogue field of gigabytes, say): a stop like any other.
    return StopReport(m, Unfiled(kErrOutOfMemory, "out of memory"), place, stopped);
  } catch (const std::length_error&) {
    return StopReport(m, Unfiled(kErrTextTooLong, "a text too long for the system"), place, stopped);
  }
  if (!m.Ended()) m.SetEnded(0);
  return m.ExitCode();
}

}  // namespace

int RunProgram(Machine& m, AppState& s, std::optional<Stop>* stopped) {
  return Dispatch(m, s, true, Screen::kEnd, stopped);
}

int RunProgramFrom(Machine& m, AppState& s, Screen first) { return Dispatch(m, s, false, first, nullptr); }

}  // namespace ra
