// The two records of the engine's C interface, laid out byte for byte as the
// program fills and reads them (little-endian, 32-bit and 64-bit hosts
// alike). Our own declaration: the engine shares no header with the program.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Text members hold UTF-16LE units ended by a zero unit.
struct TaskParam {
  int32_t reserved0;
  uint16_t url[2084];
  uint16_t referrer[2084];
  uint16_t cookies[4096];
  uint16_t fileName[260];
  uint8_t reserved1[520];
  uint16_t saveFolder[260];
  int32_t reserved2;
  int32_t reserved3;
  uint8_t reserved4[128];
  uint8_t reserved5[128];
  int32_t originOnly;
  int32_t ten;  // the program puts 10 here on every task; we do not use it
  int32_t noAutoRename;
  int32_t resume;
  int32_t reserved6[4096];
};

struct TaskInfo {
  int32_t state;
  int32_t failureCode;
  uint16_t fileName[260];
  uint8_t reserved0[520];
  int64_t totalSize;
  int64_t downloaded;
  float fraction;
  uint8_t reserved1[4];
  int32_t connections;
  int32_t field1076;
  uint8_t reserved2[24];
  int64_t originBytes;
  uint8_t reserved3[8];
  int64_t peerBytes;
  int64_t field1128;
  uint8_t reserved4[16];
  int32_t speed;
  int32_t peerSpeed;
  int32_t originSpeed;
  int32_t field1164;
  uint8_t reserved5[4];
  int32_t field1172;
  int32_t reserved6[128];
};

static_assert(sizeof(TaskParam) == 34756, "TaskParam size");
static_assert(offsetof(TaskParam, url) == 4, "url");
static_assert(offsetof(TaskParam, referrer) == 4172, "referrer");
static_assert(offsetof(TaskParam, cookies) == 8340, "cookies");
static_assert(offsetof(TaskParam, fileName) == 16532, "fileName");
static_assert(offsetof(TaskParam, reserved1) == 17052, "reserved1");
static_assert(offsetof(TaskParam, saveFolder) == 17572, "saveFolder");
static_assert(offsetof(TaskParam, reserved2) == 18092, "reserved2");
static_assert(offsetof(TaskParam, reserved3) == 18096, "reserved3");
static_assert(offsetof(TaskParam, reserved4) == 18100, "reserved4");
static_assert(offsetof(TaskParam, reserved5) == 18228, "reserved5");
static_assert(offsetof(TaskParam, originOnly) == 18356, "originOnly");
static_assert(offsetof(TaskParam, ten) == 18360, "ten");
static_assert(offsetof(TaskParam, noAutoRename) == 18364, "noAutoRename");
static_assert(offsetof(TaskParam, resume) == 18368, "resume");
static_assert(offsetof(TaskParam, reserved6) == 18372, "reserved6");

static_assert(sizeof(TaskInfo) == 1688, "TaskInfo size");
static_assert(offsetof(TaskInfo, state) == 0, "state");
static_assert(offsetof(TaskInfo, failureCode) == 4, "failureCode");
static_assert(offsetof(TaskInfo, fileName) == 8, "fileName");
static_assert(offsetof(TaskInfo, reserved0) == 528, "reserved0");
static_assert(offsetof(TaskInfo, totalSize) == 1048, "totalSize");
static_assert(offsetof(TaskInfo, downloaded) == 1056, "downloaded");
static_assert(offsetof(TaskInfo, fraction) == 1064, "fraction");
static_assert(offsetof(TaskInfo, connections) == 1072, "connections");
static_assert(offsetof(TaskInfo, field1076) == 1076, "field1076");
static_assert(offsetof(TaskInfo, originBytes) == 1104, "originBytes");
static_assert(offsetof(TaskInfo, peerBytes) == 1120, "peerBytes");
static_assert(offsetof(TaskInfo, field1128) == 1128, "field1128");
static_assert(offsetof(TaskInfo, speed) == 1152, "speed");
static_assert(offsetof(TaskInfo, peerSpeed) == 1156, "peerSpeed");
static_assert(offsetof(TaskInfo, originSpeed) == 1160, "originSpeed");
static_assert(offsetof(TaskInfo, field1164) == 1164, "field1164");
static_assert(offsetof(TaskInfo, field1172) == 1172, "field1172");
static_assert(offsetof(TaskInfo, reserved6) == 1176, "reserved6");

// Task states and failure codes as the program names them.
enum TaskState : int32_t {
  kNoTask = 0,
  kFailed = 1,
  kPaused = 2,
  kDownloading = 3,
  kFinished = 4,
  kWaitingToStart = 5,
  kWaitingToPause = 6,
};

enum FailureCode : int32_t {
  kUnknownError = 0,
  kCreateFileFailed = 1,
  kWriteFileFailed = 2,
  kReadFileFailed = 3,
  kRenameFailed = 4,
  kPieceCheckFailed = 5,
  kWholeFileCheckFailed = 6,
  kDeleteFailed = 7,
  kInvalidAddress = 10,
  kNoAddressReachable = 30,
  kTimedOut = 40,
  kCancelled = 41,
  kHostCrashed = 42,
  kInvalidTaskId = 43,
};

// A text member read no further than the member: the units before the first
// zero unit, or the whole member when it has none.
template <size_t N>
std::u16string MemberText(const uint16_t (&m)[N]) {
  std::u16string t;
  for (size_t i = 0; i < N && m[i] != 0; ++i) t.push_back(static_cast<char16_t>(m[i]));
  return t;
}

}  // namespace engine
