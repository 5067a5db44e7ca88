#include <gtest/gtest.h>

#include <cmath>

#include "runtime/disk_free_win.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "tests/support/scratch_win.h"
#include "runtime/tests/wine_gaps.h"

TEST(WinCodePage, IsGbkAndGbkNamesRoundTrip) {
  ASSERT_EQ(GetACP(), 936u);
  std::string dir = ScratchFolder("gbk");
  std::string name = "备份资料";
  ASSERT_TRUE(CreateDirectoryA((dir + "\\" + name).c_str(), nullptr)) << GetLastError();
  WIN32_FIND_DATAA f;
  HANDLE h = FindFirstFileA((dir + "\\备*").c_str(), &f);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::string(f.cFileName), name);
  FindClose(h);
  if (UnderWine()) {
    // On the host the folder has the same name in UTF-8, so the bytes went
    // GBK to Unicode to UTF-8 and back unchanged.
    std::string host = HostPathOf((dir + "\\" + name).c_str());
    std::string utf8 = "/scratch-gbk/\xE5\xA4\x87\xE4\xBB\xBD\xE8\xB5\x84\xE6\x96\x99";
    ASSERT_GE(host.size(), utf8.size()) << host;
    EXPECT_EQ(host.substr(host.size() - utf8.size()), utf8);
  }
}

TEST(WinFiles, CreateCopyAttributesRemove) {
  std::string dir = ScratchFolder("files");
  std::string sub = dir + "\\乗x";  // name ending bytes 5C 78
  EXPECT_TRUE(MakeDirectory(sub));
  EXPECT_FALSE(MakeDirectory(sub)) << "exists already";
  EXPECT_FALSE(MakeDirectory(dir + "\\no\\deeper")) << "one level only";

  std::string a = sub + "\\a.bin", b = sub + "\\b.bin";
  ASSERT_TRUE(WriteBytesToFile(a, "one", "", std::string("\0two", 4)));
  EXPECT_EQ(ReadFileBytes(a), std::string("one\0two", 7));
  ASSERT_TRUE(WriteBytesToFile(a, "x"));
  EXPECT_EQ(ReadFileBytes(a), "x") << "truncated on rewrite";
  EXPECT_FALSE(WriteBytesToFile("", "x"));
  EXPECT_FALSE(WriteBytesToFile(dir + "\\missing\\f", "x"));
  EXPECT_EQ(ReadFileBytes(dir + "\\missing.bin"), "");

  ASSERT_TRUE(WriteBytesToFile(b, "old"));
  EXPECT_TRUE(DuplicateFile(a, b));
  EXPECT_EQ(ReadFileBytes(b), "x") << "copy overwrites";

  struct Case {
    uint32_t bits;
    DWORD want;
  } cases[] = {
      {2, FILE_ATTRIBUTE_HIDDEN},
      {0x20, FILE_ATTRIBUTE_ARCHIVE},
      {0xFFFF, 0x27},
      {0, FILE_ATTRIBUTE_NORMAL},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(SetFileAttributeBits(b, c.bits)) << c.bits;
    DWORD want = c.want == FILE_ATTRIBUTE_NORMAL && UnderWine() ? WineArchiveGap() : c.want | WineArchiveGap();
    EXPECT_EQ(GetFileAttributesA(b.c_str()), want) << "bits " << c.bits;
  }
  EXPECT_TRUE(RemoveFile(b));
  EXPECT_FALSE(RemoveFile(b));
}

TEST(WinFiles, ExistsByFindFirstFile) {
  std::string dir = ScratchFolder("exists");
  ASSERT_TRUE(WriteBytesToFile(dir + "\\f.txt", "x"));
  ASSERT_TRUE(MakeDirectory(dir + "\\乗"));
  struct Case {
    std::string path;
    bool want;
  } cases[] = {
      {dir + "\\f.txt", true},
      {dir + "\\F.TXT", true},
      {dir + "\\*.txt", true},
      {dir + "\\*.none", false},
      {dir, true},
      {dir + "\\", false},
      {dir + "\\乗", true},  // ends in byte 5C, yet no backslash
      {dir + "\\乗\\", false},
      {dir + "\\nothing", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileExists(c.path), c.want) << c.path;
}

TEST(WinFiles, NumberedHandles) {
  std::string dir = ScratchFolder("handles");
  std::string f = dir + "\\h.bin";
  EXPECT_EQ(OpenFileHandle(f, kFileRead), 0) << "missing file";
  int n = OpenFileHandle(f, kFileCreate);
  ASSERT_GT(n, 0);
  EXPECT_EQ(GetFileLength(n), 0);
  CloseFileHandle(n);
  ASSERT_TRUE(WriteBytesToFile(f, "12345"));
  int r = OpenFileHandle(f, kFileRead, kShareDenyWrite);
  ASSERT_GT(r, 0);
  EXPECT_EQ(GetFileLength(r), 5);
  EXPECT_EQ(OpenFileHandle(f, kFileWrite), 0) << "the first holder denies writing";
  EXPECT_EQ(OpenFileHandle(f, kFileCreateNew), 0) << "exists";
  CloseFileHandle(r);
  EXPECT_EQ(GetFileLength(r), -1) << "closed";
  EXPECT_EQ(GetFileLength(0), -1);
  EXPECT_EQ(GetFileLength(9999), -1);
}

TEST(WinFiles, ProgramPathAndDiskFree) {
  EXPECT_EQ(GetProgramDirectory(), "C:\\vexlo-tests");
  EXPECT_EQ(GetProgramFileName(), "runtime_files_win_test.exe");
  int32_t c = GetDiskFreeKilobytes("C:\\");
  EXPECT_GT(c, 0);
  EXPECT_GT(GetDiskFreeKilobytes("c"), 0) << "lower-case letter";
  EXPECT_GT(GetDiskFreeKilobytes("?"), 0) << "current drive";
  EXPECT_EQ(GetDiskFreeKilobytes("Q:"), -1) << "no such drive";
  int32_t byClusters = DiskFreeKilobytesByClusters("C:\\");
  EXPECT_GT(byClusters, 0);
  EXPECT_LT(std::abs(static_cast<double>(byClusters) - c), c / 100.0 + 1024) << "both queries agree";
  EXPECT_EQ(DiskFreeKilobytesByClusters("Q:\\"), -1);
}

namespace {
// Stands in for GetDiskFreeSpaceExA with sizes no test drive has.
struct FakeDisk {
  ULONGLONG available, free;
  BOOL ok;
  std::string root;
} gDisk;
BOOL WINAPI FakeDiskFreeEx(LPCSTR root, PULARGE_INTEGER available, PULARGE_INTEGER total, PULARGE_INTEGER free) {
  gDisk.root = root ? root : "(current)";
  available->QuadPart = gDisk.available;
  total->QuadPart = gDisk.free * 2;
  free->QuadPart = gDisk.free;
  return gDisk.ok;
}
}  // namespace

// Free bytes for the caller (not the disk's free total), shifted by 10; from
// 2 TiB on the count stays at the largest 32-bit one instead of wrapping.
TEST(WinFiles, DiskFreeOfLargeDrivesSaturates) {
  struct Case {
    const char* drive;
    ULONGLONG available;
    BOOL ok;
    const char* root;
    int32_t want;
  } cases[] = {
      {"d", 10737418240ULL, TRUE, "D:\\", 10485760},      {"E:\\VEXLO", 2199023254528ULL, TRUE, "E:\\", 2147483647},
      {"f", 2199023255552ULL, TRUE, "F:\\", 2147483647},   // 2 TiB: 2^31 KiB
      {"G:", 4398046511104ULL, TRUE, "G:\\", 2147483647},  // 4 TiB: its low 32 bits are 0
      {"H", 6597069766656ULL, TRUE, "H:\\", 2147483647},   // 6 TiB: low 32 bits negative
      {"1", 1048576ULL, TRUE, "(current)", 1024},         {"d", 1024ULL, FALSE, "D:\\", -1},
  };
  DiskFreeExFunction previous = SetDiskFreeExForTesting(FakeDiskFreeEx);
  for (const auto& c : cases) {
    gDisk = {c.available, c.available * 3, c.ok, ""};
    EXPECT_EQ(GetDiskFreeKilobytes(c.drive), c.want) << c.drive << " with " << c.available;
    EXPECT_EQ(gDisk.root, c.root) << c.drive;
  }
  SetDiskFreeExForTesting(previous);
}

TEST(WinIni, ReadWriteDelete) {
  std::string file = ScratchFolder("ini") + "\\设置.ini";
  ASSERT_TRUE(WriteIniText(file, "系统", "名称", "Windows 7 旗舰版"));
  ASSERT_TRUE(WriteIniText(file, "系统", "大小", "4096"));
  ASSERT_TRUE(WriteIniText(file, "other", "k", "v"));
  struct Case {
    const char* name;
    Text got;
    Text want;
  } cases[] = {
      {"value", ReadIniText(file, "系统", "名称"), "Windows 7 旗舰版"},
      {"second key", ReadIniText(file, "系统", "大小", "0"), "4096"},
      {"leading blanks skipped", ReadIniText("  " + file, " 系统", "\t名称"), "Windows 7 旗舰版"},
      {"missing key gives default", ReadIniText(file, "系统", "none", "默认"), "默认"},
      {"empty section is empty, not the default", ReadIniText(file, "", "名称", "默认"), ""},
      {"empty key is empty, not the default", ReadIniText(file, "系统", " ", "默认"), ""},
      {"empty file name", ReadIniText("", "系统", "名称", "默认"), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;

  ASSERT_TRUE(WriteIniText(file, "系统", "大小"));
  EXPECT_EQ(ReadIniText(file, "系统", "大小", "gone"), "gone") << "no value deletes the key";
  EXPECT_EQ(ReadIniText(file, "系统", "名称"), "Windows 7 旗舰版");
  ASSERT_TRUE(WriteIniText(file, "系统"));
  EXPECT_EQ(ReadIniText(file, "系统", "名称", "gone"), "gone") << "no key deletes the section";
  EXPECT_EQ(ReadIniText(file, "other", "k"), "v");
}
