#pragma once
// The one record of program-wide state; every screen reads and writes it.
#include <cstdint>
#include <string>

#include "state/find_table.h"
#include "ui/kit_state.h"

namespace ra {

// The Search Type menu's buttons, in order.
enum class MenuChoice : int { kPath = 1, kFile = 2, kExit = 3 };

// Where File Entry found a star in the file name it was given: nowhere ("N"),
// in the name part ("F"), the extension part ("E") or both ("B").
enum class WildKind : char { kNone = 'N', kInName = 'F', kInExtension = 'E', kInBoth = 'B' };

// Whether a path search takes the directory alone ("YES") or with its
// subdirectories ("NO"); unset before the first path search.
enum class NoSubdirs : char { kUnset = 0, kYes = 'Y', kNo = 'N' };

// The list screen the view file display goes back to: the search results of a
// file search ("F") or the selection browser of a path search ("P").
enum class ResultsKind : char { kNone = 0, kFile = 'F', kPath = 'P' };

// The kit's fields (mouseAvailable, mousePollDelay, answer, yesNoChoice) are
// those of KitState.
struct AppState : KitState {
  // Start-up and configuration.
  double maxFinds = 0;
  std::string catalogueDir;

  // Search Type menu.
  MenuChoice menuChoice = MenuChoice::kPath;
  std::string lastKey;

  // The last mouse poll of the main screens.
  int mouseButtons = 0, mouseCol = 0, mouseRow = 0;

  // Path Entry.
  std::string pathSpec;
  NoSubdirs noSubdirs = NoSubdirs::kUnset;
  int pathValid = 0;
  std::string pathMessage;

  // File Entry.
  std::string fileSpec;
  std::string fileNamePart;
  std::string fileExtPart;
  WildKind wildKind = WildKind::kNone;

  // Finds of the last search.
  int64_t findCount = 0;
  FindTable findTable;

  // Search results screen.
  int64_t resFirst = 1, resLast = 1, resCursor = 1;
  int buttonFocus = 1;
  ResultsKind resultsKind = ResultsKind::kNone;

  // Restore selection browser.
  int64_t browseFirst = 1, browseLast = 1, browseCursor = 1;
  int64_t firstTag = 0, lastTag = 0;
};

}  // namespace ra
