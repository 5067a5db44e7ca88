#include "catalogue/http_request_form.h"

#include "catalogue/text_between.h"

int NormalizeHttpMethod(int method) { return method == kHttpPost || method == kHttpHead ? method : kHttpGet; }

const char* HttpVerb(int method) {
  switch (NormalizeHttpMethod(method)) {
    case kHttpPost:
      return "POST";
    case kHttpHead:
      return "HEAD";
    default:
      return "GET";
  }
}

bool IsSecureUrl(const Text& url) { return ToLowerCase(LeftText(url, 5)) == "https"; }

bool IsUsablePort(int port) { return port >= 0 && port <= 65535; }

Text ChooseUserAgent(const Text& headers) {
  if (FindText(headers, "User-Agent:", 1, true) < 1) return kDefaultUserAgent;
  // The line is looked up in exact case; a differently spelt one, or one at
  // the very end without a line break, falls back to the first colon.
  Text agent = TrimSpaces(GetTextBetween(headers, "User-Agent:", "\r\n"));
  if (agent.empty()) agent = GetTextAfterColon(headers);
  return agent;
}

SessionProxy ChooseSessionProxy(const Text& proxy, bool secure) {
  if (proxy.empty()) return {kOpenTypeDirect, ""};
  // For https the list applies to every protocol; for http only to http.
  return {kOpenTypeProxy, secure ? proxy : "http=" + proxy};
}

uint32_t HttpRequestFlags(bool cookiesGiven, bool noRedirect, bool secure) {
  uint32_t flags = kFlagReload | kFlagNeedFile;
  if (cookiesGiven) flags |= kFlagNoCookies;
  if (noRedirect) flags |= kFlagNoAutoRedirect;
  flags |= secure ? kFlagSecure : kFlagIgnoreRedirectToHttps;
  return flags;
}

Text BuildExtraHeaders(const Text& headers, const Text& url, const Text* sendCookies) {
  Text h = headers;
  if (h.empty()) {
    h = "Accept: */*";
  } else if (FindText(h, "Accept:") < 1) {
    h += "\r\nAccept: */*";
  }
  if (FindText(h, "Referer:") < 1) h += "\r\nReferer: " + url;
  if (FindText(h, "Accept-Language:") < 1) h += "\r\nAccept-Language: zh-cn";
  if (FindText(h, "Content-Type:") < 1) h += "\r\nContent-Type: application/x-www-form-urlencoded";
  if (sendCookies && !sendCookies->empty()) h += "\r\nCookie: " + *sendCookies;
  return h;
}

Text NormalizeSetCookieCase(const Text& rawHeaders) {
  return ReplaceSubText(rawHeaders, "Set-Cookie", "Set-Cookie", 1, kReplaceAll, false);
}

Text HarvestCookies(const Text& rawHeaders) {
  Text cookies;
  for (const Text& line : SplitText(rawHeaders, "\r\n")) {
    if (FindText(line, "Set-Cookie") < 1) continue;
    Text cookie;
    if (FindText(line, ";") > 0) {
      cookie = TrimSpaces(GetTextBetween(line, "Set-Cookie:", ";"));
    } else {
      cookie = TrimSpaces(ReplaceSubText(line, "Set-Cookie:", "", 1, kReplaceAll, false));
    }
    cookies += cookie + "; ";
  }
  return LeftText(cookies, GetTextLength(cookies) - 2);
}
