// File numbers: 1-based slots of a fixed table, taken and given back with
// interlocked exchanges so any thread may open and close.
#include <windows.h>

#include "runtime/files.h"

namespace {

constexpr int kSlots = 256;
void* volatile gSlots[kSlots];

HANDLE SlotHandle(int number) {
  if (number < 1 || number > kSlots) return nullptr;
  return static_cast<HANDLE>(gSlots[number - 1]);
}

DWORD AccessOf(int mode) {
  switch (mode) {
    case kFileRead:
      return GENERIC_READ;
    case kFileWrite:
      return GENERIC_WRITE;
    default:
      return GENERIC_READ | GENERIC_WRITE;
  }
}

DWORD DispositionOf(int mode) {
  switch (mode) {
    case kFileCreate:
      return CREATE_ALWAYS;
    case kFileCreateNew:
      return CREATE_NEW;
    case kFileOpenAlways:
      return OPEN_ALWAYS;
    default:
      return OPEN_EXISTING;
  }
}

DWORD ShareOf(int share) {
  switch (share) {
    case kShareDenyRead:
      return FILE_SHARE_WRITE;
    case kShareDenyWrite:
      return FILE_SHARE_READ;
    case kShareExclusive:
      return 0;
    default:
      return FILE_SHARE_READ | FILE_SHARE_WRITE;
  }
}

}  // namespace

int OpenFileHandle(const Text& path, int mode, int share) {
  if (path.empty()) return 0;
  HANDLE h = CreateFileA(path.c_str(), AccessOf(mode), ShareOf(share), nullptr, DispositionOf(mode),
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 0;
  for (int i = 0; i < kSlots; ++i) {
    if (!InterlockedCompareExchangePointer(&gSlots[i], h, nullptr)) return i + 1;
  }
  CloseHandle(h);
  return 0;
}

void CloseFileHandle(int number) {
  if (number < 1 || number > kSlots) return;
  HANDLE h = InterlockedExchangePointer(&gSlots[number - 1], nullptr);
  if (h) CloseHandle(h);
}

int64_t GetFileLength(int number) {
  HANDLE h = SlotHandle(number);
  LARGE_INTEGER size;
  if (!h || !GetFileSizeEx(h, &size)) return -1;
  return size.QuadPart;
}
