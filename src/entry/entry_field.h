#pragma once
// The one-line entry field both entry screens edit: ">" and "<" around a row of
// dots, typed text over the dots, an allowed set of upper-case characters.
#include <span>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "state/app_state.h"

namespace ra {

// A character allowed only so many times in the field.
struct CharLimit {
  char ch;
  int most;
};

struct EntryField {
  int row;
  int col;    // the ">"; the text starts one column to its right
  int width;  // the number of dots and the most characters the field holds
  std::string_view allowed;
  std::span<const CharLimit> limits = {};
};

// How the user left the field.
enum class FieldExit { kEnter, kEscape };

// ">", the dots, "<", the text, then the pointer shown.
void DrawEntryField(Machine& m, const AppState& s, const EntryField& f, const std::string& text);
// The dots and the text again, then the pointer shown.
void RedrawEntryText(Machine& m, const AppState& s, const EntryField& f, const std::string& text);

// True when the upper-cased key (empty for an extended key) may be appended to text.
bool FieldAccepts(const EntryField& f, const std::string& text, std::string_view key);

// Edits text until Enter or Escape by key, or a left (Enter) or right (Escape)
// click anywhere. Refused keys beep. Returns with the pointer hidden.
FieldExit EditField(Machine& m, AppState& s, const EntryField& f, std::string& text);

}  // namespace ra
