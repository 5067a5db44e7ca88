#include "runtime/files.h"

// A drive with 2 TiB or more free would wrap in 32 bits and look full or
// negative; the largest count still says "room enough".
int32_t FreeBytesToKilobytes(uint64_t freeBytes) {
  uint64_t kb = freeBytes >> 10;
  return kb > INT32_MAX ? INT32_MAX : static_cast<int32_t>(kb);
}
