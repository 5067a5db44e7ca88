// The seventeen outputs that QueryDownloadTask makes of a filled task record.
// Pure code: the UTF-16 text of the record goes through the converter given.
#pragma once
#include <cstdint>

#include "download/engine_records.h"
#include "runtime/text.h"

// Each output is written only when its pointer is set.
struct TaskOutputs {
  Text* stateName = nullptr;       // 1: state at 0
  Text* errorText = nullptr;       // 2: failure code at 4
  Text* fileName = nullptr;        // 3: the text member at 8
  Text* totalSize = nullptr;       // 4: int64 at 1048
  Text* downloaded = nullptr;      // 5: int64 at 1056
  float* percentDone = nullptr;    // 6: fraction at 1064 times 100
  int32_t* connections = nullptr;  // 7: int32 at 1072
  int32_t* field1076 = nullptr;    // 8
  Text* peerBytes = nullptr;       // 9: int64 at 1120
  Text* originBytes = nullptr;     // 10: int64 at 1104
  Text* field1128 = nullptr;       // 11
  Text* speed = nullptr;           // 12: int32 at 1152
  Text* originSpeed = nullptr;     // 13: int32 at 1160
  Text* peerSpeed = nullptr;       // 14: int32 at 1156
  int32_t* field1172 = nullptr;    // 15
  int32_t* field1164 = nullptr;    // 16
  Text* remainingTime = nullptr;   // 17
};

using Utf16ToTextFn = Text (*)(const Bytes& utf16);
void WriteTaskOutputs(const EngineTaskInfo& info, const TaskOutputs& out, Utf16ToTextFn toText);
