// Times one SendHttpRequest of a URL: prints "<bytes> <seconds>". Used by
// bench/http_fetch, which compares it with curl on the same URL.
//   catalogue_http_fetch_bench --fill BYTES   times only filling a byte string
// of that size from 256 KiB pieces: the part of the fetch that keeping the
// body in memory costs whatever the client does, and curl -o /dev/null never pays.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "catalogue/http_client.h"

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
}  // namespace

int main(int argc, char** argv) {
  const bool fill = argc == 3 && std::strcmp(argv[1], "--fill") == 0;
  if (argc != 2 && !fill) {
    std::fprintf(stderr, "usage: catalogue_http_fetch_bench URL | --fill BYTES\n");
    return 2;
  }
  const double start = Now();
  const Bytes body = fill ? FillBytes(std::strtoul(argv[2], nullptr, 10)) : SendHttpRequest(argv[1]);
  const double seconds = Now() - start;
  std::printf("%d %.6f\n", GetBytesLength(body), seconds);
  return body.empty() ? 1 : 0;
}
