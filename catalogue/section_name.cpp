#include "catalogue/section_name.h"

#include <cstring>

namespace {
// 0x80 and 0xFF start no character in code page 936; standing alone they
// have no safe file-name form (0xFF none at all).
bool IsRefusedSingleByte(unsigned char c) {
  if (c < 0x20 || c == 0x7F || c == 0x80 || c == 0xFF) return true;
  return std::strchr("\\/:*?\"<>|&^%,= ", c) != nullptr;
}

bool IsGbkTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Windows opens a device for these names whatever extension follows, so
// "NUL" + ".gho" would swallow a download and "CON.gho" is the console.
bool IsDeviceName(const Text& name) {
  const int dot = FindText(name, ".");
  const Text stem = ToUpperCase(dot > 0 ? LeftText(name, dot - 1) : name);
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* device : kDevices) {
    if (stem == device) return true;
  }
  return stem.size() == 4 && (stem.compare(0, 3, "COM") == 0 || stem.compare(0, 3, "LPT") == 0) && stem[3] >= '0' &&
         stem[3] <= '9';
}
}  // namespace

bool IsUsableSectionName(const Text& name) {
  if (name.empty() || name == "." || name == ".." || IsDeviceName(name)) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (IsLeadByte(c)) {
      if (i + 1 >= name.size() || !IsGbkTrailByte(static_cast<unsigned char>(name[i + 1]))) return false;
      ++i;
    } else if (IsRefusedSingleByte(c)) {
      return false;
    }
  }
  return true;
}
