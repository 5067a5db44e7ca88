#include "catalogue/section_name.h"

#include <cstring>

namespace {
bool IsRefusedSingleByte(unsigned char c) {
  if (c < 0x20 || c == 0x7F) return true;
  return std::strchr("\\/:*?\"<>|&^%,= ", c) != nullptr;
}

bool IsGbkTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }
}  // namespace

bool IsUsableSectionName(const Text& name) {
  if (name.empty() || name == "." || name == "..") return false;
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
