#include "view/view_file_display.h"

namespace ra {

Screen ViewFileDisplay(Machine&, AppState&) { return Screen::kMainMenu; }

}  // namespace ra
