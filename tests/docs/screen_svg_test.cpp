// The SVG pictures of the screen: cells at fixed places, colours as the
// palette registers show them, glyphs of code page 437.
#include "screen_svg.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace ra::tools {
namespace {

std::string Picture(void (*draw)(Video&)) {
  Video v;
  v.SetColour(7, 0);
  v.ClearScreen();
  draw(v);
  return ScreenSvg(ScreenImage::Of(v), "a & b");
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ScreenSvg, IsTheWholeScreenAtNineByEighteenACell) {
  const std::string svg = Picture([](Video&) {});
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"450\"", 0), 0u);
  EXPECT_NE(svg.find("<title>a &amp; b</title>"), std::string::npos);
  // A blank black screen: one rectangle a row, no glyph.
  EXPECT_EQ(Count(svg, "width=\"720\" height=\"18\" fill=\"#000000\""), 25);
  EXPECT_EQ(Count(svg, "<text"), 0);
}

TEST(ScreenSvg, ColoursAreWhatThePaletteRegistersShow) {
  const std::string svg = Picture([](Video& v) {
    v.SetPalette(5, 63);  // as start-up remaps them
    v.SetPalette(6, 7);
    v.SetColour(0, 5);
    v.WriteAt(3, 1, "A");
    v.SetColour(14, 6);
    v.WriteAt(3, 2, "B");
  });
  // Background 5 shows bright white and 6 light grey, not magenta and brown.
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"36\" width=\"9\" height=\"18\" fill=\"#FFFFFF\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"9\" y=\"36\" width=\"9\" height=\"18\" fill=\"#AAAAAA\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<text x=\"0\" y=\"50\" fill=\"#000000\">A</text>"), std::string::npos);
  EXPECT_NE(svg.find("<text x=\"9\" y=\"50\" fill=\"#FFFF55\">B</text>"), std::string::npos);
}

TEST(ScreenSvg, EveryGlyphStandsInItsOwnCell) {
  const std::string svg =
      Picture([](Video& v) { v.WriteAt(25, 70, std::string("\x10<&\x18") + '\0' + "\xff" + "x y"); });
  // A run is cut at blanks (0, 255 and the space) and each glyph has its column's x.
  EXPECT_NE(svg.find("<text x=\"621 630 639 648\" y=\"446\" fill=\"#AAAAAA\">\u25BA&lt;&amp;\u2191</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("<text x=\"675\" y=\"446\" fill=\"#AAAAAA\">x</text>"), std::string::npos);
  EXPECT_NE(svg.find("<text x=\"693\" y=\"446\" fill=\"#AAAAAA\">y</text>"), std::string::npos);
  EXPECT_EQ(Count(svg, "<text"), 3);
}

TEST(ScreenSvg, BlocksAndDoubleFramesAreShapesInTheirCells) {
  const std::string svg = Picture([](Video& v) {
    v.SetColour(0, 3);
    v.WriteAt(2, 3, "\xc9\xcd\xbb\xdb\xdc\xdf");
  });
  EXPECT_EQ(Count(svg, "<text"), 0);
  const std::regex shape("<path transform=\"translate\\((\\d+) 18\\)\" d=\"[^\"]+\" fill=\"#000000\"/>");
  std::string xs;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), shape); it != std::sregex_iterator(); ++it)
    xs += (*it)[1].str() + " ";
  EXPECT_EQ(xs, "18 27 36 45 54 63 ");
}

}  // namespace
}  // namespace ra::tools
