#include "runtime/fatal.h"

#include <gtest/gtest.h>

#include "runtime/array.h"
#include "runtime/bytes.h"

// Expected texts are written out byte for byte, not rebuilt from the constants.
TEST(FatalMessage, CodeAndTextLayout) {
  struct Case {
    int code;
    std::string detail;
    std::string want;
  } cases[] = {
      {1, "", "运行时出错!\r\n\r\n错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围\r\n"},
      {4, "", "运行时出错!\r\n\r\n错误代码：4\r\n\r\n错误信息：数组成员引用下标必须大于等于1\r\n"},
      {6, "", "运行时出错!\r\n\r\n错误代码：6\r\n\r\n错误信息：调用DLL命令后发现堆栈错误\r\n"},
      {0, "不能求余数于零", "运行时出错!\r\n\r\n错误信息：不能求余数于零\r\n"},
      {0, kFatalNoSuchUnit, "运行时出错!\r\n\r\n错误信息：指定窗口或窗口组件不存在或尚未载入\r\n"},
      {0, kFatalWindowNotLoaded, "运行时出错!\r\n\r\n错误信息：未载入欲访问窗口组件所在的窗口\r\n"},
      {0, kFatalBadDataType, "运行时出错!\r\n\r\n错误信息：“欲取出数据的类型”参数值无效\r\n"},
      {0, FatalMissingExportText("C:\\zuv\\xldl.dll", "XL_Init"),
       "运行时出错!\r\n\r\n错误信息：无法找到指定DLL库文件“C:\\zuv\\xldl.dll”中的输出命令“XL_Init”\r\n"},
      {0, FatalAllocationText(1024), "运行时出错!\r\n\r\n错误信息：分配 1024 字节内存失败!\r\n"},
      {0, FatalAllocationText(4294967280u), "运行时出错!\r\n\r\n错误信息：分配 4294967280 字节内存失败!\r\n"},
      {9, "", "运行时出错!\r\n\r\n错误代码：9\r\n\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildFatalMessage(c.code, c.detail), c.want) << c.code << " " << c.detail;
}

namespace {
#ifdef _WIN32
const int kMinusOne = -1;
#else
const int kMinusOne = 255;
#endif

int Member(int index) {
  Array<int> a{10, 20, 30};
  return a[index];
}
}  // namespace

TEST(FatalDeathTest, ArrayIndexOutsideTheMembers) {
  EXPECT_EQ(Member(1) + Member(3), 40);
  EXPECT_EXIT(Member(4), testing::ExitedWithCode(kMinusOne),
              "错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围");
  EXPECT_EXIT(Member(0), testing::ExitedWithCode(kMinusOne),
              "错误代码：4\r\n\r\n错误信息：数组成员引用下标必须大于等于1");
}

TEST(FatalDeathTest, UnknownBytesType) {
  EXPECT_EXIT(GetBytesNumber("abcd", static_cast<BytesType>(99)), testing::ExitedWithCode(kMinusOne),
              "“欲取出数据的类型”参数值无效");
}
