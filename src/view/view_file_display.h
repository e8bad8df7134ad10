#pragma once
// Paging through the view file of the last search.
#include "platform/machine.h"
#include "state/app_state.h"
#include "state/screens.h"
#include "view/view_buffer.h"

namespace ra {

Screen ViewFileDisplay(Machine& m, AppState& s);

// Slots first to last of the buffer on rows 8 on, in the current colours.
void ShowViewLines(Machine& m, const ViewState& v, int firstSlot, int lastSlot);

}  // namespace ra
