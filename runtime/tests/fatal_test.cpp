#include "runtime/fatal.h"

#include <gtest/gtest.h>

TEST(FatalMessage, CodeAndTextLayout) {
  struct Case { int code; std::string detail; std::string want; } cases[] = {
    {1, "", "运行时出错!\r\n\r\n错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围\r\n"},
    {4, "", "运行时出错!\r\n\r\n错误代码：4\r\n\r\n错误信息：数组成员引用下标必须大于等于1\r\n"},
    {0, "不能求余数于零", "运行时出错!\r\n\r\n错误信息：不能求余数于零\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildFatalMessage(c.code, c.detail), c.want) << c.code;
}
