#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/utf8.h"

namespace ra {

namespace {

// clang-format off
constexpr std::array<char32_t, 256> kGlyphs = {
    // 0-31: blank, then the pictographs the PC shows for control codes.
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC,
    // 32-126: ASCII.
    0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32,
    0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45,
    0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B,
    0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x7B, 0x7C, 0x7D, 0x7E,
    // 127: the house.
    0x2302,
    // 128-175: accented letters, currency, punctuation.
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    // 176-223: shades, box drawing, blocks.
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C,
    0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518,
    0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    // 224-255: Greek letters and mathematics; 255 is the non-breaking space.
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// clang-format on

constexpr int kBytes = 256;
constexpr uint8_t kHouse = 127;                                 // the first byte past ASCII's printable ones
constexpr uint8_t kFirstFrameByte = 176, kLastFrameByte = 223;  // shades, frames and blocks
constexpr unsigned kFirstHighPrintable = 0xA0;                  // 128 to 159 are controls to a terminal

// A byte a terminal shows as it is: ASCII's printable ones, and from the no-break space up.
constexpr bool PrintsAsItIs(unsigned c) { return (c >= ' ' && c <= '~') || c >= kFirstHighPrintable; }

// Code point -> byte, sorted for a binary search. Byte 0 is left out: its
// blank belongs to 32.
using ReverseTable = std::array<std::pair<char32_t, uint8_t>, kBytes - 1>;
constexpr ReverseTable MakeReverse() {
  ReverseTable t{};
  for (int b = 1; b < kBytes; ++b) t[b - 1] = {kGlyphs[b], static_cast<uint8_t>(b)};
  std::sort(t.begin(), t.end());
  return t;
}
constexpr ReverseTable kReverse = MakeReverse();

struct Utf8Glyph {
  char bytes[4];
  uint8_t size;
};
using GlyphTable = std::array<Utf8Glyph, kBytes>;
GlyphTable MakeGlyphTable() {
  GlyphTable t{};
  for (int b = 0; b < kBytes; ++b) {
    std::string s;
    AppendUtf8(s, b == kNonBreakingSpace ? U' ' : kGlyphs[b]);
    std::copy(s.begin(), s.end(), t[b].bytes);
    t[b].size = static_cast<uint8_t>(s.size());
  }
  return t;
}

// ASCII stand-ins, by byte. 0-31: the pictographs; 127-175: the house, letters
// without their accents, currency and punctuation; 176-223: shades, frames
// (double lines as = and |) and blocks; 224-255: Greek and mathematics.
constexpr std::string_view kStandInLow = " oo*****#o#oodd*><|!PS_|^v><L-^v";
// clang-format off
constexpr std::string_view kStandInHigh =
    "^CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--?" "?!<>"
    ".:#|++++++|+++++++++-++++++++=+++++++++++++#_||~"
    "aBGpSsutFOOd8fen=+><||/~o..vn2# ";
// clang-format on
static_assert(kStandInLow.size() == ' ' && kStandInHigh.size() == kBytes - kHouse);

// The VT100 line-drawing character of each frame and block byte (176-223).
constexpr std::string_view kLineDrawing = "aaaxuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl00000";
static_assert(kLineDrawing.size() == kLastFrameByte - kFirstFrameByte + 1);

TerminalGlyph GlyphOf(std::string_view bytes, bool lineDrawing) {
  TerminalGlyph g{};
  std::copy(bytes.begin(), bytes.end(), g.bytes);
  g.size = static_cast<uint8_t>(bytes.size());
  g.lineDrawing = lineDrawing;
  return g;
}

// The byte a line-drawing set sends for a VT100 character; 0 where it has none.
char LineDrawingByte(const LineDrawing& set, char vt100) {
  if (set.on.empty() || set.off.empty()) return 0;
  for (std::size_t i = 0; i + 1 < set.pairs.size(); i += 2) {
    const auto sent = static_cast<uint8_t>(set.pairs[i + 1]);
    if (set.pairs[i] == vt100 && PrintsAsItIs(sent)) return set.pairs[i + 1];
  }
  return 0;
}

}  // namespace

char AsciiStandIn(uint8_t byte) {
  if (byte < ' ') return kStandInLow[byte];
  if (byte < kHouse) return static_cast<char>(byte);
  return kStandInHigh[byte - kHouse];
}

const GlyphSet& Utf8Glyphs() {
  static const GlyphSet set = [] {
    GlyphSet g;
    for (int b = 0; b < kBytes; ++b) g.glyphs[b] = GlyphOf(Cp437Glyph(static_cast<uint8_t>(b)), false);
    return g;
  }();
  return set;
}

GlyphSet LocaleGlyphs(const ByteCharacters& set, const LineDrawing& lineDrawing) {
  GlyphSet g;
  g.lineDrawingOn = lineDrawing.on;
  g.lineDrawingOff = lineDrawing.off;
  for (int b = 0; b < kBytes; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    const char32_t want = byte == 0 || byte == kNonBreakingSpace ? U' ' : kGlyphs[byte];
    std::optional<char> own;
    if (want >= U' ' && want <= U'~') own = static_cast<char>(want);
    for (unsigned x = kFirstHighPrintable; x < kBytes && !own; ++x)
      if (set[x] == want) own = static_cast<char>(x);
    if (own) {
      g.glyphs[b] = GlyphOf(std::string_view(&*own, 1), false);
      continue;
    }
    const char vt100 = byte >= kFirstFrameByte && byte <= kLastFrameByte ? kLineDrawing[byte - kFirstFrameByte] : 0;
    if (const char sent = vt100 ? LineDrawingByte(lineDrawing, vt100) : 0) {
      g.glyphs[b] = GlyphOf(std::string_view(&sent, 1), true);
      continue;
    }
    const char standIn = AsciiStandIn(byte);
    g.glyphs[b] = GlyphOf(std::string_view(&standIn, 1), false);
  }
  return g;
}

HighByteKeys Cp437OfHighBytes(const ByteCharacters& set) {
  HighByteKeys keys;
  for (int b = 128; b < 256; ++b) {
    const char32_t c = set[b];
    const std::optional<uint8_t> byte = c == kNoCharacter || c < kFirstHighPrintable ? std::nullopt : UnicodeToCp437(c);
    keys[b - 128] = byte ? *byte : -1;
  }
  return keys;
}

char32_t Cp437ToUnicode(uint8_t byte) { return kGlyphs[byte]; }

std::optional<uint8_t> UnicodeToCp437(char32_t codePoint) {
  auto it = std::lower_bound(kReverse.begin(), kReverse.end(), std::pair<char32_t, uint8_t>{codePoint, 0});
  if (it == kReverse.end() || it->first != codePoint) return std::nullopt;
  return it->second;
}

std::string_view Cp437Glyph(uint8_t byte) {
  static const GlyphTable glyphs = MakeGlyphTable();
  return {glyphs[byte].bytes, glyphs[byte].size};
}

void AppendUtf8(std::string& out, char32_t codePoint) { utf8::Append(out, codePoint); }

}  // namespace ra
