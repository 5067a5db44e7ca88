// The seventeen outputs that QueryDownloadTask makes of a filled task record.
// Pure code: the UTF-16 text of the record goes through the converter given.
#pragma once
#include <cstdint>

#include "download/engine_records.h"
#include "runtime/text.h"

// Each output is written only when its pointer is set.
struct TaskOutputs {
  Text* stateName = nullptr;      // 1: state at 0
  Text* errorText = nullptr;      // 2: failure code at 4
  Text* text8 = nullptr;          // 3: the text member at 8
  Text* totalSize = nullptr;      // 4: int64 at 1048
  Text* downloaded = nullptr;     // 5: int64 at 1056
  float* percentDone = nullptr;   // 6: fraction at 1064 times 100
  int32_t* value1072 = nullptr;   // 7
  int32_t* value1076 = nullptr;   // 8
  Text* size1120 = nullptr;       // 9
  Text* size1104 = nullptr;       // 10
  Text* size1128 = nullptr;       // 11
  Text* speed = nullptr;          // 12: int32 at 1152
  Text* rate1160 = nullptr;       // 13
  Text* rate1156 = nullptr;       // 14
  int32_t* value1172 = nullptr;   // 15
  int32_t* value1164 = nullptr;   // 16
  Text* remainingTime = nullptr;  // 17
};

using Utf16ToTextFn = Text (*)(const Bytes& utf16);
void WriteTaskOutputs(const EngineTaskInfo& info, const TaskOutputs& out, Utf16ToTextFn toText);
