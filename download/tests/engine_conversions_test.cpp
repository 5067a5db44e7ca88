#include "download/engine_conversions.h"

#include <gtest/gtest.h>

namespace {

struct IntCase {
  int32_t code;
  const char* text;
};

TEST(TaskTexts, StatesAndFailuresByTable) {
  const IntCase states[] = {{0, "无项目"},   {1, "错误"},     {2, "暂停"}, {3, "下载"}, {4, "完成"},
                            {5, "开始等待"}, {6, "暂停等待"}, {7, ""},     {-1, ""}};
  for (const IntCase& c : states) EXPECT_EQ(GetTaskStateName(c.code), c.text) << "state " << c.code;
  const IntCase errors[] = {
      {0, "未知错误"},
      {1, "创建文件失败"},
      {2, "写文件失败"},
      {3, "读文件失败"},
      {4, "重命名失败"},
      {5, "文件片校验失败"},
      {6, "文件全文校验失败"},
      {7, "删除文件失败失败"},
      {8, ""},
      {9, ""},
      {10, "无效的DOWN地址"},
      {11, ""},
      {20, "代理类型未知"},
      {21, "代理认证失败"},
      {30, "http下载中无ip可用"},
      {40, "任务超时"},
      {41, "任务取消"},
      {42, "MINITP崩溃"},
      {43, "TaskId 非法"},
      {44, ""},
      {-1, ""},
  };
  for (const IntCase& c : errors) EXPECT_EQ(GetTaskErrorText(c.code), c.text) << "code " << c.code;
}

TEST(IntThroughBytes, ReadsTheBitPatternUnsigned) {
  EXPECT_EQ(IntThroughBytes(5), 5);
  EXPECT_EQ(IntThroughBytes(-1), 4294967295LL);
  EXPECT_EQ(IntThroughBytes(INT32_MIN), 2147483648LL);
}

TEST(ArrayToBytes, KeepsEveryMemberZerosIncluded) {
  EXPECT_EQ(ArrayToBytes(Array<uint8_t>{0x41, 0x00, 0x42}), Bytes("A\0B", 3));
  EXPECT_EQ(ArrayToBytes(Array<uint8_t>{}), Bytes());
}

struct HexCase {
  const char* text;
  int32_t kind;
  int32_t expected;
};

TEST(HexTextToInt, BasesAndOddBytesByTable) {
  const HexCase cases[] = {
      {"ff", 0, 255},
      {"FF", 0, 255},
      {"10", 0, 16},
      {"FFFFFFFF", 0, -1},
      {"100000000", 0, 0},  // 2^32: only the low 32 bits stay
      {"G", 0, 71},         // a non-digit counts with its byte value
      {"zz", 0, 1530},      // Z is 90: 90 x 16 + 90
      {"ff", 9, 255},       // kinds out of range read base 16
      {"ff", -1, 255},
      {"", 0, 0},
      {"123", 1, 123},
      {"12.9", 1, 12},
      {"-7", 1, -7},
      {"abc", 1, 0},
      {"1e10", 1, 1410065408},  // 10^10 cut to its low 32 bits
      {"17", 2, 15},
      {"19", 2, 8},  // 9 is no octal digit but keeps its place
      {"1x1", 3, 5},
      {"1111", 3, 15},
      {"2", 3, 0},
  };
  for (const HexCase& c : cases) {
    EXPECT_EQ(HexTextToInt(c.text, c.kind), c.expected) << "\"" << c.text << "\" kind " << c.kind;
  }
  EXPECT_EQ(HexTextToInt("ff"), 255) << "kind left out";
}

TEST(LowHalfOfTruncated, TruncatesTowardZeroAndCutsToLowHalf) {
  EXPECT_EQ(LowHalfOfTruncated(2.9), 2);
  EXPECT_EQ(LowHalfOfTruncated(-2.9), -2);
  EXPECT_EQ(LowHalfOfTruncated(4294967296.0 + 61), 61);
  EXPECT_EQ(LowHalfOfTruncated(4294967295.0), -1);
  EXPECT_EQ(LowHalfOfTruncated(1e300), 0) << "outside 64 bits";
  EXPECT_EQ(LowHalfOfTruncated(-1e300), 0);
  EXPECT_EQ(LowHalfOfTruncated(0.0 / 0.0), 0) << "not a number";
}

struct TextCase {
  const char* in;
  const char* out;
};

TEST(UrlEncodeUtf8, EncodesOutsideBangToZ) {
  const TextCase cases[] = {
      {"a b~", "a%20b%7E"},
      {"100%", "100%"},
      {"!z", "!z"},
      {"&+/:=?", "&+/:=?"},
      {"{|}", "%7B%7C%7D"},
      {"\t", "%09"},
      {"中", "%E4%B8%AD"},
      {"乗", "%E4%B9%97"},  // GBK 81 5C: the trail byte is no backslash
      {"", ""},
      {"\xFF", ""},  // not GB2312: the conversion fails
  };
  for (const TextCase& c : cases) EXPECT_EQ(UrlEncodeUtf8(c.in), c.out) << "\"" << c.in << "\"";
}

TEST(UrlDecodeUtf8, DecodesThroughUtf8) {
  const TextCase cases[] = {
      {"%e4%b8%ad", "中"},
      {"%E4%B9%97", "乗"},
      {"a%20b+", "a b+"},
      {"%41%42", "AB"},
      {"ab%", "ab"},  // a final % appends a zero byte: the text ends there
      {"x%00y", "x"},
      {"%zz", ""},     // 0xFA is no UTF-8: the conversion fails
      {"%e4%b8", ""},  // a cut character fails as well
      {"", ""},
  };
  for (const TextCase& c : cases) EXPECT_EQ(UrlDecodeUtf8(c.in), c.out) << "\"" << c.in << "\"";
  EXPECT_EQ(UrlDecodeUtf8("a%4"), Text("a\x04")) << "one digit after the last %";
}

struct SizeCase {
  int64_t bytes;
  const char* text;
};

TEST(FormatByteSize, UnitsSwitchOnlyAboveTheirSize) {
  const SizeCase cases[] = {
      {0, "0KB"},
      {512, "0.5KB"},
      {1000, "0.98KB"},
      {1048576, "1024KB"},
      {1048577, "1MB"},
      {1073741824, "1024MB"},
      {1073741825, "1GB"},
      {1610612736, "1.5GB"},
      {3987734528LL, "3.71GB"},
      {5368709120LL, "5GB"},
      {-2048, "-2KB"},
      {1535, "1.5KB"},
      {1541, "1.5KB"},
      {1546, "1.51KB"},
  };
  for (const SizeCase& c : cases) EXPECT_EQ(FormatByteSize(c.bytes), c.text) << c.bytes;
}

TEST(FormatByteRate, AlwaysTwoDecimals) {
  const SizeCase cases[] = {
      {0, "0.00KB/S"},       {1536, "1.50KB/S"},  {1048576, "1024.00KB/S"},    {1048577, "1.00MB/S"},
      {2097152, "2.00MB/S"}, {-512, "-0.50KB/S"}, {1073741824, "1024.00MB/S"}, {2147483647, "2.00GB/S"},
  };
  for (const SizeCase& c : cases) {
    EXPECT_EQ(FormatByteRate(static_cast<int32_t>(c.bytes)), c.text) << c.bytes;
  }
}

struct TimeCase {
  int64_t total, done;
  int32_t speed;
  const char* text;
};

TEST(RemainingTimeText, HoursMinutesSecondsByTable) {
  const TimeCase cases[] = {
      {372500, 0, 100, "1：2：5"},
      {372550, 50, 100, "1：2：5"},
      {100, 0, 0, "0：0：0"},     // speed 0: infinite
      {0, 0, 0, "0：0：0"},       // 0 / 0: not a number
      {0, 500, 100, "0：0：-5"},  // more done than the total
      {0, 372500, 100, "-1：-2：-5"},
      {9000000, 0, 100, "25：0：0"},    // hours are not limited to 24
      {1000, 0, 3, "0：5：33"},         // 333.3 s truncated
      {4294967357LL, 0, 1, "0：1：1"},  // 2^32 + 61 s: the low 32 bits
      {100, 0, -1, "0：-1：-40"},
  };
  for (const TimeCase& c : cases) {
    EXPECT_EQ(RemainingTimeText(c.total, c.done, c.speed), c.text) << c.total << " - " << c.done << " at " << c.speed;
  }
}

}  // namespace
