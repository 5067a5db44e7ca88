#include "catalogue/url_parts.h"

#include <vector>

#include "catalogue/text_between.h"
#include "runtime/numbers.h"

namespace {
// The last n bytes of s after the dot numbered `which` from the right, where
// only dots before the last byte count; s unchanged when there are fewer.
Text AfterDotFromRight(const Text& s, int which) {
  std::vector<int> dots;  // 1-based positions
  const int last = GetTextLength(s);
  for (int i = 1; i < last; ++i) {
    const auto c = static_cast<unsigned char>(s[static_cast<size_t>(i - 1)]);
    if (IsLeadByte(c)) {
      ++i;
      continue;
    }
    if (c == '.') dots.push_back(i);
  }
  if (which < 1 || which > static_cast<int>(dots.size())) return s;
  return MidText(s, dots[dots.size() - static_cast<size_t>(which)] + 1, last);
}

Text HostByLevels(Text s, bool domainOnly, int levels) {
  const int n = levels < 1 ? 0 : levels;
  s = ReplaceSubText(s, "http://", "");
  s = ReplaceSubText(s, "https://", "");
  const int slash = FindText(s, "/");
  if (slash > 0) s = LeftText(s, slash - 1);
  return AfterDotFromRight(s, domainOnly ? n + 1 : n + 2);
}

Text HostPlain(Text s, bool domainOnly) {
  if (RightText(s, 1) != "/") s += "/";
  if (LeftText(s, 8) == "https://") {
    s = GetTextBetween(s, "https://", "/");
  } else {
    if (FindText(s, "http://") < 1) s = "http://" + s;
    s = GetTextBetween(s, "http://", "/");
  }
  if (domainOnly) {
    const TextArray labels = SplitText(s, ".");
    const int k = labels.Count();
    if (k >= 2) s = labels[k - 1] + "." + labels[k];
  }
  return s;
}
}  // namespace

Text GetUrlHost(const Text& url, bool domainOnly, bool keepPort, std::optional<int> levels) {
  const Text lower = ToLowerCase(url);
  Text s = levels ? HostByLevels(lower, domainOnly, *levels) : HostPlain(lower, domainOnly);
  if (!keepPort) {
    const int colon = FindText(s, ":");
    if (colon > 0) s = LeftText(s, colon - 1);
  }
  return s;
}

int GetUrlPort(const Text& url) {
  const Text h = GetUrlHost(url, false, true);
  const int colon = FindTextReverse(h, ":");
  if (colon > 0) return ToInteger(MidText(h, colon + 1, GetTextLength(h)));
  return ToLowerCase(LeftText(url, 5)) == "https" ? 443 : 80;
}

Text GetUrlPath(const Text& url) {
  const Text h = GetUrlHost(url);
  // The host is looked for after the scheme, so that a host such as "t" or
  // "http" is not found inside "http://" itself.
  const int scheme = FindText(url, "://");
  const int from = scheme > 0 ? scheme + 3 : 1;
  const int p = FindText(url, h, from, true);
  const int q = FindText(url, "/", p < 1 ? from : p);
  if (q < 1) return "/";
  return MidText(url, q, GetTextLength(url));
}
