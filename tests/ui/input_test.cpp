// The yes/no question and the mouse poll.
#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/test_host.h"
#include "ui/buttons.h"
#include "ui/kit_state.h"
#include "ui/mouse.h"
#include "ui/yes_no.h"

namespace ra {
namespace {

// What one question left behind. The items left tell an input that was read and ignored from one
// never reached because an earlier input had already answered.
struct Asked {
  Answer answer;
  YesNoChoice yesNoChoice;
  std::size_t itemsLeft;
};

constexpr auto kYes = YesNoChoice::kYes, kNo = YesNoChoice::kNo;

// Draws a pair with `start` highlighted at 9,26 and asks.
Asked Ask(Script script, YesNoChoice start = kYes) {
  TestHost host(std::move(script));
  Machine m(host);
  KitState s;
  MouseInit(m, s);
  // The order matters: MouseInit has to find the mouse before clicks can be polled, and drawing
  // the pair records the highlighted choice that Enter then answers with.
  DrawYesNo(m, s, 9, 26, start);
  AskYesNo(m, s, 9, 26);
  return {s.answer, s.yesNoChoice, host.ItemsLeft()};
}

TEST(AskYesNo, AnswersByKey) {
  EXPECT_EQ(Ask(Script().Press("Enter")).answer, Answer::kYes);
  EXPECT_EQ(Ask(Script().Press("Enter"), kNo).answer, Answer::kNo);
  auto tabbed = Ask(Script().Keys({"Tab", "Enter"}));
  EXPECT_EQ(tabbed.answer, Answer::kNo);
  EXPECT_EQ(tabbed.yesNoChoice, kNo);
  auto letter = Ask(Script().Type("n"));
  EXPECT_EQ(letter.answer, Answer::kNo);
  EXPECT_EQ(letter.yesNoChoice, kYes) << "answering by letter does not move the highlight";
  // The x is passed over and the y answers, although No is highlighted.
  EXPECT_EQ(Ask(Script().Type("xy"), kNo).answer, Answer::kYes);
}

TEST(AskYesNo, EscapeRightClickAndExtendedKeysAreIgnored) {
  // Only the final N may answer. It differs from the highlighted Yes, so an Enter-like effect of
  // an earlier item would show in the answer.
  auto a = Ask(Script().Press("Esc").RightClick().Press("Alt+Y").Press("F1").Type("N"));
  EXPECT_EQ(a.answer, Answer::kNo);
  EXPECT_EQ(a.itemsLeft, 0u);
}

TEST(AskYesNo, ClicksOnTheButtonsOnly) {
  // Yes covers columns 26 to 32 and No 41 to 47, so these clicks hit both ends of the first button
  // and the last cell of the second.
  EXPECT_EQ(Ask(Script().Click(9, 26)).answer, Answer::kYes);
  EXPECT_EQ(Ask(Script().Click(9, 32)).answer, Answer::kYes);
  EXPECT_EQ(Ask(Script().Click(9, 47)).answer, Answer::kNo);
  // The shadow row, the gap between the buttons and both buttons at once do nothing.
  auto a = Ask(Script().Click(10, 30).Click(9, 35).Mouse(3, 9, 28).Type("Y"), kNo);
  EXPECT_EQ(a.answer, Answer::kYes);
  EXPECT_EQ(a.itemsLeft, 0u);
}

TEST(MouseStatus, ConvertsTheVirtualScreenToCells) {
  TestHost host(Script().Click(1, 1).Click(25, 80).Click(13, 41));
  Machine m(host);
  KitState s;
  MouseInit(m, s);
  ASSERT_TRUE(s.mouseAvailable);
  int b = 0, c = 0, r = 0;
  MouseStatus(m, s, b, c, r);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(r, 1);
  MouseStatus(m, s, b, c, r);
  EXPECT_EQ(c, 80);
  EXPECT_EQ(r, 25);
  MouseStatus(m, s, b, c, r);
  EXPECT_EQ(c, 41);
  EXPECT_EQ(r, 13);
  // One pause for each of the three queries so far.
  ASSERT_EQ(host.Pauses().size(), 3u);
  EXPECT_DOUBLE_EQ(host.Pauses()[0].seconds, 0.07);
  MouseStatus(m, s, b, c, r);
  EXPECT_EQ(b, 0) << "the button is up again after a click";
}

TEST(MouseStatus, WithoutAMouseTheResultsStayAndNothingPauses) {
  TestHost host(Script().Click(5, 5), /*mouse=*/false);
  Machine m(host);
  KitState s;
  MouseInit(m, s);
  EXPECT_FALSE(s.mouseAvailable);
  // The 7 and 9 differ both from 0 and from the scripted click at 5,5, so a reset or a stray read
  // would show.
  int b = 0, c = 7, r = 9;
  MouseStatus(m, s, b, c, r);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 7);
  EXPECT_EQ(r, 9);
  EXPECT_TRUE(host.Pauses().empty());
}

}  // namespace
}  // namespace ra
