#include <windows.h>
// after windows.h
#include <tlhelp32.h>

#include "installer/install_rules.h"
#include "installer/installer.h"
#include "installer/main_program_id.h"
#include "runtime/files.h"
#include "runtime/lifecycle.h"
#include "runtime/process.h"
#include "runtime/reentry_guard.h"
#include "runtime/threads.h"
#include "ui/ui.h"

Text InstallFolder;
Text ProgramFilesFolder;

namespace {

using namespace InstallerWindow;

InstallRunGuard gRun;

class SystemDriveProbe : public InstallDriveProbe {
 public:
  int32_t FreeKilobytes(const Text& letter) override { return GetDiskFreeKilobytes(letter); }
  void MakeDirectory(const Text& path) override { ::MakeDirectory(path); }
  void ShowLowSpaceMessage(const Text& message, int flags, const Text& caption) override {
    ShowMessageBox(message, flags, caption, kInstallerWindow);
  }
};

class WindowSteps : public InstallationSteps {
 public:
  void SetBusyLook(bool on) override { SetBoolProperty(进度条EX1, kPropBusyLook, on); }
  Write WriteMainProgram(const Text& path) override {
    if (WriteProgramFile(path, EmbeddedMainProgram())) return Write::Written;
    return ProgramRunsFrom(path) ? Write::ProgramRunning : Write::Failed;
  }
  void Pause(int ms) override { Sleep(static_cast<DWORD>(ms)); }
  void SetProgressPosition(int position) override { SetProgress(进度条EX1, position); }
  bool FindFile(const Text& path) override {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA(path.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool found = false;
    do {
      found = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    } while (!found && FindNextFileA(search, &entry));
    FindClose(search);
    return found;
  }
  void ShowMessage(const Text& text, int flags, const Text& caption) override {
    ShowMessageBox(text, flags, caption, kInstallerWindow);
  }
  void BeforeStart() override { gRun.Starting(); }
  bool RunProgram(const Text& commandLine, bool wait) override { return ::RunProgram(commandLine, wait); }
  void SetCloseTimer(int ms) override { SetTimerInterval(时钟1, ms); }
};

}  // namespace

Bytes EmbeddedMainProgram() {
  HRSRC info = FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_MAIN_PROGRAM), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!info) return Bytes();
  HGLOBAL loaded = LoadResource(nullptr, info);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  return BytesFromMemory(data, static_cast<int>(SizeofResource(nullptr, info)));
}

bool WriteProgramFile(const Text& path, const Bytes& bytes) {
  if (bytes.empty()) return false;
  const Text staging = StagingPathOf(path);
  // Read back before the rename: what takes the final name is known to be
  // the whole program, not only what the write calls reported.
  bool ok = WriteBytesToFile(staging, bytes) && ReadFileBytes(staging) == bytes &&
            MoveFileExA(staging.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) RemoveFile(staging);
  return ok;
}

// Windows refuses to replace the file of a running program; Wine refuses
// too, and also to open it for writing, which Windows does as well. Either
// sign is enough: the process list needs rights over the other process.
bool ProgramRunsFrom(const Text& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
  } else if (GetLastError() == ERROR_SHARING_VIOLATION) {
    return true;
  }
  HANDLE processes = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (processes == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(processes, &entry); more && !found; more = Process32Next(processes, &entry)) {
    HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, entry.th32ProcessID);
    if (modules == INVALID_HANDLE_VALUE) continue;
    MODULEENTRY32 module{};
    module.dwSize = sizeof module;
    // The first module is the program's own file.
    found = Module32First(modules, &module) && CompareText(module.szExePath, path, false) == 0;
    CloseHandle(modules);
  }
  CloseHandle(processes);
  return found;
}

Text ChooseInstallFolder() {
  SystemDriveProbe probe;
  return ChooseInstallFolderWith(probe);
}

void OnInstallerWindowCreated() {
  gRun.Renew();
  InstallFolder = ChooseInstallFolder();
  ProgramFilesFolder = ProgramFilesFolderOf(InstallFolder);
  MakeDirectory(ProgramFilesFolder);
  MakeDirectory(InstallFolder);
  SetCaption(标签EX2, InstallPathCaption(ProgramFilesFolder));
}

void OnInstallButtonClick() {
  if (!gRun.TryBegin()) return;
  SetDisabled(图片按钮EX1, true);
  if (!StartThread(RunInstallation)) {
    gRun.Finish(InstallationResult::Failed);
    SetDisabled(图片按钮EX1, false);
  }
}

void RunInstallation() {
  WindowSteps steps;
  const InstallationResult result = RunInstallationWith(InstallFolder, steps);
  if (result == InstallationResult::Failed) SetDisabled(图片按钮EX1, false);
  gRun.Finish(result);
}

void OnCloseTimerTick() {
  SetTimerInterval(时钟1, 0);
  DestroyUnit(kInstallerWindow);
}

void ShowUserAgreement(int, int) { ShowMessageBox(UserAgreementText(), 0, kAgreementCaption, kInstallerWindow); }

void OnAgreementLinkEnter(int, int) { SetTextColour(标签EX1, 0x808080); }

void OnAgreementLinkLeave(int, int) { SetTextColour(标签EX1, 0); }

bool OnInstallerWindowQueryClose() { return !gRun.Running(); }

bool OnInstallerWindowCloseRequest() {
  static bool refusing = false;  // window thread: one refusal box at a time
  if (OnInstallerWindowQueryClose()) return true;
  if (!refusing) {
    ReentryGuard telling(refusing);
    ShowMessageBox(kInstallCloseRefusedText, kMessageBoxWarningIcon, "信息：", kInstallerWindow);
  }
  return false;
}

void FreeInstallerGlobals() {
  Text().swap(InstallFolder);
  Text().swap(ProgramFilesFolder);
}

void RegisterInstallerHandlers() {
  RegisterHandler("OnInstallerWindowCreated", OnInstallerWindowCreated);
  RegisterHandler("OnInstallButtonClick", OnInstallButtonClick);
  RegisterHandler("OnCloseTimerTick", OnCloseTimerTick);
  RegisterHandler("ShowUserAgreement", ShowUserAgreement);
  RegisterHandler("OnAgreementLinkEnter", OnAgreementLinkEnter);
  RegisterHandler("OnAgreementLinkLeave", OnAgreementLinkLeave);
  // The window's template binds no close request; the guard needs one.
  BindEvent(WindowUnit(kInstallerWindow), EventKind::QueryClose,
            [](const EventArgs&) { return OnInstallerWindowCloseRequest() ? 1 : 0; });
}

int InstallerMain() {
  InstallFatalMessageBox();
  StartUi();
  RegisterInstallerHandlers();
  RegisterEndRoutine(FreeInstallerGlobals);
  LoadStartWindow(kInstallerWindow);
  RunMessageLoop();
  return 0;
}
