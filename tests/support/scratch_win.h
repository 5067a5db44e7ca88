// Folders of a Windows test: removed whole and made fresh. Paths are GBK
// texts, worked through the wide functions in the "\\?\" form, so long paths
// go too and a fault in the product's own file helpers cannot hide here.
#pragma once
#include <windows.h>

#include <string>

inline std::wstring W(const std::string& gbk) {
  int n = MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(936, 0, gbk.data(), static_cast<int>(gbk.size()), &w[0], n);
  return w.size() >= 2 && w[1] == L':' ? L"\\\\?\\" + w : w;
}

inline void RemoveTreeWide(const std::wstring& dir) {
  WIN32_FIND_DATAW f;
  HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &f);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = f.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring child = dir + L"\\" + name;
      SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (f.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTreeWide(child);
      } else {
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(h, &f));
    FindClose(h);
  }
  RemoveDirectoryW(dir.c_str());
}

// The folder and everything in it gone; a drive root is emptied.
inline void RemoveTree(const std::string& path) { RemoveTreeWide(W(path)); }

// A fresh scratch folder for one test, under the folder the test runs in
// (C:\vexlo-tests), emptied before use.
inline std::string ScratchFolder(const std::string& name) {
  char cwd[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, cwd);
  std::string path = std::string(cwd) + "\\scratch-" + name;
  RemoveTree(path);
  CreateDirectoryA(path.c_str(), nullptr);
  return path;
}
