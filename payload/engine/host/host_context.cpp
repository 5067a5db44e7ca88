#include "payload/engine/host/host_context.h"

#include "payload/engine/host/wininet_api.h"
#include "payload/engine/rate_limiter.h"

namespace engine {

namespace {
CRITICAL_SECTION gLock;
HINTERNET gSession;
Timing gTiming;
RateLimiter gLimiter;
DWORD gLastTick;
uint64_t gHighTicks;

class Locked {
 public:
  Locked() { EnterCriticalSection(&gLock); }
  ~Locked() { LeaveCriticalSection(&gLock); }
};
}  // namespace

void InitHostContext() {
  InitializeCriticalSection(&gLock);
  gLastTick = GetTickCount();
  gSession =
      Net().InternetOpenW(L"Mozilla/4.0 (compatible; vexlo engine)", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
}

HINTERNET Session() { return gSession; }

Timing CurrentTiming() {
  Locked l;
  return gTiming;
}

void SetTiming(const Timing& t) {
  Locked l;
  gTiming = t;
}

uint64_t NowMs() {
  Locked l;
  // GetTickCount wraps after 49 days; GetTickCount64 is not on XP.
  DWORD t = GetTickCount();
  if (t < gLastTick) gHighTicks += 0x100000000ULL;
  gLastTick = t;
  return gHighTicks + t;
}

void SetSpeedLimit(int64_t bytesPerSecond) {
  uint64_t now = NowMs();
  Locked l;
  gLimiter.SetLimit(bytesPerSecond, now);
}

size_t LimitedReadSize(size_t largest) {
  Locked l;
  return gLimiter.ReadSize(largest);
}

uint32_t ConsumeBandwidth(uint64_t n) {
  uint64_t now = NowMs();
  Locked l;
  return gLimiter.Consume(n, now);
}

}  // namespace engine
