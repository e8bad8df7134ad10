#pragma once
// The restore options screen and its hand-over to the restore run.
#include "platform/machine.h"
#include "restore/restore_records.h"
#include "state/app_state.h"
#include "state/screens.h"

namespace ra {

// From Select on the results screen or Restore on the selection browser:
// works out the finds, empties the other search string, shows the options
// with their defaults and runs the screen.
Screen StartRestore(Machine& m, AppState& s);
// The screen's input loop: the restore run on Continue, else the menu.
Screen EditRestoreOptions(Machine& m, AppState& s, const RestoreSelection& selection, RestoreOptions& options);
// Every field value again, the focused one highlighted; not the YES/NO pairs.
void RedrawRestoreOptions(Machine& m, const RestoreOptions& options);
// True when the letter can be selected as the current drive; startDrive is
// the current drive again afterwards.
bool ProbeDrive(Machine& m, const RestoreOptions& options, char letter);

}  // namespace ra
