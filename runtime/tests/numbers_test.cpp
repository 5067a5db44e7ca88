#include "runtime/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Numbers, RoundingAndIntegerPart) {
  struct Case {
    const char* name;
    double got;
    double want;
  } cases[] = {
      {"round 2.675 to 2", RoundNumber(2.675, 2), 2.68},
      {"round -1.5", RoundNumber(-1.5), -2},
      {"round 1.5", RoundNumber(1.5), 2},
      {"round 2.5", RoundNumber(2.5), 3},
      {"round 1.4999", RoundNumber(1.4999), 1},
      {"round 1.005 to 2", RoundNumber(1.005, 2), 1.01},
      {"round 0.285 to 2", RoundNumber(0.285, 2), 0.29},
      {"round -0.125 to 2", RoundNumber(-0.125, 2), -0.13},
      {"round to tens", RoundNumber(1250, -2), 1300},
      {"round 1234 to tens", RoundNumber(1234, -1), 1230},
      {"round -0.4 is zero", RoundNumber(-0.4), 0},
      {"integer part 2.5", IntegerPart(2.5), 2},
      {"integer part just below 3", IntegerPart(2.9999999999999), 3},
      {"integer part farther below 3", IntegerPart(2.99999999999), 2},
      {"integer part whole", IntegerPart(7), 7},
      {"integer part 0", IntegerPart(0), 0},
      {"power", Power(2, 10), 1024},
      {"remainder", Remainder(7.5, 2), 1.5},
      {"remainder negative", Remainder(-7, 3), -1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(c.got, c.want) << c.name;
  EXPECT_FALSE(std::signbit(RoundNumber(-0.4))) << "no negative zero";
}

TEST(Numbers, BitsAndConversions) {
  struct Case {
    const char* name;
    long long got;
    long long want;
  } cases[] = {
      {"and", BitAnd({0xFF, 0x0F, 0x3C}), 0x0C},
      {"or", BitOr({1, 2, 8}), 11},
      {"xor", BitXor({7, 1, 2}), 4},
      {"shift left", ShiftLeft(1, 4), 16},
      {"shift left modulo 32", ShiftLeft(1, 33), 2},
      {"shift left into sign", ShiftLeft(1, 31), INT32_MIN},
      {"shift right keeps sign", ShiftRight(-16, 2), -4},
      {"shift right modulo 32", ShiftRight(256, 36), 16},
      {"text to integer", ToInteger(std::string("  42abc")), 42},
      {"text to integer negative", ToInteger(std::string("-17")), -17},
      {"text to integer plus", ToInteger(std::string("+5")), 5},
      {"text not a number", ToInteger(std::string("abc")), 0},
      {"text decimal stops", ToInteger(std::string("3.9")), 3},
      {"text too large", ToInteger(std::string("99999999999")), INT32_MAX},
      {"text too small", ToInteger(std::string("-99999999999")), INT32_MIN},
      {"double truncates", ToInteger(2.9), 2},
      {"double negative truncates", ToInteger(-2.9), -2},
      {"double out of range", ToInteger(1e20), INT32_MIN},
      {"int64 low bits", ToInteger(int64_t{0x100000005}), 5},
      {"int64 low bits negative", ToInteger(int64_t{0xFFFFFFFF}), -1},
      {"byte of text", ToByte(std::string("300")), 44},
      {"byte of double", ToByte(257.9), 1},
      {"byte of negative", ToByte(-1.0), 255},
      {"truncate", TruncateToInt(-3.99), -3},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(Numbers, TextToNumber) {
  struct Case {
    const char* text;
    double want;
  } cases[] = {
      {"1.5", 1.5}, {"  -2.25e2x", -225}, {"3.", 3},  {".5", 0.5},  {"1e", 1}, {"abc", 0},
      {"", 0},      {"0x10", 0},          {"inf", 0}, {"12,5", 12}, {"+7", 7},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ToNumber(c.text), c.want) << '"' << c.text << '"';
}

TEST(Numbers, TextForms) {
  struct Case {
    const char* name;
    std::string got;
    std::string want;
  } cases[] = {
      {"double 1.5", ToText(1.5), "1.5"},
      {"double 1024", ToText(1024.0), "1024"},
      {"double 0.1", ToText(0.1), "0.1"},
      {"double third", ToText(1.0 / 3), "0.3333333333333"},
      {"double large", ToText(1e15), "1e+15"},
      {"double small", ToText(1e-5), "1e-05"},
      {"double 13 digits", ToText(1234567890123.0), "1234567890123"},
      {"float 1.1", ToText(1.1f), "1.1"},
      {"float large", ToText(1234567.0f), "1.23457e+06"},
      {"byte", ToText(uint8_t{200}), "200"},
      {"short", ToText(int16_t{-5}), "-5"},
      {"int", ToText(int32_t{-2147483647 - 1}), "-2147483648"},
      {"int64", ToText(int64_t{1} << 40), "1099511627776"},
      {"true", ToText(true), "真"},
      {"false", ToText(false), "假"},
      {"text", ToText(std::string("中文")), "中文"},
      {"bytes to first zero", ToText(std::string("ab\0cd", 5)), "ab"},
      {"null", ToText(static_cast<const char*>(nullptr)), ""},
      {"format 12.3456", FormatNumberText(12.3456, 2), "12.35"},
      {"format 5", FormatNumberText(5, 2), "5.00"},
      {"format 2.675", FormatNumberText(2.675, 2), "2.68"},
      {"format 99.995", FormatNumberText(99.995, 2), "100.00"},
      {"format 0 decimals", FormatNumberText(2.5, 0), "3"},
      {"format negative", FormatNumberText(-1.005, 2), "-1.01"},
      {"format grouping", FormatNumberText(1234567.891, 2, true), "1,234,567.89"},
      {"format grouping short", FormatNumberText(123, 0, true), "123"},
      {"format grouping after rounding up", FormatNumberText(999.995, 2, true), "1,000.00"},
      {"format grouping negative", FormatNumberText(-1234, 1, true), "-1,234.0"},
      {"format no decimals", FormatNumberText(1.25), "1.25"},
      {"hex", ToHexText(255), "FF"},
      {"hex zero", ToHexText(0), "0"},
      {"hex -1", ToHexText(-1), "FFFFFFFF"},
      {"hex 64-bit", ToHexText(int64_t{0x1ABCDEF012}), "1ABCDEF012"},
      {"printf %.2f", FormatText("%.2f", 2.346), "2.35"},
      {"printf %.2f half even", FormatText("%.2f", 0.125), "0.12"},
      {"printf long", FormatText("%s-%d", std::string(200, 'x').c_str(), 7), std::string(200, 'x') + "-7"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

TEST(NumbersDeathTest, RemainderByZeroIsFatal) {
#ifdef _WIN32
  const int kMinusOne = -1;
#else
  const int kMinusOne = 255;
#endif
  EXPECT_EXIT(Remainder(1, 0), testing::ExitedWithCode(kMinusOne), "不能求余数于零");
}
