#include "entry/file_entry.h"

namespace ra {

Screen FileEntry(Machine&, AppState&) { return Screen::kMainMenu; }

}  // namespace ra
