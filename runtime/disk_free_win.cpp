#include <windows.h>

#include <atomic>

#include "runtime/disk_free_win.h"
#include "runtime/files.h"
#include "runtime/system_functions_win.h"

namespace {
std::atomic<DiskFreeExFunction> gExForTesting{nullptr};
}  // namespace

DiskFreeExFunction SetDiskFreeExForTesting(DiskFreeExFunction query) { return gExForTesting.exchange(query); }

int32_t DiskFreeKilobytesByClusters(const char* root) {
  DWORD sectorsPerCluster, bytesPerSector, freeClusters, totalClusters;
  if (!GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) return -1;
  return FreeBytesToKilobytes(uint64_t{freeClusters} * sectorsPerCluster * bytesPerSector);
}

// The drive is the first character's letter (either case); anything else
// asks about the current drive.
int32_t GetDiskFreeKilobytes(const Text& drive) {
  char root[4] = {'?', ':', '\\', '\0'};
  const char* rootPath = nullptr;
  if (!drive.empty()) {
    char c = drive[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') {
      root[0] = c;
      rootPath = root;
    }
  }
  DiskFreeExFunction ex = gExForTesting.load();
  if (!ex) ex = late::GetDiskFreeSpaceExA.get();
  if (!ex) return DiskFreeKilobytesByClusters(rootPath);
  ULARGE_INTEGER available, total, free;
  if (!ex(rootPath, &available, &total, &free)) return -1;
  return FreeBytesToKilobytes(available.QuadPart);
}
