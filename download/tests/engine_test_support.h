// Helpers of the Windows tests: files on disk, the fake engine's exports.
#pragma once
#include <windows.h>

#include <string>

#include "download/engine_records.h"
#include "runtime/bytes.h"

inline Bytes ReadWholeFile(const char* path) {
  HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  Bytes out;
  char buffer[65536];
  DWORD got;
  while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got > 0) out.append(buffer, got);
  CloseHandle(h);
  return out;
}

inline bool WriteWholeFile(const char* path, const Bytes& bytes) {
  HANDLE h = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD put = 0;
  const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  CloseHandle(h);
  return ok && put == bytes.size();
}

// Test-only resources of the fake engine set (see fake_engine_files.rc.in).
constexpr int kPlantedDllResource = 9001;
inline Bytes TestResource(int id) {
  HRSRC r = FindResourceA(nullptr, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));
  if (!r) return Bytes();
  HGLOBAL g = LoadResource(nullptr, r);
  return Bytes(static_cast<const char*>(LockResource(g)), SizeofResource(nullptr, r));
}

// An export of the loaded fake engine; nullptr when it is not loaded.
template <class Fn>
Fn FakeExport(const char* name) {
  HMODULE m = GetModuleHandleA("xldl.dll");
  return m ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m, name))) : nullptr;
}
