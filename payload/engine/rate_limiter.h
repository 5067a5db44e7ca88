// The download speed limit as a token bucket over a clock that the caller
// passes in, so it is tested without waiting.
#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

class RateLimiter {
 public:
  // Bytes per second; 0 or less lifts the limit.
  void SetLimit(int64_t bytesPerSecond, uint64_t nowMs);
  bool Limited() const { return limit_ > 0; }
  // How many bytes the next read should ask for, at most `largest`.
  size_t ReadSize(size_t largest) const;
  // Counts `n` bytes just received; the result is how long to pause before
  // the next read so the average stays at the limit.
  uint32_t Consume(uint64_t n, uint64_t nowMs);

 private:
  void Refill(uint64_t nowMs);
  int64_t limit_ = 0;
  double tokens_ = 0;
  uint64_t last_ = 0;
};

// Bytes per second over the last two seconds or so.
class SpeedMeter {
 public:
  void Add(uint64_t n, uint64_t nowMs);
  int32_t Speed(uint64_t nowMs) const;
  void Reset();

 private:
  static const int kSlots = 8;  // quarter seconds
  uint64_t bytes_[kSlots] = {};
  uint64_t slotOf_[kSlots] = {};
};

}  // namespace engine
