#include "catalogue/text_between.h"

#include <gtest/gtest.h>

TEST(GetTextBetween, Cases) {
  struct Case {
    const char* name;
    Text text, left, right;
    int start;
    bool ignoreCase;
    Text want;
  } cases[] = {
      {"quote escape both sides", "say \"hi\" now", "#引号", "#引号", 1, false, "hi"},
      {"left missing", "abc", "x", "c", 1, false, ""},
      {"right only before left", "b a", "a", "b", 1, false, ""},
      {"right follows at once", "ab", "a", "b", 1, false, ""},
      {"full-width open, ascii close", "最新版本（3.2.0)x", "（", ")", 1, false, "3.2.0"},
      {"case ignored", "user-agent: X\r\n", "User-Agent:", "\r\n", 1, true, " X"},
      {"case kept", "user-agent: X\r\n", "User-Agent:", "\r\n", 1, false, ""},
      {"start skips first pair", "a1b a2b", "a", "b", 2, false, "2"},
      {"start below one", "a1b", "a", "b", -4, false, "1"},
      {"empty left is the first byte", "xy|z", "", "|", 1, false, "xy"},
      {"empty left ignores start", "xy|z|", "", "|", 3, false, "xy"},
      {"empty left, start past end", "xy|z", "", "|", 9, false, ""},
      {"empty right", "abc", "a", "", 1, false, ""},
      {"trail byte 5C is no backslash", "乗a\\b;", "\\", ";", 1, false, "b"},
      {"untrimmed", "[ v ]", "[", "]", 1, false, " v "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetTextBetween(c.text, c.left, c.right, c.start, c.ignoreCase), c.want) << c.name;
  }
}

TEST(GetTextBetween, LeavesCallersDelimitersAlone) {
  const Text left = "#引号";
  GetTextBetween("\"a\"", left, left);
  EXPECT_EQ(left, "#引号");
}

TEST(GetTextAfterColon, Cases) {
  struct Case {
    Text text, want;
  } cases[] = {
      {"abc", ""}, {"Accept: */*", "*/*"}, {"a:b:c", "b:c"}, {"k:　v　", "v"}, {"k:", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetTextAfterColon(c.text), c.want) << c.text;
}
