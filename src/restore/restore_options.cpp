#include "restore/restore_options.h"

namespace ra {

Screen StartRestore(Machine&, AppState&) { return Screen::kMainMenu; }

}  // namespace ra
