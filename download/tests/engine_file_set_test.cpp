#include "download/engine_file_set.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineFileSet, TwelveFilesInWritingOrder) {
  const char* const paths[kEngineFileCount] = {
      "C:\\zuv\\xldl.dll",
      "C:\\zuv\\download\\atl71.dll",
      "C:\\zuv\\download\\dl_peer_id.dll",
      "C:\\zuv\\download\\download_engine.dll",
      "C:\\zuv\\download\\id.dat",
      "C:\\zuv\\download\\MiniThunderPlatform.exe",
      "C:\\zuv\\download\\minizip.dll",
      "C:\\zuv\\download\\msvcp71.dll",
      "C:\\zuv\\download\\msvcr71.dll",
      "C:\\zuv\\download\\XLBugHandler.dll",
      "C:\\zuv\\download\\XLBugReport.exe",
      "C:\\zuv\\download\\zlib1.dll",
  };
  for (int i = 0; i < kEngineFileCount; ++i) {
    EXPECT_STREQ(kEngineFiles[i].path, paths[i]) << "file " << i + 1;
    const Text path = kEngineFiles[i].path;
    EXPECT_EQ(path.substr(path.rfind('\\') + 1), kEngineFiles[i].name) << "file " << i + 1;
    EXPECT_EQ(kEngineFiles[i].executable, i != 4) << "file " << i + 1 << ": only id.dat is data";
    EXPECT_EQ(kEngineFiles[i].resourceId == 0, i == 4) << "file " << i + 1 << ": only id.dat is made";
  }
}

TEST(EngineFileSet, FindsByNameIgnoringAsciiCase) {
  ASSERT_NE(FindEngineFile("MINITHUNDERPLATFORM.EXE"), nullptr);
  EXPECT_STREQ(FindEngineFile("MINITHUNDERPLATFORM.EXE")->path, "C:\\zuv\\download\\MiniThunderPlatform.exe");
  ASSERT_NE(FindEngineFile("zlib1.dll"), nullptr);
  EXPECT_EQ(FindEngineFile("kernel32.dll"), nullptr);
  EXPECT_EQ(FindEngineFile(""), nullptr);
}

TEST(PartnerFile, ExactlyFortyBytesOfThreeCrlfLines) {
  const Bytes f = BuildPartnerFile("47219635");
  EXPECT_EQ(f, "[partner]\r\nid=47219635\r\nver = 3.2.1.40\r\n");
  EXPECT_EQ(f.size(), 40u);
}

TEST(PartnerFile, TheBuildsIdIsEightDigits) {
  const Text id = EnginePartnerId();
  ASSERT_EQ(id.size(), 8u);
  for (char c : id) EXPECT_TRUE(c >= '0' && c <= '9') << id;
  EXPECT_EQ(BuildPartnerFile(id).size(), 40u);
}

}  // namespace
