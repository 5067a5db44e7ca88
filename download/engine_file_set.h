// The twelve files of the download engine as the program lays them down:
// the front-end library in C:\zuv and eleven companions in C:\zuv\download.
// Pure code.
#pragma once
#include "runtime/bytes.h"
#include "runtime/text.h"

constexpr int kEngineFileCount = 12;

struct EngineFile {
  const char* path;  // full path, always on drive C
  const char* name;  // the file name alone
  int resourceId;    // RCDATA id of its bytes; 0: made by the program (id.dat)
  bool executable;   // loaded or started by the engine
};

// In the order they are written (and checked by the environment check).
extern const EngineFile kEngineFiles[kEngineFileCount];

extern const char* const kEngineWorkFolder;   // "C:\zuv"
extern const char* const kEngineFolder;       // "C:\zuv\download"
extern const char* const kEngineLibraryPath;  // "C:\zuv\xldl.dll"
extern const char* const kEngineHostName;     // "MiniThunderPlatform.exe"

// The entry whose file name equals name, ASCII case ignored; nullptr if none.
const EngineFile* FindEngineFile(const Text& name);

// id.dat: three CRLF-ended lines, nothing else. With an eight-digit partner
// id it is exactly 40 bytes.
Bytes BuildPartnerFile(const Text& partnerId);
// The partner id the build carries (eight decimal digits).
Text EnginePartnerId();
