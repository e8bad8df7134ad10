#pragma once
// What the restore screens hand to one another: the finds to restore, the
// options set for them, and the values the run fixes from those options.
#include <cstdint>
#include <string>

namespace ra {

struct RestoreSelection {
  int64_t firstFind = 1;
  int64_t lastFind = 1;  // equal to firstFind for a single find
  bool isRange = false;  // the tagged range of the selection browser
};

// The yes/no options hold the very texts that go into the restore command.
struct RestoreOptions {
  char restoreDrive = 'C';
  char startDrive = 'C';
  std::string restoreToPath;
  std::string subdirSwitch = "/-S";   // "/S" or "/-S"
  std::string confirmCommands = "Y";  // "Y" or "N"
  std::string overwriteSwitch = "/-O";  // "/O" or "/-O"
  std::string extraParameters;
  int focusField = 1;  // 1 drive, 2 path, 3-5 the yes/no options, 6 parameters, 7 Continue, 8 Abort
};

// Fixed once when the run starts.
struct RestoreRun {
  std::string restoreTo;  // drive, colon, path
  bool overwriteOn = false;
  std::string switchText;  // overwrite switch followed directly by the extra parameters
};

}  // namespace ra
