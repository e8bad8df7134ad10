// The terminfo entries the program meets most, as ReadTerminfo reads them
// from the system's database.
#include "platform/terminal_terminfo.h"

#include <gtest/gtest.h>

namespace ra {
namespace {

TEST(Terminfo, WhatTheEntriesSay) {
  const auto dumb = ReadTerminfo("dumb");
  // Asserted because the lines below dereference the result, which is empty when the system has no
  // such entry.
  ASSERT_TRUE(dumb) << "no terminfo entry for dumb";
  EXPECT_FALSE(dumb->cursorAddressing);
  EXPECT_FALSE(ProfileFor({"dumb", "", false, "UTF-8", false, dumb}).refusal.empty());

  const auto vt100 = ReadTerminfo("vt100");
  ASSERT_TRUE(vt100);
  EXPECT_TRUE(vt100->cursorAddressing);
  EXPECT_TRUE(vt100->ansiCursor);  // once its padding is gone
  // Only an upper bound: what matters is that too few colours leads ProfileFor to kMono, checked
  // below.
  EXPECT_LT(vt100->colours, 8);
  EXPECT_EQ(vt100->altScreenOn, "");
  EXPECT_TRUE(vt100->bold && vt100->reverse && vt100->underline);
  EXPECT_FALSE(vt100->dim);
  EXPECT_EQ(vt100->lineDrawing.on, "\x0e");
  EXPECT_NE(vt100->lineDrawing.pairs.find("qq"), std::string::npos);
  const TermProfile vt100Profile = ProfileFor({"vt100", "", false, "UTF-8", false, vt100});
  EXPECT_EQ(vt100Profile.refusal, "");
  EXPECT_EQ(vt100Profile.depth, ColourDepth::kMono);

  const auto xterm = ReadTerminfo("xterm");
  ASSERT_TRUE(xterm);
  EXPECT_TRUE(xterm->ansiCursor);
  EXPECT_GE(xterm->colours, 8);
  // Compares just the first 8 bytes, the length of ESC [?1049h, because an entry may append
  // further sequences.
  EXPECT_EQ(xterm->altScreenOn.substr(0, 8), "\x1b[?1049h");
  EXPECT_EQ(xterm->cursorHide, "\x1b[?25l");
  EXPECT_TRUE(xterm->mouseKey);

  // An unknown name and an empty one both give an empty result, not an entry with nothing set.
  EXPECT_FALSE(ReadTerminfo("no-such-terminal-at-all"));
  EXPECT_FALSE(ReadTerminfo(""));
}

TEST(Terminfo, PaddingIsDropped) {
  struct {
    const char* capability;
    const char* sent;
  } table[] = {
      {"\x1b[%i%p1%d;%p2%dH$<5>", "\x1b[%i%p1%d;%p2%dH"},
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"$<2*/>\x1b[K", "\x1b[K"},
      {"a$b", "a$b"},
      {"\x1b[?25l", "\x1b[?25l"},
      {"x$<", "x$<"},
  };
  for (const auto& row : table) EXPECT_EQ(WithoutPadding(row.capability), row.sent) << row.capability;
}

}  // namespace
}  // namespace ra
