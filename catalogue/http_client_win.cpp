#include <windows.h>
#include <wininet.h>

#include <cstring>
#include <vector>

#include "catalogue/cookies.h"
#include "catalogue/http_client.h"
#include "catalogue/url_parts.h"

namespace {
HttpTimeouts gTimeouts = kHttpTimeouts;

// Closes what was opened so far, innermost first, on every path.
struct InternetHandles {
  HINTERNET session = nullptr, connection = nullptr, request = nullptr;
  void CloseRequest() {
    if (request) InternetCloseHandle(request);
    if (connection) InternetCloseHandle(connection);
    request = connection = nullptr;
  }
  ~InternetHandles() {
    CloseRequest();
    if (session) InternetCloseHandle(session);
  }
};

// Milliseconds since the call began; GetTickCount wraps, the difference not.
struct CallClock {
  DWORD start = GetTickCount();
  bool Over(DWORD limitMs) const { return GetTickCount() - start > limitMs; }
};

// Set on the session and again on each request: not every WinINet hands
// the session's values on.
void SetTimeouts(HINTERNET handle) {
  DWORD connect = gTimeouts.connectMs, send = gTimeouts.sendMs, receive = gTimeouts.receiveMs;
  InternetSetOptionA(handle, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
  InternetSetOptionA(handle, INTERNET_OPTION_SEND_TIMEOUT, &send, sizeof send);
  InternetSetOptionA(handle, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
  InternetSetOptionA(handle, INTERNET_OPTION_DATA_SEND_TIMEOUT, &send, sizeof send);
  InternetSetOptionA(handle, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, &receive, sizeof receive);
}

// What a failed wait that began at waitStart means. Wine reports a receive
// time-out as an aborted connection (12030, not 12002), so an abort that
// came after (about: GetTickCount moves in steps of 10 to 16 ms) a whole
// receive time-out counts as one.
HttpFailure WaitFailure(DWORD waitStart, HttpFailure otherwise) {
  const DWORD error = GetLastError();
  if (error == ERROR_INTERNET_TIMEOUT) return HttpFailure::kTimedOut;
  const DWORD waited = GetTickCount() - waitStart;
  if (error == ERROR_INTERNET_CONNECTION_ABORTED && waited >= gTimeouts.receiveMs - gTimeouts.receiveMs / 10) {
    return HttpFailure::kTimedOut;
  }
  return otherwise;
}

// A header of the answer as text, "" when it has none. Read as text: the
// numeric query fails for lengths past 32 bits.
Text QueryHeader(HINTERNET request, DWORD query) {
  Text value(256, '\0');
  DWORD size = static_cast<DWORD>(value.size());
  if (!HttpQueryInfoA(request, query, &value[0], &size, nullptr)) {
    // A long Location: size now tells the room it needs.
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= value.size()) return Text();
    value.assign(size, '\0');
    if (!HttpQueryInfoA(request, query, &value[0], &size, nullptr)) return Text();
  }
  value.resize(size);
  return value;
}

int QueryStatus(HINTERNET request) {
  DWORD status = 0, size = sizeof status;
  if (!HttpQueryInfoA(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr)) return 0;
  return static_cast<int>(status);
}

// How the answer frames its body, and what that lets the reads be held to.
struct Framing {
  bool hasBody = true;  // HEAD, 1xx, 204 and 304 answers carry none
  bool chunked = false;
  bool announced = false;
  uint64_t length = 0;
  bool lengthUnreadable = false;
};

Framing FramingOf(HINTERNET request, int method, int status) {
  Framing f;
  f.hasBody = method != kHttpHead && status >= 200 && status != 204 && status != 304;
  f.chunked = FindText(QueryHeader(request, HTTP_QUERY_TRANSFER_ENCODING), "chunked", 1, true) > 0;
  const Text length = QueryHeader(request, HTTP_QUERY_CONTENT_LENGTH);
  if (!f.chunked && !length.empty()) {
    f.announced = ParseContentLength(length, f.length);
    f.lengthUnreadable = !f.announced;
  }
  return f;
}

// Reads to the end, held to the framing, the body limit and the call's time.
// One buffer for the whole loop.
Bytes ReadBody(HINTERNET request, const Framing& f, const CallClock& clock, HttpFailure& failure) {
  if (!f.hasBody) return Bytes();
  if (f.lengthUnreadable) {
    failure = HttpFailure::kBadLength;
    return Bytes();
  }
  if (f.chunked) {
    failure = HttpFailure::kEndUnseen;
    return Bytes();
  }
  if (f.announced && f.length > kHttpBodyLimit) {
    failure = HttpFailure::kBodyTooLarge;
    return Bytes();
  }
  std::vector<char> chunk(kHttpReadChunk);
  Bytes body;
  for (;;) {
    if (clock.Over(gTimeouts.callMs)) {
      failure = HttpFailure::kTimedOut;
      break;
    }
    // A read returns only when its buffer is full or the body ends, so a
    // server that trickles would hold it past every bound: ask first what
    // has come, waiting at most one receive time-out for it.
    // Bytes past the announced length are no part of the body; Wine hands
    // them over when they came in the same packet, so never ask for them.
    if (f.announced && body.size() == f.length) break;
    DWORD available = 0, n = 0;
    const DWORD waitStart = GetTickCount();
    if (!InternetQueryDataAvailable(request, &available, 0, 0)) {
      failure = WaitFailure(waitStart, HttpFailure::kBodyCutShort);
      break;
    }
    if (available == 0) break;
    DWORD ask = available < kHttpReadChunk ? available : kHttpReadChunk;
    if (f.announced && ask > f.length - body.size()) ask = static_cast<DWORD>(f.length - body.size());
    if (!InternetReadFile(request, chunk.data(), ask, &n)) {
      failure = WaitFailure(waitStart, HttpFailure::kBodyCutShort);
      break;
    }
    if (n == 0) break;
    if (n > kHttpBodyLimit - body.size()) {
      failure = HttpFailure::kBodyTooLarge;
      break;
    }
    if (body.size() + n > body.capacity()) {
      body.reserve(BodyCapacityFor(body.size() + n, f.announced, f.length, kHttpBodyLimit));
    }
    body.append(chunk.data(), n);
  }
  if (failure == HttpFailure::kNone && f.announced && body.size() < f.length) failure = HttpFailure::kBodyCutShort;
  return failure == HttpFailure::kNone ? body : Bytes();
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

HttpTimeouts SetHttpTimeoutsForTesting(const HttpTimeouts& timeouts) {
  const HttpTimeouts before = gTimeouts;
  gTimeouts = timeouts;
  return before;
}

Bytes SendHttpRequest(const Text& url, int method, const Text& postText, Text* sendCookies, Text* receivedCookies,
                      Text* headers, Text* responseHeaders, bool noRedirect, Bytes* postBytes, const Text& proxy,
                      HttpFailure* failureOut) {
  Text headersTemp, responseTemp, receivedTemp;
  Bytes postTemp;
  HttpFailure failureTemp;
  Text& extraHeaders = headers ? *headers : headersTemp;
  Text& rawHeaders = responseHeaders ? *responseHeaders : responseTemp;
  Text& received = receivedCookies ? *receivedCookies : receivedTemp;
  Bytes& body = postBytes ? *postBytes : postTemp;
  HttpFailure& failure = failureOut ? *failureOut : failureTemp;
  failure = HttpFailure::kNoAnswer;

  method = NormalizeHttpMethod(method);
  const Text agent = ChooseUserAgent(extraHeaders);
  const SessionProxy sessionProxy = ChooseSessionProxy(proxy, IsSecureUrl(url));

  if (!IsUsablePort(GetUrlPort(url))) return Bytes();

  const CallClock clock;
  Bytes answer;
  {
    InternetHandles h;
    h.session = InternetOpenA(agent.c_str(), sessionProxy.accessType, sessionProxy.proxyList.c_str(), "", 0);
    if (!h.session) return Bytes();
    SetTimeouts(h.session);
    // Redirects are followed here rather than by WinINet, which would
    // follow a loop for ever.
    Text current = url;
    int verb = method;
    for (int hop = 0;; ++hop) {
      failure = HttpFailure::kNoAnswer;
      const bool secure = IsSecureUrl(current);
      const int port = GetUrlPort(current);
      if (hop > 0 && !IsUsablePort(port)) {
        failure = HttpFailure::kRedirectRefused;
        break;
      }
      h.connection = InternetConnectA(h.session, GetUrlHost(current).c_str(), static_cast<INTERNET_PORT>(port), "", "",
                                      INTERNET_SERVICE_HTTP, 0, 0);
      if (!h.connection && hop == 0) return Bytes();
      const DWORD flags = HttpRequestFlags(sendCookies != nullptr, noRedirect, secure) | kFlagNoAutoRedirect;
      if (h.connection) {
        h.request = HttpOpenRequestA(h.connection, HttpVerb(verb), GetUrlPath(current).c_str(), "HTTP/1.1", nullptr,
                                     nullptr, flags, 0);
      }
      if (!h.request) {
        if (hop == 0) return Bytes();
        break;
      }
      SetTimeouts(h.request);

      if (hop == 0) extraHeaders = BuildExtraHeaders(extraHeaders, url, sendCookies);
      const DWORD headerLength = static_cast<DWORD>(extraHeaders.size());
      BOOL sent;
      const DWORD sendStart = GetTickCount();
      if (verb == kHttpGet) {
        sent = HttpSendRequestA(h.request, extraHeaders.c_str(), headerLength, nullptr, 0);
      } else {
        if (body.empty()) body = ToBytes(postText);
        sent = HttpSendRequestA(h.request, extraHeaders.c_str(), headerLength, body.empty() ? nullptr : &body[0],
                                static_cast<DWORD>(body.size()));
      }
      if (!sent) {
        failure = WaitFailure(sendStart, HttpFailure::kNoAnswer);
        break;
      }
      const int status = QueryStatus(h.request);
      if (status == 0) break;  // closed without a status line
      failure = HttpFailure::kNone;
      const Text location = IsRedirectStatus(status) ? QueryHeader(h.request, HTTP_QUERY_LOCATION) : Text();
      if (noRedirect || location.empty()) {
        answer = ReadBody(h.request, FramingOf(h.request, verb, status), clock, failure);
        break;
      }
      const Text next = RedirectTarget(current, location);
      if (hop == kHttpMaxRedirects) {
        failure = HttpFailure::kTooManyRedirects;
      } else if (next.empty()) {
        failure = HttpFailure::kRedirectRefused;
      } else if (clock.Over(gTimeouts.callMs)) {
        failure = HttpFailure::kTimedOut;
      }
      if (failure != HttpFailure::kNone) break;
      h.CloseRequest();
      current = next;
      verb = RedirectedMethod(verb, status);
    }
    // A redirect whose target could not be opened leaves no answer to show.
    rawHeaders = h.request ? QueryRawHeaders(h.request) : MakeSpaceText(kRawHeaderBuffer);
  }

  received = HarvestCookies(rawHeaders);
  if (sendCookies) MergeCookies(*sendCookies, received);
  return answer;
}
