#include "download/task_outputs.h"

#include "download/engine_conversions.h"

void WriteTaskOutputs(const EngineTaskInfo& info, const TaskOutputs& out, Utf16ToTextFn toText) {
  if (out.stateName) *out.stateName = GetTaskStateName(info.state);
  if (out.errorText) *out.errorText = GetTaskErrorText(info.failureCode);
  if (out.text8) *out.text8 = toText(BytesFromMemory(info.text8, sizeof info.text8));
  if (out.totalSize) *out.totalSize = FormatByteSize(info.totalSize);
  if (out.downloaded) *out.downloaded = FormatByteSize(info.downloadedSize);
  if (out.percentDone) *out.percentDone = static_cast<float>(static_cast<double>(info.fractionDone) * 100.0);
  if (out.value1072) *out.value1072 = info.value1072;
  if (out.value1076) *out.value1076 = info.value1076;
  if (out.size1120) *out.size1120 = FormatByteSize(info.bytes1120);
  if (out.size1104) *out.size1104 = FormatByteSize(info.bytes1104);
  if (out.size1128) *out.size1128 = FormatByteSize(info.bytes1128);
  if (out.speed) *out.speed = FormatByteRate(info.speed);
  if (out.rate1160) *out.rate1160 = FormatByteRate(info.rate1160);
  if (out.rate1156) *out.rate1156 = FormatByteRate(info.rate1156);
  if (out.value1172) *out.value1172 = info.value1172;
  if (out.value1164) *out.value1164 = info.value1164;
  if (out.remainingTime) *out.remainingTime = RemainingTimeText(info.totalSize, info.downloadedSize, info.speed);
}
