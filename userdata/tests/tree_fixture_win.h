// Files for the tree-copy tests, made and read with the plain wide
// functions in the "\\?\" form (so long paths work and a fault in the
// product's own helpers cannot hide here). Paths are GBK texts.
#pragma once
#include <windows.h>

#include <string>

#include "tests/support/scratch_win.h"

inline DWORD Attrs(const std::string& path) { return GetFileAttributesW(W(path).c_str()); }
inline bool There(const std::string& path) { return Attrs(path) != INVALID_FILE_ATTRIBUTES; }

// Every level of dir, split on the wide "\" (never a GBK trail byte).
inline void MakeDirs(const std::string& dir) {
  std::wstring w = W(dir);
  for (size_t i = 7; i <= w.size(); ++i) {
    if (i == w.size() || w[i] == L'\\') CreateDirectoryW(w.substr(0, i).c_str(), nullptr);
  }
}

inline std::string ParentOf(const std::string& path) {
  std::wstring w = W(path);
  size_t cut = w.rfind(L'\\');
  int n = WideCharToMultiByte(936, 0, w.c_str() + 4, static_cast<int>(cut - 4), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(936, 0, w.c_str() + 4, static_cast<int>(cut - 4), &out[0], n, nullptr, nullptr);
  return out;
}

inline bool PutWide(const std::wstring& path, const std::string& data, DWORD attrs = 0) {
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD done = 0;
  bool ok = WriteFile(h, data.data(), static_cast<DWORD>(data.size()), &done, nullptr) && done == data.size();
  CloseHandle(h);
  if (attrs) SetFileAttributesW(path.c_str(), attrs);
  return ok;
}

// The file with its parent folders.
inline bool Put(const std::string& path, const std::string& data, DWORD attrs = 0) {
  MakeDirs(ParentOf(path));
  return PutWide(W(path), data, attrs);
}

inline std::string Get(const std::string& path) {
  HANDLE h = CreateFileW(W(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string out;
  char buf[65536];
  DWORD got = 0;
  while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
  CloseHandle(h);
  return out;
}

// A name of 40 characters, to build paths past MAX_PATH.
inline std::string LongName(char c) { return std::string(36, c) + "文件"; }
