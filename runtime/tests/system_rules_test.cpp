#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/system.h"

TEST(DiskFreeRule, SaturatesInsteadOfWrapping) {
  struct Case {
    const char* name;
    uint64_t bytes;
    int32_t want;
  } cases[] = {
      {"zero", 0, 0},
      {"below 1 KiB", 1023, 0},
      {"1 KiB", 1024, 1},
      {"10 GiB", 10737418240ULL, 10485760},
      {"just under 2 TiB", 2199023254528ULL, 2147483647},
      {"2 TiB", 2199023255552ULL, 2147483647},
      {"4 TiB wraps to 0 in 32 bits", 4398046511104ULL, 2147483647},
      {"16 TiB", 17592186044416ULL, 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(FreeBytesToKilobytes(c.bytes), c.want) << c.name;
}

TEST(WindowsNames, ByVersionBuildAndEdition) {
  struct Case {
    int major, minor, build;
    bool workstation;
    const char* want;
  } cases[] = {
      {5, 1, 2600, true, "Windows XP"},
      {5, 2, 3790, true, "Windows XP"},
      {5, 2, 3790, false, "Windows Server 2003"},
      {6, 0, 6002, true, "Windows Vista"},
      {6, 1, 7601, true, "Windows 7"},
      {6, 1, 7601, false, "Windows Server 2008 R2"},
      {6, 2, 9200, true, "Windows 8"},
      {6, 3, 9600, true, "Windows 8.1"},
      {10, 0, 19045, true, "Windows 10"},
      {10, 0, 22631, true, "Windows 11"},
      {10, 0, 17763, false, "Windows Server 2019"},
      {10, 0, 14393, false, "Windows Server 2016"},
      {4, 0, 1381, true, "Windows 4.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WindowsShortName(c.major, c.minor, c.build, c.workstation), c.want)
        << c.major << "." << c.minor << " build " << c.build;
  }
}
