#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/process.h"
#include "tests/support/scratch_win.h"

TEST(WinProcess, RunProgramCreatesAndWaits) {
  std::string dir = ScratchFolder("run");
  EXPECT_TRUE(RunProgram("cmd /c exit", true, 1));
  EXPECT_TRUE(RunProgram("cmd /c exit 3", false, 1)) << "the exit code is not reported";
  EXPECT_FALSE(RunProgram("no-such-program-vexlo.exe", true));
  ASSERT_TRUE(RunProgram("cmd /c echo done> \"" + dir + "\\out 1.txt\"", true, 1));
  EXPECT_EQ(ReadFileBytes(dir + "\\out 1.txt"), "done\r\n") << "waited until the program ended";
}

TEST(WinProcess, ShortcutGetsLnkByItsLastPart) {
  std::string dir = ScratchFolder("links.d");  // a folder name with a dot
  ASSERT_TRUE(CreateShortcut(dir + "\\vexlo", "C:\\vexlo-tests\\runtime_process_win_test.exe", "测试", "-x",
                             "C:\\vexlo-tests"));
  EXPECT_TRUE(FileExists(dir + "\\vexlo.lnk"));
  EXPECT_FALSE(FileExists(dir + "\\vexlo"));
  ASSERT_TRUE(CreateShortcut(dir + "\\快捷方式.lnk", "C:\\windows"));
  EXPECT_TRUE(FileExists(dir + "\\快捷方式.lnk"));
  EXPECT_FALSE(FileExists(dir + "\\快捷方式.lnk.lnk"));
  EXPECT_FALSE(CreateShortcut(dir + "\\missing\\x", "C:\\windows"));
}

namespace {
bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 200 && !FileExists(path); ++i) Sleep(50);
  return FileExists(path);
}
}  // namespace

TEST(WinProcess, ShellVerbsRunInTheGivenFolder) {
  std::string dir = ScratchFolder("verbs");
  ASSERT_TRUE(WriteBytesToFile(dir + "\\w.bat", "@echo %1> out-%1.txt\r\n"));
  struct Case {
    int verb;
    const char* parameter;
  } cases[] = {{4, "open"}, {0, "default"}};
  for (const auto& c : cases) {
    ExecuteShellVerb(c.verb, dir + "\\w.bat", c.parameter, dir, 1);
    EXPECT_TRUE(WaitForFile(dir + "\\out-" + c.parameter + ".txt")) << "verb " << c.verb;
  }
}
