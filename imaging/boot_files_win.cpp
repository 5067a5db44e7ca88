#include <windows.h>

#include "build_settings.h"
#include "imaging/boot_text.h"
#include "imaging/imaging.h"
#include "imaging/imaging_seams.h"
#include "imaging/payload_ids.h"
#include "imaging/payload_win.h"
#include "program_state/program_values.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/system_functions_win.h"
#include "runtime/process.h"
#include "runtime/system.h"
#include "runtime/threads.h"

namespace {

constexpr uint32_t kHidden = FILE_ATTRIBUTE_HIDDEN;
constexpr uint32_t kArchive = FILE_ATTRIBUTE_ARCHIVE;

RestartCall gRestart = nullptr;

// Creating over a hidden file fails unless the new file is hidden too, so
// an earlier copy would stay for good; drop the attribute first. A payload
// missing from the build writes nothing rather than an empty boot file.
void WriteOverBootFile(const Text& path, const Bytes& content) {
  if (content.empty()) return;
  if (FileExists(path)) SetFileAttributeBits(path, FILE_ATTRIBUTE_NORMAL);
  WriteBytesToFile(path, content);
}

}  // namespace

RestartCall SetRestartCallForTesting(RestartCall call) {
  RestartCall previous = gRestart;
  gRestart = call;
  return previous;
}

void InstallBootFiles() {
  const Text root = GetSystemDriveRoot();
  const struct {
    const char* name;
    int id;
  } kFiles[] = {{"rdos.ima", IDR_BOOT_RDOS_IMA}, {"hyrdos.ima", IDR_BOOT_HYRDOS_IMA}, {"grldr", IDR_BOOT_GRLDR}};
  for (const auto& f : kFiles) {
    WriteOverBootFile(root + f.name, LoadPayload(f.id));
    ProcessPendingEvents();
  }
  WriteOverBootFile(root + "menu.lst", ToBytes(StandardMenuText()));
  ProcessPendingEvents();
  for (const char* name : {"rdos.ima", "hyrdos.ima", "grldr", "menu.lst"}) SetFileAttributeBits(root + name, kHidden);
  if (UsesBootConfiguration(GetWindowsVersionCode())) {
    WriteOverBootFile(root + "grldr.mbr", LoadPayload(IDR_BOOT_GRLDR_MBR));
    ProcessPendingEvents();
    SetFileAttributeBits(root + "grldr.mbr", kHidden);
  }
}

void InstallRestoreMenu() {
  const Text path = GetSystemDriveRoot() + "menu.lst";
  WriteOverBootFile(path, ToBytes(RestoreMenuText()));
  SetFileAttributeBits(path, kHidden);
  ProcessPendingEvents();
}

int GetWindowsVersionCode() { return WindowsVersionCodeOf(GetVersion()); }

int GetOsBitness() {
  BOOL wow64 = FALSE;
  if (late::IsWow64Process && late::IsWow64Process(GetCurrentProcess(), &wow64) && wow64) return 64;
  return 32;
}

void AddBcdBootEntry() {
  WriteBytesToFile(GetProgramDirectory() + "\\bcdedit.exe", LoadPayload(IDR_BOOT_BCDEDIT_EXE));
  ProcessPendingEvents();
  const TextArray lines =
      BuildBcdCommandLines(ProductDisplayName, GetSpecialFolder(kFolderSystem), !RebootRequest.empty());
  for (const Text& line : lines) {
    RunProgram(line, true, 1);
    ProcessPendingEvents();
  }
}

// Our stand-in grldr cannot boot: made the default entry it would leave
// every later start on a dead entry. A build with the stand-ins edits its
// own copy of boot.ini beside the program instead, taken from the real one
// the first time, and never touches the real file.
namespace {
Text BootIniFolder() {
  if (VEXLO_REAL_COMPONENTS) return GetSystemDriveRoot();
  const Text folder = GetProgramDirectory() + "\\";
  if (!FileExists(folder + "boot.ini")) DuplicateFile(GetSystemDriveRoot() + "boot.ini", folder + "boot.ini");
  return folder;
}
}  // namespace

void AddBootIniEntry() {
  const Text root = GetSystemDriveRoot();
  const Text folder = BootIniFolder();
  const Text file = folder + "boot.ini";
  SetFileAttributeBits(file, kArchive);
  ProcessPendingEvents();
  DuplicateFile(file, folder + "boot.bak");
  ProcessPendingEvents();
  WriteIniText(file, "boot loader", "timeout", "5");
  ProcessPendingEvents();
  const Text quotedName = "\"" + ProductDisplayName + "\"";
  WriteIniText(file, "operating systems", (root + "grldr").c_str(), quotedName.c_str());
  ProcessPendingEvents();
  if (!RebootRequest.empty()) {
    WriteIniText(file, "boot loader", "default", (root + "grldr").c_str());
    ProcessPendingEvents();
  }
}

void AddBootEntry() {
  if (UsesBootConfiguration(GetWindowsVersionCode()))
    AddBcdBootEntry();
  else
    AddBootIniEntry();
}

void EnableShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
  TOKEN_PRIVILEGES wanted{};
  wanted.PrivilegeCount = 1;
  wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &wanted.Privileges[0].Luid)) {
    // Room for the previous state of one privilege, as the call expects.
    union {
      TOKEN_PRIVILEGES privileges;
      BYTE bytes[28];
    } previous{};
    DWORD previousLength = 0;
    AdjustTokenPrivileges(token, FALSE, &wanted, sizeof previous, &previous.privileges, &previousLength);
  }
  CloseHandle(token);
}

void RebootComputer() {
  EnableShutdownPrivilege();
  if (gRestart)
    gRestart(EWX_REBOOT | EWX_FORCE, 0xFFFF);
  else
    ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0xFFFF);
}
