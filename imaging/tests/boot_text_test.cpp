/*
 * Pins the boot texts: the two menus byte for byte, the bcdedit command lines in order, and the
 * mapping from Windows version word to code. The expected restore menu is an edited copy of the
 * standard one, so wording common to both is kept once here, in kStandardMenu.
 */
#include "imaging/boot_text.h"

#include <gtest/gtest.h>

namespace {

const char kStandardMenu[] =
    "\xEF\xBB\xBF"
    "timeout 5\r\n"
    "default 0\r\n"
    "color blue\r\n"
    "\r\n"
    "#graphicsmode -1 800:600\r\n"
    "\r\n"
    "#font /Boot/grub/234.hex\r\n"
    "color border=0xffffff\r\n"
    "\r\n"
    "title YES>>>>>>>>>\r\n"
    "map --mem /rdos.ima (fd0)\r\n"
    "map --hook\r\n"
    "chainloader (fd0)+1\r\n"
    "rootnoverify (fd0)\r\n"
    "\r\n"
    "title NO<<<<<<<<<<\r\n"
    "configfile (md)4+8\r\n";

TEST(MenuFile, StandardMenuByteForByte) {
  const Text menu = StandardMenuText();
  EXPECT_EQ(menu.size(), 260u);
  // sizeof counts the closing NUL of the literal, which the menu text does not hold; hence the
  // minus 1.
  EXPECT_EQ(menu, Text(kStandardMenu, sizeof kStandardMenu - 1));
}

TEST(MenuFile, RestoreMenuDiffersOnlyInTheDefaultImage) {
  Text expected(kStandardMenu, sizeof kStandardMenu - 1);
  // Nine characters give way to eleven, so the expected restore menu is 262 bytes long.
  expected.replace(expected.find("/rdos.ima"), 9, "/hyrdos.ima");
  EXPECT_EQ(RestoreMenuText(), expected);
}

TEST(BcdCommands, SequenceWithAndWithoutRebootRequest) {
  const char* const kWithout[] = {
      "cmd /c bcdedit /create  {ffffffff-8d96-11de-8e71-ffffffffffff} /d \"Tevrosk重装系统\" /application BOOTSECTOR",
      "cmd /c bcdedit /set {ffffffff-8d96-11de-8e71-ffffffffffff} device partition=C:",
      "cmd /c bcdedit /set  {ffffffff-8d96-11de-8e71-ffffffffffff}  path  \\grldr.mbr",
      "cmd /c bcdedit /displayorder {ffffffff-8d96-11de-8e71-ffffffffffff} /addlast",
      "cmd /c bcdedit /timeout 5",
  };
  const char* const kWith[] = {
      "cmd /c bcdedit /create  {ffffffff-8d96-11de-8e71-ffffffffffff} /d \"Tevrosk重装系统\" /application BOOTSECTOR",
      "cmd /c bcdedit /set {ffffffff-8d96-11de-8e71-ffffffffffff} device partition=D:",
      "cmd /c bcdedit /set  {ffffffff-8d96-11de-8e71-ffffffffffff}  path  \\grldr.mbr",
      "cmd /c bcdedit /displayorder {ffffffff-8d96-11de-8e71-ffffffffffff} /addlast",
      "cmd /c bcdedit /bootsequence {ffffffff-8d96-11de-8e71-ffffffffffff}",
      "cmd /c bcdedit /timeout 5",
  };
  // The partition= value follows the drive of the folder passed in, C: here and D: below; true
  // adds /bootsequence just before /timeout.
  const TextArray without = BuildBcdCommandLines("Tevrosk重装系统", "C:\\windows\\system32\\", false);
  // A wrong count stops the test before the loop reads past the end. TextArray counts from 1, the
  // C array from 0.
  ASSERT_EQ(without.Count(), 5);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(without[i], kWithout[i - 1]) << "line " << i;
  const TextArray with = BuildBcdCommandLines("Tevrosk重装系统", "D:\\WINDOWS\\system32\\", true);
  ASSERT_EQ(with.Count(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(with[i], kWith[i - 1]) << "line " << i;
}

TEST(VersionCode, GetVersionWordToCode) {
  struct {
    // The low byte is the major version, the next the minor: 0x0105 is 5.1, code 2. 0x0A280105
    // also gives 2, as the high word does not count.
    uint32_t word;
    int code;
  } const kCases[] = {
      {0x0005, 1},     {0x0105, 2}, {0x0A280105, 2}, {0x0205, 3},  {0x0006, 4},  {0x0106, 5},
      {0x1DB10106, 5}, {0x0206, 6}, {0x0306, -1},    {0x000A, -1}, {0x0004, -1}, {0x0000, -1},
  };
  for (const auto& c : kCases) EXPECT_EQ(WindowsVersionCodeOf(c.word), c.code) << std::hex << "word 0x" << c.word;
  // Boot configuration starts at code 4, version 6.0; the unknown version's -1 must stay out.
  EXPECT_FALSE(UsesBootConfiguration(-1));
  EXPECT_FALSE(UsesBootConfiguration(3));
  EXPECT_TRUE(UsesBootConfiguration(4));
  EXPECT_TRUE(UsesBootConfiguration(6));
}

}  // namespace
