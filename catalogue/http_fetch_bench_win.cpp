// Times one SendHttpRequest of a URL: prints "<bytes> <seconds>". Used by
// bench/http_fetch, which compares it with curl on the same URL.
//   catalogue_http_fetch_bench --fill BYTES   times only filling a byte string
// of that size from 256 KiB pieces: the part of the fetch that keeping the
// body in memory costs whatever the client does, and curl -o /dev/null never pays.
//   catalogue_http_fetch_bench --limit URL    the same WinINet calls and read
// loop as SendHttpRequest, with INTERNET_FLAG_NO_CACHE_WRITE added and the
// body dropped chunk by chunk: what WinINet under this Wine can reach at best.
#include <windows.h>
#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "catalogue/http_client.h"
#include "catalogue/http_request_form.h"
#include "catalogue/url_parts.h"

namespace {
double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

Bytes FillBytes(size_t size) {
  const std::vector<char> piece(kHttpReadChunk, 'x');
  Bytes body;
  body.reserve(size);
  while (body.size() < size) body.append(piece.data(), std::min(piece.size(), size - body.size()));
  return body;
}

// Bytes read; the body is not kept.
long long FetchUncached(const Text& url) {
  const Text extra = BuildExtraHeaders(Text(), url, nullptr);
  HINTERNET session = InternetOpenA(ChooseUserAgent(Text()).c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  HINTERNET connection = InternetConnectA(session, GetUrlHost(url).c_str(), static_cast<INTERNET_PORT>(GetUrlPort(url)),
                                          "", "", INTERNET_SERVICE_HTTP, 0, 0);
  HINTERNET request = HttpOpenRequestA(connection, "GET", GetUrlPath(url).c_str(), "HTTP/1.1", nullptr, nullptr,
                                       HttpRequestFlags(false, false, false) | INTERNET_FLAG_NO_CACHE_WRITE, 0);
  long long total = 0;
  if (request && HttpSendRequestA(request, extra.c_str(), static_cast<DWORD>(extra.size()), nullptr, 0)) {
    // As SendHttpRequest reads: what has come, at most a chunk at a time.
    std::vector<char> chunk(kHttpReadChunk);
    for (DWORD available = 0; InternetQueryDataAvailable(request, &available, 0, 0) && available; available = 0) {
      DWORD n = 0;
      if (!InternetReadFile(request, chunk.data(), std::min<DWORD>(available, kHttpReadChunk), &n) || n == 0) break;
      total += n;
    }
  }
  if (request) InternetCloseHandle(request);
  if (connection) InternetCloseHandle(connection);
  if (session) InternetCloseHandle(session);
  return total;
}
}  // namespace

int main(int argc, char** argv) {
  const bool fill = argc == 3 && std::strcmp(argv[1], "--fill") == 0;
  const bool limit = argc == 3 && std::strcmp(argv[1], "--limit") == 0;
  if (argc != 2 && !fill && !limit) {
    std::fprintf(stderr, "usage: catalogue_http_fetch_bench URL | --fill BYTES | --limit URL\n");
    return 2;
  }
  const double start = Now();
  if (limit) {
    const long long n = FetchUncached(argv[2]);
    std::printf("%lld %.6f\n", n, Now() - start);
    return n ? 0 : 1;
  }
  const Bytes body = fill ? FillBytes(std::strtoul(argv[2], nullptr, 10)) : SendHttpRequest(argv[1]);
  const double seconds = Now() - start;
  std::printf("%d %.6f\n", GetBytesLength(body), seconds);
  return body.empty() ? 1 : 0;
}
