// The tree copy under Wine on mapped drives: D: holds the user's folders,
// E: the data partition, F: a user folder that is a whole drive.
#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "program_state/program_values.h"
#include "runtime/system.h"
#include "ui/ui.h"
#include "userdata/tests/tree_fixture_win.h"
#include "userdata/tree_copy.h"
#include "userdata/userdata_seams.h"

namespace {

// Runs the copy against real files, from the smallest step to the largest: listing a tree, making
// folders, copying one file, copying a tree, and at last a user folder copied on a worker thread
// while the dialog's controls show progress. Tests put their files in place, run the step and read
// the results back from disk. The drives keep their files between tests, so the trees used are
// mostly removed first. The system's file copy and the lookup of user folders can be swapped for
// scripted ones; both swaps outlast a test, so whoever makes one puts the previous setting back.
std::vector<std::string> Members(const TextArray& list) { return list.Items(); }

// Counts from 0, while the list's own [] counts from 1. The tests compare these positions with one
// another, so the base makes no difference. A path that is not there gives -1.
int IndexOf(const TextArray& list, const std::string& path) {
  auto it = std::find(list.begin(), list.end(), path);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// ------------------------------------------------------------ lister

TEST(ListFilesRecursive, BreadthFirstHiddenSystemAndGbkNames) {
  // Files left from an earlier run would change the counts below.
  RemoveTree("D:\\list");
  ASSERT_TRUE(Put("D:\\list\\r1.txt", "1"));
  ASSERT_TRUE(Put("D:\\list\\乗.txt", "2", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(Put("D:\\list\\a\\a1.txt", "3", FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(Put("D:\\list\\a\\b\\b1.txt", "4", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(Put("D:\\list\\c\\c1.txt", "5"));
  ASSERT_TRUE(Put("D:\\list\\c\\文档乗\\d1.txt", "6"));
  MakeDirs("D:\\list\\empty");
  MakeDirs("D:\\list\\a\\b\\空");
  // The folder is hidden after its files are made; the lister has to enter it all the same.
  SetFileAttributesW(W("D:\\list\\c").c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);

  // An entry from before the call shows that the lister appends to the list and does not clear it.
  TextArray list{"kept"};
  EXPECT_EQ(ListFilesRecursive("D:\\list", list), 0);
  // One entry from before plus six files. The two empty folders add nothing, so an empty folder is
  // never seen by the copy.
  ASSERT_EQ(list.Count(), 7);
  EXPECT_EQ(list[1], "kept");
  const std::set<std::string> expected = {"D:\\list\\r1.txt",    "D:\\list\\乗.txt",
                                          "D:\\list\\a\\a1.txt", "D:\\list\\a\\b\\b1.txt",
                                          "D:\\list\\c\\c1.txt", "D:\\list\\c\\文档乗\\d1.txt"};
  std::vector<std::string> got(list.begin() + 1, list.end());
  EXPECT_EQ(std::set<std::string>(got.begin(), got.end()), expected);
  // Level by level: root, then a and c, then b and 文档乗.
  int r1 = IndexOf(list, "D:\\list\\r1.txt"), r2 = IndexOf(list, "D:\\list\\乗.txt");
  int a1 = IndexOf(list, "D:\\list\\a\\a1.txt"), c1 = IndexOf(list, "D:\\list\\c\\c1.txt");
  int b1 = IndexOf(list, "D:\\list\\a\\b\\b1.txt"), d1 = IndexOf(list, "D:\\list\\c\\文档乗\\d1.txt");
  // The order within a folder is up to the file system, so the test compares the last file of one
  // level with the first of the next instead of a fixed sequence.
  EXPECT_LT(std::max(r1, r2), std::min(a1, c1));
  EXPECT_LT(std::max(a1, c1), std::min(b1, d1));
  // b was queued from a and 文档乗 from c, in the order a and c came.
  EXPECT_EQ(a1 < c1, b1 < d1);
}

TEST(ListFilesRecursive, RootAsGivenMissingRootAndExcludedTree) {
  RemoveTree("D:\\given");
  ASSERT_TRUE(Put("D:\\given\\x.txt", "x"));
  ASSERT_TRUE(Put("D:\\given\\skip\\in.txt", "s"));
  ASSERT_TRUE(Put("D:\\given\\skipper\\out.txt", "o"));
  TextArray list;
  // The listed paths keep the root as the caller spelled it, here in another case than on disk,
  // since the target is later found by cutting off that same root. The excluded folder matches in
  // any case but by whole levels, so "skipper" is still listed.
  EXPECT_EQ(ListFilesRecursive("d:\\GIVEN\\", list, "D:\\given\\SKIP\\"), 0);
  std::vector<std::string> got = Members(list);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"d:\\GIVEN\\skipper\\out.txt", "d:\\GIVEN\\x.txt"}));

  TextArray none;
  // A missing root counts as an empty one: nothing is listed and no failure is returned.
  EXPECT_EQ(ListFilesRecursive("D:\\no such folder\\", none), 0);
  EXPECT_EQ(none.Count(), 0);
}

TEST(ListFilesRecursive, LongPathsAndNamesWithoutGbkForm) {
  RemoveTree("D:\\deep");
  std::string dir = "D:\\deep";
  for (char c = 'a'; c < 'i'; ++c) dir += "\\" + LongName(c);
  // Eight long levels take the path past MAX_PATH, which is 260 characters, so the lister cannot
  // rely on plain Windows paths.
  ASSERT_GT(dir.size(), 300u);
  ASSERT_TRUE(Put(dir + "\\长.txt", "long"));
  // A Thai letter has no GBK form, so no GBK path can name this file.
  ASSERT_TRUE(PutWide(W("D:\\deep") + L"\\\x0E01.txt", "thai"));
  TextArray list;
  // The return value is the number of files that could not be listed. The Thai name adds 1 here
  // and stays out of the list, so the loss is reported instead of passing unseen.
  EXPECT_EQ(ListFilesRecursive("D:\\deep\\", list), 1);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[1], dir + "\\长.txt");
}

TEST(ListFilesRecursive, LinksToFoldersAreNotFollowed) {
  TextArray list;
  // This test makes no files of its own: the tree on G: has to be in place before it runs, and the
  // expected list below depends on its content. Following a link could list files twice or never
  // come to an end.
  EXPECT_EQ(ListFilesRecursive("G:\\docs\\", list), 0);
  std::vector<std::string> got = Members(list);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"G:\\docs\\a.txt", "G:\\docs\\sub\\b.txt"}));
}

// ------------------------------------------------------------ folders and files

TEST(EnsureDirectoryPath, Table) {
  // Clears the tree so that the folders found afterwards were made by the calls below.
  RemoveTree("E:\\ens");
  ASSERT_TRUE(Put("E:\\ens\\file", "f"));
  const struct {
    const char* path;
    // The function writes to its argument: the path gets a closing backslash, even when making the
    // folder fails.
    const char* after;  // the caller's variable afterwards
    bool result;
    const char* made;  // a folder that must exist afterwards ("" none)
  } kCases[] = {
      {"E:\\ens\\乗\\表\\x", "E:\\ens\\乗\\表\\x\\", true, "E:\\ens\\乗\\表\\x"},
      {"E:\\ens\\乗\\表\\x\\", "E:\\ens\\乗\\表\\x\\", true, "E:\\ens\\乗\\表\\x"},
      {"E:\\ens\\file\\sub", "E:\\ens\\file\\sub\\", false, ""},
      {"E:\\", "E:\\", true, "E:\\"},
      {"E:", "E:\\", true, "E:\\"},
      {"ens-relative\\a", "ens-relative\\a\\", false, ""},
  };
  for (const auto& c : kCases) {
    // A fresh variable for the call to change, so the row itself stays as written.
    Text path = c.path;
    EXPECT_EQ(EnsureDirectoryPath(path), c.result) << c.path;
    EXPECT_EQ(path, c.after) << c.path;
    if (*c.made) {
      EXPECT_TRUE(Attrs(c.made) & FILE_ATTRIBUTE_DIRECTORY) << c.path;
    }
  }
  // The trail byte 5C of 乗 (81 5C) made no folder of its own.
  EXPECT_FALSE(There("E:\\ens\\\x81"));
  // A relative path is refused before anything is made, as its place would depend on the current
  // folder.
  EXPECT_FALSE(There("ens-relative"));
  std::string deep = "E:\\ens";
  for (char c = 'a'; c < 'i'; ++c) deep += "\\" + LongName(c);
  Text longPath = deep;
  // Making folders has to get past MAX_PATH as well, or deep trees could be listed but not copied.
  EXPECT_TRUE(EnsureDirectoryPath(longPath));
  EXPECT_TRUE(Attrs(deep) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(CopyFileTo, Table) {
  RemoveTree("E:\\cp");
  // 3 << 20 is 3,145,728 bytes, so this file does not fit in a small buffer.
  const std::string big(3 << 20, 'n');
  ASSERT_TRUE(Put("E:\\cp\\src.txt", "new"));
  ASSERT_TRUE(Put("E:\\cp\\big.bin", big));
  ASSERT_TRUE(Put("E:\\cp\\hidden-src.txt", "h", FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(Put("E:\\cp\\ro-src.txt", "ro", FILE_ATTRIBUTE_READONLY));
  std::string longTarget = "E:\\cp";
  for (char c = 'a'; c < 'i'; ++c) longTarget += "\\" + LongName(c);
  // The target's folder is made beforehand because CopyFileTo makes none: the row "folder missing"
  // expects a failure.
  MakeDirs(longTarget);
  longTarget += "\\t.txt";

  const struct {
    const char* name;
    // In the row with the name of 250 characters, adding the 11 of ".vexlo-part" would give 261,
    // more than the 255 a file name may have. The temporary file needs a shorter name there, or
    // the copy would fail although the target's own name is valid.
    std::string source, target;
    // Empty means that no file is put at the target first, which differs from putting an empty
    // file. For "onto itself" the target is the source, already there.
    std::string before;  // target's content first ("" none)
    DWORD beforeAttrs;
    // Asks for an existing target to be kept. The call then returns false and the old content
    // stays.
    bool failIfExists;
    bool result;
    std::string after;
  } kCases[] = {
      {"new target", "E:\\cp\\src.txt", "E:\\cp\\t1.txt", "", 0, false, true, "new"},
      {"old target overwritten", "E:\\cp\\src.txt", "E:\\cp\\t2.txt", "old", 0, false, true, "new"},
      {"hidden old target overwritten", "E:\\cp\\src.txt", "E:\\cp\\t3.txt", "old",
       FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM, false, true, "new"},
      {"existing target kept when asked", "E:\\cp\\src.txt", "E:\\cp\\t4.txt", "old", 0, true, false, "old"},
      {"read-only target kept", "E:\\cp\\src.txt", "E:\\cp\\t5.txt", "old", FILE_ATTRIBUTE_READONLY, false, false,
       "old"},
      {"missing source keeps the old target", "E:\\cp\\none.txt", "E:\\cp\\t6.txt", "old", 0, false, false, "old"},
      {"onto itself", "E:\\cp\\src.txt", "e:\\CP\\SRC.txt", "", 0, false, false, "new"},
      {"big file", "E:\\cp\\big.bin", "E:\\cp\\乗.bin", "old", 0, false, true, big},
      {"target past MAX_PATH", "E:\\cp\\src.txt", longTarget, "", 0, false, true, "new"},
      {"read-only source over an old copy", "E:\\cp\\ro-src.txt", "E:\\cp\\t7.txt", "old", 0, false, true, "ro"},
      {"name of 250 characters", "E:\\cp\\src.txt", "E:\\cp\\" + std::string(246, 'n') + ".txt", "old", 0, false, true,
       "new"},
      {"read-only old copy kept unless asked", "E:\\cp\\src.txt", "E:\\cp\\t8.txt", "old", FILE_ATTRIBUTE_READONLY,
       true, false, "old"},
      {"folder missing", "E:\\cp\\src.txt", "E:\\cp\\nofolder\\t.txt", "", 0, false, false, "<missing>"},
      {"read-only target already the same counts as copied", "E:\\cp\\src.txt", "E:\\cp\\t10.txt", "new",
       FILE_ATTRIBUTE_READONLY, false, true, "new"},
  };
  // The rows share src.txt, so "onto itself" must leave it whole for the rows after it. A
  // read-only target is refused unless it already holds the same content: t5 keeps "old" and
  // fails, while t10 holds "new" and counts as copied.
  for (const auto& c : kCases) {
    if (!c.before.empty()) {
      ASSERT_TRUE(Put(c.target, c.before, c.beforeAttrs)) << c.name;
    }
    EXPECT_EQ(CopyFileTo(c.source, c.target, c.failIfExists), c.result) << c.name;
    std::string after = Get(c.target);
    // Compared inside EXPECT_TRUE so that a mismatch in the big file prints its size and first 20
    // bytes, not megabytes of text.
    EXPECT_TRUE(after == c.after) << c.name << ": " << after.size() << " bytes: " << after.substr(0, 20);
    // Checked after success and failure alike, because a part file left behind would end up in the
    // user's backup.
    EXPECT_FALSE(There(c.target + ".vexlo-part")) << c.name;
  }
  // Asked to, a read-only old copy is replaced by the source with its own
  // attributes.
  ASSERT_TRUE(Put("E:\\cp\\t9.txt", "old", FILE_ATTRIBUTE_READONLY));
  // The last argument allows a read-only target to be replaced.
  EXPECT_TRUE(CopyFileTo("E:\\cp\\src.txt", "E:\\cp\\t9.txt", false, true));
  EXPECT_EQ(Get("E:\\cp\\t9.txt"), "new");
  // The attribute goes because src.txt does not have it; the copy takes the source's attributes
  // and keeps none of the old target's.
  EXPECT_FALSE(Attrs("E:\\cp\\t9.txt") & FILE_ATTRIBUTE_READONLY);
  // Attributes go with the copy.
  ASSERT_TRUE(CopyFileTo("E:\\cp\\hidden-src.txt", "E:\\cp\\hidden-copy.txt"));
  EXPECT_TRUE(Attrs("E:\\cp\\hidden-copy.txt") & FILE_ATTRIBUTE_HIDDEN);
  // t7.txt was written by the table's row with the read-only source, so this line needs the loop
  // above to have run.
  EXPECT_TRUE(Attrs("E:\\cp\\t7.txt") & FILE_ATTRIBUTE_READONLY);
}

// The system's copy refusing with a given error after writing part of
// its target, as a full disk does.
constexpr long kRealCopy = -1;
// The swapped-in copy is a plain function that cannot carry a value of its own, so the error for
// the current row reaches it through this variable.
DWORD gRefusal = 0;
bool RefusingCopy(const wchar_t*, const wchar_t* to, bool) {
  PutWide(to, "half");
  // Set last, since writing the half file may itself change the thread's last error.
  SetLastError(gRefusal);
  return false;
}

// Another program holding a file open with the given sharing.
struct Held {
  HANDLE h;
  // The share value says what others may still do with the file. 0 shuts out any other opening;
  // read and write without delete lets others open the file but not replace or rename it. If the
  // file cannot be opened, h is INVALID_HANDLE_VALUE, and the caller has to check it.
  Held(const std::string& path, DWORD share)
      : h(CreateFileW(W(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~Held() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

TEST(CopyFileTo, CausesOfFailure) {
  RemoveTree("E:\\why");
  ASSERT_TRUE(Put("E:\\why\\src.txt", "new"));
  const struct {
    const char* name;
    std::string source, target, before;  // before: the target's content ("" none)
    DWORD beforeAttrs;
    const char* held;  // a file another program holds open ("" none)
    DWORD heldShare;
    // With kRealCopy the system's copy runs and the cause comes from the real state of the files.
    // Any other value is the error that RefusingCopy leaves behind, ERROR_SUCCESS included.
    long refusal;  // the system's copy refuses with this error (kRealCopy: the real copy)
    CopyFailure why;
    std::string after;
  } kCases[] = {
      {"source held open", "E:\\why\\src.txt", "E:\\why\\t1.txt", "", 0, "E:\\why\\src.txt", 0, kRealCopy,
       CopyFailure::InUse, "<missing>"},
      {"target held open", "E:\\why\\src.txt", "E:\\why\\t2.txt", "old", 0, "E:\\why\\t2.txt",
       FILE_SHARE_READ | FILE_SHARE_WRITE, kRealCopy, CopyFailure::InUse, "old"},
      {"disk full", "E:\\why\\src.txt", "E:\\why\\t3.txt", "old", 0, "", 0, ERROR_DISK_FULL, CopyFailure::NoSpace,
       "old"},
      {"access denied", "E:\\why\\src.txt", "E:\\why\\t4.txt", "", 0, "", 0, ERROR_ACCESS_DENIED,
       CopyFailure::AccessDenied, "<missing>"},
      {"refused without a word", "E:\\why\\src.txt", "E:\\why\\t5.txt", "", 0, "", 0, ERROR_SUCCESS, CopyFailure::Other,
       "<missing>"},
      {"read-only target of other content", "E:\\why\\src.txt", "E:\\why\\t6.txt", "mine", FILE_ATTRIBUTE_READONLY, "",
       0, kRealCopy, CopyFailure::ReadOnly, "mine"},
  };
  for (const auto& c : kCases) {
    if (!c.before.empty()) {
      ASSERT_TRUE(Put(c.target, c.before, c.beforeAttrs)) << c.name;
    }
    gRefusal = static_cast<DWORD>(c.refusal);
    // nullptr selects the system's own copy. The call returns the setting from before, which is
    // put back further down.
    FileCopyCall previous = SetFileCopyCallForTesting(c.refusal == kRealCopy ? nullptr : RefusingCopy);
    // Set anew in each row, so a cause from the row before cannot be read by mistake.
    CopyFailure why = CopyFailure::Other;
    {
      // The block closes the handle before the checks: a source held with share 0 could not be
      // opened, and the next rows need it too. A row without a held file passes an empty path, and
      // its failed opening is not checked.
      Held held(c.held, c.heldShare);
      if (*c.held) {
        ASSERT_NE(held.h, INVALID_HANDLE_VALUE) << c.name;
      }
      EXPECT_FALSE(CopyFileTo(c.source, c.target, false, false, &why)) << c.name;
    }
    SetFileCopyCallForTesting(previous);
    // Cast to int so that a mismatch prints the two causes as numbers.
    EXPECT_EQ(static_cast<int>(why), static_cast<int>(c.why)) << c.name;
    EXPECT_EQ(Get(c.target), c.after) << c.name;
    EXPECT_FALSE(There(c.target + ".vexlo-part")) << c.name;
  }
}

// A copy that breaks off half-way (disk full, a read error) after writing
// part of its target: the old copy must survive whole, and no part stay.
bool HalfCopy(const wchar_t*, const wchar_t* to, bool) {
  // Leaves a partial file at the path it was given. The old target survives because CopyFileTo
  // hands over a temporary path and replaces the target after a whole copy.
  PutWide(to, "half");
  return false;
}

TEST(CopyFileTo, BrokenCopyKeepsTheOldTarget) {
  RemoveTree("E:\\half");
  ASSERT_TRUE(Put("E:\\half\\src.bin", "the new file"));
  ASSERT_TRUE(Put("E:\\half\\dst.bin", "the old backup"));
  ASSERT_TRUE(Put("E:\\half\\ro.bin", "the old read-only backup", FILE_ATTRIBUTE_READONLY));
  FileCopyCall previous = SetFileCopyCallForTesting(HalfCopy);
  EXPECT_FALSE(CopyFileTo("E:\\half\\src.bin", "E:\\half\\dst.bin"));
  // Replacing is allowed here, yet the copy fails before that point. The old file must keep both
  // its content and its read-only attribute, so the attribute may not be lost for a copy that
  // never arrives.
  EXPECT_FALSE(CopyFileTo("E:\\half\\src.bin", "E:\\half\\ro.bin", false, true));
  EXPECT_FALSE(CopyFileTo("E:\\half\\src.bin", "E:\\half\\new.bin"));
  SetFileCopyCallForTesting(previous);
  EXPECT_EQ(Get("E:\\half\\dst.bin"), "the old backup");
  EXPECT_EQ(Get("E:\\half\\ro.bin"), "the old read-only backup");
  EXPECT_TRUE(Attrs("E:\\half\\ro.bin") & FILE_ATTRIBUTE_READONLY);
  // Without an old target a broken copy leaves nothing, so a half file cannot pass for a backup.
  EXPECT_FALSE(There("E:\\half\\new.bin"));
  EXPECT_FALSE(There("E:\\half\\dst.bin.vexlo-part"));
  EXPECT_FALSE(There("E:\\half\\new.bin.vexlo-part"));
}

// ------------------------------------------------------------ folder copy

class Recorder : public CopyProgressSink {
 public:
  std::vector<std::string> shown;
  void Show(const CopyProgress& p) override {
    // One text per step, as "status bar percentage", the same layout that Shown() reads from the
    // real controls.
    shown.push_back(p.status + " " + std::to_string(p.bar) + " " + p.percentage);
  }
};

// keepOut names a folder to leave out of the listing. Empty, as in the restore rows, adds none.
CopyRoots RootsFor(const char* source, const char* target, const char* keepOut = "") {
  return MakeRoots(source, target, keepOut);
}

TEST(CopyTree, ThreeFilesShowProgressBeforeEachCopy) {
  RemoveTree("D:\\three");
  RemoveTree("E:\\three");
  ASSERT_TRUE(Put("D:\\three\\1.txt", "1"));
  ASSERT_TRUE(Put("D:\\three\\2.txt", "2"));
  ASSERT_TRUE(Put("D:\\three\\sub\\3.txt", "3"));
  TextArray list;
  Recorder progress;
  CopyOutcome out = CopyTree(CopyDirection::Backup, 1, RootsFor("D:\\three\\", "E:\\three\\"), list, progress);
  // The numbers count the file about to be copied, so the bar stands at 100 while the last file is
  // still on its way.
  EXPECT_EQ(progress.shown, (std::vector<std::string>{"当前我的文档备份1/3 33 33.33%", "当前我的文档备份2/3 66 66.67%",
                                                      "当前我的文档备份3/3 100 100.00%"}));
  EXPECT_EQ(out.listed, 3);
  EXPECT_EQ(out.copied, 3);
  EXPECT_EQ(out.failed, 0);
  EXPECT_TRUE(out.Complete());
  EXPECT_EQ(Get("E:\\three\\sub\\3.txt"), "3");
}

// What failed is counted by cause, from the lister as from the copy.
TEST(CopyTree, FailuresCountedByCause) {
  RemoveTree("D:\\causes");
  RemoveTree("E:\\causes");
  ASSERT_TRUE(Put("D:\\causes\\ok.txt", "ok"));
  ASSERT_TRUE(Put("D:\\causes\\open.txt", "open"));
  ASSERT_TRUE(PutWide(W("D:\\causes") + L"\\\x0E01.txt", "thai"));
  TextArray list;
  Recorder progress;
  // Declared outside the block so that the result outlives the held file.
  CopyOutcome out;
  {
    Held held("D:\\causes\\open.txt", 0);
    ASSERT_NE(held.h, INVALID_HANDLE_VALUE);
    out = CopyTree(CopyDirection::Backup, 1, RootsFor("D:\\causes\\", "E:\\causes\\"), list, progress);
  }
  EXPECT_EQ(out.listed, 2);
  EXPECT_EQ(out.copied, 1);
  // The Thai file is not among the 2 listed but does count as failed: 1 copied and 2 failed make 3
  // files, one more than listed. Listed is therefore not the sum of the other two.
  EXPECT_EQ(out.failed, 2);
  EXPECT_EQ(out.causes.Of(CopyFailure::InUse), 1);
  EXPECT_EQ(out.causes.Of(CopyFailure::NameWithoutGbk), 1);
  EXPECT_EQ(out.causes.Total(), 2);
}

// Each case names its roots, the files there first, and what must hold.
struct TreeCase {
  const char* name;
  const char* source;
  const char* target;
  const char* keepOut;
  std::vector<std::pair<std::string, std::string>> files;  // path, content
  // Part files left by a killed copy appear in none of the three counts, and files the roots rule
  // out are listed and then failed.
  int listed, copied, failed;
  std::vector<std::pair<std::string, std::string>> after;  // path, content ("<missing>": absent)
};

TEST(CopyTree, Table) {
  std::string deepSource = "D:\\tdeep", deepTarget = "E:\\tdeep\\备份资料\\我的文档";
  std::string rel;
  for (char c = 'a'; c < 'g'; ++c) rel += "\\" + LongName(c);
  // The trees are cleared once, before the table, and not in front of each row: the last row
  // restores what the whole-drive row has put on F:, so the order of those two matters.
  RemoveTree("D:\\tdeep");
  RemoveTree("E:\\tdeep");
  RemoveTree("D:\\same");
  RemoveTree("D:\\inner");
  RemoveTree("D:\\blocked");
  RemoveTree("E:\\blocked");
  // Clears the whole drive, because this drive's root is the user folder in a row below and any
  // stray file would be counted.
  RemoveTree("F:");
  RemoveTree("E:\\dd");
  RemoveTree("E:\\left");
  RemoveTree("D:\\left");
  const std::string part = "E:\\left\\备份资料\\我的文档\\";
  const TreeCase kCases[] = {
      {"source past MAX_PATH, target further still",
       "D:\\tdeep\\",
       "E:\\tdeep\\备份资料\\我的文档\\",
       "E:\\tdeep\\",
       {{deepSource + rel + "\\x.txt", "deep"}},
       1,
       1,
       0,
       {{deepTarget + rel + "\\x.txt", "deep"}}},
      {"source and target the same folder",
       "D:\\same\\",
       "d:\\SAME\\",
       "",
       {{"D:\\same\\a.txt", "a"}},
       1,
       0,
       1,
       {{"D:\\same\\a.txt", "a"}}},
      {"no data folder: nothing written on the current drive",
       "D:\\inner\\",
       "\\备份资料\\我的文档\\",
       "",
       {{"D:\\inner\\a.txt", "a"}},
       1,
       0,
       1,
       {{"C:\\备份资料", "<missing>"}, {"D:\\备份资料", "<missing>"}}},
      {"target folder blocked by a file",
       "D:\\blocked\\",
       "E:\\blocked\\备份资料\\我的文档\\",
       "E:\\blocked\\",
       {{"D:\\blocked\\a.txt", "a"}, {"D:\\blocked\\b\\b.txt", "b"}, {"E:\\blocked\\备份资料", "a file"}},
       2,
       0,
       2,
       {{"E:\\blocked\\备份资料", "a file"}}},
      {"user folder is a whole drive holding the data folder",
       "F:\\",
       "F:\\VEXLO\\备份资料\\我的文档\\",
       "F:\\VEXLO\\",
       {{"F:\\a.txt", "a"},
        {"F:\\s\\b.txt", "b"},
        {"F:\\VEXLO\\备份资料\\我的文档\\old.txt", "old"},
        {"F:\\VEXLO\\win7.gho", "image"},
        {"F:\\VEXLO\\备份资料\\我的收藏夹\\f.url", "fav"}},
       2,
       2,
       0,
       {{"F:\\VEXLO\\备份资料\\我的文档\\a.txt", "a"},
        {"F:\\VEXLO\\备份资料\\我的文档\\s\\b.txt", "b"},
        {"F:\\VEXLO\\备份资料\\我的文档\\VEXLO", "<missing>"}}},
      {"user folder is the data folder itself: none of it is copied",
       "E:\\dd\\VEXLO\\",
       "E:\\dd\\VEXLO\\备份资料\\我的文档\\",
       "E:\\dd\\VEXLO\\",
       {{"E:\\dd\\VEXLO\\win7.gho", "image"},
        {"E:\\dd\\VEXLO\\notes.txt", "n"},
        {"E:\\dd\\VEXLO\\备份资料\\我的收藏夹\\f.url", "fav"}},
       0,
       0,
       0,
       {{"E:\\dd\\VEXLO\\备份资料\\我的文档", "<missing>"}, {"E:\\dd\\VEXLO\\win7.gho", "image"}}},
      {"a killed copy's part files in the backup: deleted, not restored",
       "E:\\left\\备份资料\\我的文档\\",
       "D:\\left\\",
       "",
       {{part + "a.txt", "a"}, {part + "a.txt.vexlo-part", "half"}, {part + "sub\\~4242.vexlo-part", "half"}},
       1,
       1,
       0,
       {{"D:\\left\\a.txt", "a"},
        {"D:\\left\\a.txt.vexlo-part", "<missing>"},
        {"D:\\left\\sub", "<missing>"},
        {part + "a.txt.vexlo-part", "<missing>"},
        {part + "sub\\~4242.vexlo-part", "<missing>"}}},
      {"restore into a whole drive that holds the backup",
       "F:\\VEXLO\\备份资料\\我的文档\\",
       "F:\\",
       "",
       {},
       3,
       3,
       0,
       {{"F:\\old.txt", "old"}, {"F:\\a.txt", "a"}, {"F:\\s\\b.txt", "b"}}},
  };
  for (const auto& c : kCases) {
    // The last row puts no files. Its 3 are old.txt, a.txt and s\b.txt, which the whole-drive row
    // left in the backup folder.
    for (const auto& f : c.files) ASSERT_TRUE(Put(f.first, f.second)) << c.name << " " << f.first;
    TextArray list;
    Recorder progress;
    // Restore rows pass Backup too, since the roots given here already say where files go.
    CopyOutcome out = CopyTree(CopyDirection::Backup, 1, RootsFor(c.source, c.target, c.keepOut), list, progress);
    EXPECT_EQ(out.listed, c.listed) << c.name;
    EXPECT_EQ(out.copied, c.copied) << c.name;
    EXPECT_EQ(out.failed, c.failed) << c.name;
    // Progress is shown for failed files as well: with the target folder blocked, 2 are listed,
    // none copied, and the display still moves twice.
    EXPECT_EQ(static_cast<int>(progress.shown.size()), c.listed) << c.name;
    for (const auto& a : c.after) {
      if (a.second == "<missing>") {
        // For the rows without a usable target this proves that nothing was written, neither on
        // the drive in use nor elsewhere.
        EXPECT_FALSE(There(a.first)) << c.name << " " << a.first;
      } else {
        EXPECT_EQ(Get(a.first), a.second) << c.name << " " << a.first;
      }
    }
  }
}

// ------------------------------------------------------------ user folders

Text gUserFolders[4];
// Stands in for Windows' answer. Codes 1 to 3 read the table, whose place 0 is unused; any other
// code gives an empty text, which means that no folder is named.
Text ScriptedUserFolder(int code) { return code >= 1 && code <= 3 ? gUserFolders[code] : Text(); }

// Takes a pointer to the function object in OnWorker, which stays alive because OnWorker returns
// after the thread has ended.
DWORD WINAPI RunFunction(LPVOID p) {
  (*static_cast<std::function<void()>*>(p))();
  return 0;
}

// body on a worker thread while this (the window's) thread keeps pumping,
// as the workers run beside the dialog's events.
void OnWorker(std::function<void()> body) {
  HANDLE t = CreateThread(nullptr, 0, RunFunction, &body, 0, nullptr);
  // Wakes for the thread's end or for waiting messages. A plain wait on the thread could hang for
  // good: a worker that updates a control may need this thread to answer, and this thread would be
  // waiting for the worker.
  while (MsgWaitForMultipleObjects(1, &t, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) {
    MSG m;
    // Empties the queue before waiting again, since the wait does not wake a second time for
    // messages it has already reported.
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }
  CloseHandle(t);
}

// Runs CopyUserFolder as the program does, on a worker thread with the controls of the real
// dialog. The dialog is loaded once for all tests, so its controls keep what the previous test
// showed; a test that needs a known state calls Mark() first. The scripted folder lookup is put in
// before each test and taken out after it.
class UserFolderCopy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartUi();
    ASSERT_TRUE(LoadWindow(kDataBackupDialog));
  }
  static void TearDownTestSuite() { DestroyUnit(kDataBackupDialog); }
  void SetUp() override { previous_ = SetUserFolderQueryForTesting(ScriptedUserFolder); }
  void TearDown() override { SetUserFolderQueryForTesting(previous_); }

  // Returns after the worker has ended, so the locals captured by reference are still there while
  // it runs and the result is complete.
  CopyOutcome Copy(CopyDirection direction, int k) {
    CopyOutcome out;
    TextArray list;
    OnWorker([&] {
      out = CopyUserFolder(direction, k, list, DataBackupDialog::透明标签2, DataBackupDialog::进度条1,
                           DataBackupDialog::透明标签1);
    });
    return out;
  }
  // 7 is neither the start nor the end of a run, so a bar that was reset or filled can be told
  // from one left alone.
  static void Mark() {
    SetCaption(DataBackupDialog::透明标签2, "准备备份");
    SetProgress(DataBackupDialog::进度条1, 7);
    SetCaption(DataBackupDialog::透明标签1, "0%");
  }
  // The bar's position as the control itself has it (the toolkit keeps
  // no readable copy of a plain bar's position).
  static std::string Shown() {
    // Finds the first progress bar directly inside the dialog. Another one placed in front of it
    // would be read instead.
    HWND bar =
        FindWindowExW(reinterpret_cast<HWND>(NativeWindowHandle(kDataBackupDialog)), nullptr, PROGRESS_CLASSW, nullptr);
    return GetCaption(DataBackupDialog::透明标签2) + " " + std::to_string(SendMessageW(bar, PBM_GETPOS, 0, 0)) + " " +
           GetCaption(DataBackupDialog::透明标签1);
  }
  // "<missing>" asks that the path not exist; any other text is the whole expected content.
  static void ExpectFiles(const std::vector<std::pair<std::string, std::string>>& files, const char* step) {
    for (const auto& f : files) {
      if (f.second == "<missing>") {
        EXPECT_FALSE(There(f.first)) << step << " " << f.first;
      } else {
        EXPECT_EQ(Get(f.first), f.second) << step << " " << f.first;
      }
    }
  }

  // What SetUp found in place, handed back by TearDown even when a test has changed the lookup
  // again.
  UserFolderQuery previous_ = nullptr;
};

TEST_F(UserFolderCopy, BackupTwiceThenRestoreIntoAFreshProfile) {
  RemoveTree("D:\\Docs");
  RemoveTree("D:\\Fresh");
  RemoveTree("E:\\VEXLO");
  MakeDirs("E:\\VEXLO");
  ASSERT_TRUE(Put("D:\\Docs\\a.txt", "a1"));
  ASSERT_TRUE(Put("D:\\Docs\\乗.txt", "k", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(Put("D:\\Docs\\sub\\b.txt", "b"));
  ASSERT_TRUE(Put("D:\\Docs\\sub\\deeper\\c.txt", "c"));
  ASSERT_TRUE(Put("D:\\Docs\\desktop.ini", "ini1", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  MakeDirs("D:\\Docs\\空");
  DataFolder = "E:\\VEXLO";
  gUserFolders[1] = "D:\\Docs\\";
  const std::string b = "E:\\VEXLO\\备份资料\\我的文档\\";

  CopyOutcome first = Copy(CopyDirection::Backup, 1);
  // a.txt, 乗.txt, desktop.ini, b.txt and c.txt. The empty folder 空 is not counted and gets no
  // folder in the backup.
  EXPECT_EQ(first.listed, 5);
  EXPECT_EQ(first.copied, 5);
  EXPECT_TRUE(first.Complete());
  EXPECT_EQ(Shown(), "当前我的文档备份5/5 100 100.00%");
  ExpectFiles({{b + "a.txt", "a1"},
               {b + "乗.txt", "k"},
               {b + "sub\\b.txt", "b"},
               {b + "sub\\deeper\\c.txt", "c"},
               {b + "desktop.ini", "ini1"},
               {b + "空", "<missing>"}},
              "first backup");
  // Masked to the two attributes of interest, as the system may set others on the copy, such as
  // the archive attribute.
  DWORD kept = Attrs(b + "desktop.ini") & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  EXPECT_EQ(kept, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));

  // A file deleted since stays in the backup; changed ones, hidden or
  // read-only or not, are overwritten.
  SetFileAttributesW(W("D:\\Docs\\desktop.ini").c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(DeleteFileW(W("D:\\Docs\\sub\\b.txt").c_str()));
  ASSERT_TRUE(Put("D:\\Docs\\a.txt", "a2"));
  ASSERT_TRUE(Put("D:\\Docs\\乗.txt", "k2", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(Put("D:\\Docs\\desktop.ini", "ini2", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
  CopyOutcome second = Copy(CopyDirection::Backup, 1);
  // One fewer than before, because b.txt is gone from the source. Its earlier copy stays in the
  // backup, so a backup never deletes what the user has removed since.
  EXPECT_EQ(second.listed, 4);
  // All 4 includes 乗.txt, whose old copy is read-only since the first run. A backup must replace
  // such copies, or a read-only file could be saved just once.
  EXPECT_EQ(second.copied, 4);
  EXPECT_EQ(Shown(), "当前我的文档备份4/4 100 100.00%");
  ExpectFiles({{b + "a.txt", "a2"}, {b + "乗.txt", "k2"}, {b + "sub\\b.txt", "b"}, {b + "desktop.ini", "ini2"}},
              "second backup");
  EXPECT_TRUE(Attrs(b + "乗.txt") & FILE_ATTRIBUTE_READONLY);

  // The restore goes to the folder of whoever runs it now; a read-only file
  // of the user's stays as it is.
  ASSERT_TRUE(Put("D:\\Fresh\\other.txt", "o"));
  ASSERT_TRUE(Put("D:\\Fresh\\乗.txt", "mine", FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(Put("D:\\Fresh\\a.txt", "stale"));
  // The folder is looked up again for each copy, so the restore follows the new answer and not the
  // folder the backup came from.
  gUserFolders[1] = "D:\\Fresh\\";
  CopyOutcome restore = Copy(CopyDirection::Restore, 1);
  EXPECT_EQ(restore.copied, 4);
  // The backup holds 5 files, the removed b.txt among them. The user's own read-only 乗.txt is kept
  // and counted as failed, so 4 + 1 = 5: a restore does not replace read-only files as a backup
  // does.
  EXPECT_EQ(restore.failed, 1);
  EXPECT_FALSE(restore.Complete());
  // The display reaches 5/5 and 100% in spite of the failure; whether all went well is told by
  // Complete() alone.
  EXPECT_EQ(Shown(), "当前我的文档恢复5/5 100 100.00%");
  // other.txt is not in the backup and stays: a restore adds and overwrites but removes nothing.
  ExpectFiles({{"D:\\Fresh\\a.txt", "a2"},
               {"D:\\Fresh\\乗.txt", "mine"},
               {"D:\\Fresh\\sub\\b.txt", "b"},
               {"D:\\Fresh\\sub\\deeper\\c.txt", "c"},
               {"D:\\Fresh\\desktop.ini", "ini2"},
               {"D:\\Fresh\\other.txt", "o"}},
              "restore");
}

TEST_F(UserFolderCopy, DesktopAndFavoritesUseTheirOwnFolders) {
  RemoveTree("D:\\Desk");
  RemoveTree("D:\\Desk2");
  RemoveTree("E:\\VEXLO");
  DataFolder = "E:\\VEXLO";
  ASSERT_TRUE(Put("D:\\Desk\\d.lnk", "link"));
  ASSERT_TRUE(Put("D:\\Fav\\f.url", "url"));
  gUserFolders[2] = "D:\\Fav\\";
  gUserFolders[3] = "D:\\Desk\\";
  EXPECT_EQ(Copy(CopyDirection::Backup, 3).copied, 1);
  EXPECT_EQ(Shown(), "当前系统桌面备份1/1 100 100.00%");
  EXPECT_EQ(Copy(CopyDirection::Backup, 2).copied, 1);
  EXPECT_EQ(Shown(), "当前收藏夹备份1/1 100 100.00%");
  ExpectFiles({{"E:\\VEXLO\\备份资料\\系统桌面\\d.lnk", "link"}, {"E:\\VEXLO\\备份资料\\我的收藏夹\\f.url", "url"}},
              "backup");
  // A new, missing desktop folder, so what is found there afterwards can only have come from the
  // restore.
  gUserFolders[3] = "D:\\Desk2\\";
  EXPECT_EQ(Copy(CopyDirection::Restore, 3).copied, 1);
  EXPECT_EQ(Shown(), "当前系统桌面恢复1/1 100 100.00%");
  // f.url was backed up as a favourite. Its absence here shows that the restore reads the
  // desktop's own sub-folder and not the whole backup.
  ExpectFiles({{"D:\\Desk2\\d.lnk", "link"}, {"D:\\Desk2\\f.url", "<missing>"}}, "restore");
}

// Nothing to copy: the controls keep what they showed and nothing is made.
TEST_F(UserFolderCopy, UnnamedOrMissingFolderChangesNothing) {
  RemoveTree("E:\\VEXLO");
  MakeDirs("E:\\VEXLO");
  DataFolder = "E:\\VEXLO";
  const struct {
    const char* name;
    CopyDirection direction;
    const char* userFolder;
  } kCases[] = {
      {"Windows names no folder", CopyDirection::Backup, ""},
      {"folder missing", CopyDirection::Backup, "D:\\Nope\\"},
      {"empty folder", CopyDirection::Backup, "D:\\EmptyDocs\\"},
      {"no backup to restore", CopyDirection::Restore, "D:\\Docs\\"},
  };
  // Holds a folder but no file, which must count as empty just the same.
  MakeDirs("D:\\EmptyDocs\\sub");
  for (const auto& c : kCases) {
    Mark();
    gUserFolders[2] = c.userFolder;
    CopyOutcome out = Copy(c.direction, 2);
    EXPECT_EQ(out.listed, 0) << c.name;
    // Complete() says that nothing failed, not that something was copied. A caller that has to
    // report an unnamed folder must find that out in another way.
    EXPECT_TRUE(out.Complete()) << c.name;
    EXPECT_EQ(Shown(), "准备备份 7 0%") << c.name;
    // The backup folder is made when there is a file to put in it, so a run without files leaves
    // no trace on the data drive.
    EXPECT_FALSE(There("E:\\VEXLO\\备份资料")) << c.name;
  }
}

// The real folders of the user running the program: the own desktop.
TEST_F(UserFolderCopy, RestoreIntoTheRealDesktop) {
  // Brings back the program's own lookup in place of the scripted one from SetUp. TearDown still
  // restores the earlier setting.
  SetUserFolderQueryForTesting(nullptr);
  RemoveTree("E:\\VEXLO");
  DataFolder = "E:\\VEXLO";
  // Uses a sub-folder of its own name, so the clean-up can remove it without touching anything
  // else on the real desktop.
  ASSERT_TRUE(Put("E:\\VEXLO\\备份资料\\系统桌面\\vexlo-userdata-test\\桌面.txt", "desk"));
  Text desktop = GetSpecialFolder(kFolderDesktop);
  ASSERT_FALSE(desktop.empty());
  // The desktop shared by all users lies under "Public"; a restore there would miss the user's
  // own.
  EXPECT_EQ(FindText(desktop, "Public", 1, true), -1) << desktop;
  EXPECT_EQ(Copy(CopyDirection::Restore, 3).copied, 1);
  // The folder is joined without a separator, so GetSpecialFolder has to return it with a closing
  // backslash.
  EXPECT_EQ(Get(desktop + "vexlo-userdata-test\\桌面.txt"), "desk");
  // The checks above are EXPECT and not ASSERT, so a failed one still lets the test reach this
  // clean-up.
  RemoveTree(desktop + "vexlo-userdata-test");
}

}  // namespace
