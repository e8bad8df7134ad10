#include "results/selection_browser.h"

namespace ra {

Screen EnterBrowserFresh(Machine&, AppState&) { return Screen::kMainMenu; }
Screen EnterBrowserAgain(Machine&, AppState&) { return Screen::kMainMenu; }

}  // namespace ra
