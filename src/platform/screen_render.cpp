#include "platform/screen_render.h"

#include <utility>

#include "platform/cp437.h"
#include "platform/escape_sequences.h"

namespace ra {

namespace {

// BIOS colour order to ANSI order: red and blue change places.
constexpr std::array<int, 8> kBiosToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};
// A text colour: its hue in bits 0-2, bright with bit 3.
constexpr int kHue = 7, kBright = 8;
// Where SGR's 16 colours begin: 30 + the ANSI number for the foreground, and so on.
namespace sgr {
constexpr int kForeground = 30, kBackground = 40, kBrightForeground = 90, kBrightBackground = 100;
}

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// Foreground and background colours of a cell: 6-bit display colours, or the
// attribute's colour numbers where the terminal's palette shows them; without
// colour, the cell's video attributes in `fg`.
struct Pen {
  int fg = -1, bg = -1;  // -1: not known
  bool operator==(const Pen&) const = default;
};

Pen PenOf(const Cell& cell, const std::array<uint8_t, 16>& palette, const RenderStyle& style) {
  if (style.depth == ColourDepth::kConsolePalette) return {AttrFg(cell.attr), AttrBg(cell.attr)};
  const int fg = palette[AttrFg(cell.attr)] & kDisplayColourMask, bg = palette[AttrBg(cell.attr)] & kDisplayColourMask;
  if (style.depth == ColourDepth::kMono) return {MonoLook(fg, bg, style.monoAttributes), 0};
  return {fg, bg};
}

void AppendRgb(std::string& out, Rgb c) {
  AppendNumber(out, c.r);
  out += ';';
  AppendNumber(out, c.g);
  out += ';';
  AppendNumber(out, c.b);
}

void AppendSgr(std::string& out, Pen pen, ColourDepth depth) {
  out += esc::kCsi;
  if (depth == ColourDepth::kMono) {
    out += '0';
    for (auto [bit, code] :
         {std::pair{mono::kBold, ";1"}, {mono::kDim, ";2"}, {mono::kUnderline, ";4"}, {mono::kReverse, ";7"}})
      if (pen.fg & bit) out += code;
  } else if (depth == ColourDepth::kDirect) {
    out += "38;2;";
    AppendRgb(out, EgaColour(pen.fg));
    out += ";48;2;";
    AppendRgb(out, EgaColour(pen.bg));
  } else {
    const bool own = depth == ColourDepth::kConsolePalette;
    const int f = own ? pen.fg : NearestTextColour(pen.fg), b = own ? pen.bg : NearestTextColour(pen.bg);
    // The Linux console takes a bright foreground as bold too, and the bold
    // stays until it is undone: a dark foreground says so.
    if (f < kBright) out += "22;";
    AppendNumber(out, (f < kBright ? sgr::kForeground : sgr::kBrightForeground) + kBiosToAnsi[f & kHue]);
    out += ';';
    AppendNumber(out, (b < kBright ? sgr::kBackground : sgr::kBrightBackground) + kBiosToAnsi[b & kHue]);
  }
  out += 'm';
}

// Glyphs as they go out, with the line-drawing set switched on and off around
// the ones that need it.
class GlyphWriter {
 public:
  GlyphWriter(std::string& out, const RenderStyle& style)
      : out_(out), glyphs_(style.glyphs ? *style.glyphs : Utf8Glyphs()) {}
  void Put(uint8_t byte) {
    const TerminalGlyph& g = glyphs_.glyphs[byte];
    if (g.lineDrawing != lineDrawing_) {
      out_ += g.lineDrawing ? glyphs_.lineDrawingOn : glyphs_.lineDrawingOff;
      lineDrawing_ = g.lineDrawing;
    }
    out_ += g.Text();
  }
  // Nothing written after this finds the line-drawing set on.
  void End() {
    if (lineDrawing_) out_ += glyphs_.lineDrawingOff;
    lineDrawing_ = false;
  }

 private:
  std::string& out_;
  const GlyphSet& glyphs_;
  bool lineDrawing_ = false;
};

void AppendMove(std::string& out, int row, int col) {
  out += esc::kCsi;
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, col);
  out += 'H';
}

bool IsBlank(uint8_t ch) { return ch == 0 || ch == ' ' || ch == kNonBreakingSpace; }

// A cell that shows nothing on the normal screen's own background.
bool IsPlain(const Cell& cell, const std::array<uint8_t, 16>& palette, const RenderStyle& style) {
  if (!IsBlank(cell.ch)) return false;
  if (style.depth == ColourDepth::kMono)
    return (PenOf(cell, palette, style).fg & (mono::kReverse | mono::kUnderline)) == 0;
  return (palette[AttrBg(cell.attr)] & kDisplayColourMask) == 0;
}

}  // namespace

ScreenImage ScreenImage::Of(const Video& video) {
  ScreenImage image;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) image.cells[(r - 1) * kCols + (c - 1)] = video.At(r, c);
  for (int a = 0; a < 16; ++a) image.palette[a] = static_cast<uint8_t>(video.Palette(a));
  return image;
}

Rgb EgaColour(int v) {
  // Each channel: two thirds of full for its primary bit, one third for its secondary one.
  constexpr int kBlue = 0, kGreen = 1, kRed = 2, kSecondary = 3;  // bit positions
  constexpr int kPrimaryLevel = 0xAA, kSecondaryLevel = 0x55;
  auto channel = [v](int bit) {
    return static_cast<uint8_t>(((v >> bit) & 1) * kPrimaryLevel + ((v >> (bit + kSecondary)) & 1) * kSecondaryLevel);
  };
  return {channel(kRed), channel(kGreen), channel(kBlue)};
}

std::string ConsolePalette(const std::array<uint8_t, 16>& palette) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    constexpr int kNibble = 4, kNibbleMask = 15;
    const Rgb c = EgaColour(palette[i] & kDisplayColourMask);
    out += esc::kConsolePaletteSet;
    out += kHex[(i & kBright) | kBiosToAnsi[i & kHue]];
    for (uint8_t channel : {c.r, c.g, c.b}) {
      out += kHex[channel >> kNibble];
      out += kHex[channel & kNibbleMask];
    }
  }
  return out;
}

int NearestTextColour(int sixBit) {
  int best = 0;
  long bestDistance = -1;
  const Rgb want = EgaColour(sixBit);
  for (int i = 0; i < 16; ++i) {
    const Rgb have = EgaColour(kStandardPalette[i]);
    long dr = want.r - have.r, dg = want.g - have.g, db = want.b - have.b;
    long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

uint8_t MonoLook(int fgSixBit, int bgSixBit, uint8_t available) {
  constexpr int kBlue = 1, kRed = 4, kDarkGrey = 8, kLightRed = 12;
  const int fg = NearestTextColour(fgSixBit), bg = NearestTextColour(bgSixBit);
  uint8_t look = 0;
  if (bg == kBlue || bg > kDarkGrey) look |= mono::kReverse;
  if (fg == kRed || fg == kLightRed) {
    look |= mono::kUnderline;
  } else if (fg == kDarkGrey) {
    look |= mono::kDim;
  } else if (fg > kDarkGrey) {
    look |= mono::kBold;
  }
  if ((look & mono::kReverse) && !(available & mono::kReverse))
    look = static_cast<uint8_t>((look & ~mono::kReverse) | mono::kBold | mono::kUnderline);
  if ((look & mono::kUnderline) && !(available & mono::kUnderline))
    look = static_cast<uint8_t>((look & ~mono::kUnderline) | mono::kBold);
  return look & available;
}

std::string RenderDiff(const ScreenImage* before, const ScreenImage& after, const RenderStyle& style) {
  const bool all = before == nullptr || before->palette != after.palette;
  std::string out;
  if (all && style.depth == ColourDepth::kConsolePalette) out = ConsolePalette(after.palette);
  GlyphWriter glyphs(out, style);
  Pen pen;                           // what the terminal will draw with; unknown at first
  int cursorRow = 0, cursorCol = 0;  // where the next glyph lands; 0: unknown
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const Cell& cell = after.At(r, c);
      if (!all && cell == before->At(r, c)) continue;
      if (r != cursorRow || c != cursorCol) AppendMove(out, r, c);
      Pen want = PenOf(cell, after.palette, style);
      if (want != pen) {
        AppendSgr(out, want, style.depth);
        pen = want;
      }
      glyphs.Put(cell.ch);
      // After the last column the cursor's place depends on the terminal's wrap rules.
      cursorRow = c < kCols ? r : 0;
      cursorCol = c + 1;
    }
  }
  glyphs.End();
  return out;
}

PictureExtent FinalPictureExtent(const ScreenImage& image, const RenderStyle& style) {
  PictureExtent extent;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (!IsPlain(image.At(r, c), image.palette, style)) {
        extent.rows = r;
        extent.lastCol[r - 1] = c;
      }
  return extent;
}

std::string RenderFinalPicture(const ScreenImage& image, const RenderStyle& given) {
  RenderStyle style = given;
  if (style.depth == ColourDepth::kConsolePalette) style.depth = ColourDepth::kAnsi16;
  const PictureExtent extent = FinalPictureExtent(image, style);
  std::string out;
  for (int r = 1; r <= extent.rows; ++r) {
    const int lastCol = extent.lastCol[r - 1];
    Pen pen;
    GlyphWriter glyphs(out, style);
    for (int c = 1; c <= lastCol; ++c) {
      const Cell& cell = image.At(r, c);
      Pen want = PenOf(cell, image.palette, style);
      if (want != pen) {
        AppendSgr(out, want, style.depth);
        pen = want;
      }
      glyphs.Put(cell.ch);
    }
    glyphs.End();
    out += esc::kResetAttributes;
    out += "\r\n";
  }
  return out;
}

}  // namespace ra
