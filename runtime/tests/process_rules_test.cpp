#include <gtest/gtest.h>

#include "runtime/process.h"
#include "runtime/threads.h"

TEST(ProcessRules, ShortcutNames) {
  struct Case {
    const char* link;
    const char* want;
  } cases[] = {
      {"C:\\Desktop\\vexlo", "C:\\Desktop\\vexlo.lnk"},
      {"C:\\a.b\\vexlo", "C:\\a.b\\vexlo.lnk"},
      {"C:\\a\\vexlo.lnk", "C:\\a\\vexlo.lnk"},
      {"C:\\a\\x.y", "C:\\a\\x.y"},
      {"vexlo", "vexlo.lnk"},
      {"C:/a.b/vexlo", "C:/a.b/vexlo.lnk"},
      // 乗 ends in byte 5C: the last part is "x.乗y" behind the real "\".
      {"C:\\d\\x.\x81\x5Cy", "C:\\d\\x.\x81\x5Cy"},
      {"C:\\d.e\\\x81\x5Cy", "C:\\d.e\\\x81\x5Cy.lnk"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortcutFileName(c.link), c.want) << c.link;
}

TEST(ProcessRules, ShowCommandsAndVerbs) {
  struct Case {
    int show;
    int run;
    int verb;
  } cases[] = {
      {-3, 0, 0}, {1, 0, 0}, {2, 1, 1}, {3, 2, 2}, {4, 3, 3}, {5, 4, 8}, {6, 6, 6}, {7, 6, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShowCommandForRunProgram(c.show), c.run) << "show " << c.show;
    EXPECT_EQ(ShowCommandForShellVerb(c.show), c.verb) << "show " << c.show;
  }
  EXPECT_STREQ(ShellVerbName(1), "edit");
  EXPECT_STREQ(ShellVerbName(2), "explore");
  EXPECT_STREQ(ShellVerbName(3), "find");
  EXPECT_STREQ(ShellVerbName(4), "open");
  EXPECT_STREQ(ShellVerbName(5), "print");
  EXPECT_EQ(ShellVerbName(0), nullptr);
  EXPECT_EQ(ShellVerbName(6), nullptr);
}

TEST(WaitRules, DueTimes) {
  struct Case {
    double amount;
    int unit;
    long long want;
  } cases[] = {
      {200, 0, -2000000LL}, {1, 1, -10000000LL}, {1, 2, -600000000LL}, {1, 3, -36000000000LL},
      {3, 7, -210000LL},    {0.5, 0, -5000LL},   {0.00001, 0, 0LL},    {1e300, 0, INT64_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(WaitDueTime(c.amount, c.unit), c.want) << c.amount << " unit " << c.unit;
}
