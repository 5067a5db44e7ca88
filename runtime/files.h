// Files and folders through the Windows 'A' functions (GBK paths).
#pragma once
#include <cstdint>
#include <string>

#include "runtime/bytes.h"
#include "runtime/text.h"

// Free kilobytes for the caller on the drive of t's first letter (any other
// first character: the current drive); -1 when unreadable. Saturates at
// INT32_MAX so that a drive with 2 TiB or more free still has room.
int32_t GetDiskFreeKilobytes(const Text& drive);
// The saturating conversion, apart for testing: free bytes to kilobytes.
int32_t FreeBytesToKilobytes(uint64_t freeBytes);

bool MakeDirectory(const Text& path);
bool DuplicateFile(const Text& src, const Text& dst);
bool RemoveFile(const Text& path);
bool SetFileAttributeBits(const Text& path, uint32_t bits);
bool FileExists(const Text& path);
bool WriteBytesToFile(const Text& path, const Bytes& a, const Bytes& b = Bytes(), const Bytes& c = Bytes());
// Whole file, or "" when it cannot be read.
Bytes ReadFileBytes(const Text& path);

enum FileMode {
  kFileRead = 1,
  kFileWrite = 2,
  kFileReadWrite = 3,
  kFileCreate = 4,
  kFileCreateNew = 5,
  kFileOpenAlways = 6
};
enum FileShare { kShareNone = 1, kShareDenyRead = 2, kShareDenyWrite = 3, kShareExclusive = 4 };
int OpenFileHandle(const Text& path, int mode = kFileReadWrite, int share = kShareNone);
void CloseFileHandle(int number);
int64_t GetFileLength(int number);

Text GetProgramDirectory();
Text GetProgramFileName();
