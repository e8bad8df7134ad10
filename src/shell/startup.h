#pragma once
#include "platform/machine.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace ra {

constexpr const char* kLaunchToken = "/Vantel";
constexpr const char* kMakersNotice = "(c) 2026 The Reel Archivist developers";

// Start-up: launch check, configuration, find table, palette and the three
// fixed lines. Continues at the menu, or ends after a refused launch.
Screen StartUp(Machine& m, AppState& s);
bool LaunchTokenAccepted(const std::string& commandTail);

}  // namespace ra
