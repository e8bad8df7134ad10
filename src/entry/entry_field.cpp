/*
 * Edits one line of text in place, from keys and mouse clicks, until the user confirms or gives
 * up. EditField changes the caller's string directly, asking FieldAccepts about each character
 * before appending it, and redraws after each key that does not end the edit. The pointer is
 * hidden before the text changes and shown again by the redraw, so callers draw the field first
 * and then edit.
 */
#include "entry/entry_field.h"

#include <algorithm>

#include "platform/keys.h"
#include "ui/colours.h"
#include "ui/mouse.h"
#include "ui/text_input.h"

namespace ra {

namespace {

constexpr double kClickPause = 0.1;

// A key as the field sees it: extended keys become empty, letters upper case.
std::string FieldKey(Key key) {
  if (key.extended) return {};
  return std::string(1, static_cast<char>(UpperCase(key.code)));
}

}  // namespace

void RedrawEntryText(Machine& m, const AppState& s, const EntryField& f, const std::string& text) {
  m.SetColour(colour::kBlack, colour::kField);
  // The dots go over the whole width first, so that a character just deleted does not stay on the
  // screen.
  m.WriteAt(f.row, f.col + 1, std::string(f.width, '.'));
  m.WriteAt(f.row, f.col + 1, std::string_view(text).substr(0, f.width));
  MouseShow(m, s);
}

void DrawEntryField(Machine& m, const AppState& s, const EntryField& f, const std::string& text) {
  m.SetColour(colour::kBlack, colour::kWindow);
  m.WriteAt(f.row, f.col, ">");
  m.WriteAt(f.row, f.col + f.width + 1, "<");
  RedrawEntryText(m, s, f, text);
}

bool FieldAccepts(const EntryField& f, const std::string& text, std::string_view key) {
  if (key.size() != 1 || static_cast<int>(text.size()) >= f.width) return false;
  const char c = key[0];
  if (f.allowed.find(c) == std::string_view::npos) return false;
  // The limit counts what is already there: with at most 2 stars, "*.*" holds 2, so a third is
  // refused.
  for (const auto& limit : f.limits)
    if (limit.ch == c && std::count(text.begin(), text.end(), c) >= limit.most) return false;
  return true;
}

FieldExit EditField(Machine& m, AppState& s, const EntryField& f, std::string& text) {
  for (;;) {
    if (auto key = m.ReadKey()) {
      const std::string k = FieldKey(*key);
      MouseHide(m, s);
      // An extended key arrives empty and becomes -1, which matches no case; FieldAccepts then
      // refuses it and it beeps. Backspace on an empty text does nothing, silently.
      switch (k.empty() ? -1 : static_cast<uint8_t>(k[0])) {
        case ascii::kEscape: return FieldExit::kEscape;
        case ascii::kEnter: return FieldExit::kEnter;
        case ascii::kBackspace:
          if (!text.empty()) text.pop_back();
          break;
        default:
          if (FieldAccepts(f, text, k)) {
            text += k;
          } else {
            m.Beep();
          }
      }
      RedrawEntryText(m, s, f, text);
      continue;
    }

    // The mouse is asked just when no key was waiting. Button states other than the two below keep
    // the loop going.
    MouseStatus(m, s, s.mouseButtons, s.mouseCol, s.mouseRow);
    if (s.mouseButtons == kLeftAlone || s.mouseButtons == kRightAlone) {
      m.Pause(kClickPause);
      MouseHide(m, s);
      return s.mouseButtons == kLeftAlone ? FieldExit::kEnter : FieldExit::kEscape;
    }
  }
}

}  // namespace ra
