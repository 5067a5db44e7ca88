// The download page against the engine the program carries and nginx on
// loopback: a served image lies complete under its name before the countdown
// opens; a missing one is told as failed and never counted down.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "download/download_engine.h"
#include "download/download_page.h"
#include "download/download_page_rules.h"
#include "download/engine_files.h"
#include "download/process_ops.h"
#include "engine_test_support.h"
#include "imaging/imaging_seams.h"
#include "program_state/program_values.h"
#include "runtime/threads.h"
#include "tests/support/message_box_answerer_win.h"
#include "tests/support/ui_test_drive_win.h"
#include "tests/support/window_watcher_win.h"
#include "ui/ui.h"

namespace {

const char kFolder[] = "C:\\vexlo-tests\\dlpage-engine";

// As the build writes it into nginx's root (see tests/CMakeLists.txt).
Bytes ServedImage() {
  std::string out;
  for (int i = 0; i < 3 * 65536; ++i) out += "0123456789abcdef";
  return out;
}

// The tick runs once a round whatever the timer does; a download that never
// ends gives up instead of hanging the test.
int gRounds = 0;
bool gGaveUp = false;
void TickingRound() {
  WaitPumpingMessages(100);
  OnDownloadProgressTick();
  if (++gRounds > 600 && GetTimerInterval(MainWindow::时钟1) != 0) {
    gGaveUp = true;
    SetTimerInterval(MainWindow::时钟1, 0);
  }
}

int gRestarts = 0;
void RecordRestart(unsigned, unsigned long) { ++gRestarts; }

TEST(DownloadPageRealEngine, OnlyAFinishedImageReachesTheCountdown) {
  const char* port = std::getenv("VEXLO_NGINX_PORT");
  ASSERT_NE(port, nullptr) << "run with the test's nginx";
  StartUi();
  RegisterDownloadPageHandlers();
  ASSERT_TRUE(LoadWindow(kMainWindow));
  WriteEngineFiles();
  DownloadEngine engine;
  ASSERT_NE(engine.InitializeEngine(), 0);
  EngineObject = &engine;
  CreateDirectoryA("C:\\vexlo-tests", nullptr);
  CreateDirectoryA(kFolder, nullptr);
  DataFolder = kFolder;
  ProductDisplayName = "Tevrosk重装系统";
  SetDownloadWaitRoundForTesting(TickingRound);
  SetRestartCallForTesting(RecordRestart);  // never a real one, whatever the countdown does

  struct Case {
    const char* name;
    const char* served;
    bool complete;
  } cases[] = {{"served", "/image.bin", true}, {"missing", "/missing.bin", false}};
  for (const Case& c : cases) {
    const std::string image = std::string(kFolder) + "\\" + c.name + ".gho";
    DeleteFileA(image.c_str());
    WriteWholeFile((std::string(kFolder) + "\\config.ini").c_str(),
                   std::string("[") + c.name + "]\r\nname=x\r\nhttp=http://127.0.0.1:" + port + c.served + "\r\n");
    SystemSectionNames = {c.name};
    gRounds = 0;
    gGaveUp = false;
    // What lies under the final name when the countdown opens.
    static Bytes atCountdown;
    atCountdown = "<no countdown>";
    static std::string imagePath;
    imagePath = image;
    WindowWatcher countdown([] {
      if (!IsWindowLoaded(kRestartCountdownDialog)) return false;
      atCountdown = ReadWholeFile(imagePath.c_str());
      return Click(RestartCountdownDialog::按钮2);
    });
    MessageBoxAnswerer box(IDOK);
    OnSystemListItemClick(1, 4);
    EXPECT_FALSE(gGaveUp) << c.name;
    EXPECT_EQ(countdown.Finish(), c.complete) << c.name;
    EXPECT_EQ(box.Finish(), !c.complete) << c.name;
    EXPECT_EQ(BusyState, kBusyIdle) << c.name;
    if (c.complete) {
      EXPECT_TRUE(atCountdown == ServedImage()) << c.name << ": " << atCountdown.size() << " bytes";
      EXPECT_EQ(GetCaption(MainWindow::标签EX27_下载百分数), "100.00%");
    } else {
      EXPECT_EQ(box.Text().rfind("系统镜像未下载完成", 0), 0u) << box.Text();
      EXPECT_EQ(GetFileAttributesA(image.c_str()), INVALID_FILE_ATTRIBUTES) << "nothing under the final name";
    }
  }
  EXPECT_EQ(gRestarts, 0);
  SetRestartCallForTesting(nullptr);
  SetDownloadWaitRoundForTesting(nullptr);
  StopEngineForExit(engine, CurrentTaskHandle);
  EngineObject = nullptr;
  for (int i = 0; i < 50 && FindProcessIdByName("MiniThunderPlatform.exe") != 0; ++i) Sleep(100);
}

}  // namespace
