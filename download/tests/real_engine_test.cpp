// The wrapper against the engine the program carries: lay the files down,
// download an image from nginx on loopback, then the exit's steps.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "download/carried_files.h"
#include "download/download_engine.h"
#include "download/engine_file_set.h"
#include "download/engine_files.h"
#include "download/engine_library.h"
#include "download/process_ops.h"
#include "engine_test_support.h"

namespace {

// As the build writes it into nginx's root (see tests/CMakeLists.txt).
Bytes ServedImage() {
  std::string out;
  for (int i = 0; i < 3 * 65536; ++i) out += "0123456789abcdef";
  return out;
}

TEST(RealEngine, DownloadsAnImageFromLoopbackAndStopsOnExit) {
  const char* port = std::getenv("VEXLO_NGINX_PORT");
  ASSERT_NE(port, nullptr) << "run with the test's nginx";
  WriteEngineFiles();
  for (const EngineFile& f : kEngineFiles) {
    const CarriedBytes c = GetCarriedEngineFile(f);
    ASSERT_TRUE(c.present) << f.name;
    EXPECT_EQ(ReadWholeFile(f.path), Bytes(c.data, c.size)) << f.path;
  }
  EXPECT_EQ(ReadWholeFile("C:\\zuv\\download\\id.dat").size(), 40u);
  DownloadEngine engine;
  ASSERT_NE(engine.InitializeEngine(), 0);
  ASSERT_TRUE(IsEngineLibraryLoaded());

  const char* folder = "C:\\vexlo-tests\\real-engine";
  CreateDirectoryA(folder, nullptr);
  DeleteFileA("C:\\vexlo-tests\\real-engine\\系统.gho");
  const std::string url = std::string("http://127.0.0.1:") + port + "/image.bin";
  // As the download page creates it: resume and origin-only set.
  const int32_t task = engine.CreateDownloadTask(url, "系统.gho", folder, "", "", 1, 1);
  ASSERT_NE(engine.StartDownloadTask(task), 0);

  Text state, error, total, done, speed, remaining;
  float percent = 0;
  for (int i = 0; i < 300 && state != "完成"; ++i) {
    Sleep(100);
    engine.QueryDownloadTask(task, &state, &error, nullptr, &total, &done, &percent, nullptr, nullptr, nullptr,
                             nullptr, nullptr, &speed, nullptr, nullptr, nullptr, nullptr, &remaining);
    ASSERT_NE(state, "错误") << error;
  }
  ASSERT_EQ(state, "完成");
  EXPECT_EQ(total, "3MB");
  EXPECT_EQ(done, "3MB");
  EXPECT_FLOAT_EQ(percent, 100.0f);
  EXPECT_EQ(ReadWholeFile("C:\\vexlo-tests\\real-engine\\系统.gho"), ServedImage());

  EXPECT_NE(FindProcessIdByName("MiniThunderPlatform.exe"), 0) << "the host runs while the engine does";
  StopEngineForExit(engine, task);
  int32_t host = 0;
  for (int i = 0; i < 50 && (host = FindProcessIdByName("MiniThunderPlatform.exe")) != 0; ++i) Sleep(100);
  EXPECT_EQ(host, 0) << "the host is gone after the exit's steps";
}

}  // namespace
