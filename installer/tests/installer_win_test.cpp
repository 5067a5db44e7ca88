// The installer in-process under Wine: its window from the real template,
// the harness's drives, the real message boxes answered from a second
// thread. The test carries a stand-in program that notes each start.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "imaging/tests/win_test_support.h"  // plain Win32 file helpers
#include "installer/install_rules.h"
#include "installer/installer.h"
#include "tests/support/message_box_answerer_win.h"
#include "tests/support/scratch_win.h"  // RemoveTree
#include "runtime/threads.h"
#include "ui/pictures.h"
#include "ui/ui.h"

namespace {

using namespace InstallerWindow;

const std::string kCFolder = "C:\\Program Files\\Tevrosk一键重装系统";
const std::string kEFolder = "E:\\Program Files\\Tevrosk一键重装系统";
const char* const kLowSpace =
    "磁盘空间不足，无法安装系统或备份系统！|哎呦老板你的硬盘太小了吧！请删除一些资料吧！最少预留 10G 空间喔！\n";
const char* const kFailed = "安装失败！|Tevrosk一键重装系统安装失败！无法写入程序文件，请检查磁盘空间和权限后重试。\n";
const char* const kDone = "安装完成！|Tevrosk一键重装系统安装完成！立即运行\n";
const char* const kCloseRefused = "信息：|正在安装Tevrosk一键重装系统，请稍候：安装完成后窗口会自动关闭。\n";
const char* const kRunning =
    "安装失败！|Tevrosk一键重装系统正在运行，无法覆盖程序文件。请先关闭正在运行的Tevrosk一键重装系统，然后重试。\n";

// The installed program running, as the carried stand-in runs when started
// with "hold", until Release.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& path)
      : up_(CreateEventW(nullptr, TRUE, FALSE, L"VexloInstallerTestUp")),
        release_(CreateEventW(nullptr, TRUE, FALSE, L"VexloInstallerTestRelease")) {
    ResetEvent(up_);
    ResetEvent(release_);
    std::string line = "\"" + path + "\" hold";
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!path.empty() && CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
      CloseHandle(pi.hThread);
      process_ = pi.hProcess;
    }
  }
  ~RunningProgram() {
    Release();
    CloseHandle(up_);
    CloseHandle(release_);
  }
  // Started and running its own code, its file in use.
  bool Running() const {
    HANDLE both[2] = {up_, process_};
    return process_ && WaitForMultipleObjects(2, both, FALSE, 30000) == WAIT_OBJECT_0;
  }
  // Ends it; true once it has ended.
  bool Release() {
    SetEvent(release_);
    bool ended = !process_ || WaitForSingleObject(process_, 30000) == WAIT_OBJECT_0;
    if (process_) CloseHandle(process_);
    process_ = nullptr;
    return ended;
  }

 private:
  HANDLE up_, release_;
  HANDLE process_ = nullptr;
};

// Destroyed, not only closing: a window loaded again before the old one is
// gone would not be a fresh one. The last window's end posts the quit that
// ends the program's loop; a test goes on, so it takes the quit away, or the
// next message box would end at once.
bool WindowGone() {
  if (NativeWindowHandle(kInstallerWindow) != 0) return false;
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  return true;
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (done()) return true;
    WaitPumpingMessages(20);
  }
  return done();
}

bool IsFolder(const std::string& path) {
  DWORD a = Attributes(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// ------------------------------------------------------------ what changed

struct Entry {
  bool folder;
  uint64_t size;
  uint64_t written;
  bool operator!=(const Entry& o) const { return folder != o.folder || size != o.size || written != o.written; }
};
using Snapshot = std::map<std::string, Entry>;

// What other tests may write meanwhile: the profiles (desktop, documents),
// the test programs' folder, the engine folder. Wine's own folders stay in.
bool SkippedAtTop(const std::string& name) {
  for (const char* s : {"users", "vexlo-tests", "vexlo-harness", "zuv"})
    if (lstrcmpiA(name.c_str(), s) == 0) return true;
  return false;
}

void Walk(const std::string& folder, bool top, Snapshot& out) {
  WIN32_FIND_DATAA e;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &e);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = e.cFileName;
    if (name == "." || name == ".." || (top && SkippedAtTop(name))) continue;
    std::string path = folder + "\\" + name;
    bool isFolder = (e.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    uint64_t size = (static_cast<uint64_t>(e.nFileSizeHigh) << 32) | e.nFileSizeLow;
    uint64_t written =
        (static_cast<uint64_t>(e.ftLastWriteTime.dwHighDateTime) << 32) | e.ftLastWriteTime.dwLowDateTime;
    // A folder's own time changes with what it holds; its entries speak for it.
    out[path] = isFolder ? Entry{true, 0, 0} : Entry{false, size, written};
    if (isFolder) Walk(path, false, out);
  } while (FindNextFileA(h, &e));
  FindClose(h);
}

Snapshot TakeSnapshot(const std::vector<std::string>& drives) {
  Snapshot s;
  for (const std::string& d : drives) Walk(d, true, s);
  return s;
}

// Paths added, changed or removed between the two.
std::set<std::string> Changes(const Snapshot& before, const Snapshot& after) {
  std::set<std::string> changed;
  for (const auto& [path, entry] : after) {
    auto b = before.find(path);
    if (b == before.end() || b->second != entry) changed.insert(path);
  }
  for (const auto& [path, entry] : before)
    if (!after.count(path)) changed.insert(path);
  return changed;
}

std::string Joined(const std::set<std::string>& paths) {
  std::string out;
  for (const std::string& p : paths) out += "\n  " + p;
  return out;
}

// ------------------------------------------------------------ the window

// The close timer's tick, seen by the test before the window goes.
struct TickSeen {
  int ticks = 0;
  long long position = 0;
  bool busyLook = true;
} gTick;

int RecordingTick(const EventArgs&) {
  ++gTick.ticks;
  gTick.position = GetIntProperty(进度条EX1, kPropPosition);
  gTick.busyLook = GetBoolProperty(进度条EX1, kPropBusyLook);
  OnCloseTimerTick();
  return 1;
}

class InstallerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartUi();
    RegisterInstallerHandlers();
    BindEvent(时钟1, EventKind::Tick, RecordingTick);
  }
  void SetUp() override { gTick = TickSeen(); }
  void TearDown() override {
    if (IsWindowLoaded(kInstallerWindow)) DestroyUnit(kInstallerWindow);
    PumpUntil(WindowGone, 5000);
  }

  MessageBoxAnswerer boxes_{IDOK, MessageBoxAnswerer::kEveryBox};

  // The boxes answered so far, one "caption|text" line each.
  std::string Boxes() {
    std::string out;
    for (const SeenBox& b : boxes_.Seen()) out += b.caption + "|" + b.text + "\n";
    return out;
  }

  // Loads the window; gives the boxes its creation showed.
  std::string Load() {
    boxes_.Forget();
    EXPECT_TRUE(LoadWindow(kInstallerWindow));
    WaitPumpingMessages(100);
    return Boxes();
  }

  // Clicks the install button and pumps until the run is over: the window
  // gone (a started program) or the guard given back (a failed run). Gives
  // the boxes the run showed.
  std::string Install(bool closes) {
    boxes_.Forget();
    OnInstallButtonClick();
    EXPECT_FALSE(OnInstallerWindowQueryClose()) << "a close during the run is refused";
    bool over = PumpUntil([closes] { return closes ? WindowGone() : OnInstallerWindowQueryClose(); }, 30000);
    EXPECT_TRUE(over);
    return Boxes();
  }

  // The stand-in's starts so far, each its command line.
  static std::string Starts(const std::string& folder) { return ReadWhole(folder + "\\started.txt"); }
  static bool WaitForStart(const std::string& folder) {
    return PumpUntil([&] { return Starts(folder).find("\r\n") != std::string::npos; }, 10000);
  }

  static void ExpectInstalled(const std::string& folder) {
    const std::string program = EmbeddedMainProgram();
    ASSERT_GT(program.size(), 2u);
    EXPECT_EQ(program.substr(0, 2), "MZ");
    EXPECT_TRUE(ReadWhole(folder + "\\vexlo.exe") == program) << folder << ": the carried bytes, whole";
    EXPECT_FALSE(Exists(folder + "\\vexlo.exe.tmp")) << folder;
    EXPECT_EQ(gTick.ticks, 1);
    EXPECT_EQ(gTick.position, 101);
    EXPECT_FALSE(gTick.busyLook);
    ASSERT_TRUE(WaitForStart(folder)) << folder;
    EXPECT_EQ(Starts(folder), "\"" + folder + "\\vexlo.exe\"\r\n") << "started once, quoted, no arguments";
  }
};

using InstallerFallback = InstallerTest;
using InstallerDrives = InstallerTest;

TEST_F(InstallerFallback, NoDriveWithRoomInstallsIntoProgramFilesOnCOnly) {
  RemoveTree(kCFolder);
  const Snapshot before = TakeSnapshot({"C:"});

  EXPECT_EQ(Load(), kLowSpace);
  EXPECT_EQ(InstallFolder, kCFolder);
  EXPECT_EQ(ProgramFilesFolder, "C:\\Program Files");
  EXPECT_EQ(GetCaption(标签EX2), "安装路径：C:\\Program Files");
  EXPECT_TRUE(IsFolder(kCFolder));
  SetTickState(选择框EX1, 0);  // the agreement box is not read

  boxes_.Forget();
  OnInstallButtonClick();
  OnInstallButtonClick();  // a second click while the first run is under way
  PostMessageW(reinterpret_cast<HWND>(NativeWindowHandle(kInstallerWindow)), WM_CLOSE, 0, 0);
  WaitPumpingMessages(200);
  EXPECT_TRUE(IsWindowLoaded(kInstallerWindow)) << "closing while the program is written is refused";
  EXPECT_TRUE(PumpUntil(WindowGone, 30000)) << "closed after the tick";
  ExpectInstalled(kCFolder);
  WaitPumpingMessages(500);
  EXPECT_EQ(Boxes(), std::string(kCloseRefused) + kDone) << "the refusal says why; one run for two clicks";

  EXPECT_EQ(Joined(Changes(before, TakeSnapshot({"C:"}))),
            Joined({kCFolder, kCFolder + "\\started.txt", kCFolder + "\\vexlo.exe"}));
}

TEST_F(InstallerFallback, FailedWriteKeepsTheOlderFileStartsNothingAndMayBeRetried) {
  const std::string program = kCFolder + "\\vexlo.exe";
  struct Case {
    const char* name;
    std::string blocked;  // a folder where a file must go ("" none)
    bool olderFile;       // an older program already installed
    bool running;         // and running
    const char* box;
  } cases[] = {
      {"staging name taken", program + ".tmp", true, false, kFailed},
      {"final name is a folder", program, false, false, kFailed},
      {"the installed program runs", "", true, true, kRunning},
  };
  // Runnable, so starting it by mistake would show in started.txt.
  const std::string older = EmbeddedMainProgram() + "older build";
  for (const Case& c : cases) {
    RemoveTree(kCFolder);
    CreateDirectoryA("C:\\Program Files", nullptr);
    ASSERT_TRUE(CreateDirectoryA(kCFolder.c_str(), nullptr)) << c.name;
    if (c.olderFile) {
      ASSERT_TRUE(WriteWhole(program, older)) << c.name;
    }
    if (!c.blocked.empty()) {
      ASSERT_TRUE(CreateDirectoryA(c.blocked.c_str(), nullptr)) << c.name;
    }
    RunningProgram runs(c.running ? program : "");
    ASSERT_EQ(runs.Running(), c.running) << c.name;
    gTick = TickSeen();

    EXPECT_EQ(Load(), kLowSpace) << c.name;
    EXPECT_EQ(Install(false), c.box) << c.name;
    EXPECT_TRUE(IsWindowLoaded(kInstallerWindow)) << c.name;
    EXPECT_FALSE(GetBoolProperty(图片按钮EX1, kPropSkinDisabled)) << c.name << ": the button is given back";
    EXPECT_EQ(GetIntProperty(进度条EX1, kPropPosition), 101) << c.name;
    EXPECT_EQ(gTick.ticks, 0) << c.name << ": no close timer";
    if (c.olderFile) {
      EXPECT_TRUE(ReadWhole(program) == older) << c.name << ": the older file as it was";
    } else {
      EXPECT_TRUE(IsFolder(program)) << c.name;
      EXPECT_FALSE(Exists(program + ".tmp")) << c.name << ": no half file left";
    }
    WaitPumpingMessages(300);
    EXPECT_FALSE(Exists(kCFolder + "\\started.txt")) << c.name << ": nothing started";

    if (!c.blocked.empty()) RemoveDirectoryA(c.blocked.c_str());
    ASSERT_TRUE(runs.Release()) << c.name;
    EXPECT_EQ(Install(true), kDone) << c.name << ": retried";
    ExpectInstalled(kCFolder);
  }
}

TEST_F(InstallerFallback, AgreementAndLinkColours) {
  EXPECT_EQ(Load(), kLowSpace);
  boxes_.Forget();
  ShowUserAgreement(0, 0);
  // A static control keeps CR LF as given.
  EXPECT_EQ(Boxes(),
            "用户协议|用户协议：\r\n\r\n1.本程序为个人开发！请勿用于商业用途！\r\n2.该镜像不含病毒木马请放心使用！\r\n"
            "3.本程序使用的镜像只能用于学习交流使用！\r\n4.请于24小时内删除！\r\n\r\n感谢你对Tevrosk的支持！\n");
  struct Case {
    void (*handler)(int, int);
    long long colour;
  } cases[] = {{OnAgreementLinkEnter, 0x808080}, {OnAgreementLinkLeave, 0}, {OnAgreementLinkEnter, 0x808080}};
  for (const Case& c : cases) {
    c.handler(7, 9);
    EXPECT_EQ(GetIntProperty(标签EX1, kPropTextColour), c.colour);
  }
}

TEST_F(InstallerDrives, FirstDriveWithRoomGetsTheFolderAndNothingElseChanges) {
  RemoveTree(kCFolder);
  const std::vector<std::string> drives = {"C:", "E:", "G:"};
  const Snapshot before = TakeSnapshot(drives);

  EXPECT_EQ(Load(), "") << "no low-space box";
  EXPECT_EQ(InstallFolder, kEFolder);
  EXPECT_EQ(ProgramFilesFolder, "E:\\Program Files");
  EXPECT_EQ(GetCaption(标签EX2), "安装路径：E:\\Program Files");
  SetTickState(选择框EX1, 1);

  EXPECT_EQ(Install(true), kDone);
  ExpectInstalled(kEFolder);
  EXPECT_EQ(Joined(Changes(before, TakeSnapshot(drives))),
            Joined({"E:\\Program Files", kEFolder, kEFolder + "\\started.txt", kEFolder + "\\vexlo.exe"}));
}

// The window's pictures in a program that also carries a program by id, as
// the installer does: merged resources are found by name.
TEST(InstallerPictures, EveryPictureOfTheWindowIsFound) {
  for (const char* name :
       {"installer_background", "tick_off", "tick_on", "tick_off_hover", "tick_on_hover", "quick_install_normal",
        "quick_install_hover", "quick_install_pressed", "quick_install_disabled"})
    EXPECT_FALSE(PictureBytes(name).empty()) << name;
  EXPECT_FALSE(EmbeddedMainProgram().empty());
}

}  // namespace
