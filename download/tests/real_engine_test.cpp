// The wrapper against the engine the program carries: lay the files down,
// download an image from nginx on loopback, then the exit's steps; and a
// library planted beside the host stays unloaded.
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
    engine.QueryDownloadTask(task, &state, &error, nullptr, &total, &done, &percent, nullptr, nullptr, nullptr, nullptr,
                             nullptr, &speed, nullptr, nullptr, nullptr, nullptr, &remaining);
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

// Wine takes its own WinINet before a file beside the program; this makes it
// search as Windows does, for the host alone and for one test.
class NativeWinInetForHost {
 public:
  NativeWinInetForHost() {
    RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_, nullptr);
    if (key_) RegSetValueExA(key_, "wininet", 0, REG_SZ, reinterpret_cast<const BYTE*>("native,builtin"), 15);
  }
  ~NativeWinInetForHost() {
    if (key_) RegCloseKey(key_);
    RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\MiniThunderPlatform.exe");
  }
  bool ok() const { return key_ != nullptr; }

 private:
  static constexpr const char* kKey = "Software\\Wine\\AppDefaults\\MiniThunderPlatform.exe\\DllOverrides";
  HKEY key_ = nullptr;
};

// The host runs as administrator from C:\zuv\download, where anyone may add
// files: a WININET.DLL planted there must not load into it.
TEST(RealEngine, HostIgnoresAWinInetPlantedBesideIt) {
  const char* port = std::getenv("VEXLO_NGINX_PORT");
  ASSERT_NE(port, nullptr) << "run with the test's nginx";
  WriteEngineFiles();
  const char* planted = "C:\\zuv\\download\\wininet.dll";
  const Bytes plantedBytes = TestResource(kPlantedDllResource);
  ASSERT_FALSE(plantedBytes.empty());
  ASSERT_TRUE(WriteWholeFile(planted, plantedBytes));
  DeleteFileA("C:\\zuv\\planted-ran.txt");
  NativeWinInetForHost native;
  ASSERT_TRUE(native.ok());

  DownloadEngine engine;
  EXPECT_NE(engine.InitializeEngine(), 0) << "the host did not start";
  const char* folder = "C:\\vexlo-tests\\real-engine";
  CreateDirectoryA("C:\\vexlo-tests", nullptr);
  CreateDirectoryA(folder, nullptr);
  DeleteFileA("C:\\vexlo-tests\\real-engine\\planted.gho");
  const std::string url = std::string("http://127.0.0.1:") + port + "/image.bin";
  const int32_t task = engine.CreateDownloadTask(url, "planted.gho", folder, "", "", 1, 1);
  EXPECT_NE(engine.StartDownloadTask(task), 0);
  Text state, error;
  for (int i = 0; i < 300 && state != "完成" && state != "错误"; ++i) {
    Sleep(100);
    engine.QueryDownloadTask(task, &state, &error);
  }
  EXPECT_EQ(state, "完成") << error;
  EXPECT_EQ(GetFileAttributesA("C:\\zuv\\planted-ran.txt"), INVALID_FILE_ATTRIBUTES) << "the planted copy ran";
  StopEngineForExit(engine, task);
  for (int i = 0; i < 50 && FindProcessIdByName("MiniThunderPlatform.exe") != 0; ++i) Sleep(100);
  DeleteFileA(planted);
  DeleteFileA("C:\\vexlo-tests\\real-engine\\planted.gho");
}

}  // namespace
