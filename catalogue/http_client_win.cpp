#include <windows.h>
#include <wininet.h>

#include <cstring>
#include <vector>

#include "catalogue/cookies.h"
#include "catalogue/http_client.h"
#include "catalogue/url_parts.h"

namespace {
// Closes what was opened so far, innermost first, on every path.
struct InternetHandles {
  HINTERNET session = nullptr, connection = nullptr, request = nullptr;
  ~InternetHandles() {
    if (request) InternetCloseHandle(request);
    if (connection) InternetCloseHandle(connection);
    if (session) InternetCloseHandle(session);
  }
};

// What the answer's Content-Length announces, at most kHttpBodyReserveLimit;
// 0 when it names none. Only a capacity hint: the reads still run to the end.
size_t AnnouncedBodyLength(HINTERNET request) {
  DWORD length = 0, size = sizeof length;
  if (!HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, &length, &size, nullptr)) return 0;
  return length < kHttpBodyReserveLimit ? length : kHttpBodyReserveLimit;
}

Bytes ReadBody(HINTERNET request) {
  // One buffer for the whole loop. The body is sized once from the announced
  // length, so a large answer is not copied again at every doubling; without
  // one it grows geometrically by append, still linear.
  std::vector<char> chunk(kHttpReadChunk);
  Bytes body;
  const size_t announced = AnnouncedBodyLength(request);
  body.reserve(announced);
  for (;;) {
    // A failed read may leave the count alone; zero ends the loop either way.
    DWORD n = 0;
    InternetReadFile(request, chunk.data(), kHttpReadChunk, &n);
    if (n == 0) break;
    body.append(chunk.data(), n);
  }
  // A length claim far above what came must not pin its memory in the caller.
  if (body.size() < announced / 2) body.shrink_to_fit();
  return body;
}

// The raw header block, or kRawHeaderBuffer spaces when it does not fit or
// there was no answer.
Text QueryRawHeaders(HINTERNET request) {
  Text raw = MakeSpaceText(kRawHeaderBuffer);
  DWORD size = kRawHeaderBuffer;
  if (HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, &raw[0], &size, nullptr)) {
    raw.resize(std::strlen(raw.c_str()));
  } else {
    raw = MakeSpaceText(kRawHeaderBuffer);
  }
  return NormalizeSetCookieCase(raw);
}
}  // namespace

Bytes SendHttpRequest(const Text& url, int method, const Text& postText, Text* sendCookies,
                      Text* receivedCookies, Text* headers, Text* responseHeaders, bool noRedirect,
                      Bytes* postBytes, const Text& proxy) {
  Text headersTemp, responseTemp, receivedTemp;
  Bytes postTemp;
  Text& extraHeaders = headers ? *headers : headersTemp;
  Text& rawHeaders = responseHeaders ? *responseHeaders : responseTemp;
  Text& received = receivedCookies ? *receivedCookies : receivedTemp;
  Bytes& body = postBytes ? *postBytes : postTemp;

  method = NormalizeHttpMethod(method);
  const bool secure = IsSecureUrl(url);
  const Text agent = ChooseUserAgent(extraHeaders);
  const SessionProxy sessionProxy = ChooseSessionProxy(proxy, secure);

  const int port = GetUrlPort(url);
  if (!IsUsablePort(port)) return Bytes();

  Bytes answer;
  {
    InternetHandles h;
    h.session = InternetOpenA(agent.c_str(), sessionProxy.accessType, sessionProxy.proxyList.c_str(), "", 0);
    if (!h.session) return Bytes();
    h.connection = InternetConnectA(h.session, GetUrlHost(url).c_str(),
                                    static_cast<INTERNET_PORT>(port), "", "",
                                    INTERNET_SERVICE_HTTP, 0, 0);
    if (!h.connection) return Bytes();
    const DWORD flags = HttpRequestFlags(sendCookies != nullptr, noRedirect, secure);
    h.request = HttpOpenRequestA(h.connection, HttpVerb(method), GetUrlPath(url).c_str(), "HTTP/1.1",
                                 nullptr, nullptr, flags, 0);
    if (!h.request) return Bytes();

    extraHeaders = BuildExtraHeaders(extraHeaders, url, sendCookies);
    const DWORD headerLength = static_cast<DWORD>(extraHeaders.size());
    if (method == kHttpGet) {
      HttpSendRequestA(h.request, extraHeaders.c_str(), headerLength, nullptr, 0);
    } else {
      if (body.empty()) body = ToBytes(postText);
      HttpSendRequestA(h.request, extraHeaders.c_str(), headerLength, body.empty() ? nullptr : &body[0],
                       static_cast<DWORD>(body.size()));
    }
    answer = ReadBody(h.request);
    rawHeaders = QueryRawHeaders(h.request);
  }

  received = HarvestCookies(rawHeaders);
  if (sendCookies) MergeCookies(*sendCookies, received);
  return answer;
}
