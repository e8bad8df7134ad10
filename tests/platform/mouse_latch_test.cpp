/*
 * Feeds presses, releases and moves to a MouseLatch and checks what a polling reader sees. A press
 * is held until a Poll has reported it, even if the button is up again by then; after that Poll
 * gives the present buttons and pointer. Peek gives the same reading without using it up.
 */
#include "platform/mouse_latch.h"

#include <gtest/gtest.h>

namespace ra {
namespace {

MouseEvent Press(int buttons, int row, int col) { return {MouseAction::kPress, buttons, row, col}; }
MouseEvent Release(int buttons, int row, int col) { return {MouseAction::kRelease, buttons, row, col}; }
MouseEvent Move(int row, int col) { return {MouseAction::kMove, 0, row, col}; }
constexpr int kL = mouse_button::kLeft, kR = mouse_button::kRight;

TEST(MouseLatch, AClickOverBeforeAnyPollIsSeenOnceWhereItHappened) {
  MouseLatch latch;
  latch.Apply(Press(kL, 14, 35));
  latch.Apply(Release(kL, 14, 35));
  // The move does not shift the waiting click: the first poll still gives 14, 35, and only the
  // second gives the new place.
  latch.Apply(Move(20, 70));
  EXPECT_EQ(latch.Poll(), (PointerReading{kL, 14, 35}));
  EXPECT_EQ(latch.Poll(), (PointerReading{0, 20, 70}));
}

TEST(MouseLatch, AHeldButtonStaysDownAtThePointerUntilReleased) {
  MouseLatch latch;
  latch.Apply(Press(kR, 3, 4));
  EXPECT_EQ(latch.Poll(), (PointerReading{kR, 3, 4}));
  latch.Apply(Move(5, 6));  // a drag
  EXPECT_EQ(latch.Poll(), (PointerReading{kR, 5, 6}));
  latch.Apply(Release(kR, 5, 6));
  EXPECT_EQ(latch.Poll(), (PointerReading{0, 5, 6}));
}

TEST(MouseLatch, BothButtonsTogetherAndTheX10ReleaseOfAll) {
  MouseLatch latch;
  latch.Apply(Press(kL, 1, 1));
  latch.Apply(Press(kR, 1, 1));
  // Peek is needed here, as a Poll would use up both presses and the one after the release would
  // report no buttons.
  EXPECT_EQ(latch.Peek().buttons, kL | kR);
  latch.Apply(Release(mouse_button::kAll, 1, 1));
  EXPECT_EQ(latch.Poll().buttons, kL | kR);  // seen once, as a click of both
  EXPECT_EQ(latch.Poll().buttons, 0);
}

TEST(MouseLatch, PeekLeavesTheLatchAndThePointerStaysOnTheScreen) {
  MouseLatch latch;
  // Row 40 and column 120 are pulled back to 25 and 80; below, 0 and -3 become 1 and 1.
  latch.Apply(Press(kL, 40, 120));
  latch.Apply(Release(kL, 40, 120));
  EXPECT_EQ(latch.Peek(), (PointerReading{kL, 25, 80}));
  EXPECT_EQ(latch.Peek(), (PointerReading{kL, 25, 80}));
  EXPECT_EQ(latch.Poll(), (PointerReading{kL, 25, 80}));
  latch.Apply(Move(0, -3));
  EXPECT_EQ(latch.Poll(), (PointerReading{0, 1, 1}));
}

}  // namespace
}  // namespace ra
