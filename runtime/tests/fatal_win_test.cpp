#include <gtest/gtest.h>

#include <cstdio>
#include <new>

#include "runtime/fatal.h"
#include "runtime/lifecycle.h"

namespace {

void EndRoutine() { std::fprintf(stderr, "end routine\n"); }

// Plays the user: finds the box by its caption, checks its text, presses OK.
DWORD WINAPI PressOk(LPVOID) {
  HWND box = nullptr;
  for (int i = 0; i < 400 && !box; ++i, Sleep(25)) box = FindWindowA("#32770", "错误");
  if (!box) return 1;
  char text[512] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the box's message control
  bool same = BuildFatalMessage(kFatalIndexAboveCount, "") == text;
  std::fprintf(stderr, same ? "box ok;" : "box text differs;");
  std::fflush(stderr);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
  return 0;
}

}  // namespace

TEST(WinFatalDeathTest, BoxThenEndWithMinusOne) {
  EXPECT_EXIT(
      {
        SetEndOfProgramRoutine(EndRoutine);
        InstallFatalMessageBox();
        CloseHandle(CreateThread(nullptr, 0, PressOk, nullptr, 0, nullptr));
        FatalError(kFatalIndexAboveCount);
      },
      testing::ExitedWithCode(-1), "box ok;end routine");
}

namespace {
volatile size_t gHugeSize = static_cast<size_t>(-16);
char* volatile gHuge = nullptr;
}  // namespace

TEST(WinFatalDeathTest, AllocationFailureNamesTheSize) {
  EXPECT_EXIT(gHuge = new char[gHugeSize], testing::ExitedWithCode(-1), "分配 4294967280 字节内存失败!");
  char* ok = new (std::nothrow) char[gHugeSize];
  EXPECT_EQ(ok, nullptr) << "the nothrow form still gives null";
}
