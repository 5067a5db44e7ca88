#include "installer/install_rules.h"

#include "runtime/numbers.h"

const char* const kInstallDriveLetters[23] = {"D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
                                              "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

Text ChooseInstallFolderWith(InstallDriveProbe& probe) {
  for (const char* letter : kInstallDriveLetters) {
    const double gib = IntegerPart(probe.FreeKilobytes(letter) / 1048576.0);
    if (gib >= MIN_INSTALL_FREE_GIB) return Text(letter) + kInstallFolderTail;
    if (Text(letter) == "Z")
      probe.ShowLowSpaceMessage(kInstallLowSpaceText, kInstallLowSpaceFlags, kInstallLowSpaceCaption);
  }
  probe.MakeDirectory(kFallbackInstallFolder);
  return kFallbackInstallFolder;
}

Text ProgramFilesFolderOf(const Text& installFolder) { return LeftText(installFolder, 16); }

Text InstallPathCaption(const Text& programFilesFolder) { return kInstallPathPrefix + programFilesFolder; }

Text MainProgramPath(const Text& installFolder) { return installFolder + kMainProgramFileTail; }

Text StagingPathOf(const Text& mainProgramPath) { return mainProgramPath + ".tmp"; }

Text StartCommandLine(const Text& mainProgramPath) { return "\"" + mainProgramPath + "\""; }

Text UserAgreementText() {
  return "用户协议：\r\n"
         "\r\n"
         "1.本程序为个人开发！请勿用于商业用途！\r\n"
         "2.该镜像不含病毒木马请放心使用！\r\n"
         "3.本程序使用的镜像只能用于学习交流使用！\r\n"
         "4.请于24小时内删除！\r\n"
         "\r\n"
         "感谢你对Tevrosk的支持！";
}

namespace {

bool CheckForFile(const Text& path, InstallationSteps& steps) {
  for (int attempt = 1; attempt <= kFileCheckAttempts; ++attempt) {
    if (steps.FindFile(path)) return true;
    if (attempt < kFileCheckAttempts) steps.Pause(kFileCheckPauseMs);
  }
  return false;
}

}  // namespace

InstallationResult RunInstallationWith(const Text& installFolder, InstallationSteps& steps) {
  steps.SetBusyLook(true);
  const Text path = MainProgramPath(installFolder);
  const InstallationSteps::Write written = steps.WriteMainProgram(path);
  // Timed, not tied to the write: the bar ends at 101 either way.
  for (int k = 1; k <= kProgressSteps; ++k) {
    steps.Pause(kProgressPauseMs);
    steps.SetProgressPosition(k + 1);
  }
  steps.SetBusyLook(false);
  if (written != InstallationSteps::Write::Written || !CheckForFile(path, steps)) {
    const bool running = written == InstallationSteps::Write::ProgramRunning;
    steps.ShowMessage(running ? kInstallProgramRunningText : kInstallFailedText, kInstallFailedFlags,
                      kInstallFailedCaption);
    return InstallationResult::Failed;
  }
  steps.ShowMessage(kInstallDoneText, 0, kInstallDoneCaption);
  steps.BeforeStart();
  const Text commandLine = StartCommandLine(path);
  InstallationResult result = InstallationResult::Started;
  if (!steps.RunProgram(commandLine, false) && !steps.RunProgram(commandLine, true))
    result = InstallationResult::StartFailed;
  steps.SetCloseTimer(kCloseDelayMs);
  return result;
}

bool InstallRunGuard::TryBegin() {
  int idle = kIdle;
  return state_.compare_exchange_strong(idle, kRunning);
}

void InstallRunGuard::Starting() { state_.store(kDone); }

void InstallRunGuard::Finish(InstallationResult result) {
  state_.store(result == InstallationResult::Failed ? kIdle : kDone);
}

void InstallRunGuard::Renew() {
  int done = kDone;
  state_.compare_exchange_strong(done, kIdle);
}
