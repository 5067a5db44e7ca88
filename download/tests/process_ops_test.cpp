// Finding and ending processes by name, with copies of a small waiting
// program under chosen names.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "download/engine_files.h"
#include "download/process_ops.h"
#include "engine_test_support.h"

namespace {

const char* const kFolder = "C:\\vexlo-tests\\procs";

struct Child {
  PROCESS_INFORMATION pi = {};
  // Each slot is a folder of its own, so two children may share a name.
  bool Start(const std::string& exeName, const char* args = "", int slot = 1) {
    const std::string folder = std::string(kFolder) + std::to_string(slot);
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "\\" + exeName;
    WriteEngineFiles();  // lays down the waiting program as the engine host
    if (!CopyFileA("C:\\zuv\\download\\MiniThunderPlatform.exe", path.c_str(), FALSE)) return false;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    std::string cmd = "\"" + path + "\" " + args;
    return CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi) != 0;
  }
  // Exit code after at most 5 s; STILL_ACTIVE if it runs on.
  DWORD Wait() {
    WaitForSingleObject(pi.hProcess, 5000);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return code;
  }
  void Close() {
    if (pi.hProcess) {
      TerminateProcess(pi.hProcess, 1);
      CloseHandle(pi.hProcess);
      CloseHandle(pi.hThread);
    }
    pi = PROCESS_INFORMATION{};
  }
  ~Child() { Close(); }
};

TEST(ProcessOps, FindsByNameIgnoringAsciiCaseUnlessAsked) {
  Child c;
  ASSERT_TRUE(c.Start("miniTHUNDERplatform.exe"));
  const int32_t id = static_cast<int32_t>(c.pi.dwProcessId);
  struct Case {
    const char* name;
    bool caseSensitive;
    int32_t expected;
  } cases[] = {
      {"MiniThunderPlatform.exe", false, id},
      {"MINITHUNDERPLATFORM.EXE", false, id},
      {"miniTHUNDERplatform.exe", true, id},
      {"MiniThunderPlatform.exe", true, 0},
      {"MiniThunderPlatform", false, 0},
      {"C:\\vexlo-tests\\procs1\\miniTHUNDERplatform.exe", false, 0},  // names come without folder
      {"no-such-program.exe", false, 0},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(FindProcessIdByName(k.name, k.caseSensitive), k.expected)
        << k.name << (k.caseSensitive ? " (case-sensitive)" : "");
  }
}

TEST(ProcessOps, TerminatesByIdWithExitCodeZero) {
  Child c;
  ASSERT_TRUE(c.Start("MiniThunderPlatform.exe"));
  EXPECT_TRUE(TerminateProcessById(static_cast<int32_t>(c.pi.dwProcessId)));
  EXPECT_EQ(c.Wait(), 0u);
  const int32_t ended = static_cast<int32_t>(c.pi.dwProcessId);
  c.Close();  // the last handle: the process is gone
  EXPECT_FALSE(TerminateProcessById(ended)) << "already ended";
  EXPECT_FALSE(TerminateProcessById(0));
}

TEST(ProcessOps, OwnProcessWhenTheIdIsLeftOut) {
  EXPECT_EQ(GetOwnProcessId(), static_cast<int32_t>(GetCurrentProcessId()));
  Child c;
  ASSERT_TRUE(c.Start("self-ender.exe", "self"));
  EXPECT_EQ(c.Wait(), 0u) << "9 would mean it outlived TerminateProcessById()";
}

TEST(ProcessOps, OfTwoHostsTheFirstInSnapshotOrderEnds) {
  Child a, b;
  ASSERT_TRUE(a.Start("MiniThunderPlatform.exe"));
  ASSERT_TRUE(b.Start("MiniThunderPlatform.exe", "", 2));
  // The snapshot's own order, read independently.
  DWORD first = 0;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 e = {};
  e.dwSize = sizeof e;
  for (BOOL ok = Process32First(snap, &e); ok && !first; ok = Process32Next(snap, &e)) {
    if (lstrcmpiA(e.szExeFile, "MiniThunderPlatform.exe") == 0) first = e.th32ProcessID;
  }
  CloseHandle(snap);
  ASSERT_NE(first, 0u);
  const int32_t found = FindProcessIdByName("MiniThunderPlatform.exe");
  EXPECT_EQ(found, static_cast<int32_t>(first));
  EXPECT_TRUE(TerminateProcessById(found));
  Child& ended = a.pi.dwProcessId == first ? a : b;
  Child& other = a.pi.dwProcessId == first ? b : a;
  EXPECT_EQ(ended.Wait(), 0u);
  EXPECT_EQ(WaitForSingleObject(other.pi.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the second runs on";
}

}  // namespace
