#include <windows.h>

#include "runtime/files.h"
#include "runtime/gbk.h"

bool MakeDirectory(const Text& path) { return CreateDirectoryA(path.c_str(), nullptr) != 0; }

bool DuplicateFile(const Text& src, const Text& dst) { return CopyFileA(src.c_str(), dst.c_str(), FALSE) != 0; }

bool RemoveFile(const Text& path) { return DeleteFileA(path.c_str()) != 0; }

// Only read-only, hidden, system and archive may be set; none of them is
// said with FILE_ATTRIBUTE_NORMAL, which must stand alone.
bool SetFileAttributeBits(const Text& path, uint32_t bits) {
  DWORD keep = bits & 0x27u;
  return SetFileAttributesA(path.c_str(), keep ? keep : FILE_ATTRIBUTE_NORMAL) != 0;
}

// A path ending in "\" names no entry. The end is found by character: a
// name ending in 乗 ends in byte 5C too.
bool FileExists(const Text& path) {
  if (path.empty() || gbk::LastPartStart(path) == path.size()) return false;
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA(path.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

namespace {

bool WriteAll(HANDLE h, const Bytes& b) {
  size_t done = 0;
  while (done < b.size()) {
    DWORD chunk = static_cast<DWORD>(b.size() - done > 0x40000000u ? 0x40000000u : b.size() - done), written = 0;
    if (!WriteFile(h, b.data() + done, chunk, &written, nullptr) || written == 0) return false;
    done += written;
  }
  return true;
}

}  // namespace

// A write that fails half-way is reported as a failure, not as success.
bool WriteBytesToFile(const Text& path, const Bytes& a, const Bytes& b, const Bytes& c) {
  if (path.empty()) return false;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAll(h, a) && WriteAll(h, b) && WriteAll(h, c);
  return CloseHandle(h) && ok;
}

Bytes ReadFileBytes(const Text& path) {
  if (path.empty()) return Bytes();
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Bytes();
  Bytes out;
  LARGE_INTEGER size;
  // A 32-bit process cannot hold a file of 1 GiB or more in one piece.
  if (GetFileSizeEx(h, &size) && size.QuadPart < 0x40000000) {
    out.resize(static_cast<size_t>(size.QuadPart));
    DWORD got = 0, total = 0;
    while (total < out.size() && ReadFile(h, &out[total], static_cast<DWORD>(out.size() - total), &got, nullptr) &&
           got > 0) {
      total += got;
    }
    if (total != out.size()) out.clear();  // a short read is a failed read
  }
  CloseHandle(h);
  return out;
}
