#include "entry/path_entry.h"

namespace ra {

Screen PathEntry(Machine&, AppState&) { return Screen::kMainMenu; }

}  // namespace ra
