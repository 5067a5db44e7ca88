// The bytes of the engine files that the program carries inside itself
// (RCDATA resources of the running module; id.dat is made from the build's
// partner id). Windows side.
#pragma once
#include "download/engine_file_set.h"
#include "runtime/bytes.h"

struct CarriedBytes {
  const char* data = nullptr;
  size_t size = 0;
  bool present = false;  // false: this build carries no such file
};

CarriedBytes GetCarriedEngineFile(const EngineFile& file);
