#include "catalogue/section_name.h"

#include <gtest/gtest.h>

TEST(IsUsableSectionName, Cases) {
  struct Case {
    const char* name;
    Text section;
    bool want;
  } cases[] = {
      {"plain", "win7_x64", true},
      {"chinese", "Win10专业版", true},
      {"trail byte 5C", "乗", true},
      {"two 5C trails", "乗乗.v2", true},
      {"trail byte 7C", "\x81\x7C", true},
      {"three dots", "...", true},
      {"empty", "", false},
      {"dot", ".", false},
      {"dot dot", "..", false},
      {"blank", "win 7", false},
      {"backslash", "a\\b", false},
      {"slash", "a/b", false},
      {"colon", "c:x", false},
      {"star", "a*", false},
      {"question", "a?", false},
      {"quote", "a\"", false},
      {"less", "a<", false},
      {"greater", "a>", false},
      {"pipe", "a|b", false},
      {"ampersand", "a&b", false},
      {"caret", "a^", false},
      {"percent", "a%PATH%", false},
      {"comma", "a,b", false},
      {"equals", "a=b", false},
      {"tab", "a\tb", false},
      {"line feed", "a\nb", false},
      {"delete", "a\x7F", false},
      {"lone lead byte at end", "a\x81", false},
      {"lead byte before blank", "\x81 x", false},
      {"lead byte before quote", "\x81\"", false},
      {"backslash after chinese", "专\\..", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsUsableSectionName(c.section), c.want) << c.name;
}
