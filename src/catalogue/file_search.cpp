#include "catalogue/file_search.h"

namespace ra {

Screen FileSearch(Machine&, AppState&) { return Screen::kMainMenu; }

}  // namespace ra
