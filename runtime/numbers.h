// Number rules shared by every page: rounding, integer parts, the C
// library's text forms. Pure code.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

double Power(double x, double y);
double Remainder(double x, double y);  // y == 0 is the fatal error
int32_t BitAnd(std::initializer_list<int32_t> values);
int32_t BitOr(std::initializer_list<int32_t> values);
int32_t BitXor(std::initializer_list<int32_t> values);
int32_t ShiftLeft(int32_t value, int count);
int32_t ShiftRight(int32_t value, int count);
double IntegerPart(double x);
double RoundNumber(double x, int digits = 0);
double ToNumber(const std::string& t);
int32_t ToInteger(const std::string& t);
int32_t ToInteger(double v);
int32_t ToInteger(int64_t v);
uint8_t ToByte(const std::string& t);
uint8_t ToByte(double v);
int32_t TruncateToInt(double v);  // assigning a double to an integer

std::string ToText(uint8_t v);
std::string ToText(int16_t v);
std::string ToText(int32_t v);
std::string ToText(int64_t v);
std::string ToText(float v);
std::string ToText(double v);
std::string ToText(bool v);
std::string ToText(const std::string& v);
std::string ToText(const char* v);

constexpr int kNoDecimals = -1;
std::string FormatNumberText(double x, int decimals = kNoDecimals, bool grouping = false);
std::string ToHexText(int64_t n);
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
