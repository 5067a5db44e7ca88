// The stand-in editor's store: the program's command sequence, repeated
// runs, and refused commands that leave the store as it was.
#include "payload/bcdedit/bcdedit_store.h"

#include <gtest/gtest.h>

namespace {

const char* const kId = "{ffffffff-8d96-11de-8e71-ffffffffffff}";

bool RunLine(BootStore& s, const std::string& arguments, std::string* message = nullptr) {
  std::string m;
  const bool ok = RunBcdCommand(s, SplitArguments(arguments), m);
  if (message) *message = m;
  return ok;
}

TEST(BcdStore, SplitsLikeTheCommandLine) {
  const std::vector<std::string> expected = {"/create", kId, "/d", "Tevrosk 重装", "/application", "BOOTSECTOR"};
  EXPECT_EQ(
      SplitArguments("/create  {ffffffff-8d96-11de-8e71-ffffffffffff} /d \"Tevrosk 重装\" /application BOOTSECTOR"),
      expected);
  EXPECT_EQ(SplitArguments("  /set  {a}  path  \\grldr.mbr "),
            (std::vector<std::string>{"/set", "{a}", "path", "\\grldr.mbr"}));
  EXPECT_EQ(SplitArguments("/d \"\""), (std::vector<std::string>{"/d", ""}));
}

TEST(BcdStore, TheProgramsSequenceTwice) {
  BootStore s = ParseStore("");
  const char* const kSequence[] = {
      "/create  {ffffffff-8d96-11de-8e71-ffffffffffff} /d \"Tevrosk重装系统\" /application BOOTSECTOR",
      "/set {ffffffff-8d96-11de-8e71-ffffffffffff} device partition=C:",
      "/set  {ffffffff-8d96-11de-8e71-ffffffffffff}  path  \\grldr.mbr",
      "/displayorder {ffffffff-8d96-11de-8e71-ffffffffffff} /addlast",
      "/bootsequence {ffffffff-8d96-11de-8e71-ffffffffffff}",
      "/timeout 5",
  };
  for (const char* line : kSequence) EXPECT_TRUE(RunLine(s, line)) << line;
  const std::string once =
      "timeout=5\r\n"
      "displayorder={current},{ffffffff-8d96-11de-8e71-ffffffffffff}\r\n"
      "bootsequence={ffffffff-8d96-11de-8e71-ffffffffffff}\r\n"
      "[{ffffffff-8d96-11de-8e71-ffffffffffff}]\r\n"
      "description=Tevrosk重装系统\r\n"
      "application=BOOTSECTOR\r\n"
      "device=partition=C:\r\n"
      "path=\\grldr.mbr\r\n";
  EXPECT_EQ(FormatStore(s), once);
  // A later run: the create meets the entry and fails, the rest set the same.
  s = ParseStore(FormatStore(s));
  std::string message;
  EXPECT_FALSE(RunLine(s, kSequence[0], &message));
  EXPECT_EQ(message, "An object with the specified identifier already exists.");
  for (int i = 1; i < 6; ++i) EXPECT_TRUE(RunLine(s, kSequence[i])) << kSequence[i];
  EXPECT_EQ(FormatStore(s), once);
}

TEST(BcdStore, RefusedCommandsChangeNothing) {
  BootStore s = ParseStore("");
  const std::string before = FormatStore(s);
  const char* const kRefused[] = {
      "/set {ffffffff-8d96-11de-8e71-ffffffffffff} path \\x",  // no such entry
      "/bootsequence {nope}",
      "/displayorder {nope} /addlast",
      "/timeout five",
      "/timeout",
      "/create {a} /d x",
      "/frobnicate",
  };
  for (const char* line : kRefused) {
    EXPECT_FALSE(RunLine(s, line)) << line;
    EXPECT_EQ(FormatStore(s), before) << line;
  }
}

}  // namespace
