// The copy's pure rules: replacing, roots, where files go, progress texts.
#include "userdata/tree_copy_rules.h"

#include <gtest/gtest.h>

namespace {

// Checks the path and text rules behind the tree copy on fixed strings, without touching a disk.
// The tests follow the way a copy goes: a folder number leads to names and captions, the direction
// decides which root is source and which is target, the roots decide what is left out of the
// listing and where a file lands, and a failure or a count becomes a cause or a progress text.
// Paths are GBK bytes, so many rows use 乗, whose second byte is 5C, the code of a backslash; a
// rule that looked at single bytes would split the name there.
struct ReplaceCase {
  const char* name;
  // Holds the finished result, not the inputs, because the rows call two forms of MultiReplaceText
  // with different argument lists.
  Text result;
  const char* expected;
};

TEST(MultiReplaceText, Table) {
  // The short form takes find and replacement pairs and replaces every occurrence in either case.
  // The long form puts count, start and a case-sensitive flag first. Start counts bytes from 1, so
  // "xxx" from 2 gives "xyy", and 0 means the same as 1. Pairs run one after another on the text
  // so far: "ab" becomes "bb" by the first pair and then "cc" by the second.
  const ReplaceCase kCases[] = {
      {"every occurrence, either case", MultiReplaceText("aXbxc", "x", "-"), "a-b-c"},
      {"case-sensitive", MultiReplaceText("aXbxc", kReplaceAll, 0, true, "x", "-"), "aXb-c"},
      {"count 1", MultiReplaceText("xxx", 1, 0, false, "x", "y"), "yxx"},
      {"start 2", MultiReplaceText("xxx", kReplaceAll, 2, false, "x", "y"), "xyy"},
      {"start 0 is the first byte", MultiReplaceText("xxx", kReplaceAll, 0, false, "x", "y"), "yyy"},
      {"pairs in order", MultiReplaceText("ab", "a", "b", "b", "c"), "cc"},
      {"five pairs", MultiReplaceText("12345", "1", "a", "2", "b", "3", "c", "4", "d", "5", "e"), "abcde"},
      {"empty find changes nothing", MultiReplaceText("abc", "", "z", "b", "B"), "aBc"},
      {"trail byte 5C is no backslash", MultiReplaceText("乗\\乗", "\\", "/"), "乗/乗"},
      {"double-byte find", MultiReplaceText("我的文档\\我的", "我的", "你的"), "你的文档\\你的"},
      {"text unchanged when nothing matches", MultiReplaceText("C:\\a", "D:\\", "E:\\"), "C:\\a"},
  };
  for (const auto& c : kCases) EXPECT_EQ(c.result, c.expected) << c.name;
}

// The sub-folders begin and end with a backslash, so a data folder without one, such as F:\VEXLO,
// can be put straight in front to form a root. Row 2 words its backup and restore captions
// differently, so neither can be derived from the other.
TEST(UserFolderTable, RowsInOrder) {
  EXPECT_EQ(UserFolderOf(1).folderCode, 1);
  EXPECT_EQ(UserFolderOf(2).folderCode, 2);
  EXPECT_EQ(UserFolderOf(3).folderCode, 3);
  EXPECT_STREQ(UserFolderOf(1).subFolder, "\\备份资料\\我的文档\\");
  EXPECT_STREQ(UserFolderOf(2).subFolder, "\\备份资料\\我的收藏夹\\");
  EXPECT_STREQ(UserFolderOf(3).subFolder, "\\备份资料\\系统桌面\\");
  EXPECT_STREQ(UserFolderOf(1).backupCaption, "当前我的文档备份");
  EXPECT_STREQ(UserFolderOf(2).backupCaption, "当前收藏夹备份");
  EXPECT_STREQ(UserFolderOf(3).backupCaption, "当前系统桌面备份");
  EXPECT_STREQ(UserFolderOf(1).restoreCaption, "当前我的文档恢复");
  EXPECT_STREQ(UserFolderOf(2).restoreCaption, "当前我的收藏夹恢复");
  EXPECT_STREQ(UserFolderOf(3).restoreCaption, "当前系统桌面恢复");
}

// A usable root is a drive letter with ":\" or a server and share, and it ends in a real
// backslash. "C:\a乗" fails because its last byte 5C is half of a character. "\备份资料\我的文档\" fails
// because it would land on whichever drive is current.
TEST(IsUsableRoot, Table) {
  const struct {
    const char* root;
    bool usable;
  } kCases[] = {
      {"C:\\Users\\a\\Documents\\", true},
      {"D:\\", true},
      {"\\\\srv\\share\\", true},
      {"\\\\srv\\share\\docs\\", true},
      {"", false},
      {"\\", false},
      {"\\备份资料\\我的文档\\", false},
      {"C:\\Users\\a", false},
      {"C:备份\\", false},
      {"\\\\srv\\", false},
      {"\\\\\\share\\", false},
      {"C:\\a乗", false},
      {"1:\\", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsUsableRoot(c.root), c.usable) << c.root;
}

// Backup reads from the user folder and writes under the data folder; restore swaps the two. An
// empty data folder gives an empty target, not the bare sub-folder. Roots that name the same
// folder in different case are unusable, since the copy would write onto its own source.
TEST(RootsOf, Table) {
  const struct {
    const char* name;
    CopyDirection direction;
    int k;
    const char* data;
    const char* user;
    const char* source;
    const char* target;
    bool usable;
  } kCases[] = {
      {"backup 1", CopyDirection::Backup, 1, "F:\\VEXLO", "C:\\Docs\\", "C:\\Docs\\", "F:\\VEXLO\\备份资料\\我的文档\\",
       true},
      {"backup 2", CopyDirection::Backup, 2, "F:\\VEXLO", "C:\\Fav\\", "C:\\Fav\\", "F:\\VEXLO\\备份资料\\我的收藏夹\\",
       true},
      {"restore 3", CopyDirection::Restore, 3, "E:\\VEXLO", "C:\\Desk\\", "E:\\VEXLO\\备份资料\\系统桌面\\",
       "C:\\Desk\\", true},
      {"unnamed user folder", CopyDirection::Backup, 2, "F:\\VEXLO", "", "", "F:\\VEXLO\\备份资料\\我的收藏夹\\",
       false},
      {"unnamed user folder, restore", CopyDirection::Restore, 2, "F:\\VEXLO", "", "F:\\VEXLO\\备份资料\\我的收藏夹\\",
       "", false},
      {"no data folder", CopyDirection::Backup, 1, "", "C:\\Docs\\", "C:\\Docs\\", "", false},
      {"user folder is the backup folder", CopyDirection::Backup, 1, "D:\\VEXLO", "d:\\vexlo\\备份资料\\我的文档\\",
       "d:\\vexlo\\备份资料\\我的文档\\", "D:\\VEXLO\\备份资料\\我的文档\\", false},
  };
  for (const auto& c : kCases) {
    CopyRoots r = RootsOf(c.direction, c.k, c.data, c.user);
    EXPECT_EQ(r.source, c.source) << c.name;
    EXPECT_EQ(r.target, c.target) << c.name;
    EXPECT_EQ(r.usable, c.usable) << c.name;
  }
}

// Uses the form without a folder to keep out, so any excluded folder in these rows follows from
// the two roots alone.
CopyRoots Roots(const char* source, const char* target) { return MakeRoots(source, target); }

TEST(RootsOf, LeftOutOfTheListing) {
  const struct {
    const char* name;
    CopyDirection direction;
    const char* data;
    const char* user;
    const char* excluded;
  } kCases[] = {
      {"apart", CopyDirection::Backup, "F:\\VEXLO", "C:\\Docs\\", ""},
      {"user folder is the data drive: the whole data folder", CopyDirection::Backup, "F:\\VEXLO", "F:\\",
       "F:\\VEXLO\\"},
      {"user folder is the data folder: the whole data folder", CopyDirection::Backup, "F:\\VEXLO", "f:\\vexlo\\",
       "F:\\VEXLO\\"},
      {"user folder holds the data folder further down", CopyDirection::Backup, "F:\\Users\\Me\\VEXLO", "F:\\Users\\",
       "F:\\Users\\Me\\VEXLO\\"},
      {"user folder inside the data folder: the backup folder is apart", CopyDirection::Backup, "F:\\VEXLO",
       "F:\\VEXLO\\Docs\\", ""},
      {"restore into the data drive", CopyDirection::Restore, "F:\\VEXLO", "F:\\", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(RootsOf(c.direction, 1, c.data, c.user).excluded, c.excluded) << c.name;
}

// Compares whole levels without regard to case, so C:\Documents is not inside C:\Docs\. The folder
// itself counts as within, with or without its last backslash. An empty folder holds nothing;
// otherwise an empty exclusion would leave out every file.
TEST(PathWithin, Table) {
  const struct {
    const char* path;
    const char* folder;
    bool within;
  } kCases[] = {
      {"C:\\Docs\\a.txt", "C:\\Docs\\", true},   {"c:\\docs\\A.txt", "C:\\DOCS\\", true},
      {"C:\\Docs", "C:\\Docs\\", true},          {"C:\\Docs\\", "C:\\Docs\\", true},
      {"C:\\Documents\\a", "C:\\Docs\\", false}, {"C:\\Doc", "C:\\Docs\\", false},
      {"D:\\Docs\\a", "C:\\Docs\\", false},      {"C:\\a", "", false},
      {"C:\\乗\\b", "C:\\乗\\", true},           {"C:\\我的文档\\b", "C:\\我的文件\\", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(PathWithin(c.path, c.folder), c.within) << c.path << " in " << c.folder;
}

// The target is the target root plus what follows the source root, and the root is cut off once,
// at the front: C:\D\C\D\x gives F:\B\C\D\x. An empty result means the file must not be copied.
// That covers a file outside the root and a restore that would overwrite a file still to be read
// from the backup. A backup target inside the source is allowed, because it lies in the excluded
// folder.
TEST(TargetOf, Table) {
  const struct {
    const char* name;
    CopyRoots roots;
    const char* file;
    const char* target;
    const char* excluded;
  } kCases[] = {
      {"file in the root", Roots("C:\\Docs\\", "F:\\VEXLO\\备份资料\\我的文档\\"), "C:\\Docs\\a.txt",
       "F:\\VEXLO\\备份资料\\我的文档\\a.txt", ""},
      {"nested, GBK names", Roots("C:\\Docs\\", "F:\\B\\"), "C:\\Docs\\乗\\文档.doc", "F:\\B\\乗\\文档.doc", ""},
      {"root in another case", Roots("C:\\DOCS\\", "F:\\B\\"), "c:\\docs\\x", "F:\\B\\x", ""},
      {"root text again further on", Roots("C:\\D\\", "F:\\B\\"), "C:\\D\\C\\D\\x", "F:\\B\\C\\D\\x", ""},
      {"file outside the root", Roots("C:\\Docs\\", "F:\\B\\"), "C:\\Other\\x", "", ""},
      {"same root both ways", Roots("D:\\Docs\\", "d:\\docs\\"), "D:\\Docs\\x", "", "d:\\docs\\"},
      {"user folder is a drive root: backup target inside the source", Roots("D:\\", "D:\\VEXLO\\备份资料\\我的文档\\"),
       "D:\\a.txt", "D:\\VEXLO\\备份资料\\我的文档\\a.txt", "D:\\VEXLO\\备份资料\\我的文档\\"},
      {"restore into a drive root", Roots("D:\\VEXLO\\备份资料\\我的文档\\", "D:\\"),
       "D:\\VEXLO\\备份资料\\我的文档\\a.txt", "D:\\a.txt", ""},
      {"restore whose target would be a source file", Roots("D:\\VEXLO\\备份资料\\我的文档\\", "D:\\"),
       "D:\\VEXLO\\备份资料\\我的文档\\VEXLO\\备份资料\\我的文档\\a.txt", "", ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(TargetOf(c.file, c.roots), c.target) << c.name;
    EXPECT_EQ(c.roots.excluded, c.excluded) << c.name;
  }
  EXPECT_EQ(TargetOf("C:\\Docs\\a", Roots("C:\\Docs\\", "")), "");
}

// The parent comes back without a closing backslash, and a name without any level gives an empty
// text. "F:\a乗" gives "F:", since the last byte of 乗 ends no level.
TEST(ParentFolderOf, Table) {
  const struct {
    const char* path;
    const char* parent;
  } kCases[] = {
      {"F:\\B\\a.txt", "F:\\B"},
      {"F:\\B\\c\\d.txt", "F:\\B\\c"},
      {"F:\\a乗", "F:"},
      {"F:\\乗\\a", "F:\\乗"},
      {"a.txt", ""},
      {"F:\\B\\", "F:\\B"},
      // 80 and FF are characters of one byte: the "\" after them ends a level.
      {"F:\\a\x80\\b", "F:\\a\x80"},
      {"F:\\\xFF\\b", "F:\\\xFF"},
  };
  for (const auto& c : kCases) EXPECT_EQ(ParentFolderOf(c.path), c.parent) << c.path;
}

// The numbers are Windows error codes, such as 112 for a full disk and 32 for a sharing violation.
// A code without a cause of its own, 0 included, becomes Other, so a failure that left no error is
// still counted.
TEST(CopyFailureOfError, Table) {
  const struct {
    unsigned long error;
    CopyFailure why;
  } kCases[] = {
      {112, CopyFailure::NoSpace}, {39, CopyFailure::NoSpace}, {32, CopyFailure::InUse},
      {33, CopyFailure::InUse},    {1224, CopyFailure::InUse}, {5, CopyFailure::AccessDenied},
      {19, CopyFailure::ReadOnly}, {0, CopyFailure::Other},    {2, CopyFailure::Other},
      {3, CopyFailure::Other},     {1113, CopyFailure::Other},
  };
  for (const auto& c : kCases) EXPECT_EQ(CopyFailureOfError(c.error), c.why) << c.error;
}

// The suffix has to close the name, in any case, with at least one character before it. A file
// called just ".vexlo-part" is therefore treated as the user's own.
TEST(IsCopyLeftover, Table) {
  const struct {
    const char* name;
    bool leftover;
  } kCases[] = {
      {"a.txt.vexlo-part", true},  {"~1234.vexlo-part", true}, {"A.TXT.VEXLO-PART", true},
      {"乗.vexlo-part", true},     {".vexlo-part", false},     {"a.txt", false},
      {"a.vexlo-part.txt", false}, {"vexlo-part", false},      {"a.txt.vexlo-par", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(IsCopyLeftover(c.name), c.leftover) << c.name;
}

TEST(ProgressOf, Table) {
  const struct {
    CopyDirection direction;
    // The folder number, the file's position counted from 1, and the number of files.
    int k, i, n;
    const char* status;
    // The bar is cut down to a whole number while the percentage text is rounded to two places, so
    // 2 of 3 gives 66 beside "66.67%". For 29 of 100 the bar is 28, because 29 / 100 * 100 in
    // floating point comes out just below 29.
    int bar;
    const char* percentage;
  } kCases[] = {
      {CopyDirection::Backup, 1, 1, 3, "当前我的文档备份1/3", 33, "33.33%"},
      {CopyDirection::Backup, 1, 2, 3, "当前我的文档备份2/3", 66, "66.67%"},
      {CopyDirection::Backup, 1, 3, 3, "当前我的文档备份3/3", 100, "100.00%"},
      {CopyDirection::Backup, 2, 1, 8, "当前收藏夹备份1/8", 12, "12.50%"},
      {CopyDirection::Restore, 2, 1, 6, "当前我的收藏夹恢复1/6", 16, "16.67%"},
      {CopyDirection::Restore, 3, 3, 120, "当前系统桌面恢复3/120", 2, "2.50%"},
      {CopyDirection::Backup, 3, 29, 100, "当前系统桌面备份29/100", 28, "29.00%"},
      {CopyDirection::Restore, 1, 1, 1, "当前我的文档恢复1/1", 100, "100.00%"},
      {CopyDirection::Backup, 1, 1, 200000, "当前我的文档备份1/200000", 0, "0.00%"},
  };
  for (const auto& c : kCases) {
    CopyProgress p = ProgressOf(c.direction, c.k, c.i, c.n);
    EXPECT_EQ(p.status, c.status);
    EXPECT_EQ(p.bar, c.bar) << c.status;
    EXPECT_EQ(p.percentage, c.percentage) << c.status;
  }
}

}  // namespace
