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
      // 0x80 and 0xFF lead nothing: the byte after them stands alone.
      {"backslash after 80", "\x80\x5C\x78", false},
      {"pipe after 80", "\x61\x80\x7C\x63\x61\x6C\x63", false},
      {"caret after FF", "\xFF\x5E\x78", false},
      {"80 alone", "a\x80", false},
      {"FF alone", "\xFFx", false},
      {"lowest lead byte", "\x81\x40", true},
      {"highest lead byte", "\xFE\xFE", true},
      {"console", "CON", false},
      {"null device, lower case", "nul", false},
      {"device before an extension", "Aux.v2", false},
      {"serial port", "com1", false},
      {"printer port", "LPT9", false},
      {"console input", "conin$", false},
      {"device-like prefix", "CONSOLE", true},
      {"device after a dot", "win.con", true},
      {"port zero", "lpt0", false},
      {"port without digit", "COMX", true},
      {"port number ten", "COM10", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsUsableSectionName(c.section), c.want) << c.name;
}
