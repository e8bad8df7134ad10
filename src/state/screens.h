#pragma once
// Screens hand over by naming the screen to continue in; one dispatch loop
// runs them, so any number of hand-overs uses constant stack.
namespace ra {

enum class Screen {
  kMainMenu,  // ReturnToMainMenu
  kPathEntry,
  kFileEntry,
  kFileSearch,
  kPathSearch,
  kResultsFresh,  // search results screen, entered fresh
  kResultsAgain,  // ... entered again, after the view file display
  kBrowserFresh,  // restore selection browser, entered fresh
  kBrowserAgain,
  kViewFile,      // view file display
  kStartRestore,  // restore options, from Select or Restore
  kEnd,           // the program ends
};

}  // namespace ra
