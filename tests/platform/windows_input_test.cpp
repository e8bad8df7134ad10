/*
 * Hand-made console records go through DecodeConsoleKey and DecodeConsoleMouse, and what they
 * append to the caller's vector is compared with tables of expected keys and mouse events. Key
 * records are judged one at a time, apart from the Alt and keypad digits, whose character comes
 * with the release of Alt. Mouse records form a sequence, because the decoder tells presses from
 * releases by a button mask the caller keeps between calls. The last test covers the command line,
 * cut down to its tail by CommandTailOf and then judged by LaunchTokenAccepted.
 */
#include "platform/windows_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "shell/startup.h"

namespace ra {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of Key
// and outside the unnamed one below. The cast to int makes a code such as 13 print as a number and
// not as a control character.
void PrintTo(const Key& k, std::ostream* os) { *os << (k.extended ? "Ext(" : "Char(") << int(k.code) << ")"; }

namespace {

using namespace console_state;
// The left-hand keys stand for Alt and Ctrl in the tables; rows about the right-hand ones name
// kRightAlt or kRightCtrl themselves.
constexpr uint32_t kAlt = kLeftAlt, kCtrl = kLeftCtrl;

// A key going down, as the console records it.
ConsoleKeyRecord Down(uint16_t virtualKey, uint16_t scanCode, char16_t character, uint32_t state = 0) {
  // The record starts as a press with a repeat count of 1. Tests that need a release or another
  // count change that field afterwards.
  return {true, 1, virtualKey, scanCode, character, state};
}

struct Case {
  const char* name;
  ConsoleKeyRecord record;
  // The complete output for the record, in order; an empty list means that the record must type
  // nothing.
  std::vector<Key> expected;
};

void ExpectTable(const std::vector<Case>& table) {
  for (const auto& c : table) {
    // DecodeConsoleKey appends to the vector, so each row needs a new one, or the keys of earlier
    // rows would show up in its result.
    std::vector<Key> keys;
    DecodeConsoleKey(c.record, keys);
    EXPECT_EQ(keys, c.expected) << c.name;
  }
}

// Most rows take the key from the record's character, but some cannot: Escape may come with
// character 0, Ctrl+@ always has character 0, and Shift+Tab carries the same tab character as Tab.
// Those depend on the virtual key or scan code together with the shift state.
TEST(ConsoleKeys, PlainAndControlKeys) {
  ExpectTable({
      {"a", Down('A', 30, u'a'), {Char('a')}},
      {"Shift+A", Down('A', 30, u'A', kShift), {Char('A')}},
      {"9", Down('9', 10, u'9'), {Char('9')}},
      {"Space", Down(0x20, 57, u' '), {Char(' ')}},
      {"Enter", Down(0x0D, 28, u'\r'), {Char(ascii::kEnter)}},
      {"keypad Enter", Down(0x0D, 28, u'\r', kEnhanced), {Char(ascii::kEnter)}},
      {"Ctrl+Enter", Down(0x0D, 28, u'\n', kCtrl), {Char(ascii::kLineFeed)}},
      {"Tab", Down(0x09, 15, u'\t'), {Char(ascii::kTab)}},
      {"Shift+Tab", Down(0x09, 15, u'\t', kShift), {Ext(scan::kShiftTab)}},
      {"Backspace", Down(0x08, 14, u'\b'), {Char(ascii::kBackspace)}},
      {"Ctrl+Backspace", Down(0x08, 14, 127, kCtrl), {Char(ascii::kDelete)}},
      {"Escape", Down(0x1B, 1, 27), {Char(ascii::kEscape)}},
      {"Escape without its character, as wine gives it", Down(0x1B, 1, 0), {Char(ascii::kEscape)}},
      {"Ctrl+A", Down('A', 30, 1, kCtrl), {Char(ascii::Ctrl('A'))}},
      {"Ctrl+C is a key like any other", Down('C', 46, 3, kRightCtrl), {Char(ascii::kCtrlC)}},
      {"Ctrl+Y", Down('Y', 21, 25, kCtrl), {Char(ascii::kCtrlY)}},
      {"Ctrl+@", Down('2', 3, 0, kCtrl), {Ext(scan::kCtrlAt)}},
      {"keypad 7 with Num Lock", Down(0x67, 71, u'7', kNumLock), {Char('7')}},
      {"keypad point with Num Lock", Down(0x6E, 83, u'.', kNumLock), {Char('.')}},
      {"keypad minus", Down(0x6D, 74, u'-'), {Char('-')}},
  });
}

// Virtual key and scan code are 0 in all rows but the last, so the character alone has to decide:
// U+2588 becomes byte 219, and U+20AC, which has no byte, gives no key. The last row has right Alt
// and left Ctrl set, which is how Windows reports AltGr; it must type its @ and be taken neither
// for Alt+Q nor for Ctrl+Q.
TEST(ConsoleKeys, CharactersBeyondAsciiByTheCodePage) {
  ExpectTable({
      {"e acute", Down(0, 0, u'\u00E9'), {Char(130)}},
      {"full block", Down(0, 0, u'\u2588'), {Char(219)}},
      {"smiley is byte 1", Down(0, 0, u'\u263A'), {Char(1)}},
      {"house is byte 127", Down(0, 0, u'\u2302'), {Char(127)}},
      {"no-break space", Down(0, 0, u'\u00A0'), {Char(255)}},
      {"the euro is not in the code page", Down(0, 0, u'\u20AC'), {}},
      {"half of an emoji", Down(0, 0, 0xD83D), {}},
      {"AltGr+Q on a German keyboard types @", Down('Q', 16, u'@', kRightAlt | kLeftCtrl), {Char('@')}},
  });
}

// With Alt held the key's position counts and its character does not, so Alt+Shift+1 arrives with
// '!' and still gives kAlt1. Scan code 53 is shared by the two slashes and 28 by the two Enter
// keys; only kEnhanced tells the keypad's from the main one.
TEST(ConsoleKeys, AltKeysGiveTheScanCode) {
  ExpectTable({
      {"Alt+F", Down('F', 33, u'f', kAlt), {Ext(scan::kAltF)}},
      {"Alt+Shift+F", Down('F', 33, u'F', kAlt | kShift), {Ext(scan::kAltF)}},
      {"right Alt+F", Down('F', 33, u'f', kRightAlt), {Ext(scan::kAltF)}},
      {"Alt+E", Down('E', 18, u'e', kAlt), {Ext(scan::kAltE)}},
      {"Alt+P", Down('P', 25, u'p', kAlt), {Ext(scan::kAltP)}},
      {"Alt+A", Down('A', 30, u'a', kAlt), {Ext(scan::kAltA)}},
      {"Alt+Z", Down('Z', 44, u'z', kAlt), {Ext(scan::kAltZ)}},
      {"Alt+1", Down('1', 2, u'1', kAlt), {Ext(scan::kAlt1)}},
      {"Alt+Shift+1 is Alt+1, not !", Down('1', 2, u'!', kAlt | kShift), {Ext(scan::kAlt1)}},
      {"Alt+9", Down('9', 10, u'9', kAlt), {Ext(scan::kAlt9)}},
      {"Alt+0", Down('0', 11, u'0', kAlt), {Ext(scan::kAlt0)}},
      {"Alt+-", Down(0xBD, 12, u'-', kAlt), {Ext(scan::kAltMinus)}},
      {"Alt+=", Down(0xBB, 13, u'=', kAlt), {Ext(scan::kAltEquals)}},
      {"Alt+[", Down(0xDB, 26, u'[', kAlt), {Ext(scan::kAltLeftBracket)}},
      {"Alt+/", Down(0xBF, 53, u'/', kAlt), {Ext(scan::kAltSlash)}},
      {"Alt+keypad /", Down(0x6F, 53, u'/', kAlt | kEnhanced), {Ext(scan::kAltKeypadSlash)}},
      {"Alt+Enter", Down(0x0D, 28, u'\r', kAlt), {Ext(scan::kAltEnter)}},
      {"Alt+keypad Enter", Down(0x0D, 28, u'\r', kAlt | kEnhanced), {Ext(scan::kAltKeypadEnter)}},
      {"Alt+Backspace", Down(0x08, 14, u'\b', kAlt), {Ext(scan::kAltBackspace)}},
      {"Alt+Tab", Down(0x09, 15, u'\t', kAlt), {Ext(scan::kAltTab)}},
      {"Alt+Escape", Down(0x1B, 1, 27, kAlt), {Ext(scan::kAltEscape)}},
      {"Alt+Space has no code of its own: the blank", Down(0x20, 57, u' ', kAlt), {Char(' ')}},
  });
}

// These keys carry character 0 and are known by their codes. Up is tried with and without
// kEnhanced, since both forms must give the same key. The scan codes jump from 68 at F10 to 87 at
// F11, so the function keys are not one run of scan codes.
TEST(ConsoleKeys, CursorEditingAndFunctionKeys) {
  ExpectTable({
      {"Up", Down(0x26, 72, 0, kEnhanced), {Ext(scan::kUp)}},
      {"Up of the keypad, or as wine gives it", Down(0x26, 72, 0), {Ext(scan::kUp)}},
      {"Down", Down(0x28, 80, 0, kEnhanced), {Ext(scan::kDown)}},
      {"Left", Down(0x25, 75, 0, kEnhanced), {Ext(scan::kLeft)}},
      {"Right", Down(0x27, 77, 0, kEnhanced), {Ext(scan::kRight)}},
      {"Home", Down(0x24, 71, 0, kEnhanced), {Ext(scan::kHome)}},
      {"End", Down(0x23, 79, 0, kEnhanced), {Ext(scan::kEnd)}},
      {"PgUp", Down(0x21, 73, 0, kEnhanced), {Ext(scan::kPgUp)}},
      {"PgDn", Down(0x22, 81, 0, kEnhanced), {Ext(scan::kPgDn)}},
      {"Ins", Down(0x2D, 82, 0, kEnhanced), {Ext(scan::kIns)}},
      {"Del", Down(0x2E, 83, 0, kEnhanced), {Ext(scan::kDel)}},
      {"F1", Down(0x70, 59, 0), {Ext(scan::kF1)}},
      {"F5", Down(0x74, 63, 0), {Ext(scan::kF5)}},
      {"F10", Down(0x79, 68, 0), {Ext(scan::kF10)}},
      {"F11", Down(0x7A, 87, 0), {Ext(scan::kF11)}},
      {"F12", Down(0x7B, 88, 0), {Ext(scan::kF12)}},
  });
}

// The same physical key gives a different extended code for each modifier. Where no separate code
// exists, as with Shift+Up and Shift+Del, the plain one is expected, and with Ctrl and Alt both
// down the Alt code is.
TEST(ConsoleKeys, ShiftCtrlAndAltBecomeTheBiosCodes) {
  ExpectTable({
      {"Ctrl+Left", Down(0x25, 75, 0, kCtrl | kEnhanced), {Ext(scan::kCtrlLeft)}},
      {"Ctrl+Right", Down(0x27, 77, 0, kCtrl | kEnhanced), {Ext(scan::kCtrlRight)}},
      {"Ctrl+Home", Down(0x24, 71, 0, kCtrl | kEnhanced), {Ext(scan::kCtrlHome)}},
      {"Ctrl+End", Down(0x23, 79, 0, kCtrl | kEnhanced), {Ext(scan::kCtrlEnd)}},
      {"Ctrl+PgUp", Down(0x21, 73, 0, kCtrl | kEnhanced), {Ext(scan::kCtrlPgUp)}},
      {"Ctrl+PgDn", Down(0x22, 81, 0, kCtrl | kEnhanced), {Ext(scan::kCtrlPgDn)}},
      {"Shift+F1", Down(0x70, 59, 0, kShift), {Ext(scan::kShiftF1)}},
      {"Shift+F10", Down(0x79, 68, 0, kShift), {Ext(scan::kShiftF10)}},
      {"Ctrl+F1", Down(0x70, 59, 0, kCtrl), {Ext(scan::kCtrlF1)}},
      {"Ctrl+F10", Down(0x79, 68, 0, kCtrl), {Ext(scan::kCtrlF10)}},
      {"Alt+F1", Down(0x70, 59, 0, kAlt), {Ext(scan::kAltF1)}},
      {"Alt+F10", Down(0x79, 68, 0, kAlt), {Ext(scan::kAltF10)}},
      {"Ctrl+F12", Down(0x7B, 88, 0, kRightCtrl), {Ext(scan::kCtrlF12)}},
      {"Alt+F12", Down(0x7B, 88, 0, kAlt), {Ext(scan::kAltF12)}},
      {"Alt+Up", Down(0x26, 72, 0, kAlt | kEnhanced), {Ext(scan::kAltUp)}},
      {"Alt+Up as wine gives it", Down(0x26, 72, 0, kAlt), {Ext(scan::kAltUp)}},
      {"Alt+Down", Down(0x28, 80, 0, kAlt | kEnhanced), {Ext(scan::kAltDown)}},
      {"Alt+Left", Down(0x25, 75, 0, kAlt | kEnhanced), {Ext(scan::kAltLeft)}},
      {"Alt+Right", Down(0x27, 77, 0, kAlt | kEnhanced), {Ext(scan::kAltRight)}},
      {"Shift+Up: the BIOS has no code of its own", Down(0x26, 72, 0, kShift | kEnhanced), {Ext(scan::kUp)}},
      {"Ctrl+Alt+Up: Alt wins, as on the PC", Down(0x26, 72, 0, kAlt | kCtrl | kEnhanced), {Ext(scan::kAltUp)}},
      {"Shift+Del", Down(0x2E, 83, 0, kShift | kEnhanced), {Ext(scan::kDel)}},
  });
}

TEST(ConsoleKeys, ReleasesModifiersAndUnknownKeysTypeNothing) {
  ConsoleKeyRecord up = Down('A', 30, u'a');
  // The record keeps its character 'a', so only keyDown can tell the decoder to drop it.
  up.keyDown = false;
  ExpectTable({
      {"a key going up", up, {}},
      {"Shift", Down(0x10, 42, 0, kShift), {}},
      {"Ctrl", Down(0x11, 29, 0, kCtrl), {}},
      {"Alt", Down(0x12, 56, 0, kAlt), {}},
      {"Caps Lock", Down(0x14, 58, 0), {}},
      {"Num Lock", Down(0x90, 69, 0, kEnhanced), {}},
      {"the Windows key", Down(0x5B, 91, 0, kEnhanced), {}},
      {"the menu key", Down(0x5D, 93, 0, kEnhanced), {}},
      {"a key the console could not name", Down(0, 0, 0), {}},
      {"keypad 5 without Num Lock", Down(0x0C, 76, 0), {}},
  });
}

// This is the one release that types something: the digits give nothing, going down or up, and the
// finished character comes in the record of Alt going up.
TEST(ConsoleKeys, AltAndKeypadDigitsComposeOneCharacterWhenAltGoesUp) {
  std::vector<Key> keys;
  // Virtual keys 0x62, 0x61 and 0x69 are the keypad's 2, 1 and 9, paired with their scan codes.
  // Together they spell 219, the byte expected at the end.
  for (auto [numpad, scan] : {std::pair{0x62, 80}, {0x61, 79}, {0x69, 73}}) {  // 2 1 9
    ConsoleKeyRecord digit = Down(static_cast<uint16_t>(numpad), static_cast<uint16_t>(scan), 0, kAlt | kNumLock);
    DecodeConsoleKey(digit, keys);
    digit.keyDown = false;
    DecodeConsoleKey(digit, keys);
  }
  // If the digits typed anything themselves, the program would get 2, 1 and 9 as well as the
  // composed character.
  EXPECT_TRUE(keys.empty());
  // Alt is no longer in the state, because this record is its release; U+2588 is what the code
  // page holds at 219.
  ConsoleKeyRecord altUp = Down(0x12, 56, u'\u2588', kNumLock);
  altUp.keyDown = false;
  DecodeConsoleKey(altUp, keys);
  EXPECT_EQ(keys, (std::vector{Char(219)}));
}

TEST(ConsoleKeys, ARepeatedKeyIsTypedAsOftenAsItRepeats) {
  ConsoleKeyRecord held = Down(0x28, 80, 0, kEnhanced);
  // A single record can stand for several presses, so a count of 3 must append three equal keys.
  held.repeatCount = 3;
  std::vector<Key> keys;
  DecodeConsoleKey(held, keys);
  EXPECT_EQ(keys, (std::vector{Ext(scan::kDown), Ext(scan::kDown), Ext(scan::kDown)}));
  held.repeatCount = 0;  // as some programs write the record: once
  keys.clear();
  DecodeConsoleKey(held, keys);
  EXPECT_EQ(keys, (std::vector{Ext(scan::kDown)}));
}

// kL also serves as a bit of the record's button state below, where 2 | kL means right and left
// together. The numbers 1, 2 and 4 in that column are left, right and middle.
constexpr int kL = mouse_button::kLeft, kR = mouse_button::kRight, kMid = mouse_button::kMiddle;
// Rows and columns count from 1 and the row comes first, while the console record counts from 0
// and gives x first: x 9, y 4 is row 5, column 10.
MouseEvent Press(int b, int row, int col) { return {MouseAction::kPress, b, row, col}; }
MouseEvent Release(int b, int row, int col) { return {MouseAction::kRelease, b, row, col}; }
// A move names no button, even when one is held.
MouseEvent Move(int row, int col) { return {MouseAction::kMove, 0, row, col}; }

// The steps are one continuous sequence and cannot be reordered, since each result depends on the
// buttons left down by the step before. A record's fields are x, y, button state and event flag.
// When several buttons go up at once, the left one's release is expected before the right one's.
// In the wheel records the upper half of the state is the wheel's turn, and only the low bits are
// buttons.
TEST(ConsoleMouse, ButtonChangesBecomePressesAndReleasesAtTheCell) {
  struct Step {
    ConsoleMouseRecord record;
    std::vector<MouseEvent> expected;
  };
  // clang-format off
  const Step steps[] = {
      {{9, 4, 1, 0}, {Press(kL, 5, 10)}},
      {{9, 4, 1, 1}, {Move(5, 10)}},  // a move with the button held
      {{12, 6, 1, 1}, {Move(7, 13)}},
      {{12, 6, 0, 0}, {Release(kL, 7, 13)}},
      {{0, 0, 2, 0}, {Press(kR, 1, 1)}},
      {{79, 24, 2 | kL, 0}, {Press(kL, 25, 80)}},  // the other button joins
      {{79, 24, 0, 0}, {Release(kL, 25, 80), Release(kR, 25, 80)}},
      {{3, 3, 4, 0}, {Press(kMid, 4, 4)}},
      {{3, 3, 0, 0}, {Release(kMid, 4, 4)}},
      {{5, 5, 0x00780000, 4}, {Move(6, 6)}},  // a wheel's turn: only the pointer
      {{5, 5, 1, 0}, {Press(kL, 6, 6)}},
      {{5, 5, 0, 0}, {Release(kL, 6, 6)}},
      {{5, 5, 1, 2}, {Press(kL, 6, 6)}},  // the second press of a double click
      {{5, 5, 0x80000001, 4}, {Move(6, 6)}},  // wheel turned with the button still down
      {{5, 5, 0, 0}, {Release(kL, 6, 6)}},
  };
  // clang-format on
  int down = 0;
  for (const auto& s : steps) {
    // The list is new for each step while down carries over; resetting down as well would turn
    // every held button into a new press.
    std::vector<MouseEvent> events;
    DecodeConsoleMouse(s.record, down, events);
    EXPECT_EQ(events, s.expected) << "at x " << s.record.x << " y " << s.record.y << " state " << s.record.buttonState;
  }
  // Every press in the table has its release, so no bit may be left in the mask.
  EXPECT_EQ(down, 0);
}

// The tail begins right after the program's name, quoted or not, and keeps its leading blanks.
// Only leading blanks are forgiven afterwards: a trailing blank, a tab, lower case or a further
// word makes the token fail. Characters go through the code page, so U+00E9 becomes \x82, while
// the euro and the emoji each become one '?', although the emoji takes two UTF-16 units.
TEST(CommandTail, IsWhatFollowsTheProgramsNameAsDosHandsItOver) {
  struct TailCase {
    std::u16string line;
    std::string tail;
    bool accepted;
  };
  const TailCase cases[] = {
      {u"\"Z:\\tmp\\Reel Archivist\\reel-archivist.exe\" /Vantel", " /Vantel", true},
      {u"reel-archivist /Vantel", " /Vantel", true},
      {u"reel-archivist.exe    /Vantel", "    /Vantel", true},
      {u"reel-archivist", "", false},
      {u"\"reel-archivist.exe\"", "", false},
      {u"\"unclosed quote /Vantel", "", false},
      {u"reel-archivist /Vantel ", " /Vantel ", false},
      {u"reel-archivist /vantel", " /vantel", false},
      {u"reel-archivist /Vantel extra", " /Vantel extra", false},
      {u"reel-archivist\t/Vantel", "\t/Vantel", false},  // only blanks are skipped
      {u"reel-archivist /\u00E9\u20AC\U0001F600", " /\x82??", false},
  };
  for (const auto& c : cases) {
    const std::string tail = CommandTailOf(c.line);
    EXPECT_EQ(tail, c.tail);
    EXPECT_EQ(LaunchTokenAccepted(tail), c.accepted) << tail;
  }
}

}  // namespace
}  // namespace ra
