#include "runtime/encoding.h"

#include <gtest/gtest.h>

// The same table runs against glibc's iconv and the Windows converters.
TEST(Encoding, GbkAndUtf8BothWays) {
  struct Case {
    const char* name;
    std::string got;
    std::string want;
  } cases[] = {
      {"中 to UTF-8", ConvertEncoding("\xD6\xD0", "GB2312", "UTF-8"), "\xE4\xB8\xAD"},
      {"中 from UTF-8", ConvertEncoding("\xE4\xB8\xAD", "UTF-8", "GB2312"), "\xD6\xD0"},
      {"乗 to UTF-8", ConvertEncoding("\x81\x5C", "GB2312", "UTF-8"), "\xE4\xB9\x97"},
      {"middle dot as code page 936", ConvertEncoding("\xA1\xA4", "GB2312", "UTF-8"), "\xC2\xB7"},
      {"dash as code page 936", ConvertEncoding("\xA1\xAA", "GB2312", "UTF-8"), "\xE2\x80\x94"},
      {"ascii", ConvertEncoding("a b", "UTF-8", "GB2312"), "a b"},
      {"lone lead byte fails", ConvertEncoding("a\xD6", "GB2312", "UTF-8"), ""},
      {"bad UTF-8 fails", ConvertEncoding("a\xFF", "UTF-8", "GB2312"), ""},
      {"outside GBK fails", ConvertEncoding("\xF0\x9F\x98\x80", "UTF-8", "GB2312"), ""},
      {"unknown set fails", ConvertEncoding("a", "NO-SUCH-SET", "UTF-8"), ""},
      {"empty", ConvertEncoding("", "GB2312", "UTF-8"), ""},
      {"helper to UTF-8", GbkToUtf8("完成"), "\xE5\xAE\x8C\xE6\x88\x90"},
      {"helper from UTF-8", Utf8ToGbk("\xE5\xAE\x8C\xE6\x88\x90"), "完成"},
      {"wide round trip", WideToGbk(GbkToWide("备份资料")), "备份资料"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
  EXPECT_EQ(GbkToWide("\xD6\xD0"), std::wstring(1, wchar_t{0x4E2D}));
  EXPECT_EQ(WideToGbk(std::wstring(1, wchar_t{0x20AC})), "\x80");
}
