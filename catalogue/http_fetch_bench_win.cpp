// Times one SendHttpRequest of a URL: prints "<bytes> <seconds>". Used by
// bench/http_fetch, which compares it with curl on the same URL.
#include <windows.h>

#include <cstdio>

#include "catalogue/http_client.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: catalogue_http_fetch_bench URL\n");
    return 2;
  }
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  const Bytes body = SendHttpRequest(argv[1]);
  QueryPerformanceCounter(&end);
  const double seconds = static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
  std::printf("%d %.6f\n", GetBytesLength(body), seconds);
  return body.empty() ? 1 : 0;
}
