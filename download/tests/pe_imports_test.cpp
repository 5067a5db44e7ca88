#include "download/pe_imports.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}
void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<char>(v);
  b[at + 1] = static_cast<char>(v >> 8);
}
void PutText(Bytes& b, size_t at, const char* s) {
  for (size_t i = 0; s[i]; ++i) b[at + i] = s[i];
}

// A small PE32 image with one section (raw 0x200, mapped at 0x1000): three
// import descriptors (one name repeated in other case) and two delay-import
// descriptors, the second in the old form with a virtual address.
Bytes SampleImage() {
  Bytes b(0x400, '\0');
  PutText(b, 0, "MZ");
  Put32(b, 0x3C, 0x40);
  PutText(b, 0x40, "PE");
  Put16(b, 0x44, 0x14C);
  Put16(b, 0x46, 1);    // sections
  Put16(b, 0x54, 224);  // optional header size
  const size_t opt = 0x58;
  Put16(b, opt, 0x10B);
  Put32(b, opt + 28, 0x400000);
  Put32(b, opt + 92, 16);
  Put32(b, opt + 96 + 8 * 1, 0x1000);   // imports
  Put32(b, opt + 96 + 8 * 13, 0x1080);  // delay imports
  const size_t sec = opt + 224;
  PutText(b, sec, ".idata");
  Put32(b, sec + 8, 0x200);
  Put32(b, sec + 12, 0x1000);
  Put32(b, sec + 16, 0x200);
  Put32(b, sec + 20, 0x200);
  const uint32_t names[] = {0x1100, 0x1110, 0x1140};
  for (int i = 0; i < 3; ++i) {
    Put32(b, 0x200 + 20 * i, 0x1050);
    Put32(b, 0x200 + 20 * i + 12, names[i]);
    Put32(b, 0x200 + 20 * i + 16, 0x1050);
  }
  Put32(b, 0x280, 1);
  Put32(b, 0x284, 0x1120);
  Put32(b, 0x280 + 32, 0);
  Put32(b, 0x284 + 32, 0x400000 + 0x1130);
  PutText(b, 0x300, "KERNEL32.dll");
  PutText(b, 0x310, "msvcrt.dll");
  PutText(b, 0x320, "VERSION.dll");
  PutText(b, 0x330, "zlib1.dll");
  PutText(b, 0x340, "kernel32.DLL");
  return b;
}

TEST(PeImports, ReadsImportsAndDelayImportsOnce) {
  std::vector<std::string> names;
  ASSERT_TRUE(ReadImportedLibraries(SampleImage(), names));
  EXPECT_EQ(names, (std::vector<std::string>{"KERNEL32.dll", "msvcrt.dll", "VERSION.dll", "zlib1.dll"}));
}

TEST(PeImports, EveryCutImageFailsWithoutReadingPastItsEnd) {
  const Bytes full = SampleImage();
  std::vector<std::string> names;
  for (size_t n = 0; n <= 0x34C; ++n) {
    EXPECT_FALSE(ReadImportedLibraries(full.substr(0, n), names)) << "cut at " << n;
  }
}

TEST(PeImports, MalformedTablesFail) {
  std::vector<std::string> names;
  Bytes b = SampleImage();
  b[0] = 'X';
  EXPECT_FALSE(ReadImportedLibraries(b, names)) << "no MZ";
  b = SampleImage();
  Put32(b, 0x200 + 12, 0x9000);
  EXPECT_FALSE(ReadImportedLibraries(b, names)) << "name outside every section";
  b = SampleImage();
  Put32(b, 0x284 + 32, 0x1130);
  EXPECT_FALSE(ReadImportedLibraries(b, names)) << "old-form address below the image base";
  b = SampleImage();
  for (size_t at = 0x200; at < 0x280; at += 4) Put32(b, at, 0x1100);
  for (size_t at = 0x280; at < 0x300; ++at) b[at] = 'x';
  EXPECT_FALSE(ReadImportedLibraries(b, names)) << "a table that runs into other bytes";
}

TEST(PeImports, NoTablesNoNames) {
  Bytes b = SampleImage();
  Put32(b, 0x58 + 96 + 8, 0);
  Put32(b, 0x58 + 96 + 8 * 13, 0);
  std::vector<std::string> names{"stale"};
  EXPECT_TRUE(ReadImportedLibraries(b, names));
  EXPECT_TRUE(names.empty());
}

}  // namespace
