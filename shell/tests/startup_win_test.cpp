// The start-up in-process under Wine with the real back ends: the created
// event's version check against nginx, the upgrade question, the desktop
// shortcut, the initialisation thread, the system list page, and the end of
// the window while workers still write into it.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/http_client.h"
#include "program_state/program_values.h"
#include "program_state/workers.h"
#include "runtime/files.h"
#include "runtime/system.h"
#include "runtime/threads.h"
#include "shell/init_thread.h"
#include "shell/shell_seams.h"
#include "shell/startup.h"
#include "catalogue/system_list_page.h"
#include "tests/support/message_box_answerer_win.h"
#include "ui/pictures.h"
#include "ui/ui.h"

extern char gTestServerBase[256];

namespace {

using namespace MainWindow;

// Far above what the boot preparation takes; only a hung worker reaches it.
constexpr int kWorkerLimitMs = 120000;

std::vector<Text>& OpenedPages() {
  static std::vector<Text> pages;
  return pages;
}

std::string Fixture(const char* folder) {
  const char* port = std::getenv("VEXLO_NGINX_PORT");
  return "http://127.0.0.1:" + std::string(port ? port : "1") + (*folder ? "/" : "") + folder;
}

void UseServerBase(const std::string& base) { std::strncpy(gTestServerBase, base.c_str(), sizeof gTestServerBase - 1); }

Text ShortcutPath() { return GetSpecialFolder(kFolderDesktop) + "Tevrosk重装系统.lnk"; }

// The target of a shell link, "" when it cannot be read.
Text ShortcutTarget(const Text& link) {
  IShellLinkA* shellLink = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&shellLink))))
    return "";
  Text target;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t wide[MAX_PATH] = {};
    MultiByteToWideChar(936, 0, link.c_str(), -1, wide, MAX_PATH);
    char path[MAX_PATH] = {};
    if (SUCCEEDED(file->Load(wide, STGM_READ)) && SUCCEEDED(shellLink->GetPath(path, MAX_PATH, nullptr, 0)))
      target = path;
    file->Release();
  }
  shellLink->Release();
  return target;
}

bool TrayIconShown(HWND owner) {
  NOTIFYICONDATAW nid{};
  nid.cbSize = NOTIFYICONDATAW_V2_SIZE;
  nid.hWnd = owner;
  nid.uID = 100;
  return Shell_NotifyIconW(NIM_MODIFY, &nid) != 0;
}

// Leaves the quit message that the last window's end posts, so the next
// load starts from an empty queue.
void DropQuitMessage() {
  MSG m;
  while (PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

class StartUp : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A data folder already there is taken whatever the host disk has free
    // (the mapped drives report its free space); below 10 GiB the start-up
    // would otherwise ask the low-space question, which no test answers.
    CreateDirectoryA("E:\\VEXLO", nullptr);
    StartUi();
    InitGlobals();
    RegisterProgramHandlers();
    SetPageOpenerForTesting([](const Text& url) { OpenedPages().push_back(url); });
  }
  void SetUp() override {
    // The created event is called by the tests themselves.
    BindEvent(WindowUnit(kMainWindow), EventKind::Created, [](const EventArgs&) { return 0; });
    DropQuitMessage();
    if (!IsWindowLoaded(kMainWindow)) {
      ASSERT_TRUE(LoadWindow(kMainWindow));
    }
    OpenedPages().clear();
    BusyState = kBusyIdle;
  }
  void TearDown() override { ASSERT_TRUE(WaitForCountedWorkers(kWorkerLimitMs)) << "a worker still runs"; }
};

TEST_F(StartUp, UpgradeQuestionWhenTheServerNamesAnotherVersion) {
  struct Case {
    const char* folder;  // below the nginx root; "-" for a server that is not there
    int button;
    bool asks;
    bool opensSite;
  } cases[] = {
      {"same", IDOK, false, false},                                   // "3.1.9": no question
      {"newer", IDCANCEL, true, false},                               // "3.2.0"
      {"newer", IDOK, true, true},      {"older", IDOK, true, true},  // "3.1.8": any difference counts
      {"none", IDOK, false, false},                                   // an ASCII "(" opens no version
      {"-", IDOK, false, false},                                      // unreachable
  };
  for (const Case& c : cases) {
    const std::string base = std::strcmp(c.folder, "-") == 0 ? "http://127.0.0.1:1" : Fixture(c.folder);
    UseServerBase(base);
    OpenedPages().clear();
    MessageBoxAnswerer answer(c.button);
    OnMainWindowCreated();
    EXPECT_EQ(answer.Finish(), c.asks) << c.folder;
    if (c.asks) {
      EXPECT_EQ(answer.Caption(), "发现新版本！是否升级？") << c.folder;
      EXPECT_EQ(answer.Text(), "Tevrosk发现新版本！是否升级？\r\n如果发现杀毒软件阻止请放心解除阻止！") << c.folder;
    }
    EXPECT_EQ(OpenedPages(), c.opensSite ? std::vector<Text>{base} : std::vector<Text>{}) << c.folder;
    EXPECT_EQ(ServerBaseUrl, base) << c.folder;
    EXPECT_EQ(ProgramVersion, "3.1.9") << c.folder;
    EXPECT_EQ(ProductDisplayName, "Tevrosk重装系统") << c.folder;
    ASSERT_TRUE(WaitForCountedWorkers(kWorkerLimitMs)) << c.folder;
  }
}

// The created handler waits for the version check before the window shows;
// a server that takes the request and never answers costs one receive
// time-out (short here), after which the start goes on without a question.
TEST_F(StartUp, ServerThatNeverAnswersDelaysTheStartOnlyByItsBound) {
  const char* port = std::getenv("VEXLO_FAULT_SERVER_PORT");
  UseServerBase("http://127.0.0.1:" + std::string(port ? port : "1") + "/silent/startup/0");
  const HttpTimeouts before = SetHttpTimeoutsForTesting({2000, 2000, 1000, 3000});
  SetCaption(标签EX35_版本号, "版本：");
  MessageBoxAnswerer answer(IDOK);
  OnMainWindowCreated();
  SetHttpTimeoutsForTesting(before);
  EXPECT_FALSE(answer.Finish()) << "no version, no question";
  EXPECT_TRUE(OpenedPages().empty());
  ASSERT_TRUE(WaitForCountedWorkers(kWorkerLimitMs)) << "the initialisation thread";
  EXPECT_EQ(GetCaption(标签EX35_版本号), "版本：3.1.9");
}

TEST_F(StartUp, DesktopShortcutIsWrittenAgainAtEveryStart) {
  UseServerBase("http://127.0.0.1:1");
  const Text program = GetProgramDirectory() + "\\" + GetProgramFileName();
  for (int start = 1; start <= 2; ++start) {
    RemoveFile(ShortcutPath());
    ASSERT_FALSE(FileExists(ShortcutPath()));
    OnMainWindowCreated();
    EXPECT_TRUE(FileExists(ShortcutPath())) << "start " << start;
    EXPECT_EQ(ShortcutTarget(ShortcutPath()), program) << "start " << start;
    ASSERT_TRUE(WaitForCountedWorkers(kWorkerLimitMs));
  }
}

TEST_F(StartUp, InitialisationThreadFillsTheWindowAndLaysTheBootFilesDown) {
  UseServerBase("http://127.0.0.1:1");
  SetCaption(标签EX35_版本号, "版本：");
  SetSelectedLook(图片按钮EX2_官网, 1);
  SetSelectedLook(图片按钮EX4_一键备份还原, 1);
  SetSelectedLook(图片按钮EX5_意见反馈, 1);
  SetSelectedLook(图片按钮EX3_一键重装系统, 0);
  for (const char* f : {"C:\\ghost.bat", "C:\\hyghost.bat", "C:\\grldr", "C:\\menu.lst", "C:\\rdos.ima"}) RemoveFile(f);
  DataFolder.clear();
  SystemInfoValue = SystemInfo();

  OnMainWindowCreated();
  ASSERT_TRUE(WaitForCountedWorkers(kWorkerLimitMs));

  EXPECT_EQ(GetCaption(标签EX35_版本号), "版本：3.1.9");
  struct Look {
    UnitRef button;
    const char* name;
    int want;
  } looks[] = {{图片按钮EX2_官网, "官网", 0},
               {图片按钮EX3_一键重装系统, "一键重装系统", 1},
               {图片按钮EX4_一键备份还原, "一键备份还原", 0},
               {图片按钮EX5_意见反馈, "意见反馈", 0}};
  for (const Look& l : looks) EXPECT_EQ(GetIntProperty(l.button, kPropSelectedLook), l.want) << l.name;
  // The harness maps D: and E:; F: comes first but is not there.
  EXPECT_EQ(DataFolder, "E:\\VEXLO");
  EXPECT_FALSE(SystemDiskNumber.empty());
  EXPECT_EQ(BackupImageName, "bakzuv.gho");
  EXPECT_FALSE(SystemInfoValue.Get().osName.empty());
  EXPECT_EQ(ListImageGroup->Count(), 4);
  EXPECT_EQ(ListImageGroup->Width(), 56);
  EXPECT_EQ(ListImageGroup->Height(), 53);
  EXPECT_TRUE(TrayIconShown(reinterpret_cast<HWND>(NativeWindowHandle(kMainWindow))));
  for (const char* f : {"C:\\ghost.bat", "C:\\hyghost.bat", "C:\\grldr", "C:\\menu.lst", "C:\\rdos.ima"})
    EXPECT_TRUE(FileExists(f)) << f;
  // The engine files come from a thread of their own that nobody waits for.
  for (int i = 0; i < 600 && !FileExists("C:\\zuv\\download\\id.dat"); ++i) WaitPumpingMessages(100);
  EXPECT_TRUE(FileExists("C:\\zuv\\xldl.dll"));
  EXPECT_TRUE(FileExists("C:\\zuv\\download\\id.dat"));
}

TEST_F(StartUp, SystemListPageFillsTheRowsOrShowsTheFailure) {
  // The columns come from the initialisation thread.
  UseServerBase(Fixture("list"));
  OnMainWindowCreated();
  ASSERT_TRUE(WaitForCountedWorkers(kWorkerLimitMs));
  ASSERT_EQ(DataFolder, "E:\\VEXLO");
  RemoveFile(DataFolder + "\\config.ini");
  RemoveFile(DataFolder + "\\configbak.ini");

  SetCaption(标签EX15, "获取系统列表失败！刷新或者重启软件重试！");
  LoadSystemList();
  ASSERT_EQ(ListRowCount(超级列表框EX1), 2);
  EXPECT_EQ(SystemSectionNames.Get().Items(), (std::vector<Text>{"win10", "xp"}));
  struct Cell {
    int row, column;
    const char* want;
  } cells[] = {
      {1, 2, "Windows 10 专业版"}, {1, 3, "2026-12-01"}, {1, 4, "安装此系统"},
      {2, 2, "Windows XP"},        {2, 3, ""},           {2, 4, "安装此系统"},
  };
  for (const Cell& c : cells)
    EXPECT_EQ(ListCellText(超级列表框EX1, c.row, c.column), c.want) << c.row << "," << c.column;
  EXPECT_EQ(GetCaption(标签EX15), "");

  // Neither the server nor a kept copy: the failure text, the rows stay.
  ServerBaseUrl = "http://127.0.0.1:1";
  RemoveFile(DataFolder + "\\config.ini");
  LoadSystemList();
  EXPECT_EQ(GetCaption(标签EX15), "获取系统列表失败！刷新或者重启软件重试！");
  EXPECT_EQ(ListRowCount(超级列表框EX1), 2);
}

std::atomic<bool> gWriterStop{false};
std::atomic<int> gWriterLanded{0};

DWORD WINAPI TrayWriter(LPVOID) {
  const Text icon = PictureBytes(kTrayIconPicture);
  while (!gWriterStop) {
    if (SetTrayIcon(kMainWindow, icon, "worker")) ++gWriterLanded;
    SetCaption(标签EX35_版本号, "worker");
    Sleep(1);
  }
  return 0;
}

// The window ends while a worker (the initialisation thread's icon step,
// say) still writes into it: by the close question's OK when no download
// runs (the handler calls the destroyed handler itself, then the program
// ends), or by the window's own destruction when one does.
TEST_F(StartUp, WorkerWritesStopWhenTheWindowEnds) {
  struct Case {
    const char* way;
    void (*end)();
  } cases[] = {
      {"destroyed handler from the close question", [] { OnMainWindowDestroyed(); }},
      {"close during a download",
       [] {
         BusyState = kBusyDownloading;
         MessageBoxAnswerer answer(IDOK);
         PostMessageW(reinterpret_cast<HWND>(NativeWindowHandle(kMainWindow)), WM_CLOSE, 0, 0);
         while (IsWindowLoaded(kMainWindow)) WaitPumpingMessages(10);
         answer.Finish();
         BusyState = kBusyIdle;
       }},
  };
  for (const Case& c : cases) {
    DropQuitMessage();
    if (!IsWindowLoaded(kMainWindow)) {
      ASSERT_TRUE(LoadWindow(kMainWindow)) << c.way;
    }
    ASSERT_TRUE(SetTrayIcon(kMainWindow, PictureBytes(kTrayIconPicture), "Tevrosk重装系统")) << c.way;
    HWND window = reinterpret_cast<HWND>(NativeWindowHandle(kMainWindow));
    gWriterStop = false;
    gWriterLanded = 0;
    HANDLE writer = CreateThread(nullptr, 0, TrayWriter, nullptr, 0, nullptr);
    while (gWriterLanded == 0) WaitPumpingMessages(5);

    c.end();
    const int landed = gWriterLanded;
    WaitPumpingMessages(200);
    EXPECT_EQ(gWriterLanded, landed) << c.way << ": a write landed after the window began to end";

    gWriterStop = true;
    while (MsgWaitForMultipleObjects(1, &writer, FALSE, INFINITE, QS_ALLINPUT) != WAIT_OBJECT_0) ProcessPendingEvents();
    CloseHandle(writer);
    EXPECT_FALSE(IsWindowLoaded(kMainWindow)) << c.way;
    EXPECT_FALSE(TrayIconShown(window)) << c.way;
  }
}

// The end routine frees nothing under a running initialisation thread.
TEST_F(StartUp, FreeGlobalsWaitsForTheInitialisationThread) {
  UseServerBase("http://127.0.0.1:1");
  ServerBaseUrl = gTestServerBase;
  ProgramVersion = "3.1.9";
  ProductDisplayName = "Tevrosk重装系统";
  ASSERT_TRUE(StartInitializationThread());
  FreeGlobals();
  EXPECT_TRUE(WaitForCountedWorkers(0)) << "FreeGlobals returned while the thread ran";
  EXPECT_EQ(ListImageGroup, nullptr);
  EXPECT_EQ(EngineObject, nullptr);
  EXPECT_TRUE(DataFolder.empty());
  EXPECT_TRUE(FileExists("C:\\hyghost.bat")) << "the thread ran to its end";
  InitGlobals();
}

}  // namespace
