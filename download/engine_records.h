// The two records the download engine takes by address, byte for byte as its
// interface lays them out (little-endian, 32-bit engine). Pure code: the
// layout is pinned here so both trees check it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "runtime/bytes.h"

// Capacities in UTF-16 units of the text members, terminating zero included.
constexpr int kUrlUnits = 2084;
constexpr int kCookieUnits = 4096;
constexpr int kPathUnits = 260;

// Handed to XL_CreateTask and XL_DelTempFile.
struct EngineTaskParam {
  int32_t reserved0;
  uint16_t url[kUrlUnits];
  uint16_t referrer[kUrlUnits];
  uint16_t cookies[kCookieUnits];
  uint16_t fileName[kPathUnits];
  uint16_t reserved17052[kPathUnits];
  uint16_t saveFolder[kPathUnits];
  int32_t reserved18092;
  int32_t reserved18096;
  uint8_t reserved18100[128];
  uint8_t reserved18228[128];
  int32_t originOnly;
  int32_t taskKind;  // 10 on every task the program creates
  int32_t noAutoRename;
  int32_t resume;
  int32_t reserved18372[4096];
};

static_assert(offsetof(EngineTaskParam, url) == 4, "url");
static_assert(offsetof(EngineTaskParam, referrer) == 4172, "referrer");
static_assert(offsetof(EngineTaskParam, cookies) == 8340, "cookies");
static_assert(offsetof(EngineTaskParam, fileName) == 16532, "fileName");
static_assert(offsetof(EngineTaskParam, reserved17052) == 17052, "reserved17052");
static_assert(offsetof(EngineTaskParam, saveFolder) == 17572, "saveFolder");
static_assert(offsetof(EngineTaskParam, reserved18092) == 18092, "reserved18092");
static_assert(offsetof(EngineTaskParam, reserved18096) == 18096, "reserved18096");
static_assert(offsetof(EngineTaskParam, reserved18100) == 18100, "reserved18100");
static_assert(offsetof(EngineTaskParam, reserved18228) == 18228, "reserved18228");
static_assert(offsetof(EngineTaskParam, originOnly) == 18356, "originOnly");
static_assert(offsetof(EngineTaskParam, taskKind) == 18360, "taskKind");
static_assert(offsetof(EngineTaskParam, noAutoRename) == 18364, "noAutoRename");
static_assert(offsetof(EngineTaskParam, resume) == 18368, "resume");
static_assert(offsetof(EngineTaskParam, reserved18372) == 18372, "reserved18372");
static_assert(sizeof(EngineTaskParam) == 34756, "EngineTaskParam size");

// Filled by XL_QueryTaskInfoEx. The engine host (payload/engine) uses the
// same names; the four fields no engine of ours fills go by their offset.
struct EngineTaskInfo {
  int32_t state;
  int32_t failureCode;
  uint16_t fileName[kPathUnits];
  uint8_t reserved528[520];
  int64_t totalSize;
  int64_t downloadedSize;
  float fractionDone;
  int32_t reserved1068;
  int32_t connections;
  int32_t field1076;
  uint8_t reserved1080[24];
  int64_t originBytes;
  int64_t reserved1112;
  int64_t peerBytes;
  int64_t field1128;
  uint8_t reserved1136[16];
  int32_t speed;
  int32_t peerSpeed;
  int32_t originSpeed;
  int32_t field1164;
  int32_t reserved1168;
  int32_t field1172;
  int32_t reserved1176[128];
};

static_assert(offsetof(EngineTaskInfo, failureCode) == 4, "failureCode");
static_assert(offsetof(EngineTaskInfo, fileName) == 8, "fileName");
static_assert(offsetof(EngineTaskInfo, reserved528) == 528, "reserved528");
static_assert(offsetof(EngineTaskInfo, totalSize) == 1048, "totalSize");
static_assert(offsetof(EngineTaskInfo, downloadedSize) == 1056, "downloadedSize");
static_assert(offsetof(EngineTaskInfo, fractionDone) == 1064, "fractionDone");
static_assert(offsetof(EngineTaskInfo, reserved1068) == 1068, "reserved1068");
static_assert(offsetof(EngineTaskInfo, connections) == 1072, "connections");
static_assert(offsetof(EngineTaskInfo, field1076) == 1076, "field1076");
static_assert(offsetof(EngineTaskInfo, reserved1080) == 1080, "reserved1080");
static_assert(offsetof(EngineTaskInfo, originBytes) == 1104, "originBytes");
static_assert(offsetof(EngineTaskInfo, reserved1112) == 1112, "reserved1112");
static_assert(offsetof(EngineTaskInfo, peerBytes) == 1120, "peerBytes");
static_assert(offsetof(EngineTaskInfo, field1128) == 1128, "field1128");
static_assert(offsetof(EngineTaskInfo, reserved1136) == 1136, "reserved1136");
static_assert(offsetof(EngineTaskInfo, speed) == 1152, "speed");
static_assert(offsetof(EngineTaskInfo, peerSpeed) == 1156, "peerSpeed");
static_assert(offsetof(EngineTaskInfo, originSpeed) == 1160, "originSpeed");
static_assert(offsetof(EngineTaskInfo, field1164) == 1164, "field1164");
static_assert(offsetof(EngineTaskInfo, reserved1168) == 1168, "reserved1168");
static_assert(offsetof(EngineTaskInfo, field1172) == 1172, "field1172");
static_assert(offsetof(EngineTaskInfo, reserved1176) == 1176, "reserved1176");
static_assert(sizeof(EngineTaskInfo) == 1688, "EngineTaskInfo size");

// Copies an engine text (UTF-16LE units with their zero unit, as a byte
// string) to the start of a member of `units` units. A text too long for the
// member is cut so that its last unit stays zero; an empty text leaves the
// member as it is (zero in a fresh record); an odd trailing byte is dropped.
void PutEngineText(uint16_t* member, int units, const Bytes& engineText);

// The blocks CreateDownloadTask and DeleteTaskTempFile send: zero-filled,
// then only the members each one names.
struct NewTaskTexts {
  Bytes url, referrer, cookies, fileName, saveFolder;  // engine texts
  int32_t resume = 0, originOnly = 0, noAutoRename = 0;
};
void FillCreateTaskParam(EngineTaskParam& p, const NewTaskTexts& t);
void FillDeleteTempFileParam(EngineTaskParam& p, const Bytes& fileName, const Bytes& saveFolder);

// The units of a UTF-16LE byte string before its first zero unit, as bytes
// (never past its end, so a member without a zero unit stops at its end).
Bytes UnitsBeforeZero(const Bytes& utf16);
