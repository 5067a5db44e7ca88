// The older free-space query, apart so that tests can run it where the
// newer one exists. Internal to the run time.
#pragma once
#include <cstdint>

// Free kilobytes by clusters (GetDiskFreeSpaceA) on root ("X:\", nullptr:
// the current drive); -1 when unreadable.
int32_t DiskFreeKilobytesByClusters(const char* root);
