#pragma once
#include "platform/machine.h"
#include "state/app_state.h"

namespace ra {

// Reads qx2.cfg from the current directory: maxFinds, then catalogueDir.
// Throws Stop 53 when it is missing and Stop 62 when it ends before item 2.
void ReadConfiguration(Machine& m, AppState& s);
// The number a data item stands for, read in ordinary decimal notation
// (leading part only; no number at all reads as 0).
double ParseNumber(std::string_view item);

}  // namespace ra
