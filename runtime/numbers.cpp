#include "runtime/numbers.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "runtime/fatal.h"

namespace {

// The leading decimal number of t as the C library reads it: blanks, sign,
// digits, point, exponent. Taken apart here so both trees' libraries agree
// (neither hexadecimal nor "inf"/"nan" is a number to this program).
std::string LeadingNumber(const std::string& t) {
  size_t i = 0, n = t.size();
  while (i < n && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
  size_t begin = i;
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++digits;
  }
  if (digits == 0) return std::string();
  size_t mantissaEnd = i;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < n && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++expDigits;
    if (expDigits == 0) i = mantissaEnd;
  }
  return t.substr(begin, i - begin);
}

}  // namespace

double Power(double x, double y) { return std::pow(x, y); }

double Remainder(double x, double y) {
  if (y == 0) FatalError(kFatalRemainderByZero);
  return std::fmod(x, y);
}

int32_t BitAnd(std::initializer_list<int32_t> values) {
  if (values.size() == 0) return 0;
  int32_t r = -1;
  for (int32_t v : values) r &= v;
  return r;
}

int32_t BitOr(std::initializer_list<int32_t> values) {
  int32_t r = 0;
  for (int32_t v : values) r |= v;
  return r;
}

int32_t BitXor(std::initializer_list<int32_t> values) {
  int32_t r = 0;
  for (int32_t v : values) r ^= v;
  return r;
}

int32_t ShiftLeft(int32_t value, int count) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) << (static_cast<unsigned>(count) & 31u));
}

int32_t ShiftRight(int32_t value, int count) { return value >> (static_cast<unsigned>(count) & 31u); }

// A value a hair below a whole number (sums of fractions, scaled sizes)
// counts as that number.
double IntegerPart(double x) {
  double f = std::floor(x);
  return (f + 1) - x < 1e-12 ? f + 1 : f;
}

// The 1e-12 nudge makes decimal halves that doubles store a little low
// (2.675 is 2.67499999...) round up, as a person expects.
double RoundNumber(double x, int digits) {
  double a = std::fabs(x), r;
  if (digits >= 0) {
    double p = std::pow(10.0, digits);
    r = std::floor(a * p + 1e-12 + 0.5) / p;
  } else {
    double p = std::pow(10.0, -digits);
    r = std::floor(a / p + 1e-12 + 0.5) * p;
  }
  if (r == 0) return 0.0;  // no "-0"
  return x < 0 ? -r : r;
}

double ToNumber(const std::string& t) {
  std::string number = LeadingNumber(t);
  return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

// The rule of atoi on a 32-bit C library: blanks, sign, digits; a value out
// of range stops at the nearest limit.
int32_t ToInteger(const std::string& t) {
  size_t i = 0, n = t.size();
  while (i < n && std::isspace(static_cast<unsigned char>(t[i]))) ++i;
  bool negative = false;
  if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  int64_t v = 0;
  for (; i < n && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
    v = v * 10 + (t[i] - '0');
    if (v > int64_t{INT32_MAX} + 1) v = int64_t{INT32_MAX} + 1;
  }
  if (negative) return static_cast<int32_t>(-v);
  return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v);
}

int32_t ToInteger(double v) { return TruncateToInt(v); }

int32_t ToInteger(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

uint8_t ToByte(const std::string& t) { return static_cast<uint8_t>(ToInteger(t) & 0xFF); }

uint8_t ToByte(double v) { return static_cast<uint8_t>(TruncateToInt(v) & 0xFF); }

// Out of range (and NaN) gives INT32_MIN, the value the x86 conversion
// instruction produces, rather than undefined behaviour.
int32_t TruncateToInt(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(v);
}
