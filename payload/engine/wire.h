// The messages between xldl.dll and its host process over a pair of
// anonymous pipes: a frame is a 32-bit body length, a 32-bit word (the
// operation on the way in, the result on the way back) and the body.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

enum Op : uint32_t {
  kOpHello = 1,   // reply body: host process id
  kOpCreate = 2,  // body: task id, TaskParam
  kOpStart = 3,   // body: task id
  kOpStop = 4,
  kOpForceStop = 5,
  kOpDelete = 6,
  kOpQuery = 7,       // reply body: TaskInfo
  kOpSpeedLimit = 8,  // body: int32 KiB/s
  kOpUploadLimit = 9,
  kOpTiming = 10,  // body: stall ms, time unit ms (tests shorten both)
  kOpQuit = 11,
};

const uint32_t kFrameHeader = 8;
const uint32_t kMaxBody = 64 * 1024;

inline std::vector<uint8_t> EncodeFrame(uint32_t word, const void* body, uint32_t n) {
  if (n > kMaxBody) n = 0;
  std::vector<uint8_t> f(kFrameHeader + n);
  std::memcpy(&f[0], &n, 4);
  std::memcpy(&f[4], &word, 4);
  if (n) std::memcpy(&f[kFrameHeader], body, n);
  return f;
}

// False when the length is beyond what any message of ours carries.
inline bool DecodeHeader(const uint8_t* h, uint32_t* word, uint32_t* n) {
  std::memcpy(n, h, 4);
  std::memcpy(word, h + 4, 4);
  return *n <= kMaxBody;
}

}  // namespace engine
