#include "catalogue/text_between.h"

namespace {
// Delimiters cannot hold a double quote in the callers' literals, so they
// write "#引号" for it.
Text UnescapeQuote(const Text& delimiter) { return ReplaceSubText(delimiter, "#引号", "\"", 1, kReplaceAll, true); }
}  // namespace

Text GetTextBetween(const Text& text, const Text& left, const Text& right, int start, bool ignoreCase) {
  const Text l = UnescapeQuote(left);
  const Text r = UnescapeQuote(right);
  if (r.empty()) return "";
  int p;
  if (l.empty()) {
    // An empty left delimiter stands at the first byte once anything is left to search.
    const int from = start < 1 ? 1 : start;
    if (from > GetTextLength(text)) return "";
    p = 1;
  } else {
    p = FindText(text, l, start, ignoreCase);
    if (p < 1) return "";
    p += GetTextLength(l);
  }
  const int q = FindText(text, r, p, ignoreCase);
  if (q < p) return "";
  return MidText(text, p, q - p);
}

Text GetTextAfterColon(const Text& text) {
  const int p = FindText(text, ":");
  if (p < 1) return "";
  return TrimSpaces(MidText(text, p + 1, GetTextLength(text)));
}
