#pragma once
// What the file search and the path search show while and after they scan:
// the progress window with its find counter, the limit stop and the no-finds
// message.
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/field_reader.h"
#include "platform/dos_file.h"
#include "platform/machine.h"
#include "state/screens.h"

namespace ra {

// The window titled "Searching for " + searchText (cut to the window's width),
// its "Searching..." frame and the "Found" label. Leaves the colours at 0 on 3.
void DrawSearchProgress(Machine& m, std::string_view searchText);

// Where a search counts its finds, and in which numeric picture.
struct FindCounter {
  int col;
  int width;
  bool grouped;
};
constexpr FindCounter kFileSearchCounter{41, 5, true};   // "#,###"
constexpr FindCounter kPathSearchCounter{42, 3, false};  // "###"

// A count too wide for its picture is written whole, kept inside the frame.
void ShowFindCount(Machine& m, const FindCounter& counter, int64_t findCount);

// The first line of the limit stop when the table's limit was passed.
std::string FindLimitText(double maxFinds);
// A wildcard search keeps no table, and stops past this many finds instead;
// the first line of its limit stop says the number ("... over 9,999 FINDS.").
inline constexpr int64_t kWildcardFindLimit = 9999;
std::string WildcardLimitText();

enum class TypedAhead { kKept, kDiscarded };

// The limit stop: its window, then both files closed, the beep and the wait
// for a key, which either takes a key typed during the scan or first
// discards what is waiting. Continues in the menu.
Screen LimitStop(Machine& m, FieldReader& catalogue, OutputFile& view, std::string_view firstLine,
                 TypedAhead typedAhead);

// No finds: the beep, "Search Unsuccessful!" for 3 seconds, then the menu.
Screen SearchUnsuccessful(Machine& m);

}  // namespace ra
