/*
 * Performs one GET through the function table Net() returns and reports the outcome as a
 * NetFailure plus reply fields. Send splits the escaped address, opens a connection and a request
 * on it, sends, then reads the status and headers; the body stays unread for the caller to fetch
 * through Request(). Both handles live in the object until Close, which Send calls first, so one
 * object carries one request at a time. An answer with an error status such as 404 still returns
 * None, leaving its meaning to the caller.
 */
#include "payload/engine/host/http_fetch.h"

#include <vector>

#include "payload/engine/host/wininet_api.h"
#include "payload/engine/url_text.h"

namespace engine {

namespace {

// wchar_t is 16 bits on Windows, so code units copy one for one and surrogate pairs survive.
std::wstring W(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

std::string QueryText(HINTERNET req, DWORD what) {
  char buf[1024];
  // On success n comes back as the text's length without its terminator. An absent header, or one
  // too long for the buffer, yields an empty string.
  DWORD n = sizeof(buf) - 1, index = 0;
  if (!Net().HttpQueryInfoA(req, what, buf, &n, &index)) return std::string();
  return std::string(buf, n);
}

// Task::Attempt ends the task on BadAddress but backs off and retries on the other failures.
NetFailure Classify(DWORD err) {
  switch (err) {
    case ERROR_INTERNET_NAME_NOT_RESOLVED:
      return NetFailure::NoHost;
    case ERROR_INTERNET_CANNOT_CONNECT:
      return NetFailure::Refused;
    case ERROR_INTERNET_TIMEOUT:
      return NetFailure::TimedOut;
    case ERROR_INTERNET_INVALID_URL:
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME:
      return NetFailure::BadAddress;
    default:
      return NetFailure::Other;
  }
}

}  // namespace

NetFailure HttpFetch::Send(HINTERNET session, const FetchRequest& r, Reply* reply, std::string* etag,
                           std::string* lastModified) {
  Close();
  std::wstring url = W(EscapeUrl(r.url));
  URL_COMPONENTSW uc = {};
  uc.dwStructSize = sizeof(uc);
  wchar_t host[256] = {}, path[4096] = {}, extra[4096] = {};
  uc.lpszHostName = host;
  uc.dwHostNameLength = 255;
  uc.lpszUrlPath = path;
  uc.dwUrlPathLength = 4095;
  uc.lpszExtraInfo = extra;
  uc.dwExtraInfoLength = 4095;
  // A host, path or query too long for its buffer fails here too.
  if (!Net().InternetCrackUrlW(url.c_str(), 0, 0, &uc)) return NetFailure::BadAddress;
  if ((uc.nScheme != INTERNET_SCHEME_HTTP && uc.nScheme != INTERNET_SCHEME_HTTPS) || !host[0])
    return NetFailure::BadAddress;
  // Path "/f" and extra "?x=1" become "/f?x=1".
  std::wstring object = std::wstring(path) + extra;
  if (object.empty()) object = L"/";

  connect_ = Net().InternetConnectW(session, host, uc.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  if (!connect_) return Classify(GetLastError());
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI | INTERNET_FLAG_KEEP_CONNECTION;
  if (uc.nScheme == INTERNET_SCHEME_HTTPS) flags |= INTERNET_FLAG_SECURE;
  std::wstring referrer = W(r.referrer);
  request_ = Net().HttpOpenRequestW(connect_, L"GET", object.c_str(), nullptr,
                                    referrer.empty() || !IsSafeHeaderValue(r.referrer) ? nullptr : referrer.c_str(),
                                    nullptr, flags, 0);
  if (!request_) return Classify(GetLastError());
  // Set before sending, because the connection is made inside HttpSendRequestW.
  DWORD t = r.timeoutMs;
  Net().InternetSetOptionW(request_, INTERNET_OPTION_CONNECT_TIMEOUT, &t, sizeof(t));
  Net().InternetSetOptionW(request_, INTERNET_OPTION_SEND_TIMEOUT, &t, sizeof(t));
  Net().InternetSetOptionW(request_, INTERNET_OPTION_RECEIVE_TIMEOUT, &t, sizeof(t));

  // Some servers and middleboxes compress whatever a client allows; only the
  // file's own bytes can be resumed and checked.
  std::wstring headers = L"Accept-Encoding: identity\r\n";
  // These must be ASCII and end in CRLF, since the Cookie line follows directly.
  headers.append(r.rangeHeaders.begin(), r.rangeHeaders.end());
  if (!r.cookies.empty() && IsSafeHeaderValue(r.cookies)) headers += L"Cookie: " + W(r.cookies) + L"\r\n";
  if (!Net().HttpSendRequestW(request_, headers.c_str(), static_cast<DWORD>(headers.size()), nullptr, 0))
    return Classify(GetLastError());

  DWORD status = 0, n = sizeof(status), index = 0;
  if (!Net().HttpQueryInfoW(request_, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &n, &index))
    return NetFailure::Other;
  reply->status = static_cast<int>(status);
  reply->contentLength = QueryText(request_, HTTP_QUERY_CONTENT_LENGTH);
  reply->contentRange = QueryText(request_, HTTP_QUERY_CONTENT_RANGE);
  reply->retryAfter = QueryText(request_, HTTP_QUERY_RETRY_AFTER);
  reply->contentEncoding = QueryText(request_, HTTP_QUERY_CONTENT_ENCODING);
  *etag = QueryText(request_, HTTP_QUERY_ETAG);
  *lastModified = QueryText(request_, HTTP_QUERY_LAST_MODIFIED);
  return NetFailure::None;
}

void HttpFetch::Close() {
  // The request goes before the connection it was opened on; nulling both makes a repeated Close
  // harmless.
  if (request_) Net().InternetCloseHandle(request_);
  if (connect_) Net().InternetCloseHandle(connect_);
  request_ = connect_ = nullptr;
}

}  // namespace engine
