/*
 * Decides where a redirect leads and with which method, and turns a length header into a count and
 * a buffer size. SendHttpRequest asks for target and method between exchanges; its body reader
 * uses the other two. They share no state, and refusal shows as an empty text or false.
 */
#include "catalogue/http_bounds.h"

#include "catalogue/http_request_form.h"

namespace {
// Only t is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(const Text& t, const char* prefix) {
  const Text p = prefix;
  return t.size() >= p.size() && ToLowerCase(t.substr(0, p.size())) == p;
}

// "scheme://host[:port]" of an absolute http(s) URL.
Text OriginOf(const Text& url) {
  // Needs "://" in url; RedirectTarget adds a missing scheme before calling.
  const size_t hostStart = url.find("://") + 3;
  return url.substr(0, url.find_first_of("/?#", hostStart));
}

// The path and query of an absolute URL, "/" when it has none.
Text PathOf(const Text& url) {
  const size_t origin = OriginOf(url).size();
  const Text rest = url.substr(origin);
  return rest.empty() || rest[0] != '/' ? "/" + rest : rest;
}

// Letters, digits, "+", "-" or "." and then a ":" before any "/", "?" or "#":
// a scheme of its own ("ftp:", "javascript:").
bool HasScheme(const Text& location) {
  const size_t colon = location.find(':');
  // A colon after a slash belongs to a relative path, as in "a/b:c"; without a slash, npos is not
  // below colon and the check goes on.
  if (colon == Text::npos || colon == 0 || location.find_first_of("/?#") < colon) return false;
  for (size_t i = 0; i < colon; ++i) {
    const char c = location[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
          c == '.'))
      return false;
  }
  return true;
}
}  // namespace

bool IsRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

Text RedirectTarget(const Text& url, const Text& location) {
  // A URL without scheme is taken as http, as GetUrlHost takes it.
  const Text from = url.find("://") == Text::npos ? "http://" + url : url;
  Text l = TrimSpaces(location);
  l = l.substr(0, l.find('#'));  // a fragment is never sent
  for (char c : l) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "";
  }
  if (l.empty()) return "";
  Text to;
  if (StartsWithNoCase(l, "http://") || StartsWithNoCase(l, "https://")) {
    to = l;
  } else if (l.compare(0, 2, "//") == 0) {
    // Must be tested before the single "/", which would match too. The sum keeps "http:" and l
    // brings "//host/x".
    to = from.substr(0, from.find("://") + 1) + l;
  } else if (HasScheme(l)) {
    return "";
  } else if (l[0] == '/') {
    to = OriginOf(from) + l;
  } else {
    const Text path = PathOf(from);
    const Text plain = path.substr(0, path.find('?'));
    to = OriginOf(from) + (l[0] == '?' ? plain : plain.substr(0, plain.rfind('/') + 1)) + l;
  }
  // Tested on the finished target, so it covers absolute and relative forms alike.
  if (IsSecureUrl(from) && !IsSecureUrl(to)) return "";
  return to;
}

int RedirectedMethod(int method, int status) {
  if (method == kHttpHead) return kHttpHead;
  if (status == 303 || ((status == 301 || status == 302) && method == kHttpPost)) return kHttpGet;
  return method;
}

bool ParseContentLength(const Text& value, uint64_t& length) {
  size_t i = 0, end = value.size();
  while (i < end && (value[i] == ' ' || value[i] == '\t')) ++i;
  while (end > i && (value[end - 1] == ' ' || value[end - 1] == '\t')) --end;
  if (i == end) return false;
  uint64_t v = 0;
  for (; i < end; ++i) {
    const char c = value[i];
    if (c < '0' || c > '9') return false;
    const unsigned digit = static_cast<unsigned>(c - '0');
    // Tested before multiplying, so v never wraps: at 1844674407370955161 a further 5 just fits, a
    // 6 is refused. length stays untouched on failure.
    if (v > (UINT64_MAX - digit) / 10) return false;
    v = v * 10 + digit;
  }
  length = v;
  return true;
}

size_t BodyCapacityFor(size_t needed, bool announced, uint64_t announcedLength, size_t limit) {
  if (needed >= limit) return needed;
  // Comparing with half the limit keeps the doubling from passing it. For needed 300, an announced
  // 400 cuts room from 600 to 400; an announced 100 is ignored.
  size_t room = needed <= limit / 2 ? needed * 2 : limit;
  if (announced && announcedLength >= needed && announcedLength < room) room = static_cast<size_t>(announcedLength);
  return room;
}
