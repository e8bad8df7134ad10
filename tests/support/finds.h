#pragma once
// A find table filled by hand: finds as a search would leave them, for the
// list screens and the restore screens.
#include <cstdint>
#include <string>
#include <vector>

#include "state/app_state.h"

namespace ra::testing {

// One row of the table; find i gets the volume key "K" + i.
struct Find {
  std::string tapeId = "WEEKLY01";
  std::string volumeNumber = "2   ";
  std::string directoryPath = "\\DOCS\\";
  bool inKeyFile = true;
  std::string volumeDate = "01-02-1995";
  std::string volumeTime = "10:00:00";
  std::string findLabel = {};
  std::string listText = {};
  int64_t fileCount = 0;
};

// The table made afresh with room for `rows` finds (at least as many as
// given) and the finds in rows 1 on; findCount is their number.
void FillFinds(AppState& s, const std::vector<Find>& finds, int64_t rows);

}  // namespace ra::testing
