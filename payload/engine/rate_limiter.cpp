#include "payload/engine/rate_limiter.h"

namespace engine {

void RateLimiter::SetLimit(int64_t bytesPerSecond, uint64_t nowMs) {
  limit_ = bytesPerSecond > 0 ? bytesPerSecond : 0;
  tokens_ = 0;
  last_ = nowMs;
}

size_t RateLimiter::ReadSize(size_t largest) const {
  if (limit_ <= 0) return largest;
  // A quarter second's worth keeps the pauses short and the pace even.
  int64_t q = limit_ / 4;
  if (q < 4096) q = 4096;
  return static_cast<uint64_t>(q) < largest ? static_cast<size_t>(q) : largest;
}

void RateLimiter::Refill(uint64_t nowMs) {
  if (nowMs > last_) {
    tokens_ += static_cast<double>(nowMs - last_) * static_cast<double>(limit_) / 1000.0;
    last_ = nowMs;
  }
  double burst = static_cast<double>(limit_) / 4.0;
  if (tokens_ > burst) tokens_ = burst;
}

uint32_t RateLimiter::Consume(uint64_t n, uint64_t nowMs) {
  if (limit_ <= 0) return 0;
  Refill(nowMs);
  tokens_ -= static_cast<double>(n);
  if (tokens_ >= 0) return 0;
  double ms = -tokens_ * 1000.0 / static_cast<double>(limit_);
  return ms > 60000 ? 60000u : static_cast<uint32_t>(ms + 0.999);
}

void SpeedMeter::Add(uint64_t n, uint64_t nowMs) {
  uint64_t slot = nowMs / 250;
  int i = static_cast<int>(slot % kSlots);
  if (slotOf_[i] != slot) {
    slotOf_[i] = slot;
    bytes_[i] = 0;
  }
  bytes_[i] += n;
}

int32_t SpeedMeter::Speed(uint64_t nowMs) const {
  uint64_t slot = nowMs / 250;
  uint64_t sum = 0;
  // The current quarter is still filling: count the seven before it.
  for (int i = 0; i < kSlots; ++i) {
    if (slotOf_[i] + kSlots > slot && slotOf_[i] < slot) sum += bytes_[i];
  }
  uint64_t perSecond = sum * 4 / (kSlots - 1);
  return perSecond > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int32_t>(perSecond);
}

void SpeedMeter::Reset() {
  for (int i = 0; i < kSlots; ++i) bytes_[i] = slotOf_[i] = 0;
}

}  // namespace engine
