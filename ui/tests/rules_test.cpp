/*
 * Checks the rules for message boxes and the tray tip as plain functions, with tables of inputs
 * and results and no window shown.
 */
#include <gtest/gtest.h>

#include "ui/ui.h"

namespace {

TEST(MessageBoxRules, TaskModalUnlessSystemModal) {
  struct Case {
    int flags, want;
  } cases[] = {
      {0, 0x2000}, {1, 0x2001}, {0x30, 0x2030}, {0x1000, 0x1000}, {0x1001, 0x1001}, {0x2001, 0x2001},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageBoxFlags(c.flags), c.want) << c.flags;
}

TEST(MessageBoxRules, ButtonsCountFromZero) {
  struct Case {
    int windows, want;
  } cases[] = {
      {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {0, -1}, {11, -1},
  };
  // The result is the Windows button id less one, so IDOK (1) gives 0 and IDNO (7) gives 6; ids
  // outside 1 to 7 give -1.
  for (const Case& c : cases) EXPECT_EQ(MessageBoxResultNumber(c.windows), c.want) << c.windows;
}

// A worker's box that no window could show: the answer that starts nothing.
TEST(MessageBoxRules, DroppedBoxGivesTheAnswerThatGoesOnWithNothing) {
  struct Case {
    int flags, want;
  } cases[] = {
      {0, 0}, {0x30, 0}, {1, 1}, {0x31, 1}, {2, 2}, {3, 1}, {4, 6}, {0x24, 6}, {5, 1},
  };
  // Only the low bits, which choose the buttons, count: 0x24 is Yes/No with an icon and gives No,
  // 7 - 1 = 6, just as 4 does.
  for (const Case& c : cases) EXPECT_EQ(MessageBoxDroppedAnswer(c.flags), c.want) << c.flags;
}

TEST(TrayTip, CutTo62BytesBetweenCharacters) {
  struct Case {
    // Lengths are in GBK bytes, two per Chinese character: 7 + 4 * 2 = 15. The literal after \x80
    // is split because b and c would otherwise be read as more hex digits.
    std::string tip;
    size_t want;
  } cases[] = {
      {"Tevrosk重装系统", 15},
      {std::string(62, 'a'), 62},
      {std::string(70, 'a'), 62},
      {std::string(61, 'a') + "重装", 61},  // 重 would straddle byte 62
      {std::string(60, 'a') + "重装", 62},
      {std::string(61, 'a') + "\x80"
                              "bc",
       62},  // 80 is a character of one byte
  };
  for (const Case& c : cases) EXPECT_EQ(CutTrayTip(c.tip).size(), c.want) << c.tip;
}

}  // namespace
