// Stepping through GBK bytes: a lead byte (IsLeadByte) takes the next byte
// with it, so a trail byte such as 0x5C in 乗 (81 5C) is never seen as "\".
// Internal to the run time.
#pragma once
#include <cstddef>
#include <string>

#include "runtime/text.h"

namespace gbk {

// Bytes of the character starting at i: 1, 2, or 0 for a lead byte that is
// the text's last byte (which ends every scan).
inline size_t CharSize(const std::string& t, size_t i) {
  if (!IsLeadByte(static_cast<unsigned char>(t[i]))) return 1;
  return i + 1 < t.size() ? 2 : 0;
}

inline char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether s occurs at byte i of t; with ignoreCase the single-byte letters
// of s match either case while s's double-byte characters must be equal.
inline bool MatchAt(const std::string& t, size_t i, const std::string& s, bool ignoreCase) {
  if (s.size() > t.size() - i) return false;
  for (size_t j = 0; j < s.size();) {
    size_t n = IsLeadByte(static_cast<unsigned char>(s[j])) ? 2 : 1;
    if (n == 1) {
      char a = t[i + j], b = s[j];
      if (ignoreCase ? FoldAscii(a) != FoldAscii(b) : a != b) return false;
    } else if (t.compare(i + j, n, s, j, n) != 0) {
      return false;
    }
    j += n;
  }
  return true;
}

// Byte offset just past the last "\" or "/" that is a character of its own
// (0 when none).
inline size_t LastPartStart(const std::string& t) {
  size_t start = 0;
  for (size_t i = 0; i < t.size();) {
    size_t n = CharSize(t, i);
    if (n == 0) break;
    if (n == 1 && (t[i] == '\\' || t[i] == '/')) start = i + 1;
    i += n;
  }
  return start;
}

}  // namespace gbk
