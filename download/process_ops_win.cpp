#include "download/process_ops.h"

#include <windows.h>
#include <tlhelp32.h>

#include <cstring>

// The ANSI Toolhelp record: ten fields, the name 260 bytes.
static_assert(sizeof(PROCESSENTRY32) == 296, "PROCESSENTRY32 size");
static_assert(offsetof(PROCESSENTRY32, th32ProcessID) == 8, "th32ProcessID");
static_assert(offsetof(PROCESSENTRY32, szExeFile) == 36, "szExeFile");

int32_t FindProcessIdByName(const Text& name, bool caseSensitive) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32 entry;
  std::memset(&entry, 0, sizeof entry);
  entry.dwSize = sizeof entry;
  const Text wanted = caseSensitive ? name : ToLowerCase(name);
  for (BOOL ok = Process32First(snapshot, &entry); ok; ok = Process32Next(snapshot, &entry)) {
    // The name is read no further than its field, zero or not.
    const Text candidate(entry.szExeFile, strnlen(entry.szExeFile, sizeof entry.szExeFile));
    if ((caseSensitive ? candidate : ToLowerCase(candidate)) == wanted) {
      CloseHandle(snapshot);
      return static_cast<int32_t>(entry.th32ProcessID);
    }
  }
  CloseHandle(snapshot);
  return 0;
}

bool TerminateProcessById(int32_t id) {
  // 0 is no process the program could mean (the idle process on Windows).
  if (id == 0) return false;
  HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, static_cast<DWORD>(id));
  if (!process) return false;
  // A process that has ended is not terminated again. Windows refuses that
  // itself; Wine reports success, so it is asked here.
  const BOOL r = WaitForSingleObject(process, 0) == WAIT_TIMEOUT ? TerminateProcess(process, 0) : FALSE;
  CloseHandle(process);
  return r == 1;
}

bool TerminateProcessById() { return TerminateProcessById(GetOwnProcessId()); }

int32_t GetOwnProcessId() { return static_cast<int32_t>(GetCurrentProcessId()); }
