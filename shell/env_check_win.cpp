#include "shell/env_check.h"

#include <windows.h>
#include <shlobj.h>

#include <atomic>

#include "download/download_engine.h"
#include "imaging/imaging.h"
#include "program_state/program_values.h"
#include "program_state/workers.h"
#include "runtime/files.h"
#include "runtime/system.h"
#include "runtime/threads.h"
#include "shell/env_check_rules.h"
#include "shell/navigation.h"
#include "shell/shell_seams.h"
#include "ui/pictures.h"
#include "ui/ui.h"

using namespace MainWindow;

namespace {

// The controls of one check row.
struct CheckRow {
  UnitRef caption, bar, picture;
};
const CheckRow kHardwareRow{标签EX1, 进度条EX1, 图片框EX3};
const CheckRow kComponentRow{标签EX2, 进度条EX2, 图片框EX4};
const CheckRow kNetworkRow{标签EX3, 进度条EX3, 图片框EX5};
const CheckRow kBackupHardwareRow{标签EX29, 进度条EX6, 图片框EX10};
const CheckRow kBackupSoftwareRow{标签EX28, 进度条EX7, 图片框EX11};

// The five information labels of a page: OS, language, system drive, file
// system, data folder.
struct InfoLabels {
  UnitRef os, language, drive, fileSystem, dataFolder;
};

std::atomic<CheckPause> gPause{nullptr};

void Pause(int ms) {
  if (CheckPause p = gPause.load()) return p(ms);
  WaitPumpingMessages(ms);
}

void ResetRow(const CheckRow& row) {
  SetTextColour(row.caption, kCaptionGrey);
  SetProgress(row.bar, 0);
  SetPicture(row.picture, PictureBytes(kStatusPendingPicture));
}

void FailRow(const CheckRow& row, const Text& message) {
  SetPicture(row.picture, PictureBytes(kStatusFailedPicture));
  SetTextColour(row.caption, kCaptionRed);
  SetCaption(row.caption, message);
  BusyState = kBusyIdle;
}

void PassRow(const CheckRow& row, const char* text) {
  SetPicture(row.picture, PictureBytes(kStatusPassedPicture));
  SetCaption(row.caption, text);
}

// Row 1 of either page; false when it failed.
bool HardwareRow(const CheckRow& row, void (*infoThread)()) {
  BusyState = kBusyChecking;
  SetPicture(row.picture, PictureBytes(kStatusCheckingPicture));
  StartCountedWorker(infoThread);
  for (int i = 1; i <= 8; ++i) {
    Pause(100);
    SetCaption(row.caption, kHardwareCheckSteps[i - 1]);
    if (i == 5) {
      DriveList = GetDriveList(kDrivesFixed);
      if (DriveCountFails(DriveList.Count())) {
        FailRow(row, kSingleDriveMessage);
        return false;
      }
    }
    if (i == 8 && IsUserAnAdmin() != 1) {
      FailRow(row, kNoAdminMessage);
      return false;
    }
    SetProgress(row.bar, HardwareBar(i));
  }
  PassRow(row, kHardwarePassedText);
  return true;
}

void FillInfo(const InfoLabels& labels) {
  SetCaption(labels.os, OsLabelText(SystemInfoValue.Get().osName, GetOsBitness()));
  SetCaption(labels.language, kLanguageText);
  SetCaption(labels.drive, GetSystemDriveRoot());
  SetCaption(labels.fileSystem, GetFileSystemName(GetSystemDriveRoot()));
  SetCaption(labels.dataFolder, DataFolder);
}

}  // namespace

CheckPause SetCheckPauseForTesting(CheckPause pause) { return gPause.exchange(pause); }

void OnInstallNowClick() {
  if (!PassBusyGuard()) return;
  SetCurrentPage(选择夹EX1, kEnvCheckPage);
  for (const CheckRow* row : {&kHardwareRow, &kComponentRow, &kNetworkRow}) ResetRow(*row);
  SetDisabled(图片按钮EX6, true);
  RunHardwareCheck();
}

void OnBackupRestoreNavClick() {
  if (!PassBusyGuard()) return;
  for (const CheckRow* row : {&kBackupHardwareRow, &kBackupSoftwareRow}) ResetRow(*row);
  SetDisabled(图片按钮EX8, true);
  SetSelectedLook(图片按钮EX3_一键重装系统, 0);
  SetSelectedLook(图片按钮EX4_一键备份还原, 1);
  SetSelectedLook(图片按钮EX5_意见反馈, 0);
  SetCurrentPage(选择夹EX1, kBackupEnvCheckPage);
  RunBackupHardwareCheck();
}

void RunHardwareCheck() {
  if (HardwareRow(kHardwareRow, ShowSystemInfo)) RunComponentCheck();
}

void RunBackupHardwareCheck() {
  if (HardwareRow(kBackupHardwareRow, ShowBackupSystemInfo)) RunBackupSoftwareCheck();
}

void RunComponentCheck() {
  const CheckRow& row = kComponentRow;
  SetPicture(row.picture, PictureBytes(kStatusCheckingPicture));
  ProcessPendingEvents();
  for (int i = 1; i <= 12; ++i) {
    Text name = kEngineFileNames[i - 1];
    if (!FileExists(EngineFilePath(i))) {
      FailRow(row, MissingComponentMessage(name));
      return;
    }
    SetCaption(row.caption, FoundComponentCaption(name));
    for (int pause = 1; pause <= 8; ++pause) {
      Pause(25);
      SetProgress(row.bar, ComponentBar(pause));
    }
  }
  PassRow(row, kSoftwarePassedText);
  RunNetworkCheck();
}

void RunNetworkCheck() {
  const CheckRow& row = kNetworkRow;
  SetPicture(row.picture, PictureBytes(kStatusCheckingPicture));
  for (int i = 1; i <= 6; ++i) {
    Pause(200);
    SetCaption(row.caption, kNetworkCheckSteps[i - 1]);
    if (i == 5 && (!EngineObject || EngineObject->InitializeEngine() == 0)) {
      FailRow(row, kEngineInitFailedMessage);
      return;
    }
    SetProgress(row.bar, NetworkBar(i));
  }
  PassRow(row, kNetworkPassedText);
  SetDisabled(图片按钮EX6, false);
  BusyState = kBusyIdle;
}

void RunBackupSoftwareCheck() {
  const CheckRow& row = kBackupSoftwareRow;
  SetPicture(row.picture, PictureBytes(kStatusCheckingPicture));
  Pause(100);
  for (int i = 1; i <= 10; ++i) {
    SetCaption(row.caption, SoftwareStepCaption(i));
    Pause(100);
    SetProgress(row.bar, SoftwareBar(i));
  }
  PassRow(row, kSoftwarePassedText);
  SetDisabled(图片按钮EX8, false);
  BusyState = kBusyIdle;
}

void ShowSystemInfo() { FillInfo({标签EX4, 标签EX6, 标签EX5, 标签EX7, 标签EX8}); }

void ShowBackupSystemInfo() { FillInfo({标签EX30, 标签EX31, 标签EX32, 标签EX33, 标签EX34}); }

Text GetFileSystemName(const Text& root) {
  Text fileSystem(255, ' ');
  Text volume(255, ' ');
  DWORD serial = 0, maxComponent = 0;
  GetVolumeInformationA(root.c_str(), &volume[0], 255, &serial, &maxComponent, nullptr, &fileSystem[0], 255);
  return FileSystemNameFromBuffer(fileSystem);
}
