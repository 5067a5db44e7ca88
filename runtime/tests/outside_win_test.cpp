#include <gtest/gtest.h>

#include "runtime/lifecycle.h"
#include "runtime/late_bound.h"
#include "runtime/outside.h"

TEST(WinOutside, BindsByDllAndName) {
  FARPROC tick = BindOutsideFunction("kernel32.dll", "GetTickCount");
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(tick, reinterpret_cast<FARPROC>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetTickCount")));
  EXPECT_EQ(BindOutsideFunction("kernel32.dll", "GetTickCount"), tick) << "kept";
  EXPECT_EQ(BindOutsideFunction("", "GetTickCount"), tick) << "standard DLLs for an empty name";
  EXPECT_NE(BindOutsideFunction("", "MessageBoxA"), nullptr) << "found in user32 after kernel32";
  EXPECT_NE(BindOutsideFunction("C:\\windows\\system32\\kernel32.dll", "GetTickCount"), nullptr) << "path with ':'";
  EXPECT_EQ(TryBindOutsideFunction("kernel32.dll", "NoSuchFunction"), nullptr);
  EXPECT_EQ(TryBindOutsideFunction("no-such-vexlo.dll", "F"), nullptr);
  EXPECT_EQ(TryBindOutsideFunction("C:\\nowhere\\kernel32.dll", "GetTickCount"), nullptr) << "exactly that path";

  static LateBound<decltype(&::GetCurrentProcessId)> pid(BindOutsideFunction, "kernel32.dll", "GetCurrentProcessId");
  EXPECT_EQ(pid(), GetCurrentProcessId());
}

TEST(WinOutsideDeathTest, MissingExportOrDllIsFatal) {
  EXPECT_EXIT(BindOutsideFunction("kernel32.dll", "NoSuchFunction"), testing::ExitedWithCode(-1),
              "无法找到指定DLL库文件“kernel32.dll”中的输出命令“NoSuchFunction”");
  EXPECT_EXIT(BindOutsideFunction("C:\\vexlo-none\\none.dll", "XL_Init"), testing::ExitedWithCode(-1),
              "无法找到指定DLL库文件“C:\\\\vexlo-none\\\\none.dll”中的输出命令“XL_Init”");
}

namespace {
int gEndRuns = 0;
void EndRoutine() {
  ++gEndRuns;
  fprintf(stderr, "end routine %d\n", gEndRuns);
}
}  // namespace

TEST(WinLifecycleDeathTest, EndProgramRunsTheRoutineOnce) {
  EXPECT_EXIT(
      {
        SetEndOfProgramRoutine(EndRoutine);
        RunEndOfProgramRoutine();
        EndProgram(7);
      },
      testing::ExitedWithCode(7), "end routine 1\n$");
}
