// A companion that xldl.dll imports by name is loaded from C:\zuv\download
// after its check, never from a file of that name planted in C:\zuv (where
// the loader would look first).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "download/download_engine.h"
#include "download/engine_files.h"
#include "engine_test_support.h"

namespace {

TEST(EngineCompanions, AnImportedCompanionComesFromTheEngineFolder) {
  WriteEngineFiles();
  DeleteFileA("C:\\zuv\\planted-ran.txt");
  ASSERT_TRUE(WriteWholeFile("C:\\zuv\\dl_peer_id.dll", TestResource(kPlantedDllResource)));
  DownloadEngine engine;
  EXPECT_EQ(engine.InitializeEngine(), 1);
  EXPECT_EQ(GetFileAttributesA("C:\\zuv\\planted-ran.txt"), INVALID_FILE_ATTRIBUTES) << "the planted copy ran";
  char path[MAX_PATH] = {};
  GetModuleFileNameA(GetModuleHandleA("dl_peer_id.dll"), path, MAX_PATH);
  EXPECT_STRCASEEQ(path, "C:\\zuv\\download\\dl_peer_id.dll");
  auto answer = FakeExport<int(__cdecl*)()>("Fake_CompanionAnswer");
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  engine.UninitializeEngine();
  DeleteFileA("C:\\zuv\\dl_peer_id.dll");
}

}  // namespace
