#pragma once
// A terminal of 80x25 cells that takes what the terminal host would send it
// for each new picture: cursor moves, colours, UTF-8 glyphs. It is strict
// where a real terminal would go wrong: a glyph outside the 80x25 picture,
// a glyph where the cursor's place is not known, a raw control character,
// an escape sequence the host never means to send.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/cp437.h"
#include "platform/screen_render.h"
#include "platform/video.h"

namespace ra::fuzz {

// One UTF-8 character from the front of `text`; nothing when it is malformed.
inline std::optional<char32_t> TakeUtf8(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (n == 0 || text.size() < n) return std::nullopt;
  char32_t cp = n == 1 ? lead : lead & (0x7f >> n);
  for (std::size_t i = 1; i < n; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c >> 6) != 2) return std::nullopt;
    cp = (cp << 6) | (c & 0x3f);
  }
  text.remove_prefix(n);
  return cp;
}

class TerminalModel {
 public:
  // Shows the machine's screen as the terminal host would, after the last one.
  void Present(const Video& video, ColourDepth depth) {
    const ScreenImage now = ScreenImage::Of(video);
    Apply(RenderDiff(shown_ ? &*shown_ : nullptr, now, depth));
    shown_ = now;
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col) FUZZ_CHECK(Shows(cells_[Index(row, col)], now.At(row, col).ch));
  }

  // The picture left on the screen at the end: at most 25 rows of at most 80 glyphs.
  static void CheckFinalPicture(const Video& video, ColourDepth depth) {
    std::string_view out;
    const std::string picture = RenderFinalPicture(ScreenImage::Of(video), depth);
    out = picture;
    int rows = 0;
    while (!out.empty()) {
      const std::size_t end = out.find("\x1b[0m\r\n");
      FUZZ_CHECK(end != std::string_view::npos);
      std::string_view row = out.substr(0, end);
      out.remove_prefix(end + 6);
      FUZZ_CHECK(++rows <= kRows);
      int glyphs = 0;
      while (!row.empty()) {
        if (row[0] == '\x1b') {
          SkipSgr(row);
          continue;
        }
        const std::optional<char32_t> cp = TakeUtf8(row);
        FUZZ_CHECK(cp && !IsControl(*cp));
        FUZZ_CHECK(++glyphs <= kCols);
      }
    }
  }

 private:
  static std::size_t Index(int row, int col) { return static_cast<std::size_t>((row - 1) * kCols + (col - 1)); }
  static bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7f && cp < 0xa0); }

  // A cell shows a byte's glyph: a blank for 0, 32 and 255, else the byte's
  // own glyph, one that the code page maps back to that byte.
  static bool Shows(const std::optional<char32_t>& cell, uint8_t ch) {
    static const std::array<char32_t, 256> glyphs = [] {
      std::array<char32_t, 256> g{};
      for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<uint8_t>(b);
        g[b] = (b == 0 || b == ' ' || b == 255) ? U' ' : Cp437ToUnicode(byte);
        if (g[b] != U' ') FUZZ_CHECK(UnicodeToCp437(g[b]) == byte);
      }
      return g;
    }();
    return cell && *cell == glyphs[ch];
  }

  // ESC [ digits and semicolons m.
  static void SkipSgr(std::string_view& text) {
    FUZZ_CHECK(text.size() >= 3 && text[1] == '[');
    std::size_t i = 2;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ';')) ++i;
    FUZZ_CHECK(i < text.size() && text[i] == 'm');
    text.remove_prefix(i + 1);
  }

  void Apply(std::string_view out) {
    while (!out.empty()) {
      if (out[0] != '\x1b') {
        const std::optional<char32_t> cp = TakeUtf8(out);
        FUZZ_CHECK(cp && !IsControl(*cp));
        FUZZ_CHECK(row_ >= 1 && row_ <= kRows && col_ >= 1 && col_ <= kCols);
        cells_[Index(row_, col_)] = *cp;
        // Past the last column a terminal may wrap or not: the place is lost.
        if (++col_ > kCols) row_ = 0;
        continue;
      }
      FUZZ_CHECK(out.size() >= 2);
      if (out[1] == ']') {  // the Linux console's palette: ESC ] P and seven hex digits
        FUZZ_CHECK(out.size() >= 10 && out[2] == 'P');
        for (std::size_t i = 3; i < 10; ++i) FUZZ_CHECK(std::isxdigit(static_cast<unsigned char>(out[i])));
        out.remove_prefix(10);
        continue;
      }
      FUZZ_CHECK(out[1] == '[');
      std::size_t i = 2;
      int params[2] = {0, 0}, count = 0;
      while (i < out.size() && (std::isdigit(static_cast<unsigned char>(out[i])) || out[i] == ';')) {
        if (out[i] == ';')
          ++count;
        else if (count < 2)
          params[count] = std::min(params[count] * 10 + (out[i] - '0'), 100000);
        ++i;
      }
      FUZZ_CHECK(i < out.size());
      if (out[i] == 'H') {
        FUZZ_CHECK(count == 1);
        row_ = params[0];
        col_ = params[1];
        FUZZ_CHECK(row_ >= 1 && row_ <= kRows && col_ >= 1 && col_ <= kCols);
      } else {
        FUZZ_CHECK(out[i] == 'm');
      }
      out.remove_prefix(i + 1);
    }
  }

  std::array<std::optional<char32_t>, kRows * kCols> cells_{};
  std::optional<ScreenImage> shown_;
  int row_ = 0, col_ = 0;  // 0: not known
};

}  // namespace ra::fuzz
