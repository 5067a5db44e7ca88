// The installer's rules apart from the windows and files they drive: the
// choice of the install folder, the texts, the worker's sequence and the
// guard of one run at a time. Pure code.
#pragma once
#include <atomic>
#include <cstdint>

#include "runtime/text.h"

inline const char* const kInstallFolderTail = ":\\Program Files\\Tevrosk一键重装系统";
inline const char* const kFallbackInstallFolder = "C:\\Program Files\\Tevrosk一键重装系统";
inline const char* const kMainProgramFileTail = "\\vexlo.exe";
inline const char* const kInstallPathPrefix = "安装路径：";
inline const char* const kInstallLowSpaceCaption = "磁盘空间不足，无法安装系统或备份系统！";
inline const char* const kInstallLowSpaceText = "哎呦老板你的硬盘太小了吧！请删除一些资料吧！最少预留 10G 空间喔！";
constexpr int kInstallLowSpaceFlags = 0x30;
inline const char* const kInstallDoneText = "Tevrosk一键重装系统安装完成！立即运行";
inline const char* const kInstallDoneCaption = "安装完成！";
inline const char* const kAgreementCaption = "用户协议";
// Ours: the written program is checked, and a failed install says so
// instead of starting an older file or nothing without a word.
inline const char* const kInstallFailedText =
    "Tevrosk一键重装系统安装失败！无法写入程序文件，请检查磁盘空间和权限后重试。";
// Ours: Windows keeps a running program's file from being replaced.
inline const char* const kInstallProgramRunningText =
    "Tevrosk一键重装系统正在运行，无法覆盖程序文件。请先关闭正在运行的Tevrosk一键重装系统，然后重试。";
inline const char* const kInstallFailedCaption = "安装失败！";
constexpr int kInstallFailedFlags = 0x10;
// Ours: a close while the program is written is refused, and says why.
inline const char* const kInstallCloseRefusedText = "正在安装Tevrosk一键重装系统，请稍候：安装完成后窗口会自动关闭。";

// D to Z; C is only the fallback.
extern const char* const kInstallDriveLetters[23];
constexpr int MIN_INSTALL_FREE_GIB = 10;

// The drive and box services the choice needs.
class InstallDriveProbe {
 public:
  virtual ~InstallDriveProbe() = default;
  // Free KiB of a one-letter drive; -1 when it is missing or unreadable.
  virtual int32_t FreeKilobytes(const Text& letter) = 0;
  virtual void MakeDirectory(const Text& path) = 0;
  virtual void ShowLowSpaceMessage(const Text& message, int flags, const Text& caption) = 0;
};

// The first drive of D … Z with 10 GiB free gives its folder (not created);
// after Z the low-space box, then the C folder, created one level deep.
Text ChooseInstallFolderWith(InstallDriveProbe& probe);

// Drive letter + ":\Program Files": the first 16 bytes of the folder.
Text ProgramFilesFolderOf(const Text& installFolder);
Text InstallPathCaption(const Text& programFilesFolder);
Text MainProgramPath(const Text& installFolder);
// Where the program is written before it takes its final name, beside it.
Text StagingPathOf(const Text& mainProgramPath);
// The path in double quotes and nothing else.
Text StartCommandLine(const Text& mainProgramPath);
Text UserAgreementText();

// How long the check for the written file goes on.
constexpr int kFileCheckAttempts = 50;
constexpr int kFileCheckPauseMs = 100;
constexpr int kProgressSteps = 100;
constexpr int kProgressPauseMs = 20;
constexpr int kCloseDelayMs = 1000;

// What the worker does, one call a step.
class InstallationSteps {
 public:
  virtual ~InstallationSteps() = default;
  virtual void SetBusyLook(bool on) = 0;
  // Written only when path holds the whole program afterwards.
  enum class Write { Written, Failed, ProgramRunning };
  virtual Write WriteMainProgram(const Text& path) = 0;
  virtual void Pause(int ms) = 0;
  virtual void SetProgressPosition(int position) = 0;
  virtual bool FindFile(const Text& path) = 0;  // files only, not folders
  virtual void ShowMessage(const Text& text, int flags, const Text& caption) = 0;
  // The program is in place and about to start: from here on a close
  // harms nothing.
  virtual void BeforeStart() = 0;
  virtual bool RunProgram(const Text& commandLine, bool wait) = 0;
  virtual void SetCloseTimer(int ms) = 0;
};

enum class InstallationResult { Started, StartFailed, Failed };
// Write, timed progress 2 … 101, check, completion box, start (a failed
// start is tried once more, waiting), close timer. A failed write or a file
// never found ends with the failure box (for a write that the running
// program kept out, the box that says to close it): nothing is started, no
// timer set.
InstallationResult RunInstallationWith(const Text& installFolder, InstallationSteps& steps);

// One run at a time: a click claims the run, a failed run gives it back so
// the user may try again, a run that reached the start keeps it. Running:
// from the click until the start, while the window refuses to close.
class InstallRunGuard {
 public:
  bool TryBegin();
  void Starting();
  void Finish(InstallationResult result);
  // A new window starts idle unless a run is still under way.
  void Renew();
  bool Running() const { return state_.load() == kRunning; }

 private:
  enum : int { kIdle, kRunning, kDone };
  std::atomic<int> state_{kIdle};
};
