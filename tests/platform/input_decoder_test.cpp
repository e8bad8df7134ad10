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
  *os << "Mouse(" << action[static_cast<int>(e.mouse.action)] << " " << e.mouse.buttons << " r" << e.mouse.row
      << " c" << e.mouse.col << ")";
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
      {"\r", {C(13)}},
      {"\n", {C(10)}},
      {"\t", {C(9)}},
      {"\x08", {C(8)}},
      {"\x7f", {C(8)}},  // the Backspace key of most terminals
      {"\x01\x03\x19\x1a", {C(1), C(3), C(25), C(26)}},  // Ctrl+A, Ctrl+C, Ctrl+Y, Ctrl+Z
      {std::string(1, '\0'), {E(3)}},                    // Ctrl+@
  });
}

TEST(InputDecoder, HighBytesAndUtf8) {
  ExpectTable({
      {"\x82\xdb\xff", {C(0x82), C(0xDB), C(0xFF)}},           // not UTF-8: the bytes as they come
      {"\xc3(", {C(0xC3), C('(')}},                             // a lead byte without its continuation
      {"\xc0\x80", {C(0xC0), C(0x80)}},                         // overlong form
      {"\xed\xa0\x80", {C(0xED), C(0xA0), C(0x80)}},            // surrogate
      {"\xc3\xa9", {C(130)}},                                   // é
      {"\xe2\x96\x88\xe2\x94\x82", {C(219), C(179)}},           // █ │
      {"\xe2\x98\xba", {C(1)}},                                 // ☺ is byte 1
      {"\xc2\xa0", {C(255)}},                                   // no-break space
      {"\xe2\x82\xac", {}},                                     // € is not in the code page
      {"\xf0\x9f\x98\x80x", {C('x')}},                          // nor an emoji
  });
}

TEST(InputDecoder, AltKeys) {
  ExpectTable({
      {"\x1b" "f", {E(33)}},  {"\x1b" "F", {E(33)}},  {"\x1b" "e", {E(18)}},  {"\x1b" "p", {E(25)}},
      {"\x1b" "a", {E(30)}},  {"\x1b" "z", {E(44)}},  {"\x1b" "o", {E(24)}},  {"\x1b" "1", {E(120)}},
      {"\x1b" "9", {E(128)}}, {"\x1b" "0", {E(129)}}, {"\x1b-", {E(130)}},    {"\x1b=", {E(131)}},
      {"\x1b\r", {E(28)}},    {"\x1b\x7f", {E(14)}},
      {"\x1b!", {C('!')}},  // no Alt code: the key itself
  });
}

TEST(InputDecoder, CursorAndEditingKeysInEveryForm) {
  ExpectTable({
      {"\x1b[A", {E(72)}},  {"\x1bOA", {E(72)}},  {"\x1b[B", {E(80)}},  {"\x1bOB", {E(80)}},
      {"\x1b[C", {E(77)}},  {"\x1bOC", {E(77)}},  {"\x1b[D", {E(75)}},  {"\x1bOD", {E(75)}},
      {"\x1b[H", {E(71)}},  {"\x1bOH", {E(71)}},  {"\x1b[1~", {E(71)}}, {"\x1b[7~", {E(71)}},
      {"\x1b[F", {E(79)}},  {"\x1bOF", {E(79)}},  {"\x1b[4~", {E(79)}}, {"\x1b[8~", {E(79)}},
      {"\x1b[5~", {E(73)}}, {"\x1b[6~", {E(81)}}, {"\x1b[2~", {E(82)}}, {"\x1b[3~", {E(83)}},
      {"\x1b[Z", {E(15)}},
      {"\x1bOM", {C(13)}},  {"\x1bOp", {C('0')}},  // keypad in application mode
  });
}

TEST(InputDecoder, FunctionKeysOfXtermTmuxAndTheLinuxConsole) {
  ExpectTable({
      {"\x1bOP", {E(59)}},    {"\x1bOQ", {E(60)}},    {"\x1bOR", {E(61)}},    {"\x1bOS", {E(62)}},
      {"\x1b[11~", {E(59)}},  {"\x1b[12~", {E(60)}},  {"\x1b[13~", {E(61)}},  {"\x1b[14~", {E(62)}},
      {"\x1b[[A", {E(59)}},   {"\x1b[[B", {E(60)}},   {"\x1b[[C", {E(61)}},   {"\x1b[[D", {E(62)}},
      {"\x1b[[E", {E(63)}},   {"\x1b[15~", {E(63)}},  {"\x1b[17~", {E(64)}},  {"\x1b[18~", {E(65)}},
      {"\x1b[19~", {E(66)}},  {"\x1b[20~", {E(67)}},  {"\x1b[21~", {E(68)}},  {"\x1b[23~", {E(133)}},
      {"\x1b[24~", {E(134)}},
  });
}

TEST(InputDecoder, XtermModifiersBecomeTheBiosCodes) {
  ExpectTable({
      {"\x1b[1;5D", {E(115)}},   // Ctrl+Left
      {"\x1b[1;5C", {E(116)}},   // Ctrl+Right
      {"\x1b[1;5H", {E(119)}},   // Ctrl+Home
      {"\x1b[1;5F", {E(117)}},   // Ctrl+End
      {"\x1b[5;5~", {E(132)}},   // Ctrl+PgUp
      {"\x1b[6;5~", {E(118)}},   // Ctrl+PgDn
      {"\x1b[1;2P", {E(84)}},    // Shift+F1
      {"\x1b[21;2~", {E(93)}},   // Shift+F10
      {"\x1b[1;5P", {E(94)}},    // Ctrl+F1
      {"\x1b[21;5~", {E(103)}},  // Ctrl+F10
      {"\x1b[1;3P", {E(104)}},   // Alt+F1
      {"\x1b[21;3~", {E(113)}},  // Alt+F10
      {"\x1b[24;5~", {E(138)}},  // Ctrl+F12
      {"\x1b[1;3A", {E(152)}},   {"\x1b[1;3B", {E(160)}}, {"\x1b[1;3D", {E(155)}}, {"\x1b[1;3C", {E(157)}},
      {"\x1b[1;2A", {E(72)}},    // Shift+Up: the BIOS has no code of its own
      {"\x1b[1;7A", {E(152)}},   // Ctrl+Alt: Alt wins, as on the PC
      {"\x1b[1;9A", {E(152)}},   // Meta counts as Alt
      {"\x1b[3;2~", {E(83)}},    // Shift+Del
      {"\x1bO5D", {E(115)}},     // old xterm: modifier without the 1
      {"\x1bO2P", {E(84)}},
      {"\x1bOd", {E(115)}},      // rxvt: Ctrl+Left
      {"\x1b[5^", {E(132)}},     // rxvt: Ctrl+PgUp
      {"\x1b[a", {E(72)}},       // rxvt: Shift+Up
  });
}

TEST(InputDecoder, SgrAndX10MouseReports) {
  ExpectTable({
      {"\x1b[<0;10;5M", {M(kPress, kL, 5, 10)}},
      {"\x1b[<0;10;5m", {M(kRelease, kL, 5, 10)}},
      {"\x1b[<2;1;1M", {M(kPress, kR, 1, 1)}},
      {"\x1b[<1;80;25M", {M(kPress, kMid, 25, 80)}},
      {"\x1b[<16;3;4M", {M(kPress, kL, 4, 3)}},   // with Ctrl held: still the left button
      {"\x1b[<32;12;7M", {M(kMove, 0, 7, 12)}},   // drag
      {"\x1b[<35;12;7M", {M(kMove, 0, 7, 12)}},   // motion without a button
      {"\x1b[<64;3;4M", {M(kMove, 0, 4, 3)}},     // wheel: the pointer only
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
      {"\x1b[?1;2cx", {C('x')}},          // a device attributes report
      {"\x1b[200~ab\x1b[201~", {C('a'), C('b')}},  // bracketed paste marks
      {"\x1b[1;5;7Ax", {C('x')}},
      {"\x1b[24;80Rx", {C('x')}},         // a cursor position report, not Ctrl+F3
      {"\x1b[Ix\x1b[O", {C('x')}},        // focus in and out
      {"\x1bOzx", {C('x')}},
      {"\x1b[[Zx", {C('x')}},
      {"\x1b[<0;5Mx", {C('x')}},          // mouse report short of a number
      {"\x1b[<0;0;5Mx", {C('x')}},        // column 0
      {"\x1b[<0;1:2;5Mx", {C('x')}},
      {"\x1b[1;\x1b[A", {E(72)}},         // broken off by a new sequence
      {"\x1b[" + std::string(100, '1') + "~x", {C('x')}},  // far too long: skipped to its end
      {"\x1b[" + std::string(200, ';') + "\x1b" "f", {E(33)}},
  });
}

TEST(InputDecoder, EscapeAloneAndEscapeEscape) {
  ExpectTable({
      {"\x1b", {C(27)}},
      {"\x1b\x1b", {C(27), C(27)}},
      {"\x1b\x1b[A", {C(27), E(72)}},
      {"\x1bO", {E(24)}},   // ESC O with nothing after it is Alt+O
      {"\x1b[", {E(26)}},   // and ESC [ is Alt+[
      {"\x1b[1;5", {}},     // an unfinished sequence gives nothing
      {"\xe2\x96", {C(0xE2), C(0x96)}},  // unfinished UTF-8: the bytes as they came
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
  EXPECT_EQ(DecodeTimed({{"\x1b", 0}, {"[1;", 0.01}, {"5D", 0.02}}, 0.02), (std::vector{E(115)}));
  EXPECT_EQ(DecodeTimed({{"\x1b[<0;1", 0}, {"0;5M\x1b[<0;10;5", 0.005}, {"m", 0.01}}, 0.01),
            (std::vector{M(kPress, kL, 5, 10), M(kRelease, kL, 5, 10)}));
  EXPECT_EQ(DecodeTimed({{"\x1b[M ", 0}, {"*%", 0.01}}, 0.01), (std::vector{M(kPress, kL, 5, 10)}));
  EXPECT_EQ(DecodeTimed({{"\xe2\x96", 0}, {"\x88", 0.01}}, 0.01), (std::vector{C(219)}));
  EXPECT_EQ(DecodeTimed({{"ab\x1b", 0}, {"OP", 0.03}}, 0.03), (std::vector{C('a'), C('b'), E(59)}));
}

TEST(InputDecoder, LoneEscapeWaitsForTheTimeout) {
  // Within the timeout ESC f is Alt+F; after it, Escape and then f.
  EXPECT_EQ(DecodeTimed({{"\x1b", 0}, {"f", 0.04}}, 0.04), (std::vector{E(33)}));
  EXPECT_EQ(DecodeTimed({{"\x1b", 0}, {"f", 0.06}}, 0.06), (std::vector{C(27), C('f')}));
  EXPECT_EQ(DecodeTimed({{"\x1b", 0}, {"f", 0.1}}, 0.1, 0.2), (std::vector{E(33)}));  // tunable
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
  EXPECT_EQ(out, (std::vector{C(27)}));
  EXPECT_FALSE(d.Deadline());
}

}  // namespace
}  // namespace ra
