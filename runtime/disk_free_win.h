// The free-space queries, apart so that tests can run the older one where
// the newer one exists and hand the newer one sizes no test drive has.
// Internal to the run time.
#pragma once
#include <windows.h>

#include <cstdint>

// Free kilobytes by clusters (GetDiskFreeSpaceA) on root ("X:\", nullptr:
// the current drive); -1 when unreadable.
int32_t DiskFreeKilobytesByClusters(const char* root);

using DiskFreeExFunction = BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
// Stands in for GetDiskFreeSpaceExA (nullptr: the real one); gives the previous.
DiskFreeExFunction SetDiskFreeExForTesting(DiskFreeExFunction query);
