#include "payload/engine/host/host_context.h"

#include "payload/engine/host/wininet_api.h"
#include "payload/engine/rate_limiter.h"

namespace engine {

namespace {
CRITICAL_SECTION g_lock;
HINTERNET g_session;
Timing g_timing;
RateLimiter g_limiter;
DWORD g_lastTick;
uint64_t g_highTicks;

class Locked {
 public:
  Locked() { EnterCriticalSection(&g_lock); }
  ~Locked() { LeaveCriticalSection(&g_lock); }
};
}  // namespace

void InitHostContext() {
  InitializeCriticalSection(&g_lock);
  g_lastTick = GetTickCount();
  g_session = Net().InternetOpenW(L"Mozilla/4.0 (compatible; vexlo engine)", INTERNET_OPEN_TYPE_PRECONFIG,
                            nullptr, nullptr, 0);
}

HINTERNET Session() { return g_session; }

Timing CurrentTiming() {
  Locked l;
  return g_timing;
}

void SetTiming(const Timing& t) {
  Locked l;
  g_timing = t;
}

uint64_t NowMs() {
  Locked l;
  // GetTickCount wraps after 49 days; GetTickCount64 is not on XP.
  DWORD t = GetTickCount();
  if (t < g_lastTick) g_highTicks += 0x100000000ULL;
  g_lastTick = t;
  return g_highTicks + t;
}

void SetSpeedLimit(int64_t bytesPerSecond) {
  uint64_t now = NowMs();
  Locked l;
  g_limiter.SetLimit(bytesPerSecond, now);
}

size_t LimitedReadSize(size_t largest) {
  Locked l;
  return g_limiter.ReadSize(largest);
}

uint32_t ConsumeBandwidth(uint64_t n) {
  uint64_t now = NowMs();
  Locked l;
  return g_limiter.Consume(n, now);
}

}  // namespace engine
