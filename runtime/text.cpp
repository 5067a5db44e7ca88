#include "runtime/text.h"

#include "runtime/gbk.h"

namespace {

size_t Size(const Text& t) { return t.size(); }

bool IsSpaceAt(const Text& t, size_t i, size_t n) {
  if (n == 1) return t[i] == ' ';
  return n == 2 && static_cast<unsigned char>(t[i]) == 0xA1 && static_cast<unsigned char>(t[i + 1]) == 0xA1;
}

template <class Change>
Text MapAscii(const Text& t, Change change) {
  Text out = t;
  for (size_t i = 0; i < out.size();) {
    size_t n = gbk::CharSize(out, i);
    if (n == 0) break;
    if (n == 1) out[i] = change(out[i]);
    i += n;
  }
  return out;
}

// The end of the last character that is not a space (0 when none).
size_t EndOfContent(const Text& t, size_t from) {
  size_t end = from;
  for (size_t i = from; i < t.size();) {
    size_t n = gbk::CharSize(t, i);
    if (n == 0) return t.size();  // a cut character is content
    if (!IsSpaceAt(t, i, n)) end = i + n;
    i += n;
  }
  return end;
}

size_t StartOfContent(const Text& t) {
  size_t i = 0;
  while (i < t.size()) {
    size_t n = gbk::CharSize(t, i);
    if (!IsSpaceAt(t, i, n)) break;
    i += n;
  }
  return i;
}

}  // namespace

int GetTextLength(const Text& t) { return static_cast<int>(Size(t)); }

Text LeftText(const Text& t, int n) { return n <= 0 ? Text() : t.substr(0, static_cast<size_t>(n)); }

Text RightText(const Text& t, int n) {
  if (n <= 0) return Text();
  size_t k = static_cast<size_t>(n);
  return k >= t.size() ? t : t.substr(t.size() - k);
}

Text MidText(const Text& t, int pos, int n) {
  if (pos < 1 || n <= 0 || static_cast<size_t>(pos) > t.size()) return Text();
  return t.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(n));
}

int FindText(const Text& t, const Text& s, int start, bool ignoreCase) {
  if (start < 1) start = 1;
  size_t from = static_cast<size_t>(start - 1);
  if (from >= t.size()) return -1;
  if (s.empty()) return 1;
  for (size_t i = from; i < t.size();) {
    size_t n = gbk::CharSize(t, i);
    if (n == 0) break;
    if (gbk::MatchAt(t, i, s, ignoreCase)) return static_cast<int>(i + 1);
    i += n;
  }
  return -1;
}

// Scans forward so that character boundaries are the real ones; a backward
// scan cannot tell a trail byte from a single-byte character.
int FindTextReverse(const Text& t, const Text& s, int start, bool ignoreCase) {
  if (start <= 1) return -1;
  size_t limit = t.size();
  if (static_cast<size_t>(start - 1) < limit) limit = static_cast<size_t>(start - 1);
  if (s.empty() || s.size() > limit) return -1;
  int found = -1;
  for (size_t i = 0; i + s.size() <= limit;) {
    size_t n = gbk::CharSize(t, i);
    if (n == 0) break;
    if (gbk::MatchAt(t, i, s, ignoreCase)) found = static_cast<int>(i + 1);
    i += n;
  }
  return found;
}

Text ToUpperCase(const Text& t) {
  return MapAscii(t, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
}

Text ToLowerCase(const Text& t) { return MapAscii(t, gbk::FoldAscii); }

Text TrimLeadingSpaces(const Text& t) { return t.substr(StartOfContent(t)); }

Text TrimTrailingSpaces(const Text& t) { return t.substr(0, EndOfContent(t, 0)); }

Text TrimSpaces(const Text& t) {
  size_t from = StartOfContent(t);
  return t.substr(from, EndOfContent(t, from) - from);
}

Text RemoveAllSpaces(const Text& t) {
  Text out;
  for (size_t i = 0; i < t.size();) {
    size_t n = gbk::CharSize(t, i);
    if (n == 0) {
      out += t[i];
      break;
    }
    if (!IsSpaceAt(t, i, n)) out.append(t, i, n);
    i += n;
  }
  return out;
}

Text ReplaceSubText(const Text& t, const Text& find, const Text& repl, int start, int count, bool caseSensitive) {
  if (start < 1) start = 1;
  size_t from = static_cast<size_t>(start - 1);
  if (t.empty() || find.empty() || from >= t.size()) return t;
  Text out = t.substr(0, from);
  size_t i = from;
  while (i < t.size() && count != 0) {
    size_t n = gbk::CharSize(t, i);
    if (n == 0) break;
    if (gbk::MatchAt(t, i, find, !caseSensitive)) {
      out += repl;
      i += find.size();
      if (count > 0) --count;
    } else {
      out.append(t, i, n);
      i += n;
    }
  }
  out.append(t, i, Text::npos);
  return out;
}

TextArray SplitText(const Text& t, const Text& sep, int max) {
  TextArray parts;
  if (t.empty() || max == 0) return parts;
  if (sep.empty()) {
    parts.Add(t);
    return parts;
  }
  size_t partStart = 0;
  for (size_t i = 0; i < t.size();) {
    size_t n = gbk::CharSize(t, i);
    if (n == 0) break;
    if (gbk::MatchAt(t, i, sep, false)) {
      parts.Add(t.substr(partStart, i - partStart));
      if (parts.Count() == max) return parts;
      i += sep.size();
      partStart = i;
    } else {
      i += n;
    }
  }
  if (partStart < t.size()) parts.Add(t.substr(partStart));
  return parts;
}

Text MakeSpaceText(int n) { return n <= 0 ? Text() : Text(static_cast<size_t>(n), ' '); }

Text RepeatText(int n, const Text& t) {
  Text out;
  if (n <= 0) return out;
  out.reserve(t.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += t;
  return out;
}

int CompareText(const Text& a, const Text& b, bool caseSensitive) {
  size_t i = 0;
  bool trail = false;  // both texts agree up to i, so a's layout is b's
  while (i < a.size() && i < b.size()) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (!caseSensitive && !trail) {
      x = static_cast<unsigned char>(gbk::FoldAscii(static_cast<char>(x)));
      y = static_cast<unsigned char>(gbk::FoldAscii(static_cast<char>(y)));
    }
    if (x != y) return x < y ? -1 : 1;
    trail = !trail && IsLeadByte(static_cast<unsigned char>(a[i]));
    ++i;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// A zero code gives the empty text: a text ends at its first zero byte.
Text CharFromCode(int n) {
  char c = static_cast<char>(n & 0xFF);
  return c == 0 ? Text() : Text(1, c);
}

int GetCharCode(const Text& t, int pos) {
  if (pos < 1 || static_cast<size_t>(pos) > t.size()) return 0;
  return static_cast<signed char>(t[static_cast<size_t>(pos - 1)]);
}
