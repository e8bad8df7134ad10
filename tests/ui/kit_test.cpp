// Windows, frames and buttons, cell by cell.
#include <gtest/gtest.h>

#include <string>

#include "platform/machine.h"
#include "platform/test_host.h"
#include "ui/buttons.h"
#include "ui/kit_state.h"
#include "ui/window.h"

namespace ra {
namespace {

// A blank machine for each test. The host is declared before the machine because members are built
// in that order and the machine is built on it. Row takes columns from 1, hence the col - 1 for
// substr.
struct Kit : ::testing::Test {
  TestHost host;
  Machine m{host};
  KitState s;
  std::string Row(int row, int col, int len) const { return m.video().RowText(row).substr(col - 1, len); }
  uint8_t Attr(int row, int col) const { return m.video().At(row, col).attr; }
};

constexpr uint8_t A(int fg, int bg) { return MakeAttr(fg, bg); }

// Over-long texts of later screens rely on this: text runs on at column 1 of
// the next row, and what falls past the last cell is dropped without scrolling.
TEST_F(Kit, TextRunsOnAtTheNextRowAndStopsAtTheLastCell) {
  m.SetColour(0, 3);
  // Six cells remain from column 75, so A to F end the row and G and H land in columns 1 and 2 of
  // row 4.
  m.WriteAt(3, 75, "ABCDEFGH");
  EXPECT_EQ(Row(3, 75, 6), "ABCDEF");
  EXPECT_EQ(Row(4, 1, 3), "GH ");
  EXPECT_EQ(Attr(4, 2), A(0, 3));
  m.WriteAt(25, 78, "XYZ12");
  EXPECT_EQ(Row(25, 77, 4), " XYZ");
  EXPECT_EQ(Row(3, 75, 6), "ABCDEF") << "nothing scrolled";
  EXPECT_EQ(Row(24, 1, 80), std::string(80, ' '));

  // The stop report's new line below the last row moves the screen up one.
  m.SetColour(7, 0);
  // Row 3 is now row 2 and row 25 is row 24. The new bottom row takes the colour just set, out to
  // column 80.
  m.video().PrintLine("Error 53");
  EXPECT_EQ(Row(2, 75, 6), "ABCDEF");
  EXPECT_EQ(Row(24, 78, 3), "XYZ");
  EXPECT_EQ(Row(25, 1, 80), "Error 53" + std::string(72, ' '));
  EXPECT_EQ(Attr(25, 80), A(7, 0));
}

TEST_F(Kit, WindowPlacementAndShadowByWidth) {
  // The left column is half the spare width, (80 - width) / 2, with halves going to the even
  // number and 1 as the least: 77 gives 1.5 and so 2, 55 gives 12.5 and so 12, 80 gives 1. Width
  // 78 has no shadow although two columns are free beside it.
  struct Case {
    int width, left;
    bool shadow;
  } cases[] = {{80, 1, false}, {78, 1, false}, {77, 2, true},  {55, 12, true},
               {20, 30, true}, {66, 7, true},  {34, 23, true}, {76, 2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    TestHost h;
    Machine mm{h};
    mm.SetColour(7, 0);
    mm.ClearScreen();
    DrawWindow(mm, "T", c.width, 10);
    EXPECT_EQ(WindowLeft(c.width), c.left);
    EXPECT_EQ(mm.video().At(5, c.left).attr, A(15, 1));
    EXPECT_EQ(mm.video().At(5, c.left + c.width - 1).attr, A(15, 1));
    EXPECT_EQ(mm.video().At(6, c.left).attr, A(0, 3));
    if (c.left > 1) {
      EXPECT_EQ(mm.video().At(6, c.left - 1).attr, A(7, 0)) << "nothing left of the window";
    }
    if (c.shadow) {
      // The shadow is two columns wide and starts one row below the title bar; its bottom row
      // starts two columns in. For width 20 the window spans columns 30 to 49, the side shadow 50
      // and 51, and the bottom one 32 to 51.
      EXPECT_EQ(mm.video().At(6, c.left + c.width).ch, 219);
      EXPECT_EQ(mm.video().At(6, c.left + c.width + 1).ch, 219);
      EXPECT_EQ(mm.video().At(5, c.left + c.width).ch, ' ') << "the title bar has no shadow";
      EXPECT_EQ(mm.video().At(11, c.left + 1).ch, ' ');
      EXPECT_EQ(mm.video().At(11, c.left + 2).ch, 219);
      EXPECT_EQ(mm.video().At(11, c.left + c.width + 1).ch, 219);
      EXPECT_EQ(mm.video().At(11, c.left + 2).attr, A(0, 3));
    } else if (c.left + c.width <= 80) {
      EXPECT_EQ(mm.video().At(11, c.left + 2).ch, ' ');
    }
  }
}

TEST_F(Kit, TitleIsCentredWithTheOddBlankToTheRight) {
  // Eleven letters in 20 columns leave nine blanks: four before, five after.
  DrawWindow(m, "Search Type", 20, 16);
  EXPECT_EQ(Row(5, 30, 20), "    Search Type     ");
  DrawWindow(m, "ABCDEFGHIJKLMNOPQRS", 20, 16);  // one shorter than the window
  EXPECT_EQ(Row(5, 30, 20), "ABCDEFGHIJKLMNOPQRS ");
  DrawWindow(m, "Searching for \\A-VERY-LONG-DIRECTORY-NAME\\", 34, 12);  // cut to the window
  EXPECT_EQ(Row(5, 23, 34), "Searching for \\A-VERY-LONG-DIRECTO");
  // Column 57 is the first one right of the bar, 23 + 34.
  EXPECT_EQ(m.video().At(5, 57).attr, A(7, 0)) << "the bar stays within its columns";
}

TEST_F(Kit, FrameEdgesAndTitle) {
  DrawFrame(m, 7, 31, 3, 18, "File");
  // The literal is split because a hex escape takes in every hex digit that follows: written in
  // one piece, the F of File would join \xCD.
  const std::string top =
      "\xC9\xCD"
      "File"
      "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB";
  EXPECT_EQ(Row(7, 31, 18), top);
  EXPECT_EQ(Row(8, 31, 18), "\xBA" + std::string(16, ' ') + "\xBA");
  EXPECT_EQ(Row(9, 31, 18), "\xC8" + std::string(16, '\xCD') + "\xBC");
  EXPECT_EQ(Attr(8, 40), A(0, 3));
  DrawFrame(m, 7, 7, 3, 66, "Path");
  EXPECT_EQ(m.video().At(7, 72).ch, 187);
  EXPECT_EQ(m.video().At(9, 72).ch, 188);
}

TEST_F(Kit, MenuButtons) {
  // The button fills columns 32 to 47 with its shadow in 48; the shadow below is shifted one
  // column right, to 33 to 48.
  DrawMenuButton(m, "Exit Software", 14);
  EXPECT_EQ(Row(14, 32, 17), " Exit Software  \xDC");
  EXPECT_EQ(Attr(14, 33), A(4, 6)) << "hot letter";
  EXPECT_EQ(Attr(14, 34), A(0, 6));
  EXPECT_EQ(Attr(14, 48), A(0, 3));
  EXPECT_EQ(Row(15, 32, 18), " " + std::string(16, '\xDF') + " ");
  EXPECT_EQ(Attr(15, 33), A(0, 3));

  // The selected form centres the label between the triangles: 14 inner cells less 4 letters leave
  // five blanks on each side.
  DrawMenuButtonSelected(m, "Path", 7);
  EXPECT_EQ(Row(7, 32, 17), "\x10     Path     \x11\xDC");
  EXPECT_EQ(Attr(7, 32), A(4, 5));
  EXPECT_EQ(Attr(7, 33), A(0, 5));
  EXPECT_EQ(Attr(7, 38), A(4, 5)) << "hot letter at 32 + P";
  EXPECT_EQ(Attr(7, 39), A(0, 5));
  EXPECT_EQ(Attr(7, 47), A(4, 5));
  EXPECT_EQ(Attr(7, 48), A(0, 3));
}

TEST_F(Kit, SmallButtonCoversLabelPlusTwo) {
  // View takes 4 + 2 cells, columns 30 to 35, with the shadow in 36. The last argument, 0 or 1,
  // picks the plain or the highlighted colours.
  DrawSmallButton(m, 20, 30, "View", 0);
  EXPECT_EQ(Row(20, 30, 7), " View \xDC");
  EXPECT_EQ(Attr(20, 31), A(4, 6));
  EXPECT_EQ(Attr(20, 32), A(0, 6));
  EXPECT_EQ(Attr(20, 35), A(0, 6));
  EXPECT_EQ(Attr(20, 36), A(0, 3));
  EXPECT_EQ(Row(21, 31, 6), std::string(6, '\xDF'));
  EXPECT_EQ(m.video().At(21, 30).ch, ' ');
  DrawSmallButton(m, 20, 30, "View", 1);
  EXPECT_EQ(Attr(20, 30), A(0, 5));
  EXPECT_EQ(Attr(20, 31), A(4, 5));
}

TEST_F(Kit, YesNoPairAndToggle) {
  DrawYesNo(m, s, 9, 26, YesNoChoice::kYes);
  EXPECT_EQ(Row(9, 26, 23), "\x10 YES \x11\xDC       \x10 NO  \x11\xDC");
  EXPECT_EQ(Attr(9, 26), A(4, 5));
  EXPECT_EQ(Attr(9, 28), A(0, 5));
  EXPECT_EQ(Attr(9, 41), A(0, 6)) << "the other button's triangle shows black";
  EXPECT_EQ(Row(10, 27, 22), std::string(7, '\xDF') + std::string(8, ' ') + std::string(7, '\xDF'));
  EXPECT_EQ(s.yesNoChoice, YesNoChoice::kYes);
  // A toggle depends on the choice the previous draw left in the state, and stores the resulting
  // choice, not kToggle itself.
  DrawYesNo(m, s, 9, 26, YesNoChoice::kToggle);
  EXPECT_EQ(s.yesNoChoice, YesNoChoice::kNo);
  EXPECT_EQ(Attr(9, 41), A(4, 5));
  EXPECT_EQ(Attr(9, 26), A(0, 6));
  DrawYesNo(m, s, 9, 26, YesNoChoice::kToggle);
  EXPECT_EQ(s.yesNoChoice, YesNoChoice::kYes) << "two toggles come back";
}

}  // namespace
}  // namespace ra
