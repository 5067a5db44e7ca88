#include "download/task_outputs.h"

#include "download/engine_conversions.h"

void WriteTaskOutputs(const EngineTaskInfo& info, const TaskOutputs& out, Utf16ToTextFn toText) {
  if (out.stateName) *out.stateName = GetTaskStateName(info.state);
  if (out.errorText) *out.errorText = GetTaskErrorText(info.failureCode);
  if (out.fileName) *out.fileName = toText(BytesFromMemory(info.fileName, sizeof info.fileName));
  if (out.totalSize) *out.totalSize = FormatByteSize(info.totalSize);
  if (out.downloaded) *out.downloaded = FormatByteSize(info.downloadedSize);
  if (out.percentDone) *out.percentDone = static_cast<float>(static_cast<double>(info.fractionDone) * 100.0);
  if (out.connections) *out.connections = info.connections;
  if (out.field1076) *out.field1076 = info.field1076;
  if (out.peerBytes) *out.peerBytes = FormatByteSize(info.peerBytes);
  if (out.originBytes) *out.originBytes = FormatByteSize(info.originBytes);
  if (out.field1128) *out.field1128 = FormatByteSize(info.field1128);
  if (out.speed) *out.speed = FormatByteRate(info.speed);
  if (out.originSpeed) *out.originSpeed = FormatByteRate(info.originSpeed);
  if (out.peerSpeed) *out.peerSpeed = FormatByteRate(info.peerSpeed);
  if (out.field1172) *out.field1172 = info.field1172;
  if (out.field1164) *out.field1164 = info.field1164;
  if (out.remainingTime) *out.remainingTime = RemainingTimeText(info.totalSize, info.downloadedSize, info.speed);
}
