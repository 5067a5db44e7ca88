// What every task of the host shares: the WinINet session, the timing that
// tests shorten, the speed limit and a 64-bit clock.
#pragma once
#include <windows.h>
#include <wininet.h>

#include <cstdint>

namespace engine {

struct Timing {
  // No byte for this long: the connection is taken for dead and the task
  // reconnects for the rest.
  DWORD stallMs = 30000;
  // One second of the server's Retry-After and of our own back-off.
  DWORD unitMs = 1000;
};

void InitHostContext();
HINTERNET Session();
Timing CurrentTiming();
void SetTiming(const Timing& t);

uint64_t NowMs();

// Speed limit of all downloads together, in bytes per second (0: none).
void SetSpeedLimit(int64_t bytesPerSecond);
size_t LimitedReadSize(size_t largest);
// Counts received bytes; the result is the pause before the next read.
uint32_t ConsumeBandwidth(uint64_t n);

}  // namespace engine
