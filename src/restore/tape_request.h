#pragma once
// The two prompts between a find and its line in the batch file.
#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "restore/restore_records.h"
#include "state/app_state.h"

namespace ra {

// Asks for the find's tape, over whatever the work area shows. True for YES.
bool RequestTape(Machine& m, AppState& s, int64_t find);
// Shows the command about to be written, with a summary, and asks whether to
// go on. True for YES.
bool ConfirmCommand(Machine& m, AppState& s, const RestoreOptions& options, const RestoreRun& run, int64_t find,
                    const PiecedText& command);

}  // namespace ra
