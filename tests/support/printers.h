/*
 * Overloads of PrintTo that GoogleTest finds by argument-dependent lookup, which is why they stand
 * in the namespace of the enums. Values that are character codes are quoted as characters; where
 * an overload names an empty value, it tests for that first, so no unprintable character reaches
 * the message.
 */
#pragma once
// How GoogleTest shows the program's modes in a failure: by their letters and numbers.
#include <ostream>

#include "state/app_state.h"

namespace ra {

inline void PrintTo(Answer a, std::ostream* os) {
  if (a == Answer::kNone)
    *os << "Answer none";
  else
    *os << "Answer '" << static_cast<char>(a) << "'";
}
inline void PrintTo(YesNoChoice c, std::ostream* os) { *os << "YesNoChoice " << static_cast<int>(c); }
inline void PrintTo(WildKind k, std::ostream* os) { *os << "WildKind '" << static_cast<char>(k) << "'"; }
inline void PrintTo(NoSubdirs n, std::ostream* os) {
  if (n == NoSubdirs::kUnset)
    *os << "NoSubdirs unset";
  else
    *os << "NoSubdirs '" << static_cast<char>(n) << "'";
}
inline void PrintTo(MenuChoice c, std::ostream* os) { *os << "MenuChoice " << static_cast<int>(c); }
inline void PrintTo(ResultsKind k, std::ostream* os) {
  if (k == ResultsKind::kNone)
    *os << "ResultsKind none";
  else
    *os << "ResultsKind '" << static_cast<char>(k) << "'";
}

}  // namespace ra
