// The batch inside each embedded floppy image, read out of the image's FAT12
// file system and run by Wine's cmd on mapped drives: the batch file comes
// from the last drive C: to Y: that holds it, and boot.bak goes back as
// boot.ini with its attributes on that drive.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "imaging/payload_ids.h"
#include "imaging/payload_win.h"
#include "imaging/tests/win_test_support.h"
#include "runtime/files.h"

namespace {

unsigned Le16(const std::string& b, size_t at) {
  return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

// A file of the image's root folder by its 8.3 name ("BATCH   BAT"),
// following its cluster chain; "" when it is not there.
std::string ReadFat12File(const std::string& image, const char* name83) {
  const unsigned bytesPerSector = Le16(image, 11), sectorsPerCluster = static_cast<unsigned char>(image[13]);
  const unsigned reserved = Le16(image, 14), fats = static_cast<unsigned char>(image[16]);
  const unsigned rootEntries = Le16(image, 17), sectorsPerFat = Le16(image, 22);
  const size_t fat = static_cast<size_t>(reserved) * bytesPerSector;
  const size_t root = fat + static_cast<size_t>(fats) * sectorsPerFat * bytesPerSector;
  const size_t data = root + static_cast<size_t>(rootEntries) * 32;
  for (unsigned i = 0; i < rootEntries; ++i) {
    const size_t entry = root + i * 32;
    if (image.compare(entry, 11, name83) != 0) continue;
    unsigned cluster = Le16(image, entry + 26);
    const size_t size = Le16(image, entry + 28) | static_cast<size_t>(Le16(image, entry + 30)) << 16;
    const size_t clusterBytes = static_cast<size_t>(sectorsPerCluster) * bytesPerSector;
    std::string out;
    while (out.size() < size && cluster >= 2 && cluster < 0xFF8) {
      out += image.substr(data + (cluster - 2) * clusterBytes, clusterBytes);
      const unsigned pair = Le16(image, fat + cluster * 3 / 2);
      cluster = (cluster & 1) ? pair >> 4 : pair & 0xFFF;
    }
    return out.substr(0, size);
  }
  return "";
}

// Runs cmd /c BATCH.BAT in folder and waits for it.
bool RunBatchIn(const std::string& folder) {
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  char line[] = "cmd /c BATCH.BAT";
  if (!CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si, &pi)) return false;
  WaitForSingleObject(pi.hProcess, 60000);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

TEST(DosBatchOnDrives, LastDriveWinsAndBootIniIsPutBack) {
  const struct {
    int image;
    const char* batch;
  } kImages[] = {{IDR_BOOT_RDOS_IMA, "ghost.bat"}, {IDR_BOOT_HYRDOS_IMA, "hyghost.bat"}};
  for (const auto& c : kImages) {
    SCOPED_TRACE(c.batch);
    const std::string image = LoadPayload(c.image);
    const std::string batch = ReadFat12File(image, "BATCH   BAT");
    ASSERT_FALSE(batch.empty());
    EXPECT_NE(ReadFat12File(image, "AUTOEXECBAT").find(c.batch), std::string::npos);

    // The RAM drive's current folder.
    const std::string ram = GetProgramDirectory() + "\\ramdrive";
    CreateDirectoryA(ram.c_str(), nullptr);
    RemoveFileForce(ram + "\\" + c.batch);
    ASSERT_TRUE(WriteWhole(ram + "\\BATCH.BAT", batch));

    const std::string d = std::string("D:\\") + c.batch, f = std::string("F:\\") + c.batch;
    ASSERT_TRUE(WriteWhole(d, "line from D"));
    ASSERT_TRUE(WriteWhole(f, "line from F"));
    ASSERT_TRUE(WriteWhole("F:\\boot.ini", "[boot loader]\r\ndefault=C:\\grldr\r\n"));
    ASSERT_TRUE(WriteWhole("F:\\boot.bak", "[boot loader]\r\ndefault=windows\r\n"));
    SetFileAttributesA("F:\\boot.bak", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(WriteWhole("D:\\boot.bak", "D's copy stays"));

    ASSERT_TRUE(RunBatchIn(ram));
    EXPECT_EQ(ReadWhole(ram + "\\" + c.batch), "line from F");
    EXPECT_EQ(ReadWhole("F:\\boot.ini"), "[boot loader]\r\ndefault=windows\r\n");
    EXPECT_FALSE(Exists("F:\\boot.bak"));
    EXPECT_EQ(BootAttributes("F:\\boot.ini"),
              static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(ReadWhole("D:\\boot.bak"), "D's copy stays");
    EXPECT_EQ(ReadWhole(d), "line from D");

    for (const std::string& p : {d, f, std::string("F:\\boot.ini"), std::string("D:\\boot.bak")}) RemoveFileForce(p);
  }
}

TEST(DosBatchOnDrives, NoDriveHoldsTheBatch) {
  const std::string batch = ReadFat12File(LoadPayload(IDR_BOOT_RDOS_IMA), "BATCH   BAT");
  const std::string ram = GetProgramDirectory() + "\\ramdrive";
  CreateDirectoryA(ram.c_str(), nullptr);
  RemoveFileForce(ram + "\\ghost.bat");
  ASSERT_TRUE(WriteWhole(ram + "\\BATCH.BAT", batch));
  RemoveFileForce("C:\\ghost.bat");
  ASSERT_TRUE(WriteWhole("E:\\boot.bak", "untouched"));
  ASSERT_TRUE(RunBatchIn(ram));
  EXPECT_FALSE(Exists(ram + "\\ghost.bat"));
  EXPECT_EQ(ReadWhole("E:\\boot.bak"), "untouched");
  RemoveFileForce("E:\\boot.bak");
}

}  // namespace
