#include "catalogue/path_search.h"

namespace ra {

Screen PathSearch(Machine&, AppState&) { return Screen::kMainMenu; }

}  // namespace ra
