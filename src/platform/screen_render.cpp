#include "platform/screen_render.h"

#include "platform/cp437.h"

namespace ra {

namespace {

// The standard text colours as 6-bit display colours, in BIOS order.
constexpr std::array<uint8_t, 16> kStandard = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// BIOS colour order to ANSI order: red and blue change places.
constexpr std::array<int, 8> kBiosToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

void AppendNumber(std::string& out, int n) { out += std::to_string(n); }

// Foreground and background colours of a cell: 6-bit display colours, or the
// attribute's colour numbers where the terminal's palette shows them.
struct Pen {
  int fg = -1, bg = -1;  // -1: not known
  bool operator==(const Pen&) const = default;
};

Pen PenOf(const Cell& cell, const std::array<uint8_t, 16>& palette, ColourDepth depth) {
  if (depth == ColourDepth::kConsolePalette) return {AttrFg(cell.attr), AttrBg(cell.attr)};
  return {palette[AttrFg(cell.attr)] & 63, palette[AttrBg(cell.attr)] & 63};
}

void AppendRgb(std::string& out, Rgb c) {
  AppendNumber(out, c.r);
  out += ';';
  AppendNumber(out, c.g);
  out += ';';
  AppendNumber(out, c.b);
}

void AppendSgr(std::string& out, Pen pen, ColourDepth depth) {
  out += "\x1b[";
  if (depth == ColourDepth::kDirect) {
    out += "38;2;";
    AppendRgb(out, EgaColour(pen.fg));
    out += ";48;2;";
    AppendRgb(out, EgaColour(pen.bg));
  } else {
    const bool own = depth == ColourDepth::kConsolePalette;
    const int f = own ? pen.fg : NearestTextColour(pen.fg), b = own ? pen.bg : NearestTextColour(pen.bg);
    // The Linux console takes a bright foreground as bold too, and the bold
    // stays until it is undone: a dark foreground says so.
    if (f < 8) out += "22;";
    AppendNumber(out, (f < 8 ? 30 : 90) + kBiosToAnsi[f & 7]);
    out += ';';
    AppendNumber(out, (b < 8 ? 40 : 100) + kBiosToAnsi[b & 7]);
  }
  out += 'm';
}

void AppendMove(std::string& out, int row, int col) {
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, col);
  out += 'H';
}

bool IsBlank(uint8_t ch) { return ch == 0 || ch == ' ' || ch == 255; }

// A cell that shows nothing on the normal screen's own background.
bool IsPlain(const Cell& cell, const std::array<uint8_t, 16>& palette) {
  return IsBlank(cell.ch) && (palette[AttrBg(cell.attr)] & 63) == 0;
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
  auto channel = [v](int primary, int secondary) {
    return static_cast<uint8_t>(((v >> primary) & 1) * 0xAA + ((v >> secondary) & 1) * 0x55);
  };
  return {channel(2, 5), channel(1, 4), channel(0, 3)};
}

std::string ConsolePalette(const std::array<uint8_t, 16>& palette) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    const Rgb c = EgaColour(palette[i] & 63);
    out += "\x1b]P";
    out += kHex[(i & 8) | kBiosToAnsi[i & 7]];
    for (uint8_t channel : {c.r, c.g, c.b}) {
      out += kHex[channel >> 4];
      out += kHex[channel & 15];
    }
  }
  return out;
}

int NearestTextColour(int sixBit) {
  int best = 0;
  long bestDistance = -1;
  const Rgb want = EgaColour(sixBit);
  for (int i = 0; i < 16; ++i) {
    const Rgb have = EgaColour(kStandard[i]);
    long dr = want.r - have.r, dg = want.g - have.g, db = want.b - have.b;
    long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

std::string RenderDiff(const ScreenImage* before, const ScreenImage& after, ColourDepth depth) {
  const bool all = before == nullptr || before->palette != after.palette;
  std::string out;
  if (all && depth == ColourDepth::kConsolePalette) out = ConsolePalette(after.palette);
  Pen pen;                           // what the terminal will draw with; unknown at first
  int cursorRow = 0, cursorCol = 0;  // where the next glyph lands; 0: unknown
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      const Cell& cell = after.At(r, c);
      if (!all && cell == before->At(r, c)) continue;
      if (r != cursorRow || c != cursorCol) AppendMove(out, r, c);
      Pen want = PenOf(cell, after.palette, depth);
      if (want != pen) {
        AppendSgr(out, want, depth);
        pen = want;
      }
      out += Cp437Glyph(cell.ch);
      // After the last column the cursor's place depends on the terminal's wrap rules.
      cursorRow = c < kCols ? r : 0;
      cursorCol = c + 1;
    }
  }
  return out;
}

std::string RenderFinalPicture(const ScreenImage& image, ColourDepth depth) {
  if (depth == ColourDepth::kConsolePalette) depth = ColourDepth::kAnsi16;
  int lastRow = 0;
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (!IsPlain(image.At(r, c), image.palette)) lastRow = r;
  std::string out;
  for (int r = 1; r <= lastRow; ++r) {
    int lastCol = 0;
    for (int c = 1; c <= kCols; ++c)
      if (!IsPlain(image.At(r, c), image.palette)) lastCol = c;
    Pen pen;
    for (int c = 1; c <= lastCol; ++c) {
      const Cell& cell = image.At(r, c);
      Pen want = PenOf(cell, image.palette, depth);
      if (want != pen) {
        AppendSgr(out, want, depth);
        pen = want;
      }
      out += Cp437Glyph(cell.ch);
    }
    out += "\x1b[0m\r\n";
  }
  return out;
}

}  // namespace ra
