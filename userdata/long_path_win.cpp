/*
 * Turns GBK paths into wide ones that bypass MAX_PATH, and builds the directory test on that
 * conversion.
 */
#include "userdata/long_path_win.h"

#include <windows.h>

#include "runtime/encoding.h"

std::wstring LongPathOf(const Text& path) {
  std::wstring wide = GbkToWide(path);
  if (wide.empty()) return wide;
  if (wide.size() >= 3 && wide[1] == L':' && wide[2] == L'\\') return L"\\\\?\\" + wide;
  // A third character of "?" or "." means the path already carries a prefix, so no second one is
  // added.
  if (wide.size() >= 3 && wide[0] == L'\\' && wide[1] == L'\\' && wide[2] != L'?' && wide[2] != L'.')
    return L"\\\\?\\UNC\\" + wide.substr(2);
  return wide;
}

bool IsDirectoryAt(const Text& path) {
  std::wstring p = LongPathOf(path);
  if (p.empty()) return false;
  // "D:" becomes "D:\", the root rather than the drive's current folder.
  if (p.back() != L'\\') p += L'\\';
  DWORD a = GetFileAttributesW(p.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

void RemoveFileForce(const std::wstring& longPath) {
  SetFileAttributesW(longPath.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileW(longPath.c_str());
}
