#include "platform/input_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ra {

void PrintTo(const InputEvent& e, std::ostream* os) {
  if (!e.isMouse) {
    *os << (e.key.extended ? "Ext(" : "Char(") << int(e.key.code) << ")";
    return;
  }
  const char* action[] = {"press", "release", "move"};
  *os << "Mouse(" << action[static_cast<int>(e.mouse.action)] << " " << e.mouse.buttons << " r" << e.mouse.row << " c"
      << e.mouse.col << ")";
}

namespace {

InputEvent K(Key k) { return InputEvent::OfKey(k); }
InputEvent C(uint8_t c) { return K(Char(c)); }
InputEvent E(uint8_t scan) { return K(Ext(scan)); }
InputEvent M(MouseAction action, int buttons, int row, int col) {
  return InputEvent::OfMouse(MouseEvent{action, buttons, row, col});
}
constexpr auto kPress = MouseAction::kPress;
constexpr auto kRelease = MouseAction::kRelease;
constexpr auto kMove = MouseAction::kMove;
constexpr int kL = mouse_button::kLeft, kR = mouse_button::kRight, kMid = mouse_button::kMiddle;

// Bytes in one read, settled long after: what a key press, or a burst of them, gives.
std::vector<InputEvent> Decode(const std::string& bytes) {
  InputDecoder d;
  std::vector<InputEvent> out;
  d.Feed(bytes, 0.0, out);
  d.Expire(10.0, out);
  return out;
}

struct Case {
  std::string bytes;
  std::vector<InputEvent> expected;
};

void ExpectTable(const std::vector<Case>& table) {
  for (const auto& c : table) {
    std::string shown;
    for (unsigned char b : c.bytes) shown += b >= 0x20 && b < 0x7F ? std::string(1, b) : "\\x" + std::to_string(b);
    EXPECT_EQ(Decode(c.bytes), c.expected) << "bytes: " << shown;
  }
}

TEST(InputDecoder, PlainAndControlKeys) {
  ExpectTable({
      {"aZ9 ~", {C('a'), C('Z'), C('9'), C(' '), C('~')}},
      {"\r", {C(ascii::kEnter)}},
      {"\n", {C(ascii::kLineFeed)}},
      {"\t", {C(ascii::kTab)}},
      {"\x08", {C(ascii::kBackspace)}},
      {"\x7f", {C(ascii::kBackspace)}},  // the Backspace key of most terminals
      {"\x01\x03\x19\x1a", {C(ascii::Ctrl('A')), C(ascii::kCtrlC), C(ascii::kCtrlY), C(ascii::kCtrlZ)}},
      {std::string(1, '\0'), {E(scan::kCtrlAt)}},
  });
}

TEST(InputDecoder, HighBytesAndUtf8) {
  ExpectTable({
      {"\x82\xdb\xff", {C(0x82), C(0xDB), C(0xFF)}},   // not UTF-8: the bytes as they come
      {"\xc3(", {C(0xC3), C('(')}},                    // a lead byte without its continuation
      {"\xc0\x80", {C(0xC0), C(0x80)}},                // overlong form
      {"\xed\xa0\x80", {C(0xED), C(0xA0), C(0x80)}},   // surrogate
      {"\xc3\xa9", {C(130)}},                          // é
      {"\xe2\x96\x88\xe2\x94\x82", {C(219), C(179)}},  // █ │
      {"\xe2\x98\xba", {C(1)}},                        // ☺ is byte 1
      {"\xc2\xa0", {C(255)}},                          // no-break space
      {"\xe2\x82\xac", {}},                            // € is not in the code page
      {"\xf0\x9f\x98\x80x", {C('x')}},                 // nor an emoji
  });
}

TEST(InputDecoder, AltKeys) {
  ExpectTable({
      // clang-format off
      {"\x1b" "f", {E(scan::kAltF)}},  {"\x1b" "F", {E(scan::kAltF)}},  {"\x1b" "e", {E(scan::kAltE)}},  {"\x1b" "p", {E(scan::kAltP)}},
      {"\x1b" "a", {E(scan::kAltA)}},  {"\x1b" "z", {E(scan::kAltZ)}},  {"\x1b" "o", {E(scan::kAltO)}},  {"\x1b" "1", {E(scan::kAlt1)}},
      {"\x1b" "9", {E(scan::kAlt9)}}, {"\x1b" "0", {E(scan::kAlt0)}}, {"\x1b-", {E(scan::kAltMinus)}},    {"\x1b=", {E(scan::kAltEquals)}},
      {"\x1b\r", {E(scan::kAltEnter)}},    {"\x1b\x7f", {E(scan::kAltBackspace)}},
      {"\x1b!", {C('!')}},  // no Alt code: the key itself
      // clang-format on
  });
}

TEST(InputDecoder, CursorAndEditingKeysInEveryForm) {
  // clang-format off
  ExpectTable({
      {"\x1b[A", {E(scan::kUp)}},  {"\x1bOA", {E(scan::kUp)}},  {"\x1b[B", {E(scan::kDown)}},  {"\x1bOB", {E(scan::kDown)}},
      {"\x1b[C", {E(scan::kRight)}},  {"\x1bOC", {E(scan::kRight)}},  {"\x1b[D", {E(scan::kLeft)}},  {"\x1bOD", {E(scan::kLeft)}},
      {"\x1b[H", {E(scan::kHome)}},  {"\x1bOH", {E(scan::kHome)}},  {"\x1b[1~", {E(scan::kHome)}}, {"\x1b[7~", {E(scan::kHome)}},
      {"\x1b[F", {E(scan::kEnd)}},  {"\x1bOF", {E(scan::kEnd)}},  {"\x1b[4~", {E(scan::kEnd)}}, {"\x1b[8~", {E(scan::kEnd)}},
      {"\x1b[5~", {E(scan::kPgUp)}}, {"\x1b[6~", {E(scan::kPgDn)}}, {"\x1b[2~", {E(scan::kIns)}}, {"\x1b[3~", {E(scan::kDel)}},
      {"\x1b[Z", {E(scan::kShiftTab)}},
      {"\x1bOM", {C(ascii::kEnter)}},  {"\x1bOp", {C('0')}},  // keypad in application mode
  });
  // clang-format on
}

TEST(InputDecoder, FunctionKeysOfXtermTmuxAndTheLinuxConsole) {
  // clang-format off
  ExpectTable({
      {"\x1bOP", {E(scan::kF1)}},    {"\x1bOQ", {E(scan::kF2)}},    {"\x1bOR", {E(scan::kF3)}},    {"\x1bOS", {E(scan::kF4)}},
      {"\x1b[11~", {E(scan::kF1)}},  {"\x1b[12~", {E(scan::kF2)}},  {"\x1b[13~", {E(scan::kF3)}},  {"\x1b[14~", {E(scan::kF4)}},
      {"\x1b[[A", {E(scan::kF1)}},   {"\x1b[[B", {E(scan::kF2)}},   {"\x1b[[C", {E(scan::kF3)}},   {"\x1b[[D", {E(scan::kF4)}},
      {"\x1b[[E", {E(scan::kF5)}},   {"\x1b[15~", {E(scan::kF5)}},  {"\x1b[17~", {E(scan::kF6)}},  {"\x1b[18~", {E(scan::kF7)}},
      {"\x1b[19~", {E(scan::kF8)}},  {"\x1b[20~", {E(scan::kF9)}},  {"\x1b[21~", {E(scan::kF10)}},  {"\x1b[23~", {E(scan::kF11)}},
      {"\x1b[24~", {E(scan::kF12)}},
  });
  // clang-format on
}

TEST(InputDecoder, XtermModifiersBecomeTheBiosCodes) {
  // clang-format off
  ExpectTable({
      {"\x1b[1;5D", {E(scan::kCtrlLeft)}},
      {"\x1b[1;5C", {E(scan::kCtrlRight)}},
      {"\x1b[1;5H", {E(scan::kCtrlHome)}},
      {"\x1b[1;5F", {E(scan::kCtrlEnd)}},
      {"\x1b[5;5~", {E(scan::kCtrlPgUp)}},
      {"\x1b[6;5~", {E(scan::kCtrlPgDn)}},
      {"\x1b[1;2P", {E(scan::kShiftF1)}},
      {"\x1b[21;2~", {E(scan::kShiftF10)}},
      {"\x1b[1;5P", {E(scan::kCtrlF1)}},
      {"\x1b[21;5~", {E(scan::kCtrlF10)}},
      {"\x1b[1;3P", {E(scan::kAltF1)}},
      {"\x1b[21;3~", {E(scan::kAltF10)}},
      {"\x1b[24;5~", {E(scan::kCtrlF12)}},
      {"\x1b[1;3A", {E(scan::kAltUp)}},   {"\x1b[1;3B", {E(scan::kAltDown)}}, {"\x1b[1;3D", {E(scan::kAltLeft)}}, {"\x1b[1;3C", {E(scan::kAltRight)}},
      {"\x1b[1;2A", {E(scan::kUp)}},    // Shift+Up: the BIOS has no code of its own
      {"\x1b[1;7A", {E(scan::kAltUp)}},   // Ctrl+Alt: Alt wins, as on the PC
      {"\x1b[1;9A", {E(scan::kAltUp)}},   // Meta counts as Alt
      {"\x1b[3;2~", {E(scan::kDel)}},    // Shift+Del
      {"\x1bO5D", {E(scan::kCtrlLeft)}},     // old xterm: modifier without the 1
      {"\x1bO2P", {E(scan::kShiftF1)}},
      {"\x1bOd", {E(scan::kCtrlLeft)}},      // rxvt: Ctrl+Left
      {"\x1b[5^", {E(scan::kCtrlPgUp)}},     // rxvt: Ctrl+PgUp
      {"\x1b[a", {E(scan::kUp)}},       // rxvt: Shift+Up
  });
  // clang-format on
}

TEST(InputDecoder, SgrAndX10MouseReports) {
  ExpectTable({
      {"\x1b[<0;10;5M", {M(kPress, kL, 5, 10)}},
      {"\x1b[<0;10;5m", {M(kRelease, kL, 5, 10)}},
      {"\x1b[<2;1;1M", {M(kPress, kR, 1, 1)}},
      {"\x1b[<1;80;25M", {M(kPress, kMid, 25, 80)}},
      {"\x1b[<16;3;4M", {M(kPress, kL, 4, 3)}},  // with Ctrl held: still the left button
      {"\x1b[<32;12;7M", {M(kMove, 0, 7, 12)}},  // drag
      {"\x1b[<35;12;7M", {M(kMove, 0, 7, 12)}},  // motion without a button
      {"\x1b[<64;3;4M", {M(kMove, 0, 4, 3)}},    // wheel: the pointer only
      {"\x1b[<65;3;4M", {M(kMove, 0, 4, 3)}},
      {"\x1b[<0;120;40M", {M(kPress, kL, 40, 120)}},  // beyond 80x25: the host clamps
      {"\x1b[M\x20\x2a\x25", {M(kPress, kL, 5, 10)}},
      {"\x1b[M\x22\x21\x21", {M(kPress, kR, 1, 1)}},
      {"\x1b[M\x23\x2a\x25", {M(kRelease, mouse_button::kAll, 5, 10)}},
      {"\x1b[M\x60\x2a\x25", {M(kMove, 0, 5, 10)}},  // X10 wheel
      {"\x1b[M\x20\xff\x39", {M(kPress, kL, 25, 223)}},
  });
}

TEST(InputDecoder, UnknownAndMalformedSequencesAreDroppedWhole) {
  ExpectTable({
      {"\x1b[99~x", {C('x')}},
      {"\x1b[?1;2cx", {C('x')}},                   // a device attributes report
      {"\x1b[200~ab\x1b[201~", {C('a'), C('b')}},  // bracketed paste marks
      {"\x1b[1;5;7Ax", {C('x')}},
      {"\x1b[24;80Rx", {C('x')}},   // a cursor position report, not Ctrl+F3
      {"\x1b[Ix\x1b[O", {C('x')}},  // focus in and out
      {"\x1bOzx", {C('x')}},
      {"\x1b[[Zx", {C('x')}},
      {"\x1b[<0;5Mx", {C('x')}},    // mouse report short of a number
      {"\x1b[<0;0;5Mx", {C('x')}},  // column 0
      {"\x1b[<0;1:2;5Mx", {C('x')}},
      {"\x1b[1;\x1b[A", {E(scan::kUp)}},                   // broken off by a new sequence
      {"\x1b[" + std::string(100, '1') + "~x", {C('x')}},  // far too long: skipped to its end
      {"\x1b[" + std::string(200, ';') +
           "\x1b"
           "f",
       {E(scan::kAltF)}},
  });
}

TEST(InputDecoder, EscapeAloneAndEscapeEscape) {
  ExpectTable({
      {"\x1b", {C(ascii::kEscape)}},
      {"\x1b\x1b", {C(ascii::kEscape), C(ascii::kEscape)}},
      {"\x1b\x1b[A", {C(ascii::kEscape), E(scan::kUp)}},
      {"\x1bO", {E(scan::kAltO)}},            // ESC O with nothing after it is Alt+O
      {"\x1b[", {E(scan::kAltLeftBracket)}},  // and ESC [ is Alt+[
      {"\x1b[1;5", {}},                       // an unfinished sequence gives nothing
      {"\xe2\x96", {C(0xE2), C(0x96)}},       // unfinished UTF-8: the bytes as they came
  });
}

struct Chunk {
  std::string bytes;
  double at;
};

std::vector<InputEvent> DecodeTimed(const std::vector<Chunk>& chunks, double settleAt,
                                    double timeout = InputDecoder::kDefaultEscapeTimeout) {
  InputDecoder d(timeout);
  std::vector<InputEvent> out;
  for (const auto& c : chunks) d.Feed(c.bytes, c.at, out);
  d.Expire(settleAt, out);
  return out;
}

TEST(InputDecoder, SequencesSplitAcrossReadsAreReassembled) {
  EXPECT_EQ(DecodeTimed({{"\x1b", 0}, {"[1;", 0.01}, {"5D", 0.02}}, 0.02), (std::vector{E(scan::kCtrlLeft)}));
  EXPECT_EQ(DecodeTimed({{"\x1b[<0;1", 0}, {"0;5M\x1b[<0;10;5", 0.005}, {"m", 0.01}}, 0.01),
            (std::vector{M(kPress, kL, 5, 10), M(kRelease, kL, 5, 10)}));
  EXPECT_EQ(DecodeTimed({{"\x1b[M ", 0}, {"*%", 0.01}}, 0.01), (std::vector{M(kPress, kL, 5, 10)}));
  EXPECT_EQ(DecodeTimed({{"\xe2\x96", 0}, {"\x88", 0.01}}, 0.01), (std::vector{C(219)}));
  EXPECT_EQ(DecodeTimed({{"ab\x1b", 0}, {"OP", 0.03}}, 0.03), (std::vector{C('a'), C('b'), E(scan::kF1)}));
}

TEST(InputDecoder, LoneEscapeWaitsForTheTimeout) {
  // Within the timeout ESC f is Alt+F; after it, Escape and then f.
  EXPECT_EQ(DecodeTimed({{"\x1b", 0}, {"f", 0.04}}, 0.04), (std::vector{E(scan::kAltF)}));
  EXPECT_EQ(DecodeTimed({{"\x1b", 0}, {"f", 0.06}}, 0.06), (std::vector{C(ascii::kEscape), C('f')}));
  EXPECT_EQ(DecodeTimed({{"\x1b", 0}, {"f", 0.1}}, 0.1, 0.2), (std::vector{E(scan::kAltF)}));  // tunable
  // An unfinished sequence is dropped at the timeout, so what follows stands alone.
  EXPECT_EQ(DecodeTimed({{"\x1b[1;5", 0}, {"D", 0.2}}, 0.2), (std::vector{C('D')}));
  // The timeout runs from the start of the sequence, not from its last byte.
  EXPECT_EQ(DecodeTimed({{"\x1b[", 0}, {"1", 0.03}, {"~", 0.06}}, 0.06), (std::vector{C('~')}));

  InputDecoder d;
  std::vector<InputEvent> out;
  EXPECT_FALSE(d.Deadline());
  d.Feed("\x1b", 1.0, out);
  ASSERT_TRUE(d.Deadline());
  EXPECT_DOUBLE_EQ(*d.Deadline(), 1.05);
  d.Expire(1.049, out);
  EXPECT_TRUE(out.empty());
  d.Expire(1.05, out);
  EXPECT_EQ(out, (std::vector{C(ascii::kEscape)}));
  EXPECT_FALSE(d.Deadline());
}

}  // namespace
}  // namespace ra
