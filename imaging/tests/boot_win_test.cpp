// Boot files, boot entry, batch files and restart under Wine. The system
// drive root is the prefix's C:; the restart goes to a recording seam, since
// the real call would end every program of the shared prefix.
//
// Known Wine gaps (Wine 8.0), marked here once:
// - Every regular file reports the archive bit, so attributes are compared
//   without it (BootAttributes).
// - Creating over a hidden file with plain attributes succeeds under Wine,
//   where Windows refuses it (access denied). StaleHiddenBootFilesAreWrittenOver
//   therefore passes on Wine also without the attribute clearing of
//   InstallBootFiles; on Windows it catches its loss.
#include <gtest/gtest.h>

#include "build_settings.h"
#include "imaging/boot_text.h"
#include "imaging/imaging.h"
#include "imaging/imaging_seams.h"
#include "imaging/payload_ids.h"
#include "imaging/payload_win.h"
#include "imaging/tests/boot_expectations.h"
#include "imaging/tests/win_test_support.h"
#include "program_state/program_values.h"
#include "runtime/files.h"

namespace {

const char* const kBootFiles[] = {"rdos.ima", "hyrdos.ima", "grldr", "menu.lst", "grldr.mbr"};

struct Restart {
  unsigned flags;
  unsigned long reason;
};
std::vector<Restart> gRestarts;
void RecordRestart(unsigned flags, unsigned long reason) { gRestarts.push_back({flags, reason}); }

std::string ProgramFile(const char* name) { return GetProgramDirectory() + "\\" + name; }

// The bcdedit calls the stand-in logged, without their line ends.
std::vector<std::string> BcdCalls() { return ReadLines(ProgramFile("bcdedit-calls.txt")); }

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* f : kBootFiles) RemoveFileForce(std::string("C:\\") + f);
    for (const char* f : {"C:\\ghost.bat", "C:\\hyghost.bat", "C:\\boot.ini", "C:\\boot.bak"}) RemoveFileForce(f);
    for (const char* f : {"bcdedit.exe", "bcdedit-calls.txt", "bcdedit-store.txt", "boot.ini", "boot.bak"})
      RemoveFileForce(ProgramFile(f));
    ProductDisplayName = "Tevrosk重装系统";
    RebootRequest = "";
    DataFolder = "F:\\VEXLO";
    BackupImageName = "bakzuv.gho";
    SystemDiskNumber = "1";
    DataDiskNumber = "1";
    SystemPartitionNumber = "1";
    DataPartitionNumber = "5";
    gRestarts.clear();
    SetRestartCallForTesting(RecordRestart);
  }
  void TearDown() override { SetRestartCallForTesting(nullptr); }

  static void ExpectBootFiles(bool withMbr, const std::string& menu) {
    const struct {
      const char* name;
      int id;
    } kPayload[] = {{"rdos.ima", IDR_BOOT_RDOS_IMA},
                    {"hyrdos.ima", IDR_BOOT_HYRDOS_IMA},
                    {"grldr", IDR_BOOT_GRLDR},
                    {"grldr.mbr", IDR_BOOT_GRLDR_MBR}};
    for (const auto& p : kPayload) {
      const std::string path = std::string("C:\\") + p.name;
      if (!withMbr && p.id == IDR_BOOT_GRLDR_MBR) {
        EXPECT_FALSE(Exists(path)) << path;
        continue;
      }
      EXPECT_TRUE(ReadWhole(path) == LoadPayload(p.id)) << path << " differs from its payload";
      EXPECT_EQ(BootAttributes(path), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN)) << path;
    }
    EXPECT_EQ(ReadWhole("C:\\menu.lst"), menu);
    EXPECT_EQ(BootAttributes("C:\\menu.lst"), static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
  }
};

using BootWin7 = BootTest;
using BootXp = BootTest;

TEST_F(BootWin7, PayloadIsEmbedded) {
  EXPECT_EQ(LoadPayload(IDR_BOOT_RDOS_IMA).size(), 2949120u);
  EXPECT_EQ(LoadPayload(IDR_BOOT_HYRDOS_IMA).size(), 2949120u);
  EXPECT_EQ(LoadPayload(IDR_BOOT_GRLDR_MBR).size(), 8192u);
  EXPECT_EQ(LoadPayload(IDR_BOOT_BCDEDIT_EXE).substr(0, 2), "MZ");
  EXPECT_GT(LoadPayload(IDR_BOOT_GRLDR).size(), 0u);
}

TEST_F(BootWin7, VersionAndBitness) {
  EXPECT_EQ(GetWindowsVersionCode(), 5);
  EXPECT_EQ(GetOsBitness(), 64);  // the test prefix is 64-bit; this program runs under WOW64
}

bool ShutdownPrivilegeEnabled() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
  LUID shutdown{};
  LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &shutdown);
  DWORD size = 0;
  GetTokenInformation(token, TokenPrivileges, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  bool enabled = false;
  if (GetTokenInformation(token, TokenPrivileges, buffer.data(), size, &size)) {
    const auto* p = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
    for (DWORD i = 0; i < p->PrivilegeCount; ++i)
      if (p->Privileges[i].Luid.LowPart == shutdown.LowPart && p->Privileges[i].Luid.HighPart == shutdown.HighPart)
        enabled = (p->Privileges[i].Attributes & SE_PRIVILEGE_ENABLED) != 0;
  }
  CloseHandle(token);
  return enabled;
}

TEST_F(BootWin7, RebootEnablesTheShutdownPrivilegeFirst) {
  RebootComputer();
  EXPECT_TRUE(ShutdownPrivilegeEnabled());
  ASSERT_EQ(gRestarts.size(), 1u);
  EXPECT_EQ(gRestarts[0].flags, 6u);
}

TEST_F(BootWin7, InstallBootFilesWritesAllFiveHidden) {
  InstallBootFiles();
  ExpectBootFiles(true, kStandardMenu);
  InstallBootFiles();  // a second call in the same run
  ExpectBootFiles(true, kStandardMenu);
}

TEST_F(BootWin7, StaleHiddenBootFilesAreWrittenOver) {
  for (const char* f : kBootFiles) {
    const std::string path = std::string("C:\\") + f;
    ASSERT_TRUE(WriteWhole(path, "stale copy of an older program"));
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN)) << path;
  }
  InstallBootFiles();
  ExpectBootFiles(true, kStandardMenu);
}

TEST_F(BootWin7, BcdSequenceWithoutRebootRequest) {
  AddBootEntry();
  const std::vector<std::string> expected = {kBcdCalls[0], kBcdCalls[1], kBcdCalls[2], kBcdCalls[3], kBcdCalls[5]};
  EXPECT_EQ(BcdCalls(), expected);
  EXPECT_EQ(ReadWhole(ProgramFile("bcdedit.exe")), LoadPayload(IDR_BOOT_BCDEDIT_EXE));
  EXPECT_EQ(ReadWhole(ProgramFile("bcdedit-store.txt")),
            "timeout=5\r\n"
            "displayorder={current},{ffffffff-8d96-11de-8e71-ffffffffffff}\r\n"
            "bootsequence=\r\n"
            "[{ffffffff-8d96-11de-8e71-ffffffffffff}]\r\n"
            "description=Tevrosk重装系统\r\n"
            "application=BOOTSECTOR\r\n"
            "device=partition=C:\r\n"
            "path=\\grldr.mbr\r\n");
  EXPECT_TRUE(gRestarts.empty());
}

TEST_F(BootWin7, BackupBootWithRebootRequestRestartsAfterTheEntry) {
  RebootRequest = kRebootRequestText;
  PrepareBackupBoot();
  ExpectBootFiles(true, kStandardMenu);
  EXPECT_EQ(ReadWhole("C:\\ghost.bat"),
            "ghost.exe -nousb -clone,mode=pdump,src=1:1,dst=1:5\\VEXLO\\bakzuv.gho -sure -fro -rb -z");
  EXPECT_EQ(BcdCalls(), std::vector<std::string>(std::begin(kBcdCalls), std::end(kBcdCalls)));
  EXPECT_EQ(ReadWhole(ProgramFile("bcdedit-store.txt")), kStoreAfterBootSequence);
  ASSERT_EQ(gRestarts.size(), 1u);
  EXPECT_EQ(gRestarts[0].flags, 6u);  // EWX_REBOOT | EWX_FORCE
  EXPECT_EQ(gRestarts[0].reason, 0xFFFFul);
}

TEST_F(BootWin7, StartUpBatchesWithoutRestart) {
  SystemDiskNumber = "2";
  DataDiskNumber = "3";
  DataPartitionNumber = "2";
  PrepareBackupBoot();
  RebootRequest = kRebootRequestText;  // PrepareRestoreBoot never restarts
  PrepareRestoreBoot();
  EXPECT_EQ(ReadWhole("C:\\ghost.bat"),
            "ghost.exe -nousb -clone,mode=pdump,src=1:1,dst=2:2\\VEXLO\\bakzuv.gho -sure -fro -rb -z");
  EXPECT_EQ(ReadWhole("C:\\hyghost.bat"),
            "ghost.exe -clone,mode=pload,src=2:2\\VEXLO\\bakzuv.gho:1,dst=1:1 -fx -sure -rb");
  EXPECT_EQ(Attributes("C:\\ghost.bat") & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_TRUE(gRestarts.empty());
}

// A restore request must boot hyrdos.ima (hyghost.bat) by default, or the
// restart would run ghost.bat's backup line over the backup image.
TEST_F(BootWin7, RestoreRequestBootsTheRestoreImageOnce) {
  PrepareBackupBoot();  // start-up: ghost.bat holds the backup line
  const std::string backupLine = ReadWhole("C:\\ghost.bat");
  ASSERT_TRUE(WriteWhole("C:\\img.gho", "image"));
  EXPECT_STREQ(RestoreSystemFromImage("C:\\img.gho"), nullptr);
  EXPECT_EQ(RebootRequest, kRebootRequestText);
  const std::string c =
      std::to_string(GetDiskNumberOfDrive("C")) + ":" + std::to_string(GetPartitionNumberOfDrive("C"));
  EXPECT_EQ(ReadWhole("C:\\hyghost.bat"), "ghost.exe -clone,mode=pload,src=" + c + "\\img.gho:1,dst=1:1 -fx -sure -rb");
  EXPECT_EQ(ReadWhole("C:\\ghost.bat"), backupLine);
  ExpectBootFiles(true, kRestoreMenu);
  EXPECT_EQ(ReadWhole(ProgramFile("bcdedit-store.txt")), kStoreAfterBootSequence);
  ASSERT_EQ(gRestarts.size(), 1u);
  // The next start of the program lays the standard menu down again.
  RebootRequest = "";
  PrepareBackupBoot();
  ExpectBootFiles(true, kStandardMenu);
  RemoveFileForce("C:\\img.gho");
}

TEST_F(BootWin7, UnsafeImagePathWritesNothing) {
  for (const char* path : {"C:\\my image.gho", "C:\\a.gho,dst=1:2", "C:\\x&y.gho"}) {
    EXPECT_STREQ(RestoreSystemFromImage(path), kImagePathRefusedMessage) << path;
  }
  EXPECT_EQ(RebootRequest, "");
  for (const char* f : {"C:\\hyghost.bat", "C:\\menu.lst", "C:\\rdos.ima"}) EXPECT_FALSE(Exists(f)) << f;
  EXPECT_FALSE(Exists(ProgramFile("bcdedit-calls.txt")));
  EXPECT_TRUE(gRestarts.empty());
}

// Windows XP: boot.ini, no grldr.mbr, no bcdedit.
const char kBootIni[] =
    "[boot loader]\r\n"
    "timeout=30\r\n"
    "default=multi(0)disk(0)rdisk(0)partition(1)\\WINDOWS\r\n"
    "[operating systems]\r\n"
    "multi(0)disk(0)rdisk(0)partition(1)\\WINDOWS=\"Microsoft Windows XP Professional\" /fastdetect\r\n";

// The profile functions drop the quotes around a value; the file keeps them.
bool HasLine(const std::string& path, const std::string& line) {
  for (const std::string& l : ReadLines(path))
    if (l == line) return true;
  return false;
}

// The boot.ini the program edits, and its copy from before the edit: the
// real ones only in a build with the real components; with our stand-ins,
// whose grldr cannot boot, files of the same names beside the program.
std::string EditedIni() { return VEXLO_REAL_COMPONENTS ? std::string("C:\\boot.ini") : ProgramFile("boot.ini"); }
std::string EditedBak() { return VEXLO_REAL_COMPONENTS ? std::string("C:\\boot.bak") : ProgramFile("boot.bak"); }

std::string IniValue(const char* section, const char* key) {
  char buffer[512] = {};
  GetPrivateProfileStringA(section, key, "<none>", buffer, sizeof buffer, EditedIni().c_str());
  return buffer;
}

constexpr DWORD kHiddenSystemReadOnly = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;

// With the stand-ins the real boot.ini keeps its bytes and its attributes,
// and no boot.bak appears beside it.
void ExpectRealBootIniUntouched() {
  if (VEXLO_REAL_COMPONENTS) return;
  EXPECT_EQ(ReadWhole("C:\\boot.ini"), kBootIni);
  EXPECT_EQ(BootAttributes("C:\\boot.ini"), kHiddenSystemReadOnly);
  EXPECT_FALSE(Exists("C:\\boot.bak"));
}

TEST_F(BootXp, VersionCodeTakesTheBootIniPath) {
  EXPECT_EQ(GetWindowsVersionCode(), 2);
  InstallBootFiles();
  ExpectBootFiles(false, kStandardMenu);
}

TEST_F(BootXp, BootIniWithoutAndWithRebootRequest) {
  ASSERT_TRUE(WriteWhole("C:\\boot.ini", kBootIni));
  SetFileAttributesA("C:\\boot.ini", kHiddenSystemReadOnly);
  AddBootEntry();
  EXPECT_EQ(ReadWhole(EditedBak()), kBootIni);
  EXPECT_EQ(IniValue("boot loader", "timeout"), "5");
  EXPECT_EQ(IniValue("boot loader", "default"), "multi(0)disk(0)rdisk(0)partition(1)\\WINDOWS");
  EXPECT_TRUE(HasLine(EditedIni(), "C:\\grldr=\"Tevrosk重装系统\""));
  EXPECT_TRUE(HasLine(
      EditedIni(), "multi(0)disk(0)rdisk(0)partition(1)\\WINDOWS=\"Microsoft Windows XP Professional\" /fastdetect"));
  EXPECT_EQ(BootAttributes(EditedIni()), 0u);  // archive alone
  EXPECT_FALSE(Exists(ProgramFile("bcdedit.exe")));

  const std::string beforeSecondEdit = ReadWhole(EditedIni());
  RebootRequest = kRebootRequestText;
  AddBootEntry();
  EXPECT_EQ(ReadWhole(EditedBak()), beforeSecondEdit);
  EXPECT_EQ(IniValue("boot loader", "default"), "C:\\grldr");
  EXPECT_TRUE(HasLine(EditedIni(), "C:\\grldr=\"Tevrosk重装系统\""));
  ExpectRealBootIniUntouched();
}

TEST_F(BootXp, RestoreRequestSetsTheLoaderAsDefault) {
  ASSERT_TRUE(WriteWhole("C:\\boot.ini", kBootIni));
  SetFileAttributesA("C:\\boot.ini", kHiddenSystemReadOnly);
  ASSERT_TRUE(WriteWhole("C:\\img.gho", "image"));
  EXPECT_STREQ(RestoreSystemFromImage("C:\\img.gho"), nullptr);
  EXPECT_EQ(IniValue("boot loader", "default"), "C:\\grldr");
  EXPECT_EQ(ReadWhole("C:\\menu.lst"), kRestoreMenu);
  EXPECT_FALSE(Exists("C:\\grldr.mbr"));
  EXPECT_EQ(gRestarts.size(), 1u);
  ExpectRealBootIniUntouched();
  RemoveFileForce("C:\\img.gho");
}

}  // namespace
