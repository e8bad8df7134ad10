#pragma once
// Waiting on the keyboard, as the screens do outside their polling loops.
#include "platform/machine.h"

namespace ra {

// Reads and drops every key already waiting.
void DiscardWaitingKeys(Machine& m);
// Waits until a key is pressed and reads it (the host idles meanwhile).
Key WaitForKey(Machine& m);

}  // namespace ra
