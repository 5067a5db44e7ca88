// The text forms of numbers: the C library's printf formats.
#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "runtime/numbers.h"

namespace {

std::string VPrint(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char small[128];
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(&out[0], out.size(), format, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

// Commas every three digits of the whole part of a plain decimal text.
std::string Group(const std::string& s) {
  size_t begin = (!s.empty() && s[0] == '-') ? 1 : 0;
  size_t end = begin;
  while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
  if (end < s.size() && s[end] != '.') return s;  // exponent form or "inf"
  std::string out = s.substr(0, begin);
  for (size_t i = begin; i < end; ++i) {
    out += s[i];
    size_t left = end - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out + s.substr(end);
}

}  // namespace

std::string ToText(uint8_t v) { return FormatText("%u", static_cast<unsigned>(v)); }
std::string ToText(int16_t v) { return FormatText("%d", static_cast<int>(v)); }
std::string ToText(int32_t v) { return FormatText("%d", static_cast<int>(v)); }
std::string ToText(int64_t v) { return FormatText("%" PRId64, v); }
std::string ToText(float v) { return FormatText("%.6g", static_cast<double>(v)); }
std::string ToText(double v) { return FormatText("%.13g", v); }
std::string ToText(bool v) { return v ? "真" : "假"; }
// Also the byte-string form, which ends at the first zero byte.
std::string ToText(const std::string& v) { return v.substr(0, v.find('\0')); }
std::string ToText(const char* v) { return v ? std::string(v) : std::string(); }

std::string FormatNumberText(double x, int decimals, bool grouping) {
  std::string s = decimals < 0 ? ToText(x) : FormatText("%.*f", decimals, RoundNumber(x, decimals));
  return grouping ? Group(s) : s;
}

// Values that fit 32 bits show as the 32-bit pattern (-1 is FFFFFFFF).
std::string ToHexText(int64_t n) {
  if (n >= INT32_MIN && n <= INT32_MAX) return FormatText("%" PRIX32, static_cast<uint32_t>(static_cast<int32_t>(n)));
  return FormatText("%" PRIX64, static_cast<uint64_t>(n));
}

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string out = VPrint(format, args);
  va_end(args);
  return out;
}
