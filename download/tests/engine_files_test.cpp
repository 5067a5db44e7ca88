// The engine files as laid down and the check before the engine is loaded,
// against the fake engine set this test executable carries.
#include <windows.h>

#include <gtest/gtest.h>

#include "download/carried_files.h"
#include "download/download_engine.h"
#include "download/engine_file_set.h"
#include "download/engine_files.h"
#include "download/engine_library.h"
#include "engine_test_support.h"

namespace {

Bytes Carried(const EngineFile& f) {
  const CarriedBytes c = GetCarriedEngineFile(f);
  return c.present ? Bytes(c.data, c.size) : Bytes("<not carried>");
}

void ExpectSetOnDisk(const char* when) {
  for (const EngineFile& f : kEngineFiles) {
    EXPECT_EQ(ReadWholeFile(f.path), Carried(f)) << when << ": " << f.path;
  }
}

// Everything in a folder, for "exactly these files".
std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA d;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &d);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (std::strcmp(d.cFileName, ".") && std::strcmp(d.cFileName, "..")) names.push_back(d.cFileName);
  } while (FindNextFileA(h, &d));
  FindClose(h);
  std::sort(names.begin(), names.end());
  return names;
}

// Everything under C:\zuv goes, whatever an earlier run left there.
void RemoveEngineFolders() {
  for (const char* folder : {"C:\\zuv\\download", "C:\\zuv"}) {
    for (const std::string& name : FolderNames(folder)) DeleteFileA((std::string(folder) + "\\" + name).c_str());
    RemoveDirectoryA(folder);
  }
}

TEST(EngineFiles, WritesExactlyTheTwelveCarriedFiles) {
  RemoveEngineFolders();
  WriteEngineFiles();
  ExpectSetOnDisk("first start");
  EXPECT_EQ(ReadWholeFile("C:\\zuv\\download\\id.dat"), BuildPartnerFile(EnginePartnerId()));
  EXPECT_EQ(ReadWholeFile("C:\\zuv\\download\\id.dat").size(), 40u);
  EXPECT_EQ(FolderNames("C:\\zuv"), (std::vector<std::string>{"download", "xldl.dll"}));
  EXPECT_EQ(FolderNames("C:\\zuv\\download"),
            (std::vector<std::string>{"MiniThunderPlatform.exe", "XLBugHandler.dll", "XLBugReport.exe", "atl71.dll",
                                      "dl_peer_id.dll", "download_engine.dll", "id.dat", "minizip.dll", "msvcp71.dll",
                                      "msvcr71.dll", "zlib1.dll"}));
  for (const EngineFile& f : kEngineFiles) {
    if (f.resourceId) {
      EXPECT_GT(Carried(f).size(), 0u) << f.name << " is carried";
    }
  }
}

TEST(EngineFiles, ASecondStartRewritesEveryFile) {
  WriteEngineFiles();
  ASSERT_TRUE(WriteWholeFile("C:\\zuv\\xldl.dll", "changed"));
  ASSERT_TRUE(WriteWholeFile("C:\\zuv\\download\\id.dat", "changed"));
  ASSERT_TRUE(WriteWholeFile("C:\\zuv\\download\\zlib1.dll", ""));
  WriteEngineFiles();
  ExpectSetOnDisk("second start");
}

TEST(EngineFiles, AFileInUseKeepsItsContentTheOthersAreWritten) {
  WriteEngineFiles();
  ASSERT_TRUE(WriteWholeFile("C:\\zuv\\download\\minizip.dll", "old"));
  ASSERT_TRUE(WriteWholeFile("C:\\zuv\\download\\zlib1.dll", "old"));
  // Held without sharing, as a running host holds its program file.
  HANDLE busy = CreateFileA("C:\\zuv\\download\\minizip.dll", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(busy, INVALID_HANDLE_VALUE);
  WriteEngineFiles();
  CloseHandle(busy);
  EXPECT_EQ(ReadWholeFile("C:\\zuv\\download\\minizip.dll"), "old");
  EXPECT_EQ(ReadWholeFile("C:\\zuv\\download\\zlib1.dll"), Carried(*FindEngineFile("zlib1.dll")));
  EXPECT_EQ(ReadWholeFile("C:\\zuv\\xldl.dll"), Carried(kEngineFiles[0]));
}

// One process, one sequence: once loaded the engine stays loaded, so the
// refusals come first.
TEST(EngineGuard, APlantedFileIsNeverLoaded) {
  RemoveEngineFolders();
  WriteEngineFiles();
  DownloadEngine engine;

  ASSERT_TRUE(WriteWholeFile("C:\\zuv\\xldl.dll", Carried(kEngineFiles[0]) + "x"));
  EXPECT_EQ(engine.InitializeEngine(), 0) << "xldl.dll one byte longer";
  EXPECT_FALSE(IsEngineLibraryLoaded());
  EXPECT_EQ(GetModuleHandleA("xldl.dll"), nullptr);

  Bytes flipped = Carried(kEngineFiles[0]);
  flipped[flipped.size() / 2] ^= 1;
  ASSERT_TRUE(WriteWholeFile("C:\\zuv\\xldl.dll", flipped));
  EXPECT_EQ(engine.InitializeEngine(), 0) << "one bit changed";
  EXPECT_EQ(engine.StartDownloadTask(5), 0);
  EXPECT_EQ(engine.CreateDownloadTask("http://127.0.0.1/a", "a", "C:\\"), 0);
  EXPECT_EQ(engine.UninitializeEngine(), 0) << "no fatal error at exit either";
  Text state = "kept";
  engine.QueryDownloadTask(5, &state);
  EXPECT_EQ(state, "kept");
  EXPECT_EQ(engine.ParsePrivateUrl("x"), "");
  EXPECT_EQ(GetModuleHandleA("xldl.dll"), nullptr);

  WriteEngineFiles();
  ASSERT_TRUE(WriteWholeFile("C:\\zuv\\download\\MiniThunderPlatform.exe", "MZ planted host"));
  EXPECT_EQ(engine.InitializeEngine(), 0) << "a companion differs";
  EXPECT_EQ(GetModuleHandleA("xldl.dll"), nullptr);
  ASSERT_TRUE(DeleteFileA("C:\\zuv\\download\\zlib1.dll"));
  EXPECT_EQ(engine.InitializeEngine(), 0) << "a companion is missing";

  // A library of the engine's imports planted beside it is never used: no
  // mark of its start, and the one in use is not the planted file.
  // Known Wine gap: Wine loads its own version.dll in place of a file it
  // finds beside xldl.dll (so the mark never appears there) but reports it
  // under that file's path, which is what fails here without the guard.
  WriteEngineFiles();
  ASSERT_TRUE(WriteWholeFile("C:\\zuv\\version.dll", TestResource(kPlantedDllResource)));
  EXPECT_EQ(engine.InitializeEngine(), 1) << "the sound set loads";
  EXPECT_TRUE(IsEngineLibraryLoaded());
  EXPECT_EQ(GetFileAttributesA("C:\\zuv\\planted-ran.txt"), INVALID_FILE_ATTRIBUTES) << "planted version.dll ran";
  char path[MAX_PATH] = {};
  GetModuleFileNameA(GetModuleHandleA("version.dll"), path, MAX_PATH);
  EXPECT_EQ(std::string(path).find("zuv"), std::string::npos) << path;

  // Loaded and pinned: the checked files cannot be replaced for the run.
  EXPECT_FALSE(WriteWholeFile("C:\\zuv\\xldl.dll", "late plant"));
  EXPECT_FALSE(DeleteFileA("C:\\zuv\\download\\MiniThunderPlatform.exe"));
  EXPECT_FALSE(MoveFileA("C:\\zuv", "C:\\zuv-moved"));
  EXPECT_EQ(ReadWholeFile("C:\\zuv\\xldl.dll"), Carried(kEngineFiles[0]));
}

}  // namespace

namespace {

// Run with C:\zuv\download a link to a folder elsewhere (see
// with_linked_engine_folder.sh): the files are written through it and equal
// the carried ones, but the engine is not loaded from behind a link.
TEST(EngineLinked, AnEngineFolderThatIsALinkIsRefused) {
  ASSERT_NE(GetFileAttributesA("C:\\zuv\\download") & FILE_ATTRIBUTE_REPARSE_POINT, 0u)
      << "run through with_linked_engine_folder.sh";
  WriteEngineFiles();
  ExpectSetOnDisk("through the link");
  DownloadEngine engine;
  EXPECT_EQ(engine.InitializeEngine(), 0);
  EXPECT_FALSE(IsEngineLibraryLoaded());
  EXPECT_EQ(GetModuleHandleA("xldl.dll"), nullptr);
}

TEST(EngineMissing, AMissingLibraryIsTheFatalErrorNamingIt) {
  RemoveEngineFolders();
  DownloadEngine engine;
  EXPECT_EXIT(engine.InitializeEngine(), ::testing::ExitedWithCode(-1), "xldl\\.dll.*XL_Init");
  EXPECT_EXIT(engine.UninitializeEngine(), ::testing::ExitedWithCode(-1), "XL_UnInit") << "at exit as well";
}

}  // namespace
