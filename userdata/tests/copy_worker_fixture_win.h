// What the tests of the copy workers (data dialogs, pre-install backup
// page) share: the user's folders and the system's file copy as the test
// scripts them, the pump of the test's thread and the end message's text.
#pragma once
#include <windows.h>

#include <atomic>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "program_state/program_values.h"
#include "runtime/text.h"
#include "userdata/tests/tree_fixture_win.h"
#include "userdata/userdata_seams.h"

inline Text gUserFolders[4];
inline Text ScriptedUserFolder(int code) { return code >= 1 && code <= 3 ? gUserFolders[code] : Text(); }

// The system's copy, refusing files named bad.txt and, while held, waiting
// for the test before each file.
inline std::atomic<int> gCopies{0};
inline HANDLE gEntered = nullptr, gRelease = nullptr;
inline std::atomic<bool> gHold{false};
inline bool ScriptedCopy(const wchar_t* from, const wchar_t* to, bool failIfExists) {
  if (std::wcsstr(from, L"bad.txt")) return false;
  if (gHold) {
    SetEvent(gEntered);
    WaitForSingleObject(gRelease, INFINITE);
  }
  ++gCopies;
  return CopyFileW(from, to, failIfExists) != 0;
}

inline void PumpOnce() {
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}
// Pumps the test's (the windows') thread until done() holds; the bound only
// keeps a fault from hanging the run.
template <class F>
bool PumpUntil(F done) {
  for (int i = 0; i < 3000 && !done(); ++i) PumpOnce();
  return done();
}

// The box of this process: other test programs share the desktop, and a
// box of theirs answered in place of ours would leave ours up for good.
inline HWND MessageBoxWindow() {
  for (HWND w = FindWindowW(L"#32770", L"信息："); w; w = FindWindowExW(nullptr, w, L"#32770", L"信息：")) {
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    if (pid == GetCurrentProcessId()) return w;
  }
  return nullptr;
}

inline std::string Gbk(const std::wstring& w) {
  int n = WideCharToMultiByte(936, 0, w.c_str(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(936, 0, w.c_str(), static_cast<int>(w.size()), &out[0], n, nullptr, nullptr);
  return out;
}

inline BOOL CALLBACK CollectStatic(HWND child, LPARAM out) {
  wchar_t cls[32], text[1024];
  GetClassNameW(child, cls, 32);
  if (_wcsicmp(cls, L"Static") == 0 && GetWindowTextW(child, text, 1024) > 0)
    *reinterpret_cast<std::string*>(out) += Gbk(text);
  return TRUE;
}
inline std::string MessageTextOf(HWND box) {
  std::string text;
  EnumChildWindows(box, CollectStatic, reinterpret_cast<LPARAM>(&text));
  return text;
}

// Each (path, content) is there with that content; "<missing>": not there.
inline void ExpectFiles(const std::vector<std::pair<std::string, std::string>>& files, const char* name) {
  for (const auto& f : files) {
    if (f.second == "<missing>") {
      EXPECT_FALSE(There(f.first)) << name << " " << f.first;
    } else {
      EXPECT_EQ(Get(f.first), f.second) << name << " " << f.first;
    }
  }
}

// Each test starts with empty user folders D:\U1..U3, the data folder E:\V
// and the scripted folder query and copy in place; the seams go back after it.
class ScriptedCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!gEntered) {
      gEntered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
      gRelease = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    previousFolders_ = SetUserFolderQueryForTesting(ScriptedUserFolder);
    previousCopy_ = SetFileCopyCallForTesting(ScriptedCopy);
    for (const char* d : {"D:\\U1", "D:\\U2", "D:\\U3", "E:\\V"}) {
      RemoveTree(d);
      MakeDirs(d);
    }
    gUserFolders[1] = "D:\\U1\\";
    gUserFolders[2] = "D:\\U2\\";
    gUserFolders[3] = "D:\\U3\\";
    DataFolder = "E:\\V";
    gCopies = 0;
  }
  void TearDown() override {
    SetUserFolderQueryForTesting(previousFolders_);
    SetFileCopyCallForTesting(previousCopy_);
  }

 private:
  UserFolderQuery previousFolders_ = nullptr;
  FileCopyCall previousCopy_ = nullptr;
};
