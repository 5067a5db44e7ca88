// One GET over WinINet: open, send with our headers, read the answer's
// status and the headers the download rules need.
#pragma once
#include <windows.h>
#include <wininet.h>

#include <string>

#include "payload/engine/http_rules.h"

namespace engine {

enum class NetFailure { None, BadAddress, NoHost, Refused, TimedOut, Other };

struct FetchRequest {
  std::u16string url;
  std::u16string referrer;
  std::u16string cookies;
  std::string rangeHeaders;  // from RangeHeaders()
  DWORD timeoutMs = 30000;
};

class HttpFetch {
 public:
  HttpFetch() = default;
  ~HttpFetch() { Close(); }
  HttpFetch(const HttpFetch&) = delete;
  HttpFetch& operator=(const HttpFetch&) = delete;

  // Sends the request; on success the reply's status line and headers are
  // read into `reply`.
  NetFailure Send(HINTERNET session, const FetchRequest& r, Reply* reply, std::string* etag, std::string* lastModified);
  HINTERNET Request() const { return request_; }
  void Close();

 private:
  HINTERNET connect_ = nullptr;
  HINTERNET request_ = nullptr;
};

}  // namespace engine
