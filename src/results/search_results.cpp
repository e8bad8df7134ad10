#include "results/search_results.h"

namespace ra {

Screen EnterResultsFresh(Machine&, AppState&) { return Screen::kMainMenu; }
Screen EnterResultsAgain(Machine&, AppState&) { return Screen::kMainMenu; }

}  // namespace ra
